/*
 * Renders single characters to pixmaps on demand and lays a string out as a row of them. Placing a
 * text walks a fractional pen along it, splits each position into a whole pixel and a quarter, and
 * asks for the matching cell, which is drawn on a miss. The shared map and the cell cache have no
 * lock, and pixmaps belong to the GUI thread, so calls stay there.
 */
#include "glyph_cells.h"

#include <cmath>
#include <algorithm>
#include <map>
#include <tuple>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

namespace lz::ui::qt {

std::shared_ptr<const GlyphCells> GlyphCells::of(const QFont& font, const QColor& colour,
                                                 qreal devicePixelRatio) {
    using Key = std::tuple<QString, QRgb, qreal>;
    // Weak: the cells go with the last display that uses them.
    static std::map<Key, std::weak_ptr<const GlyphCells>> shared;
    const Key key{font.key(), colour.rgba(), devicePixelRatio};
    std::weak_ptr<const GlyphCells>& slot = shared[key];
    if (auto cells = slot.lock()) return cells;
    auto cells = std::make_shared<const GlyphCells>(font, colour, devicePixelRatio);
    slot = cells;
    return cells;
}

GlyphCells::GlyphCells(const QFont& font, const QColor& colour, qreal devicePixelRatio)
    : font_(font), colour_(colour), ratio_(devicePixelRatio) {
    const QFontMetrics metrics(font_);
    ascent_ = metrics.ascent();
    height_ = metrics.height();
}

const GlyphCells::Cell& GlyphCells::cell(QChar character, int phase) const {
    // The phase must stay within 0 to 3, or the key runs into the next character's: 'A' (65) at
    // phase 2 gives 262.
    const quint32 key = quint32(character.unicode()) * kPhases + quint32(phase);
    auto found = cells_.find(key);
    if (found != cells_.end()) return *found;

    const QFontMetricsF metrics(font_);
    const QString text(character);
    const QRectF ink = metrics.boundingRect(text);
    const QRect wholeInk = QFontMetrics(font_).boundingRect(text);
    Cell cell;
    cell.inkTop = wholeInk.top();
    cell.inkBottom = wholeInk.top() + wholeInk.height();
    cell.advance = metrics.horizontalAdvance(text);
    // The pixmap reaches from the leftmost ink or the pen, whichever comes
    // first, to the rightmost ink or the advance: a glyph may overhang.
    cell.left = int(std::floor(std::min<qreal>(0, ink.left()))) - 1;
    // The spare pixel also takes the shift of up to 0.75 for the phase: an advance of 8.4 with no
    // overhang spans -1 to 10, 11 pixels wide.
    const int right = int(std::ceil(std::max(cell.advance, ink.right()))) + 1;
    cell.size = QSize(right - cell.left, height_);
    QPixmap pixmap(cell.size * ratio_);
    pixmap.setDevicePixelRatio(ratio_);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setFont(font_);
        painter.setPen(colour_);
        painter.drawText(QPointF(-cell.left + qreal(phase) / kPhases, ascent_), text);
    }
    cell.pixmap = std::move(pixmap);
    // The reference lasts only until the next miss, whose insert may move the cells.
    return *cells_.insert(key, std::move(cell));
}

PlacedText placeText(const GlyphCells& cells, const QString& text) {
    PlacedText placed;
    placed.text = text;
    qreal pen = 0;
    // Both start at the baseline, so it counts towards the height: ink from -6 to -4 alone gives
    // 6.
    int top = 0, bottom = 0;
    for (QChar character : text) {
        const int x = int(std::floor(pen));
        // A pen at 7.6 gives pixel 7 and phase 2, drawn at 7.5; the pen itself keeps its fraction,
        // so the rounding does not add up along the text.
        const int phase = std::min(int((pen - x) * GlyphCells::kPhases), GlyphCells::kPhases - 1);
        const GlyphCells::Cell& cell = cells.cell(character, phase);
        placed.pens.push_back(x);
        placed.phases.push_back(phase);
        placed.covered.emplace_back(QPoint(x + cell.left, 0), cell.size);
        top = std::min(top, cell.inkTop);
        bottom = std::max(bottom, cell.inkBottom);
        pen += cell.advance;
    }
    placed.width = pen;
    placed.inkHeight = bottom - top;
    return placed;
}

}  // namespace lz::ui::qt
