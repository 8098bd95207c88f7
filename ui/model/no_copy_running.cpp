#include "no_copy_running.h"

#include "core/command_line.h"

namespace lz::ui {
namespace {

const Text kProgramPrefix = "lanzhou: ";
// 没有运行中的岚舟
const Text kNotRunning = "\xc3\xbb\xd3\xd0\xd4\xcb\xd0\xd0\xd6\xd0\xb5\xc4\xe1\xb0\xd6\xdb";

}  // namespace

bool asksForTheWindow(const std::vector<Text>& arguments) {
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    return parsed.command && parsed.command->kind == CommandKind::Show;
}

std::optional<CommandReply> answerWithoutRunningCopy(const std::vector<Text>& arguments,
                                                     const Text& version) {
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (!parsed.command)
        return CommandReply{
            int(CommandExit::BadArguments), {}, kProgramPrefix + parsed.error + "\n"};
    switch (parsed.command->kind) {
        case CommandKind::Cancel:
        case CommandKind::Postpone:
        case CommandKind::Status:
        case CommandKind::Quit:
            return CommandReply{
                int(CommandExit::NotRunning), {}, kProgramPrefix + kNotRunning + "\n"};
        case CommandKind::Help: return CommandReply{int(CommandExit::Done), commandLineHelp(), {}};
        case CommandKind::Version: return CommandReply{int(CommandExit::Done), version + "\n", {}};
        case CommandKind::Show:
        case CommandKind::ScheduleIn:
        case CommandKind::ScheduleAt: break;
    }
    return std::nullopt;
}

}  // namespace lz::ui
