#pragma once

#include <memory>
#include <vector>

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRect>

namespace lz::ui::qt {

// The characters of one font in one colour at one device pixel ratio, each
// shaped and rendered once into a pixmap of its own. A display that changes
// every second draws its text from these cells instead of laying the whole
// string out again, and repaints only the cells whose character changed.
class GlyphCells {
public:
    struct Cell {
        QPixmap pixmap;  // the glyph as the font draws it, on a transparent ground
        int left = 0;    // where the pixmap starts, from the pen position
        QSize size;      // the pixmap's size in the display's pixels
        qreal advance = 0;
        int inkTop = 0;  // the ink's extent from the baseline, up negative
        int inkBottom = 0;
    };

    // Shared by every display with the same font, colour and ratio.
    static std::shared_ptr<const GlyphCells> of(const QFont& font, const QColor& colour,
                                                qreal devicePixelRatio);

    GlyphCells(const QFont& font, const QColor& colour, qreal devicePixelRatio);

    // The text engine places glyphs at a quarter of a pixel: a character has
    // a cell for each quarter its pen falls on, rendered on first use.
    static constexpr int kPhases = 4;
    const Cell& cell(QChar character, int phase = 0) const;

    int ascent() const { return ascent_; }
    qreal ratio() const { return ratio_; }
    int height() const { return height_; }

private:
    QFont font_;
    QColor colour_;
    qreal ratio_;
    int ascent_;
    int height_;
    mutable QHash<quint32, Cell> cells_;
};

// A text placed as cells on one line, from a pen at (0, 0) on the line's top:
// the pen position of each character and the rectangle its pixmap covers.
struct PlacedText {
    QString text;
    std::vector<int> pens;       // the pen's x of each character, whole pixels
    std::vector<int> phases;     // and the quarter pixel beyond
    std::vector<QRect> covered;  // what each character's pixmap covers
    qreal width = 0;             // the advances summed
    int inkHeight = 0;           // from the highest ink to the lowest
};

PlacedText placeText(const GlyphCells& cells, const QString& text);

}  // namespace lz::ui::qt
