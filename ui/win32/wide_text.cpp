/*
 * Converts text between GBK bytes and UTF-16 by calling the Windows converter twice, first to
 * measure and then to fill a string of that length; window texts are read as UTF-16 and take the
 * same way back.
 */
#include "wide_text.h"

#include <windows.h>

namespace lz::ui::win32 {
namespace {

constexpr UINT kGbk = 936;

}  // namespace

std::wstring toWide(const Text& text) {
    // The converter treats a size of zero as an error, so empty text returns early.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(kGbk, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(kGbk, 0, text.data(), size, wide.data(), length);
    return wide;
}

Text toGbk(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr,
                                           0, "?", nullptr);
    Text bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, text.data(), size, bytes.data(), length, "?",
                        nullptr);
    return bytes;
}

Text windowText(void* window) { return toGbk(wideWindowText(window)); }

std::wstring wideWindowText(void* window) {
    HWND hwnd = static_cast<HWND>(window);
    const LRESULT length = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
    // WM_GETTEXT counts the terminator in the buffer size: a caption of 5 characters needs 6.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                        reinterpret_cast<LPARAM>(text.data()));
    // The reply leaves the terminator out and can fall short of the announced length.
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

}  // namespace lz::ui::win32
