#pragma once

#include <windows.h>

#include "core/text.h"

namespace lz::ui::win32 {

// Writes a GBK text to a standard handle (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE)
// with Windows line ends: to a console as UTF-16 (WriteConsoleW, right
// whatever its code page), to a file or pipe in the console's output code page,
// else the OEM code page, as cmd and PowerShell read a program's output.
void printText(DWORD standardHandle, const Text& text);

}  // namespace lz::ui::win32
