// Feeds arbitrary command lines (arguments split at NUL bytes) to the parser
// and aborts when what it answers breaks one of its promises.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "invariant.h"

namespace {

using namespace lz;

using lz::fuzz::require;

void checkCommand(const Command& command) {
    switch (command.kind) {
        case CommandKind::ScheduleIn:
        case CommandKind::Postpone:
            require(command.seconds >= 1 && command.seconds <= kLongestDurationSeconds,
                    "a duration is 1 s up to the longest countdown");
            // The same number of seconds, written plainly, reads back the same.
            require(parseDuration(std::to_string(command.seconds) + "s") == command.seconds,
                    "a duration read back in seconds is the same");
            break;
        case CommandKind::ScheduleAt:
            require(command.at.hour >= 0 && command.at.hour <= 23 && command.at.minute >= 0 &&
                        command.at.minute <= 59 && command.at.second >= 0 &&
                        command.at.second <= 59,
                    "a clock time is within the day");
            break;
        default: require(!command.action, "only a schedule carries an action"); break;
    }
    if (command.action) {
        const int code = static_cast<int>(*command.action);
        require(code >= 1 && code <= 5, "an action is one of the five");
    }
    require(!command.json || command.kind == CommandKind::Status, "--json only with --status");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<Text> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    if (size == 0) arguments.clear();

    const ParsedCommandLine parsed = parseCommandLine(arguments);
    require(parsed.command.has_value() != !parsed.error.empty(),
            "either a command or a message, never both or neither");
    if (parsed.command) {
        checkCommand(*parsed.command);
        require(parseCommandLine(arguments).command == parsed.command, "parsing is repeatable");
    }
    // A message quotes a user's argument shortened: it stays small.
    require(parsed.error.size() < 400, "a message stays short");

    // Each argument alone as a duration, a clock time and an action.
    for (const Text& argument : arguments) {
        if (const auto seconds = parseDuration(argument))
            require(*seconds >= 1 && *seconds <= kLongestDurationSeconds, "durations in range");
        if (const auto time = parseClockTime(argument))
            require(time->hour <= 23 && time->minute <= 59 && time->second <= 59, "times in range");
        (void)parsePowerAction(argument);
    }
    return 0;
}
