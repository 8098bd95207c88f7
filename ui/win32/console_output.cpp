/*
 * Prints a GBK text by widening it to UTF-16, completing its line ends and then choosing the
 * output form by the kind of handle.
 */
#include "console_output.h"

#include <string>

#include "wide_text.h"

namespace lz::ui::win32 {
namespace {

std::wstring withWindowsLineEnds(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A line feed that already follows a CR gets no second one: "a\r\nb\n" becomes
        // "a\r\nb\r\n".
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
        out += text[i];
    }
    return out;
}

}  // namespace

void printText(DWORD standardHandle, const Text& text) {
    if (text.empty()) return;
    HANDLE handle = GetStdHandle(standardHandle);
    if (!handle || handle == INVALID_HANDLE_VALUE) return;
    const std::wstring wide = withWindowsLineEnds(toWide(text));
    DWORD mode = 0;
    DWORD written = 0;
    // This call fails for a file or pipe, which sends those on to the code page conversion.
    if (GetConsoleMode(handle, &mode)) {
        WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
    UINT codePage = GetConsoleOutputCP();
    if (codePage == 0) codePage = GetOEMCP();
    const int size = int(wide.size());
    // Measures only; with the size given, no terminating null is counted or written.
    const int length =
        WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
    WriteFile(handle, bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

}  // namespace lz::ui::win32
