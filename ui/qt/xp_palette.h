#pragma once

#include <QColor>

namespace lz::ui::qt::xp {

// The flat blue scheme of the XP-like control drawing.
inline const QColor kFrame{123, 158, 189};          // every control frame
inline const QColor kFaceTop{255, 255, 255};        // push buttons, arrows: light top
inline const QColor kFaceBottom{214, 226, 240};     // ... fading to a pale blue
inline const QColor kPressedTop{200, 216, 236};
inline const QColor kPressedBottom{236, 242, 250};
inline const QColor kHot{248, 179, 48};              // the inner edge under the mouse
inline const QColor kDisabledFace{245, 244, 234};
inline const QColor kMark{33, 161, 33};              // check mark and radio dot
inline const QColor kGlyph{77, 97, 133};             // drop-down arrow
inline const QColor kCaption{0, 70, 213};            // group box captions

}  // namespace lz::ui::qt::xp
