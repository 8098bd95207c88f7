// The Windows entry point: OLE for the thread, the window system with its
// hidden owner window, then the program's start routine with the one message
// loop; OLE is released once the loop has ended and the windows are gone.

#include <windows.h>

#include <ole2.h>

#include "core/clock.h"
#include "power/system_power_action.h"
#include "ui/app/program_start.h"
#include "win32_window_system.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const HRESULT ole = OleInitialize(nullptr);
    int code = -1;
    {
        lz::ui::win32::Win32WindowSystem windows;
        const lz::SystemClock clock;
        lz::power::SystemPowerRequests power;
        code = lz::app::runProgram(windows, clock, power.powerRequest(),
                                   [&windows] { return windows.run(); });
    }
    if (SUCCEEDED(ole)) OleUninitialize();
    return code;
}
