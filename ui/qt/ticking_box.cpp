#include "ticking_box.h"

#include <cmath>

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ticking_box_accessible.h"

namespace lz::ui::qt {
namespace {

// The line edit's own spacing between its contents rectangle and the text.
constexpr int kHorizontalMargin = 2;

}  // namespace

TickingBox::TickingBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    installTickingBoxAccessible();
}

void TickingBox::showText(const QString& text) {
    if (!live_ && text == programText_) return;
    const bool wasLive = live_;
    std::unique_ptr<PlacedText> before = std::move(placed_);
    programText_ = text;
    live_ = false;
    if (wasLive || !before || !isVisible()) {
        update();
        return;
    }
    const PlacedText& after = placed();
    repaint(changedRegion(*before, after));
}

QString TickingBox::shownText() const { return live_ ? text() : programText_; }

void TickingBox::goLive() {
    if (live_) return;
    live_ = true;
    placed_.reset();
    // A write of the program, heard by nobody: the handlers listen to textEdited.
    setText(programText_);
    update();
}

QColor TickingBox::textColour() const {
    return palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text);
}

const GlyphCells& TickingBox::cells() const {
    // A move to a screen of another ratio renders the cells again.
    if (cells_ && cells_->ratio() != devicePixelRatioF()) {
        cells_.reset();
        placed_.reset();
    }
    if (!cells_) cells_ = GlyphCells::of(font(), textColour(), devicePixelRatioF());
    return *cells_;
}

const PlacedText& TickingBox::placed() const {
    if (!placed_) placed_ = std::make_unique<PlacedText>(placeText(cells(), programText_));
    return *placed_;
}

// Where the line edit would put the text: the same contents rectangle, margins
// and centring as its paint event, so the box looks the same whichever draws.
TickingBox::Line TickingBox::line(const PlacedText& text) const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    contents = contents.marginsRemoved(textMargins());

    const GlyphCells& glyphs = cells();
    const int lineHeight = std::max(text.inkHeight, glyphs.height());
    Line l;
    l.clip = contents;
    l.ascent = glyphs.ascent();
    l.height = glyphs.height();
    int top = contents.y();
    switch (alignment() & Qt::AlignVertical_Mask) {
        case Qt::AlignTop: top += 1; break;
        case Qt::AlignBottom: top += contents.height() - lineHeight - 1; break;
        default: top += (contents.height() - lineHeight + 1) / 2; break;
    }
    const QRect lineRect(contents.x() + kHorizontalMargin, top,
                         contents.width() - 2 * kHorizontalMargin, lineHeight);
    const int used = int(std::lround(text.width)) + 1;
    int scroll = 0;
    if (used <= lineRect.width()) {
        const Qt::Alignment horizontal =
            QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
        if (horizontal & Qt::AlignRight) {
            scroll = used - lineRect.width() + 1;
        } else if (horizontal & Qt::AlignHCenter) {
            scroll = (used - lineRect.width()) / 2;
        }
    }
    // A text wider than the box starts at its left, as a line edit shows a
    // text written by the program with the caret at its end scrolled into
    // view; the two boxes are made wide enough for what they show.
    l.origin = QPoint(lineRect.x() - scroll, top);
    return l;
}

// The cells whose character changed, where both texts have the same place;
// the whole text else.
QRegion TickingBox::changedRegion(const PlacedText& before, const PlacedText& after) const {
    const Line l = line(after);
    // Another width moves the centred text: the whole box.
    if (before.text.size() != after.text.size() || before.pens != after.pens ||
        before.phases != after.phases)
        return rect();
    QRegion region;
    for (qsizetype i = 0; i < after.text.size(); ++i) {
        if (before.text[i] != after.text[i]) {
            region += before.covered[std::size_t(i)].translated(l.origin);
            region += after.covered[std::size_t(i)].translated(l.origin);
        }
    }
    return region;
}

// From the cells, whoever holds the text: the same places as the line edit's.
QRect TickingBox::characterRect(int index) const {
    const PlacedText text = live_ ? placeText(cells(), this->text()) : placed();
    if (index < 0 || index >= text.text.size()) return {};
    const Line l = line(text);
    const auto i = std::size_t(index);
    const int next = i + 1 < text.pens.size() ? text.pens[i + 1] : int(std::lround(text.width));
    return QRect(l.origin.x() + text.pens[i], l.origin.y(), next - text.pens[i], l.height);
}

int TickingBox::characterAt(QPoint point) {
    if (live_) return cursorPositionAt(point);
    const PlacedText& text = placed();
    const int x = point.x() - line(text).origin.x();
    for (std::size_t i = text.pens.size(); i-- > 0;) {
        if (x >= text.pens[i]) return int(i);
    }
    return text.pens.empty() ? -1 : 0;
}

void TickingBox::paintEvent(QPaintEvent* event) {
    if (live_) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const PlacedText& text = placed();
    const Line l = line(text);
    const GlyphCells& glyphs = cells();
    painter.setClipRect(l.clip);
    const QRect dirty = event->rect();
    for (qsizetype i = 0; i < text.text.size(); ++i) {
        const QRect covered = text.covered[std::size_t(i)].translated(l.origin);
        if (!covered.intersects(dirty)) continue;
        const GlyphCells::Cell& cell = glyphs.cell(text.text[i], text.phases[std::size_t(i)]);
        const int baseline = l.origin.y() + l.ascent;
        painter.drawPixmap(QPoint(covered.x(), baseline - glyphs.ascent()), cell.pixmap);
    }
    // The caret stands after the text, as after a write of the program; it
    // blinks again once the user acts on the box.
    if (hasFocus() && !isReadOnly()) {
        const qreal x = l.origin.x() + text.width;
        painter.fillRect(QRectF(x, l.origin.y(), 1, l.height), textColour());
    }
}

void TickingBox::focusInEvent(QFocusEvent* event) {
    goLive();
    QLineEdit::focusInEvent(event);
}

void TickingBox::keyPressEvent(QKeyEvent* event) {
    goLive();
    QLineEdit::keyPressEvent(event);
}

void TickingBox::inputMethodEvent(QInputMethodEvent* event) {
    goLive();
    QLineEdit::inputMethodEvent(event);
}

void TickingBox::mousePressEvent(QMouseEvent* event) {
    goLive();
    QLineEdit::mousePressEvent(event);
}

void TickingBox::mouseDoubleClickEvent(QMouseEvent* event) {
    goLive();
    QLineEdit::mouseDoubleClickEvent(event);
}

void TickingBox::contextMenuEvent(QContextMenuEvent* event) {
    goLive();
    QLineEdit::contextMenuEvent(event);
}

void TickingBox::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::EnabledChange:
        case QEvent::StyleChange:
        case QEvent::ScreenChangeInternal:
            cells_.reset();
            placed_.reset();
            break;
        default: break;
    }
    QLineEdit::changeEvent(event);
}

}  // namespace lz::ui::qt
