#include "window_commands.h"

#include <windows.h>

#include "command_line.h"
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

CommandReply ShowCommand::run(const std::vector<Text>& arguments) {
    if (!asksForTheWindow(arguments)) {
        // 无法识别的参数：
        return {kExitBadArguments,
                {},
                "\xce\xde\xb7\xa8\xca\xb6\xb1\xf0\xb5\xc4\xb2\xce\xca\xfd\xa3\xba" + arguments[0] +
                    "\n"};
    }
    if (RegisteredWindow* main = windows_.window(mainWindowTemplate().name)) main->setVisible(true);
    return {};
}

}  // namespace lz::ui::win32
