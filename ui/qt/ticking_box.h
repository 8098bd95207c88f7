#pragma once

#include <memory>

#include <QLineEdit>

#include "glyph_cells.h"

namespace lz::ui::qt {

// An edit box the program rewrites every second (the clock, the remaining
// time). A program write keeps the text aside and repaints only the
// characters that changed, drawn from glyph cells rendered once per font:
// no layout of the whole string, no text-changed announcement to screen
// readers on every tick. The line edit beneath takes the text over as soon as
// the user acts on the box (focus, a click, a key), so typing, selection, copy
// and the context menu are the line edit's own.
class TickingBox final : public QLineEdit {
    Q_OBJECT

public:
    explicit TickingBox(const QString& text, QWidget* parent = nullptr);

    // The program's write: what the box shows from now, with the caret after
    // it and nothing selected, as a line edit's setText leaves it.
    void showText(const QString& text);
    // What the box shows, whoever wrote it.
    QString shownText() const;
    // True while the program's last text is drawn from the cells.
    bool drawsCells() const { return !live_; }
    // Hands the shown text to the line edit (without a content-changed event of
    // the program): from then on it edits, selects and paints.
    void goLive();

    // Where a character of the shown text lies in the box, as the line edit
    // lays it out; the character under a point.
    QRect characterRect(int index) const;
    int characterAt(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Line {
        QRect clip;     // the contents, inside the frame and margins
        QPoint origin;  // where the first pen stands, on the line's top
        int ascent = 0;
        int height = 0;
    };

    QColor textColour() const;
    const GlyphCells& cells() const;
    const PlacedText& placed() const;
    Line line(const PlacedText& text) const;
    QRegion changedRegion(const PlacedText& before, const PlacedText& after) const;

    QString programText_;
    bool live_ = true;  // the line edit holds the text
    mutable std::shared_ptr<const GlyphCells> cells_;
    mutable std::unique_ptr<PlacedText> placed_;
};

}  // namespace lz::ui::qt
