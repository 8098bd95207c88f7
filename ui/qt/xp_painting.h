#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QStyleOption;

namespace lz::ui::qt::xp {

// A one-pixel frame in the scheme's frame colour, or the one given; `rounded`
// leaves the four corner pixels out.
void drawFrame(QPainter& painter, const QRect& rect, bool rounded);
void drawFrame(QPainter& painter, const QRect& rect, bool rounded, const QColor& colour);

// The face of a push button or an arrow button, frame included, in the state
// the option gives (disabled, pressed, under the mouse).
void drawButtonFace(QPainter& painter, const QStyleOption& option);

// Check box and radio button indicators, checked or not.
void drawCheckIndicator(QPainter& painter, const QStyleOption& option);
void drawRadioIndicator(QPainter& painter, const QStyleOption& option);

// The keyboard focus: a dotted rectangle, every other pixel, in the focus
// colour, drawn whether the focus came by keyboard or by mouse.
void drawFocusRect(QPainter& painter, const QRect& rect);

// A small downward triangle centred in `rect`.
void drawDownGlyph(QPainter& painter, const QRect& rect, bool enabled);

}  // namespace lz::ui::qt::xp
