#pragma once

#include <optional>
#include <vector>

#include "core/text.h"
#include "remote_command.h"

namespace lz::ui {

// Whether a command line asks for the main window only (none at all, or
// --show). A start for any other keeps the window in the tray.
bool asksForTheWindow(const std::vector<Text>& arguments);

// The answer to a command line when no copy of the program runs for this user,
// given where it was typed; empty when a copy must be started to carry it out
// (a schedule, --show). Cancel, postpone, status and quit end with 7, help and version are answered
// at once, and bad arguments end with 2 without starting anything. `version` is what --version
// prints.
std::optional<CommandReply> answerWithoutRunningCopy(const std::vector<Text>& arguments,
                                                     const Text& version);

}  // namespace lz::ui
