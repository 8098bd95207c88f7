#pragma once

namespace lz::ui::qt {

// Whether Qt can be given somewhere to draw: an X display, a Wayland display,
// or a platform chosen explicitly. Qt aborts without one; the start-up checks
// first so that it can say so in one line.
bool displayAvailable(const char* qpaPlatform, const char* x11Display, const char* waylandDisplay);

}  // namespace lz::ui::qt
