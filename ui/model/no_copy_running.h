#pragma once

#include <vector>

#include "core/text.h"
#include "remote_command.h"

namespace lz::ui {

// What a command line does when no copy of the program runs for this user.
enum class WithoutRunningCopy {
    StartProgram,  // start one and hand it the command
    NothingToDo,   // ending a program that does not run: done
    ExitNoCopy,    // cancel, postpone or status of a program that does not run
};

// The exit code of a command that needs a running copy and finds none.
inline constexpr int kExitNoRunningCopy = 7;

// Whether a command line asks for the main window only: none at all, or --show.
// A start for any other keeps the window in the tray.
bool asksForTheWindow(const std::vector<Text>& arguments);

WithoutRunningCopy whenNoCopyRuns(const std::vector<Text>& arguments);

// The answer given in that case: exit code 7 and a line on standard error.
CommandReply noRunningCopyReply();

}  // namespace lz::ui
