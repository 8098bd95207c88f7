/*
 * Turns the scheme's Rgb values from ui::xp into QColor constants that the Qt drawing code can
 * hand straight to a painter. The constants are inline, so all source files that include the
 * header share one object for each.
 */
#pragma once

#include <QColor>

#include "ui/model/xp_scheme.h"

namespace lz::ui::qt::xp {

// The three-argument QColor constructor leaves alpha at 255, so the scheme's colours are opaque.
inline QColor colour(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

// The flat blue scheme of the XP-like control drawing, as Qt colours.
inline const QColor kFrame = colour(ui::xp::kFrame);
inline const QColor kFaceTop = colour(ui::xp::kFaceTop);
inline const QColor kFaceBottom = colour(ui::xp::kFaceBottom);
inline const QColor kPressedTop = colour(ui::xp::kPressedTop);
inline const QColor kPressedBottom = colour(ui::xp::kPressedBottom);
inline const QColor kHot = colour(ui::xp::kHot);
inline const QColor kDisabledFace = colour(ui::xp::kDisabledFace);
inline const QColor kMark = colour(ui::xp::kMark);
inline const QColor kDisabledMark = colour(ui::xp::kDisabledMark);
inline const QColor kGlyph = colour(ui::xp::kGlyph);
inline const QColor kCaption = colour(ui::xp::kCaption);
inline const QColor kBoxTop = colour(ui::xp::kBoxTop);
inline const QColor kFocus = colour(ui::xp::kFocus);

}  // namespace lz::ui::qt::xp
