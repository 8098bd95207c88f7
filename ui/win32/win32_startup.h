#pragma once

namespace lz::ui::win32 {

// The window system with its hidden owner, the floating-point defaults, the
// handlers over the system clock and the power request of the build, the main
// window, then the message loop: the exit code of the loop, or -1 when the main
// window cannot be created.
int runProgram();

}  // namespace lz::ui::win32
