#pragma once

#include <string_view>

#include "window_template.h"

namespace lz::ui {

inline constexpr std::string_view kAboutWindowName = "关于窗口";

// The about window: product text, the appeal label, a band of the makers' page
// in a browser view and the contact label. It binds no events.
const WindowTemplate& aboutWindowTemplate();

// Host of the makers' web site, fixed at build time.
std::string_view aboutPageHost();

}  // namespace lz::ui
