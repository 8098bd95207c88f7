#pragma once

#include <QString>
#include <QWidget>

namespace lz::ui::qt {

// A label of several lines: the text starts at the top left, wraps at the right
// edge and starts a new line at every line break. Lines follow each other at
// the font's pixel height, as the classic text drawing spaces them, so that a
// text measured for the template's fonts fills the same number of pixels.
class WrappedLabel final : public QWidget {
    Q_OBJECT
public:
    explicit WrappedLabel(const QString& text, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    // The distance from one line's top to the next.
    int lineHeight() const;
    // How many lines the text takes at the label's width.
    int lineCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays out every paragraph; `draw` paints them when given.
    int layOut(class QPainter* draw) const;

    QString text_;
};

}  // namespace lz::ui::qt
