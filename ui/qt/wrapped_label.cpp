#include "wrapped_label.h"

#include <QAccessible>
#include <QPainter>
#include <QTextLayout>

#include "wrapped_label_accessible.h"

namespace lz::ui::qt {

WrappedLabel::WrappedLabel(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    installWrappedLabelAccessible();
}

void WrappedLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

int WrappedLabel::lineHeight() const {
    // pixelSize() is -1 for a font sized in points; the metrics' height is used then.
    const int pixels = font().pixelSize();
    return pixels > 0 ? pixels : fontMetrics().height();
}

int WrappedLabel::lineCount() const { return layOut(nullptr); }

int WrappedLabel::layOut(QPainter* draw) const {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const int step = lineHeight();
    int lines = 0;
    // An empty paragraph still yields one line, so blank lines keep their height and an empty text
    // counts as one.
    for (const QString& paragraph : text_.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // This lays the line out; its height is known only afterwards.
            line.setLineWidth(width());
            // The glyphs sit in the middle of their line, which may be lower
            // than the font's own line box.
            const qreal lift = (line.height() - step) / 2;
            line.setPosition(QPointF(0, lines * step - lift));
            ++lines;
        }
        layout.endLayout();
        if (draw) layout.draw(draw, QPointF(0, 0));
    }
    return lines;
}

void WrappedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    layOut(&painter);
}

}  // namespace lz::ui::qt
