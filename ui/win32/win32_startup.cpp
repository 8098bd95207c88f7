/*
 * Builds the window system, clock and handlers as locals of one function, connects them, and stays
 * in the message loop until it ends.
 */
#include "win32_startup.h"

#include <cfenv>

#include "core/clock.h"
#include "power/system_power_action.h"
#include "ui/model/main_window_template.h"
#include "ui/model/program_handlers.h"
#include "win32_window_system.h"

namespace lz::ui::win32 {
namespace {

// 载入启动窗口失败
constexpr const char* kStartupFailure = "\xd4\xd8\xc8\xeb\xc6\xf4\xb6\xaf\xb4\xb0\xbf\xda\xca\xa7\xb0\xdc";
constexpr const char* kStartupFailureTitle = "\xb4\xed\xce\xf3";  // 错误

}  // namespace

int runProgram() {
    // Declared first, so destroyed last, after the handlers built on it.
    Win32WindowSystem windows;
    std::fesetenv(FE_DFL_ENV);
    const SystemClock clock;
    ProgramHandlers handlers(windows, clock, power::performSystemPowerAction);
    // Connected before loading, so an event raised meanwhile finds its handlers.
    windows.setEventSink(handlers);
    windows.loadWindow(mainWindowTemplate(), false);
    if (!windows.window(kMainWindowName)) {
        windows.showMessage(kStartupFailure, kIconError, kStartupFailureTitle);
        return -1;
    }
    return windows.run();
}

}  // namespace lz::ui::win32
