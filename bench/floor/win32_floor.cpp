// The floor the Windows program's start-up, memory and idle CPU are measured
// against: the least a Win32 window program with the program's two per-second
// boxes can be, one window with one label and two edit boxes that one
// SetTimer rewrites once a second (the clock and the remaining time) while the
// window shows. Closing it hides it, as the program goes to the tray. Built by
// the windows preset with the program's own compiler and linker flags; the
// "resources" build links the program's manifest, icons and version
// information too.
#include <windows.h>

#include <cwchar>

namespace {

constexpr UINT_PTR kTick = 1;
HWND g_clock = nullptr;
HWND g_remaining = nullptr;
int g_left = 3600;

void tick(HWND window) {
    --g_left;
    // Nobody sees a hidden box.
    if (!IsWindowVisible(window)) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t text[64];
    // 年月日时分秒
    std::swprintf(text, 64, L"%u\u5e74%u\u6708%u\u65e5%u\u65f6%u\u5206%u\u79d2", now.wYear,
                  now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    SetWindowTextW(g_clock, text);
    // 剩余时间:H小时M分S秒
    std::swprintf(text, 64, L"\u5269\u4f59\u65f6\u95f4:%d\u5c0f\u65f6%d\u5206%d\u79d2",
                  g_left / 3600, g_left / 60 % 60, g_left % 60);
    SetWindowTextW(g_remaining, text);
}

LRESULT CALLBACK floorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kTick) tick(window);
            return 0;
        case WM_CLOSE: ShowWindow(window, SW_HIDE); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = floorProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"GLOBE_ICON");  // null without the resources
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    // The program's class (kWindowClass of ui/win32/window_class.h): the
    // bench's driver finds both windows by it.
    windowClass.lpszClassName = L"LanZhouWindow";
    RegisterClassW(&windowClass);

    const wchar_t* name = L"\u5c9a\u821f";  // 岚舟
    const HWND window =
        CreateWindowExW(0, windowClass.lpszClassName, name, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 295, 427, nullptr, nullptr, instance, nullptr);
    CreateWindowExW(0, L"STATIC", name, WS_CHILD | WS_VISIBLE, 16, 16, 120, 20, window, nullptr,
                    instance, nullptr);
    g_clock = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_CENTER, 45,
                              143, 194, 20, window, nullptr, instance, nullptr);
    g_remaining = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_CENTER, 32, 224, 224,
                                  30, window, nullptr, instance, nullptr);
    SetTimer(window, kTick, 1000, nullptr);
    ShowWindow(window, show);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
