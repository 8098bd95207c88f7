// The floor the Windows program's start-up and memory are measured against: the
// least a Win32 window program can be, one window with one label, built by the
// windows preset with the program's own compiler and linker flags.
#include <windows.h>

namespace {

LRESULT CALLBACK floorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = floorProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"LanZhouFloor";
    RegisterClassW(&windowClass);

    const wchar_t* name = L"\u5c9a\u821f";  // 岚舟
    const HWND window =
        CreateWindowExW(0, windowClass.lpszClassName, name, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 295, 427, nullptr, nullptr, instance, nullptr);
    CreateWindowExW(0, L"STATIC", name, WS_CHILD | WS_VISIBLE, 16, 16, 120, 20, window, nullptr,
                    instance, nullptr);
    ShowWindow(window, show);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
