#include "display_dpi.h"

#include "ui/model/display_scale.h"

namespace lz::ui::win32 {
namespace {

// Functions of newer Windows than the one the program is built for, looked up
// when there.
template <typename Function>
Function newerUser32(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
               : nullptr;
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

}  // namespace

int systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kTableDpi;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kTableDpi;
}

int windowDpi(HWND window) {
    static const auto forWindow = newerUser32<GetDpiForWindowFunction>("GetDpiForWindow");
    const int dpi = forWindow && window ? int(forWindow(window)) : 0;
    return dpi > 0 ? dpi : systemDpi();
}

namespace {
constexpr const wchar_t* kLayoutDpi = L"LanZhouLayoutDpi";
}  // namespace

int layoutDpi(HWND control) {
    HWND root = control ? GetAncestor(control, GA_ROOT) : nullptr;
    const auto laidOut = root ? int(reinterpret_cast<INT_PTR>(GetPropW(root, kLayoutDpi))) : 0;
    return laidOut > 0 ? laidOut : windowDpi(root ? root : control);
}

void setLayoutDpi(HWND window, int dpi) {
    if (!window) return;
    if (dpi > 0) {
        SetPropW(window, kLayoutDpi, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(dpi)));
    } else {
        RemovePropW(window, kLayoutDpi);
    }
}

SIZE frameExtra(DWORD style, DWORD exStyle, int dpi) {
    static const auto adjustForDpi = newerUser32<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT r{0, 0, 0, 0};
    if (adjustForDpi && adjustForDpi(&r, style, FALSE, exStyle, UINT(dpi)))
        return {r.right - r.left, r.bottom - r.top};
    // The system's own metrics, which are those of its resolution.
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    const int system = systemDpi();
    return {scaled(r.right - r.left, dpi, system), scaled(r.bottom - r.top, dpi, system)};
}

}  // namespace lz::ui::win32
