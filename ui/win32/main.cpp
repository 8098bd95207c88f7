// The program's start routine on Windows: OLE for the thread, the window system
// with its hidden owner, the floating-point defaults, the main window, then the
// one message loop; OLE is released when the loop has ended.

#include <windows.h>

#include <ole2.h>

#include "win32_startup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const HRESULT ole = OleInitialize(nullptr);
    const int code = lz::ui::win32::runProgram();
    if (SUCCEEDED(ole)) OleUninitialize();
    return code;
}
