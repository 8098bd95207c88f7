#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "text.h"

namespace lz {

// The power actions by the code the action list (组合框1) carries as item value.
enum class PowerAction { PowerOff = 1, Reboot = 2, LogOff = 3, Suspend = 4, Hibernate = 5 };

// What one command line asks of the running program.
enum class CommandKind {
    Show,        // no option, or --show: the main window shown and raised
    ScheduleIn,  // --in DURATION
    ScheduleAt,  // --at HH:MM[:SS]
    Cancel,      // --cancel
    Postpone,    // --postpone [DURATION]
    Status,      // --status [--json]
    Quit,        // --quit
    Help,        // --help
    Version,     // --version
};

// A wall-clock time of day, 24-hour.
struct ClockTime {
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

struct Command {
    CommandKind kind = CommandKind::Show;
    // --in: the countdown; --postpone: how much later the moment moves.
    std::int32_t seconds = 0;
    ClockTime at;                       // --at
    std::optional<PowerAction> action;  // --action; none: the one 组合框1 shows
    bool json = false;                  // --status --json
    friend bool operator==(const Command&, const Command&) = default;
};

// A command, or the message (GBK) that says which argument is wrong and what
// was expected there.
struct ParsedCommandLine {
    std::optional<Command> command;
    Text error;
};

// The longest duration a countdown holds: whole hours below the 32-bit
// seconds a schedule counts in, so that it still fires.
inline constexpr std::int32_t kLongestDurationHours = 596523;
inline constexpr std::int32_t kLongestDurationSeconds = kLongestDurationHours * 3600;
// --postpone without a duration.
inline constexpr std::int32_t kDefaultPostponeSeconds = 600;

// GNU-style long options (`--opt=value` and `--opt value`, unambiguous
// prefixes); `arguments` are those after the program's name.
ParsedCommandLine parseCommandLine(const std::vector<Text>& arguments);

// A duration: a number of seconds ("90") or numbers with units h, m, s in that
// order, each at most once ("90s", "30m", "1h30m", "1.5h"), in whole seconds
// from 1 to kLongestDurationSeconds. Nothing when it is none of these.
std::optional<std::int32_t> parseDuration(const Text& text);

// A time of day "HH:MM" or "HH:MM:SS", 24-hour.
std::optional<ClockTime> parseClockTime(const Text& text);

// An action by its English or Chinese name.
std::optional<PowerAction> parsePowerAction(const Text& text);

// The usage text --help prints (GBK).
Text commandLineHelp();

}  // namespace lz
