#pragma once

#include <cstddef>

#include "core/text.h"

namespace lz::ui {

// The notification area keeps 62 bytes of a tray icon's tip.
inline constexpr std::size_t kTrayTipBytes = 62;

// The longest start of `text` that fits in `maxBytes` without splitting a
// two-byte character.
Text gbkPrefix(const Text& text, std::size_t maxBytes);

// The tip as the notification area shows it.
inline Text trayTipText(const Text& tip) { return gbkPrefix(tip, kTrayTipBytes); }

}  // namespace lz::ui
