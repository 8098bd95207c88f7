#pragma once

#include <string>

#include "core/text.h"

namespace lz::ui::win32 {

// Texts cross into the window system as UTF-16 through the W functions,
// converted from GBK with code page 936 named explicitly, so that they come out
// right whatever the system's ANSI code page is.
std::wstring toWide(const Text& text);

// Back to GBK; a character GBK cannot hold becomes '?', never a look-alike.
Text toGbk(const std::wstring& text);

// The text of any window (control captions, edit boxes) as GBK. WM_GETTEXT
// rather than GetWindowText, so that it also reads edit boxes of other programs.
Text windowText(void* window);
// The same, as the window system holds it.
std::wstring wideWindowText(void* window);

}  // namespace lz::ui::win32
