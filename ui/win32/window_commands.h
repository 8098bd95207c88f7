#pragma once

#include <vector>

#include "core/text.h"
#include "ui/model/no_copy_running.h"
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

// Shows the main window for a command line that asks for it; any other is
// refused as not understood (exit 2), naming its first argument.
class ShowCommand final : public CommandTarget {
public:
    explicit ShowCommand(Win32WindowSystem& windows) : windows_(windows) {}
    CommandReply run(const std::vector<Text>& arguments) override;

private:
    Win32WindowSystem& windows_;
};

}  // namespace lz::ui::win32
