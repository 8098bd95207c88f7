#pragma once

#include <windows.h>

#include <string_view>

namespace lz::ui::win32 {

// The icon compiled into the program under the name a template gives its icon
// file ("globe.ico", "padlock.ico"), at the given size (0: the image's own),
// nullptr when there is none. The caller destroys it.
HICON loadIcon(std::string_view iconFile, int size);

}  // namespace lz::ui::win32
