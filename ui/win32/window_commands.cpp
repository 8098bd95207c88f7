#include "window_commands.h"

#include <windows.h>

#include "ui/model/no_copy_running.h"
#include "ui/model/main_window_template.h"
#include "win32_window.h"
#include "win32_window_system.h"

namespace lz::ui::win32 {

CommandReply ForegroundCommands::run(const std::vector<Text>& arguments) {
    CommandReply reply = commands_.run(arguments);
    if (reply.exitCode != 0 || !asksForTheWindow(arguments)) return reply;
    if (Win32Window* main = windows_.win32Window(mainWindowTemplate().name)) {
        HWND window = main->handle();
        if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
        SetForegroundWindow(window);
    }
    return reply;
}

}  // namespace lz::ui::win32
