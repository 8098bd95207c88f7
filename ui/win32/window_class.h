#pragma once

namespace lz::ui::win32 {

// The class of every window of the program. Other programs find a running one
// by it: the installer (packaging/windows reads the name from this line) and
// the test driver.
inline constexpr const wchar_t* kWindowClass = L"LanZhouWindow";

}  // namespace lz::ui::win32
