#pragma once

#include "window_template.h"

namespace lz::ui::xp {

// The flat blue scheme of the XP-like control drawing, shared by every
// realisation's painting.
// clang-format off
inline constexpr Rgb kFrame{123, 158, 189};        // every control frame
inline constexpr Rgb kFaceTop{255, 255, 255};      // push buttons, arrows: light top
inline constexpr Rgb kFaceBottom{214, 226, 240};   // ... fading to a pale blue
inline constexpr Rgb kPressedTop{200, 216, 236};
inline constexpr Rgb kPressedBottom{236, 242, 250};
inline constexpr Rgb kHot{248, 179, 48};           // the inner edge under the mouse
inline constexpr Rgb kDisabledFace{245, 244, 234};
inline constexpr Rgb kMark{33, 161, 33};           // check mark and radio dot
inline constexpr Rgb kDisabledMark{161, 161, 146};
inline constexpr Rgb kGlyph{77, 97, 133};          // drop-down and spinner arrows
inline constexpr Rgb kCaption{0, 70, 213};         // group box captions
inline constexpr Rgb kBoxTop{220, 220, 215};       // check box: shaded top
inline constexpr Rgb kFocus{0, 70, 213};           // the dotted focus rectangle
inline constexpr Rgb kWindow{236, 233, 216};       // windows, labels, the ground of controls
inline constexpr Rgb kText{0, 0, 0};               // texts without a colour of their own
inline constexpr Rgb kGrayText{172, 168, 153};     // texts of disabled controls
inline constexpr Rgb kField{255, 255, 255};        // edit boxes and opened lists
// clang-format on

}  // namespace lz::ui::xp
