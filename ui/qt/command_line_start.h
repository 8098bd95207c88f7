#pragma once

#include <optional>

#include <QStringList>

#include "core/command_line.h"

namespace lz::ui::qt {

// The environment variable that marks a copy started by a command line to
// run that command: it starts in the tray and hands nothing on.
inline constexpr const char* kStartedForCommand = "LANZHOU_STARTED_FOR_COMMAND";

// The arguments after the program's name, as the bus carries them.
QStringList commandLineArguments(int argc, char* argv[]);

// Prints to standard output and standard error in the terminal's encoding.
void print(const QString& out, const QString& err);

// What a process does with a command line other than --show (a
// QCoreApplication exists): hands it to the running copy and prints the
// answer; a schedule with no copy running (or a hung one) starts a copy for
// it first. Nothing for --show, which makes this process the running copy
// when there is none.
std::optional<int> runAsClient(const QStringList& arguments, const Command& command);

// For a process that is to become the running copy: claims the name, or
// hands the command line to the copy that has it. Nothing when this process
// owns the name now (or no bus is there), else the exit code to end with.
std::optional<int> claimOrHandOn(const QStringList& arguments, bool startedForCommand);

}  // namespace lz::ui::qt
