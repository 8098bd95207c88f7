#pragma once

#include <vector>

#include "core/text.h"
#include "ui/model/remote_command.h"

namespace lz::ui::win32 {

class Win32WindowSystem;

// The commands of the running copy on Windows: those of `commands`, and the
// main window brought to the front after a command that shows it. The copy that
// forwarded the command has allowed this one to take the foreground.
class ForegroundCommands final : public CommandTarget {
public:
    ForegroundCommands(CommandTarget& commands, Win32WindowSystem& windows)
        : commands_(commands), windows_(windows) {}
    CommandReply run(const std::vector<Text>& arguments) override;

private:
    CommandTarget& commands_;
    Win32WindowSystem& windows_;
};

}  // namespace lz::ui::win32
