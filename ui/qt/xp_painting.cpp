/*
 * Paints the parts of classic controls: frames, button faces, check and radio indicators, the
 * focus rectangle and the down glyph. The button and the indicators pick their colours from the
 * option's state flags, the other functions from their arguments. Button faces and check boxes
 * fill the area one pixel inside the rectangle and leave the edge to drawFrame. Functions that
 * change the painter's pen, brush or hints save and restore it, so calls can follow each other in
 * any order.
 */
#include "xp_painting.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOption>

#include "xp_palette.h"

namespace lz::ui::qt::xp {
namespace {

bool has(const QStyleOption& option, QStyle::StateFlag flag) { return option.state & flag; }

void fillVertical(QPainter& painter, const QRect& rect, const QColor& top, const QColor& bottom) {
    // QRect's bottom is the last row inside it, so the gradient has reached its end colour by that
    // row.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(rect, gradient);
}

}  // namespace

void drawFrame(QPainter& painter, const QRect& r, bool rounded) {
    drawFrame(painter, r, rounded, kFrame);
}

// Four one-pixel bands rather than lines: at a fractional scale (1.5) a line
// on a widget's edge can fall between device pixels and vanish, a band covers
// at least one.
void drawFrame(QPainter& painter, const QRect& r, bool rounded, const QColor& colour) {
    // Rounding leaves out the four corner pixels: on a 10 by 6 rectangle the horizontal bands are
    // 8 long and the vertical ones 4.
    const int c = rounded ? 1 : 0;
    painter.fillRect(QRect(r.left() + c, r.top(), r.width() - 2 * c, 1), colour);
    painter.fillRect(QRect(r.left() + c, r.bottom(), r.width() - 2 * c, 1), colour);
    painter.fillRect(QRect(r.left(), r.top() + c, 1, r.height() - 2 * c), colour);
    painter.fillRect(QRect(r.right(), r.top() + c, 1, r.height() - 2 * c), colour);
}

void drawButtonFace(QPainter& painter, const QStyleOption& option) {
    const QRect inner = option.rect.adjusted(1, 1, -1, -1);
    // Disabled wins over pressed and checked, and the hover outline appears only on an enabled,
    // raised button.
    if (!has(option, QStyle::State_Enabled)) {
        painter.fillRect(inner, kDisabledFace);
    } else if (has(option, QStyle::State_Sunken) || has(option, QStyle::State_On)) {
        fillVertical(painter, inner, kPressedTop, kPressedBottom);
    } else {
        fillVertical(painter, inner, kFaceTop, kFaceBottom);
        if (has(option, QStyle::State_MouseOver)) {
            painter.save();
            painter.setPen(kHot);
            // A one-pixel outline covers one pixel more than the rectangle's width and height, so
            // both are cut by one to stay within the face.
            painter.drawRect(inner.adjusted(0, 0, -1, -1));
            painter.restore();
        }
    }
    // Both sides must exceed 8 pixels for cut corners; a 9 by 8 button keeps square ones.
    drawFrame(painter, option.rect, option.rect.width() > 8 && option.rect.height() > 8);
}

void drawCheckIndicator(QPainter& painter, const QStyleOption& option) {
    const QRect box = option.rect;
    const bool enabled = has(option, QStyle::State_Enabled);
    if (enabled) {
        fillVertical(painter, box.adjusted(1, 1, -1, -1), kBoxTop, Qt::white);
    } else {
        painter.fillRect(box.adjusted(1, 1, -1, -1), kDisabledFace);
    }
    drawFrame(painter, box, false);

    const QColor mark = enabled ? kMark : kDisabledMark;
    painter.save();
    if (has(option, QStyle::State_On)) {
        // A tick three pixels thick, as the classic check mark.
        const QPoint o = box.center() - QPoint(3, 1);
        painter.setPen(QPen(mark, 1));
        // In a 13-pixel box at the origin, o is (3, 5): the first stroke runs (3, 5), (5, 7), (9,
        // 3) and the last lies two pixels lower, so the tick fills 3 to 9 both ways.
        for (int dy = 0; dy < 3; ++dy) {
            painter.drawLine(o + QPoint(0, dy), o + QPoint(2, dy + 2));
            painter.drawLine(o + QPoint(2, dy + 2), o + QPoint(6, dy - 2));
        }
    } else if (has(option, QStyle::State_NoChange)) {
        // The undecided state is a solid block, 7 by 7 in a 13-pixel box.
        painter.fillRect(box.adjusted(3, 3, -3, -3), mark);
    }
    painter.restore();
}

void drawRadioIndicator(QPainter& painter, const QStyleOption& option) {
    // The pen is centred on the path, so half a pixel of inset keeps the whole stroke inside the
    // rectangle.
    const QRectF circle = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kFrame, 1));
    painter.setBrush(has(option, QStyle::State_Enabled) ? QColor(Qt::white) : kDisabledFace);
    painter.drawEllipse(circle);
    if (has(option, QStyle::State_On)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(has(option, QStyle::State_Enabled) ? kMark : kDisabledMark);
        // The dot takes its size from the width alone: a 13-pixel rectangle gives a circle 12 wide
        // and a dot of 4.8.
        const qreal d = circle.width() * 0.4;
        painter.drawEllipse(QRectF(circle.center() - QPointF(d / 2, d / 2), QSizeF(d, d)));
    }
    painter.restore();
}

void drawFocusRect(QPainter& painter, const QRect& r) {
    if (r.width() < 1 || r.height() < 1) return;
    QPolygon dots;
    // Opposite sides share their coordinates, so their dots line up. A width of 6 puts dots at
    // offsets 0, 2 and 4, while the right column still stands at 5.
    for (int x = r.left(); x <= r.right(); x += 2)
        dots << QPoint(x, r.top()) << QPoint(x, r.bottom());
    for (int y = r.top(); y <= r.bottom(); y += 2)
        dots << QPoint(r.left(), y) << QPoint(r.right(), y);
    painter.save();
    // With antialiasing a dot at whole coordinates would smear over its neighbours.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kFocus, 1));
    painter.drawPoints(dots);
    painter.restore();
}

void drawDownGlyph(QPainter& painter, const QRect& rect, bool enabled) {
    const QPoint c = rect.center();
    // Each side moves one pixel per row, so the rows are 7, 5, 3 and 1 pixels wide; around a
    // centre of (4, 4) the tip is at (4, 6).
    const QPolygon triangle({c + QPoint(-3, -1), c + QPoint(3, -1), c + QPoint(0, 2)});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(enabled ? kGlyph : kDisabledMark);
    // Outline and fill share one colour, so the glyph reads as a single solid shape.
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(triangle);
    painter.restore();
}

}  // namespace lz::ui::qt::xp
