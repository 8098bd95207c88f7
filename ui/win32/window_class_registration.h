#pragma once

#include <windows.h>

namespace lz::ui::win32 {

// Registers a window class of this program's module; true when it is
// registered, by this call or an earlier one.
bool registerWindowClass(const wchar_t* name, WNDPROC procedure, HCURSOR cursor = nullptr,
                         HBRUSH background = nullptr);

}  // namespace lz::ui::win32
