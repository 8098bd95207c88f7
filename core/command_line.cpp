/*
 * Turns the program's arguments into one Command or one message that says what is wrong with them.
 * Parser walks the arguments, finds each option by name or unique prefix, fetches its value and
 * hands that to a reader for durations, clock times or actions. The readers return a value
 * together with a fault, so the parser can word a precise message while the public parse functions
 * reduce the same result to an optional. Whether the options fit together is judged after the last
 * argument, so their order does not matter. Messages and the Chinese action names are GBK bytes,
 * which is why text is cut and folded with care for two-byte characters.
 */
#include "command_line.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace lz {
namespace {

// A duration's fault, in the order a message names it.
enum class DurationFault { None, NotADuration, Negative, TooLong, Zero, NotWhole };

// The nanoseconds are a usable duration only when the fault is None; with TooLong they hold just
// the part summed before the limit was passed.
struct DurationReading {
    std::uint64_t nanoseconds = 0;
    DurationFault fault = DurationFault::None;
};

constexpr std::uint64_t kNanosPerSecond = 1'000'000'000;
// The factor is widened before the multiplication, so the product is formed in 64 bits.
constexpr std::uint64_t kLongestNanos = std::uint64_t{kLongestDurationSeconds} * kNanosPerSecond;
// More integer digits than this is beyond every limit in any unit.
constexpr std::size_t kMostIntegerDigits = 10;
// Nine digits reach down to one nanosecond. Later digits are not stored; they only decide whether
// the number is inexact.
constexpr std::size_t kFractionDigitsKept = 9;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Folds ASCII letters alone, whatever the locale; bytes from 0x80 up come back unchanged.
char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One number of a duration, "12" or "1.5", at `at`; advances past it. Nothing
// when there is no digit there. `tooLong` and `inexact` collect what the
// digits say beyond the nanoseconds kept.
std::optional<std::uint64_t> readNumber(std::string_view text, std::size_t& at, bool& tooLong,
                                        bool& inexact) {
    const std::size_t start = at;
    std::uint64_t whole = 0;
    std::size_t significant = 0;
    while (at < text.size() && isDigit(text[at])) {
        // Leading zeros do not count, so "00000000000090" has two significant digits and is not
        // too long.
        if (significant > 0 || text[at] != '0') ++significant;
        // Digits after the tenth are still consumed, so that the rest of the text is checked, but
        // not added. Ten digits times 10^9 plus the fraction stay below 10^19 and fit 64 bits;
        // eleven might not.
        if (significant <= kMostIntegerDigits) whole = whole * 10 + std::uint64_t(text[at] - '0');
        ++at;
    }
    // Also the answer to ".5": a number has to begin with a digit.
    if (at == start) return std::nullopt;
    if (significant > kMostIntegerDigits) tooLong = true;
    std::uint64_t fraction = 0;
    std::size_t kept = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t fractionStart = at;
        while (at < text.size() && isDigit(text[at])) {
            if (kept < kFractionDigitsKept) {
                fraction = fraction * 10 + std::uint64_t(text[at] - '0');
                ++kept;
            } else if (text[at] != '0') {
                // Only a digit other than 0 loses something here: "1.0000000000" stays exact,
                // "1.0000000001" does not.
                inexact = true;
            }
            ++at;
        }
        if (at == fractionStart) return std::nullopt;  // "1." has no fraction
    }
    // Scales what was read to nanoseconds: ".5" holds 5 after one digit, and eight more zeros make
    // it 500000000.
    for (; kept < kFractionDigitsKept; ++kept) fraction *= 10;
    // The flag is the caller's and stays set, so this number and those after it count as 0 while
    // the caller goes on checking the form of the text.
    if (tooLong) return 0;
    return whole * kNanosPerSecond + fraction;
}

// Seconds in a unit letter of either case; 0 tells the caller that the letter is no unit.
std::uint64_t unitSeconds(char unit) {
    switch (lowered(unit)) {
        case 'h': return 3600;
        case 'm': return 60;
        case 's': return 1;
        default: return 0;
    }
}

// Reads "90" as seconds, or numbers with the units h, m and s, each at most once and in falling
// order: "1h30m" is 3600 + 1800 = 5400 seconds. Bad form is reported at once; a bad size only
// after the whole text has been read, so "99999999999x" is no duration rather than one too long.
DurationReading readDuration(std::string_view text) {
    DurationReading reading;
    if (!text.empty() && text.front() == '-') {
        // The rest is read too, so that "-5" is called negative but "-abc" no duration at all.
        // "-0" counts as negative.
        const DurationReading rest = readDuration(text.substr(1));
        reading.fault = rest.fault == DurationFault::NotADuration ? DurationFault::NotADuration
                                                                  : DurationFault::Negative;
        return reading;
    }
    bool tooLong = false, inexact = false;
    std::size_t at = 0;
    std::uint64_t lastUnit = 0;  // 0: none yet; units must come h, m, s
    std::uint64_t total = 0;
    // The body runs once even for an empty text, where readNumber finds no digit and the text is
    // refused.
    do {
        const std::optional<std::uint64_t> number = readNumber(text, at, tooLong, inexact);
        if (!number) return {0, DurationFault::NotADuration};
        // Stands for a number at the end of the text without a letter, which is accepted only when
        // it is the sole number: "90" is 90 seconds.
        std::uint64_t unit = 1;
        if (at < text.size()) {
            unit = unitSeconds(text[at]);
            // Each unit must be smaller than the one before it, which refuses "30m1h" and "1h1h"
            // alike.
            if (unit == 0 || (lastUnit != 0 && unit >= lastUnit))
                return {0, DurationFault::NotADuration};
            ++at;
        } else if (lastUnit != 0) {
            return {0, DurationFault::NotADuration};  // "1h30": the unit of 30 is missing
        }
        lastUnit = unit;
        // Dividing the room that is left avoids a product that could overflow. The total never
        // passes kLongestNanos, so the subtraction cannot wrap. The number is already in
        // nanoseconds: "1.5h" is 1500000000 times 3600, or 5400 seconds.
        if (*number > (kLongestNanos - total) / unit) {
            tooLong = true;
        } else {
            total += *number * unit;
        }
    } while (at < text.size());
    reading.nanoseconds = total;
    if (tooLong) {
        reading.fault = DurationFault::TooLong;
    } else if (total == 0 && !inexact) {
        // "0.0000000001" also adds up to 0 but is inexact, so it is reported as not whole instead
        // of zero.
        reading.fault = DurationFault::Zero;
    } else if (inexact || total % kNanosPerSecond != 0) {
        // The sum has to be whole, not each part: "1.5" is refused, "1.5m" is 90 seconds, and
        // "0.0001h0.64s" is 0.36 + 0.64 = 1 second.
        reading.fault = DurationFault::NotWhole;
    } else if (total == 0) {
        reading.fault = DurationFault::Zero;
    }
    return reading;
}

enum class ClockFault { None, NotAClockTime, Hour, Minute, Second };

// With a fault of Hour, Minute or Second the time holds the fields as they were read; with
// NotAClockTime it is left at its defaults.
struct ClockReading {
    ClockTime time;
    ClockFault fault = ClockFault::None;
};

// Exactly `digits` digits (or 1 to 2 for the hour) at `at`.
std::optional<std::int32_t> readField(std::string_view text, std::size_t& at, std::size_t least,
                                      std::size_t most) {
    std::int32_t value = 0;
    std::size_t count = 0;
    // Stops after `most` digits and leaves any further digit to the caller's next check: in
    // "123:00" the hour is 12 and the 3 stands where the colon should be.
    while (at < text.size() && isDigit(text[at]) && count < most) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++count;
    }
    if (count < least) return std::nullopt;
    return value;
}

// Checks the form first and the ranges second, so "25:00" is a clock time with a bad hour while
// "7:5" is no clock time, as minutes need two digits. "7:05" is fine.
ClockReading readClockTime(std::string_view text) {
    std::size_t at = 0;
    const auto hour = readField(text, at, 1, 2);
    // The length is tested before the character is read; the increment then steps over the colon.
    if (!hour || at >= text.size() || text[at++] != ':') return {{}, ClockFault::NotAClockTime};
    const auto minute = readField(text, at, 2, 2);
    if (!minute) return {{}, ClockFault::NotAClockTime};
    // Without a seconds part the time is on the full minute.
    std::optional<std::int32_t> second = 0;
    if (at < text.size()) {
        if (text[at++] != ':') return {{}, ClockFault::NotAClockTime};
        second = readField(text, at, 2, 2);
        if (!second) return {{}, ClockFault::NotAClockTime};
    }
    // Catches what follows complete seconds, such as the last 0 in "23:00:000".
    if (at != text.size()) return {{}, ClockFault::NotAClockTime};
    const ClockTime time{*hour, *minute, *second};
    // The first field out of range is the one named: "24:60" is a fault of the hour.
    if (time.hour > 23) return {time, ClockFault::Hour};
    if (time.minute > 59) return {time, ClockFault::Minute};
    if (time.second > 59) return {time, ClockFault::Second};
    return {time, ClockFault::None};
}

struct ActionName {
    std::string_view name;
    PowerAction action;
};

// The English names have to be in lower case, because parsePowerAction folds the text it is given
// and then compares exactly. A new name also belongs in actionMessage and commandLineHelp, which
// spell the names out by hand.
constexpr std::array kActionNames{
    ActionName{"poweroff", PowerAction::PowerOff},
    ActionName{"reboot", PowerAction::Reboot},
    ActionName{"logoff", PowerAction::LogOff},
    ActionName{"suspend", PowerAction::Suspend},
    ActionName{"hibernate", PowerAction::Hibernate},
    ActionName{"\xb9\xd8\xbb\xfa", PowerAction::PowerOff},   // 关机
    ActionName{"\xd6\xd8\xc6\xf4", PowerAction::Reboot},     // 重启
    ActionName{"\xd7\xa2\xcf\xfa", PowerAction::LogOff},     // 注销
    ActionName{"\xd0\xdd\xc3\xdf", PowerAction::Suspend},    // 休眠
    ActionName{"\xb6\xac\xc3\xdf", PowerAction::Hibernate},  // 冬眠
};

// The options. A value is required, optional (only as "--opt=value" or a next
// argument that is no option) or refused.
enum class Takes { Nothing, Value, OptionalValue };
enum class Option { In, At, Action, Cancel, Postpone, Status, Json, Show, Quit, Help, Version };

// The name is kept without its dashes. `takes` decides in Parser::option whether a value is
// refused, demanded or left to choice.
struct KnownOption {
    std::string_view name;
    Option option;
    Takes takes;
};

// The order here is the order in which an ambiguous prefix lists its candidates. A new name can
// make a prefix ambiguous that used to be unique.
constexpr std::array kOptions{
    KnownOption{"in", Option::In, Takes::Value},
    KnownOption{"at", Option::At, Takes::Value},
    KnownOption{"action", Option::Action, Takes::Value},
    KnownOption{"cancel", Option::Cancel, Takes::Nothing},
    KnownOption{"postpone", Option::Postpone, Takes::OptionalValue},
    KnownOption{"status", Option::Status, Takes::Nothing},
    KnownOption{"json", Option::Json, Takes::Nothing},
    KnownOption{"show", Option::Show, Takes::Nothing},
    KnownOption{"quit", Option::Quit, Takes::Nothing},
    KnownOption{"help", Option::Help, Takes::Nothing},
    KnownOption{"version", Option::Version, Takes::Nothing},
};

// Which option asks what of the program; the others qualify one of these.
std::optional<CommandKind> commandOf(Option option) {
    switch (option) {
        case Option::In: return CommandKind::ScheduleIn;
        case Option::At: return CommandKind::ScheduleAt;
        case Option::Cancel: return CommandKind::Cancel;
        case Option::Postpone: return CommandKind::Postpone;
        case Option::Status: return CommandKind::Status;
        case Option::Show: return CommandKind::Show;
        case Option::Quit: return CommandKind::Quit;
        // --action and --json only qualify a command; --help and --version are answered by
        // Parser::run from the list of options seen.
        default: return std::nullopt;
    }
}

Text dashed(std::string_view name) { return "--" + Text(name); }

// A user's argument as a message quotes it: at most 40 bytes, never half a
// character.
Text quoted(std::string_view text) {
    constexpr std::size_t kMost = 40;
    std::size_t end = 0;
    while (end < text.size()) {
        // A byte from 0x80 up is taken as the first of a two-byte character. After 39 ASCII bytes
        // such a character would end at 41, so the cut falls at 39. Half a character at the end of
        // the text is left out too.
        const std::size_t width = static_cast<unsigned char>(text[end]) >= 0x80 ? 2 : 1;
        if (end + width > kMost || end + width > text.size()) break;
        end += width;
    }
    Text shown(text.substr(0, end));
    if (end < text.size()) shown += "...";
    return "\xa1\xb0" + shown + "\xa1\xb1";  // “…”
}

const Text kOption = "\xd1\xa1\xcf\xee ";   // 选项
const Text kValueOf = " \xb5\xc4\xd6\xb5";  // 的值
// The literals are broken before digits on purpose: a \x escape takes in every hex digit after it,
// so "\xa2" followed directly by 90 would be read as one longer escape.
const Text
    kExpectDuration =  // ：应为正的秒数，或由 h、m、s 依次组成，例如 90、90s、30m、1h30m、1.5h
    "\xa3\xba\xd3\xa6\xce\xaa\xd5\xfd\xb5\xc4\xc3\xeb\xca\xfd\xa3\xac\xbb\xf2\xd3\xc9 h\xa1\xa2"
    "m\xa1\xa2s \xd2\xc0\xb4\xce\xd7\xe9\xb3\xc9\xa3\xac\xc0\xfd\xc8\xe7 90\xa1\xa2"
    "90s\xa1\xa2"
    "30m\xa1\xa2"
    "1h30m\xa1\xa2"
    "1.5h";

// `option` is the full name from kOptions, so the message shows --postpone even when the user
// typed a shorter prefix.
Text durationMessage(std::string_view option, std::string_view value, DurationFault fault) {
    const Text head = kOption + dashed(option) + kValueOf + quoted(value);
    switch (fault) {
        case DurationFault::NotADuration:
            return head + "\xb2\xbb\xca\xc7\xca\xb1\xb3\xa4" + kExpectDuration;  // 不是时长
        case DurationFault::Negative:
            return head +
                   "\xca\xc7\xb8\xba\xca\xfd\xa3\xba\xca\xb1\xb3\xa4\xd3\xa6\xb4\xf3\xd3\xda 0 "
                   "\xc3\xeb";  // 是负数：时长应大于 0 秒
        case DurationFault::Zero:
            return head +
                   "\xce\xaa\xc1\xe3\xa3\xba\xca\xb1\xb3\xa4\xd3\xa6\xb4\xf3\xd3\xda 0 "
                   "\xc3\xeb";  // 为零：时长应大于 0 秒
        case DurationFault::NotWhole:
            return head +
                   "\xb2\xbb\xca\xc7\xd5\xfb\xc3\xeb\xa3\xba\xca\xb1\xb3\xa4\xd3\xa6\xce\xaa"
                   "\xd5\xfb\xca\xfd\xc3\xeb";  // 不是整秒：时长应为整数秒
        case DurationFault::TooLong:
        // None is listed for completeness; the caller asks for a message only when there is a
        // fault. TooLong gets the message below the switch.
        case DurationFault::None: break;
    }
    return head + "\xb3\xac\xb3\xf6\xb7\xb6\xce\xa7\xa3\xba\xd7\xee\xb3\xa4 " +
           std::to_string(kLongestDurationHours) + " \xd0\xa1\xca\xb1";  // 超出范围：最长 N 小时
}

// Names --at outright, as no other option takes a clock time. A range fault points at its field;
// bad form gets the general message with the expected pattern.
Text clockMessage(std::string_view value, ClockFault fault) {
    const Text head = kOption + "--at" + kValueOf + quoted(value);
    switch (fault) {
        case ClockFault::Hour:
            return head +
                   "\xd6\xd0\xb5\xc4\xd0\xa1\xca\xb1\xd3\xa6\xd4\xda 0 \xb5\xbd 23 "
                   "\xd6\xae\xbc\xe4";  // 中的小时应在 0 到 23 之间
        case ClockFault::Minute:
            return head +
                   "\xd6\xd0\xb5\xc4\xb7\xd6\xd6\xd3\xd3\xa6\xd4\xda 0 \xb5\xbd 59 "
                   "\xd6\xae\xbc\xe4";  // 中的分钟应在 0 到 59 之间
        case ClockFault::Second:
            return head +
                   "\xd6\xd0\xb5\xc4\xc3\xeb\xd3\xa6\xd4\xda 0 \xb5\xbd 59 "
                   "\xd6\xae\xbc\xe4";  // 中的秒应在 0 到 59 之间
        case ClockFault::NotAClockTime:
        case ClockFault::None: break;
    }
    // 不是时刻：应为 24 小时制的 HH:MM 或 HH:MM:SS，例如 23:00
    return head +
           "\xb2\xbb\xca\xc7\xca\xb1\xbf\xcc\xa3\xba\xd3\xa6\xce\xaa 24 \xd0\xa1\xca\xb1\xd6\xc6"
           "\xb5\xc4 HH:MM \xbb\xf2 HH:MM:SS\xa3\xac\xc0\xfd\xc8\xe7 23:00";
}

Text actionMessage(std::string_view value) {
    // 不是动作：应为 poweroff、reboot、logoff、suspend、hibernate 或 关机、重启、注销、休眠、冬眠
    return kOption + "--action" + kValueOf + quoted(value) +
           "\xb2\xbb\xca\xc7\xb6\xaf\xd7\xf7\xa3\xba\xd3\xa6\xce\xaa poweroff\xa1\xa2reboot\xa1\xa2"
           "logoff\xa1\xa2suspend\xa1\xa2hibernate \xbb\xf2 \xb9\xd8\xbb\xfa\xa1\xa2\xd6\xd8\xc6\xf4"
           "\xa1\xa2\xd7\xa2\xcf\xfa\xa1\xa2\xd0\xdd\xc3\xdf\xa1\xa2\xb6\xac\xc3\xdf";
}

const Text kSeeHelp = "\xa3\xac\xbc\xfb lanzhou --help";  // ，见 lanzhou --help

// A command that carries nothing but its kind, so that values read from other options do not leak
// into the answer to --help or --version.
Command only(CommandKind kind) {
    Command command;
    command.kind = kind;
    return command;
}

// Reads the arguments one by one, keeping the first fault found.
class Parser {
public:
    // Keeps a reference, not a copy: the arguments have to outlive the parser.
    explicit Parser(const std::vector<Text>& arguments) : arguments_(arguments) {}

    ParsedCommandLine run() {
        // There is no step in the loop header because option() may also consume the following
        // argument as a value, through the same next_.
        for (next_ = 0; next_ < arguments_.size();) {
            const Text& argument = arguments_[next_++];
            if (argument == "--") {
                // Whatever follows "--" would be a plain argument, and the program takes none;
                // naming the first is enough.
                if (next_ < arguments_.size()) stray(arguments_[next_]);
                break;
            }
            if (argument.size() > 2 && argument.compare(0, 2, "--") == 0) {
                option(argument);
            } else if (argument.size() > 1 && argument.front() == '-') {
                // 未知的选项…：只有长选项
                fail("\xce\xb4\xd6\xaa\xb5\xc4\xd1\xa1\xcf\xee" + quoted(argument) +
                     "\xa3\xba\xd6\xbb\xd3\xd0\xb3\xa4\xd1\xa1\xcf\xee" + kSeeHelp);
            } else {
                // A lone "-" and an empty argument end up here as well.
                stray(argument);
            }
        }
        // Help, then version, win over any fault, so "--foo --help" still shows the help. An
        // option counts as seen only once option() has recorded it, which "--help=1" does not
        // reach.
        if (seen(Option::Help)) return {only(CommandKind::Help), {}};
        if (seen(Option::Version)) return {only(CommandKind::Version), {}};
        if (error_.empty()) checkCombination();
        if (!error_.empty()) return {std::nullopt, error_};
        // Without arguments this is the Command just as it was default-constructed.
        return {command_, {}};
    }

private:
    // Later faults are dropped, but reading goes on, so that a --help further along is still
    // found.
    void fail(Text message) {
        if (error_.empty()) error_ = std::move(message);
    }

    bool seen(Option option) const {
        return std::find(seen_.begin(), seen_.end(), option) != seen_.end();
    }

    void stray(const Text& argument) {
        // 多余的参数…：只接受选项
        fail("\xb6\xe0\xd3\xe0\xb5\xc4\xb2\xce\xca\xfd" + quoted(argument) +
             "\xa3\xba\xd6\xbb\xbd\xd3\xca\xdc\xd1\xa1\xcf\xee" + kSeeHelp);
    }

    // The option an argument names, by its whole name or a prefix of one only.
    const KnownOption* lookUp(std::string_view name) {
        // Returns an entry of kOptions, or null after it has reported the fault itself; the caller
        // just stops.
        const KnownOption* found = nullptr;
        std::size_t matches = 0;
        Text candidates;
        for (const KnownOption& known : kOptions) {
            // A full name wins at once, even if it should also be the beginning of another option.
            if (known.name == name) return &known;
            if (known.name.substr(0, name.size()) != name) continue;
            if (!candidates.empty()) candidates += ' ';
            candidates += dashed(known.name);
            found = &known;
            ++matches;
        }
        // "--s" fits two options and is answered with "--status --show", while "--st" is --status.
        if (matches > 1) {
            // 选项…有歧义：可以是
            fail("\xd1\xa1\xcf\xee" + quoted(dashed(name)) +  // 选项
                 "\xd3\xd0\xc6\xe7\xd2\xe5\xa3\xba\xbf\xc9\xd2\xd4\xca\xc7 " + candidates);
            return nullptr;
        }
        if (!found)
            fail("\xce\xb4\xd6\xaa\xb5\xc4\xd1\xa1\xcf\xee" + quoted(dashed(name)) +  // 未知的选项
                 kSeeHelp);
        return found;
    }

    // Works in a fixed order: find the option, gather its value, refuse a repeat, record it, then
    // read the value. Each early return has already set the message.
    void option(const Text& argument) {
        const std::size_t equals = argument.find('=');
        // In "--in=30m" the equals sign is at 4, so the name is the 2 characters from position 2.
        // Only the first equals sign splits; later ones belong to the value.
        const std::string_view name =
            std::string_view(argument).substr(2, equals == Text::npos ? Text::npos : equals - 2);
        const KnownOption* known = lookUp(name);
        if (!known) return;
        std::optional<Text> value;
        if (equals != Text::npos) value = argument.substr(equals + 1);
        if (known->takes == Takes::Nothing && value) {
            fail(kOption + dashed(known->name) +
                 " \xb2\xbb\xb4\xf8\xd6\xb5\xa3\xac\xc8\xb4\xb8\xf8"
                 "\xc1\xcb" +
                 quoted(*value));  // 不带值，却给了
            return;
        }
        // A required value is the next argument whatever it looks like. "--in -5" is thus told
        // that the duration is negative, and in "--in --help" the second word is a bad duration,
        // not a request for help.
        if (!value && known->takes == Takes::Value && next_ < arguments_.size())
            value = arguments_[next_++];
        // An optional value must not look like an option: "--postpone --json" leaves --json to be
        // read by itself. A negative value gets to the duration reader only as "--postpone=-5".
        if (!value && known->takes == Takes::OptionalValue && next_ < arguments_.size() &&
            !arguments_[next_].empty() && arguments_[next_].front() != '-')
            value = arguments_[next_++];
        // Tested after the value is gathered, so the value of a repeated option is already
        // consumed and is not read as an argument of its own.
        if (seen(known->option)) {
            // 只能给一次
            fail(kOption + dashed(known->name) + " \xd6\xbb\xc4\xdc\xb8\xf8\xd2\xbb\xb4\xce");
            return;
        }
        seen_.push_back(known->option);
        // A later command overwrites the kind. That does no harm, because checkCombination refuses
        // more than one command.
        if (const auto kind = commandOf(known->option)) {
            commands_.push_back(known->name);
            command_.kind = *kind;
        }
        // Covers both "--in" at the end of the line and "--in=". An empty "--postpone=" passes and
        // is refused by readDuration, since it is not the same as giving no value.
        if (known->takes == Takes::Value && (!value || value->empty())) {
            fail(kOption + dashed(known->name) + " \xd0\xe8\xd2\xaa\xd2\xbb\xb8\xf6" +  // 需要一个
                 expected(known->option));
            return;
        }
        take(*known, value);
    }

    static Text expected(Option option) {
        switch (option) {
            case Option::In:
                return "\xca\xb1\xb3\xa4\xa3\xac\xc0\xfd\xc8\xe7 30m \xbb\xf2 1h30m";  // 时长，例如
                                                                                       // 30m 或
                                                                                       // 1h30m
            case Option::At:
                return "\xca\xb1\xbf\xcc\xa3\xac\xc0\xfd\xc8\xe7 23:00 \xbb\xf2 "
                       "23:00:30";  // 时刻，例如 23:00 或 23:00:30
            // Serves --action, the one remaining option that requires a value.
            default:
                // 动作：poweroff、reboot、logoff、suspend、hibernate 之一
                return "\xb6\xaf\xd7\xf7\xa3\xbapoweroff\xa1\xa2reboot\xa1\xa2logoff\xa1\xa2suspend"
                       "\xa1\xa2hibernate \xd6\xae\xd2\xbb";
        }
    }

    // Relies on option() having refused a missing or empty value for --in, --at and --action; the
    // value is dereferenced for them without another test.
    void take(const KnownOption& known, const std::optional<Text>& value) {
        switch (known.option) {
            case Option::In:
            case Option::Postpone: {
                // Only --postpone gets here without a value.
                if (!value) {
                    command_.seconds = kDefaultPostponeSeconds;
                    return;
                }
                const DurationReading reading = readDuration(*value);
                if (reading.fault != DurationFault::None) {
                    fail(durationMessage(known.name, *value, reading.fault));
                    return;
                }
                // The division leaves no remainder, since a reading without a fault is a whole
                // number of seconds.
                command_.seconds = static_cast<std::int32_t>(reading.nanoseconds / kNanosPerSecond);
                return;
            }
            case Option::At: {
                const ClockReading reading = readClockTime(*value);
                if (reading.fault != ClockFault::None) {
                    fail(clockMessage(*value, reading.fault));
                    return;
                }
                command_.at = reading.time;
                return;
            }
            case Option::Action: {
                const std::optional<PowerAction> action = parsePowerAction(*value);
                if (!action) {
                    fail(actionMessage(*value));
                    return;
                }
                // Without --action the field stays unset, which lets the receiver tell no choice
                // from a choice.
                command_.action = action;
                return;
            }
            case Option::Json: command_.json = true; return;
            // The remaining options have no value to store; option() has already set the kind for
            // those that are commands.
            default: return;
        }
    }

    // Runs once all options are known, so "--action reboot --in 30m" is as good as the other
    // order.
    void checkCombination() {
        // With three or more commands the message still names just the first two, in the order
        // given.
        if (commands_.size() > 1) {
            // 与…不能同时使用
            fail(kOption + dashed(commands_[0]) + " \xd3\xeb " + dashed(commands_[1]) +
                 " \xb2\xbb\xc4\xdc\xcd\xac\xca\xb1\xca\xb9\xd3\xc3");
            return;
        }
        // The kind can be relied on here because at most one command is left.
        const bool schedules =
            command_.kind == CommandKind::ScheduleIn || command_.kind == CommandKind::ScheduleAt;
        if (seen(Option::Action) && !schedules) {
            // 选项 --action 只能与 --in 或 --at 一起使用
            fail(kOption +
                 "--action \xd6\xbb\xc4\xdc\xd3\xeb --in \xbb\xf2 --at "
                 "\xd2\xbb\xc6\xf0\xca\xb9\xd3\xc3");
        } else if (seen(Option::Json) && command_.kind != CommandKind::Status) {
            // 选项 --json 只能与 --status 一起使用
            fail(kOption +
                 "--json \xd6\xbb\xc4\xdc\xd3\xeb --status "
                 "\xd2\xbb\xc6\xf0\xca\xb9\xd3\xc3");
        }
    }

    const std::vector<Text>& arguments_;
    std::size_t next_ = 0;
    std::vector<Option> seen_;
    // Views of the literals in kOptions, so they stay valid whatever happens to the arguments.
    std::vector<std::string_view> commands_;  // the names of the options that ask something
    Command command_;
    // Empty means no fault so far; fail() and run() both depend on that.
    Text error_;
};

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<Text>& arguments) {
    return Parser(arguments).run();
}

// The same rules as for --in, with every fault reduced to nothing: "1h30m" gives 5400, while
// "1.5", "0" and "-5" give no value.
std::optional<std::int32_t> parseDuration(const Text& text) {
    const DurationReading reading = readDuration(text);
    if (reading.fault != DurationFault::None) return std::nullopt;
    return static_cast<std::int32_t>(reading.nanoseconds / kNanosPerSecond);
}

// Accepts what --at accepts; a bad form and a field out of range look the same to the caller.
std::optional<ClockTime> parseClockTime(const Text& text) {
    const ClockReading reading = readClockTime(text);
    if (reading.fault != ClockFault::None) return std::nullopt;
    return reading.time;
}

std::optional<PowerAction> parsePowerAction(const Text& text) {
    // Only a text of ASCII alone is folded: a GBK trail byte can look like a letter.
    Text folded = text;
    // "PowerOff" becomes "poweroff" and matches. A text with any byte from 0x80 up is compared as
    // it stands, so folding cannot alter the second byte of a Chinese character.
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
        std::transform(folded.begin(), folded.end(), folded.begin(), lowered);
    for (const ActionName& entry : kActionNames)
        if (entry.name == folded) return entry.action;
    return std::nullopt;
}

Text commandLineHelp() {
    // The columns are lined up by bytes, as a GBK character takes two bytes and usually two
    // columns. Options, action names, the 10 minutes of --postpone and the exit codes are written
    // out by hand, so a change to kOptions, kActionNames or kDefaultPostponeSeconds has to be
    // repeated here.
    return "\xd3\xc3\xb7\xa8\xa3\xbalanzhou [\xd1\xa1\xcf\xee]\n"  // 用法：lanzhou [选项]\n
           "\xb2\xbb\xb4\xf8\xd1\xa1\xcf\xee\xa3\xba\xb4\xf2\xbf\xaa\xe1\xb0\xd6\xdb\xb5\xc4\xd6\xf7\xb4\xb0\xbf\xda\xa3\xbb\xd2\xd1\xd4\xda\xd4\xcb\xd0\xd0\xca\xb1\xcf\xd4\xca\xbe\xb2\xa2\xc7\xb0\xd6\xc3\xcb\xfc\xa1\xa3\n"  // 不带选项：打开岚舟的主窗口；已在运行时显示并前置它。\n
           "\n"
           "  --in \xca\xb1\xb3\xa4            \xd4\xda\xd5\xe2\xb6\xce\xca\xb1\xbc\xe4\xd6\xae\xba\xf3\xd6\xb4\xd0\xd0\xb6\xaf\xd7\xf7\xa3\xa8\xb5\xb9\xbc\xc6\xca\xb1\xa3\xa9\n"  //   --in 时长            在这段时间之后执行动作（倒计时）\n
           "                       \xca\xb1\xb3\xa4\xa3\xba\xc3\xeb\xca\xfd\xa3\xac\xbb\xf2\xd3\xc9 h\xa1\xa2m\xa1\xa2s \xd2\xc0\xb4\xce\xd7\xe9\xb3\xc9\xa3\xba"
           "90\xa1\xa2"
           "90s\xa1\xa2"
           "30m\xa1\xa2"
           "1h30m\xa1\xa2"
           "1.5h\n"  //                        时长：秒数，或由 h、m、s
                     //                        依次组成：90、90s、30m、1h30m、1.5h\n
           "  --at HH:MM[:SS]      \xd4\xda\xd5\xe2\xb8\xf6\xca\xb1\xbf\xcc\xd6\xb4\xd0\xd0\xb6\xaf\xd7\xf7\xa3\xa8"
           "24 \xd0\xa1\xca\xb1\xd6\xc6\xa3\xbb\xd2\xd1\xb9\xfd\xc8\xa5\xb5\xc4\xca\xb1\xbf\xcc\xd6\xb8\xc3\xf7\xcc\xec\xa3\xbb\xc3\xeb\xd6\xbb\xc4\xdc\xce\xaa 00\xa3\xa9\n"  // --at HH:MM[:SS] 在这个时刻执行动作（24 小时制；已过去的时刻指明天；秒只能为 00）
           "  --action \xb6\xaf\xd7\xf7        \xd3\xeb --in \xbb\xf2 --at \xd2\xbb\xc6\xf0\xa3\xbapoweroff reboot logoff suspend hibernate\n"  //   --action 动作        与 --in 或 --at 一起：poweroff reboot logoff suspend hibernate\n
           "                       \xbb\xf2 \xb9\xd8\xbb\xfa \xd6\xd8\xc6\xf4 \xd7\xa2\xcf\xfa \xd0\xdd\xc3\xdf \xb6\xac\xc3\xdf\xa3\xbb\xb2\xbb\xb8\xf8\xca\xb1\xd3\xc3\xd6\xf7\xb4\xb0\xbf\xda\xcb\xf9\xd1\xa1\xb5\xc4\xb6\xaf\xd7\xf7\n"  //                        或 关机 重启 注销 休眠 冬眠；不给时用主窗口所选的动作\n
           "  --cancel             \xcd\xa3\xd6\xb9\xd5\xfd\xd4\xda\xd4\xcb\xd0\xd0\xb5\xc4\xb6\xa8\xca\xb1\n"  //   --cancel             停止正在运行的定时\n
           "  --postpone [\xca\xb1\xb3\xa4]    \xb0\xd1\xd5\xfd\xd4\xda\xd4\xcb\xd0\xd0\xb5\xc4\xb6\xa8\xca\xb1\xcd\xc6\xb3\xd9\xa3\xa8\xc4\xac\xc8\xcf 10 \xb7\xd6\xd6\xd3\xa3\xa9\n"  //   --postpone [时长]    把正在运行的定时推迟（默认 10 分钟）\n
           "  --status             \xc3\xbf\xb8\xf6\xd5\xfd\xd4\xda\xd4\xcb\xd0\xd0\xb5\xc4\xb6\xa8\xca\xb1\xd2\xbb\xd0\xd0\xa3\xba\xb6\xaf\xd7\xf7\xa1\xa2\xca\xb1\xbf\xcc\xa1\xa2\xca\xa3\xd3\xe0\xca\xb1\xbc\xe4\n"  //   --status             每个正在运行的定时一行：动作、时刻、剩余时间\n
           "  --status --json      \xcd\xac\xc9\xcf\xa3\xac\xd2\xd4 JSON \xb8\xf8\xb3\xf6\n"  //   --status --json      同上，以 JSON 给出\n
           "  --show               \xcf\xd4\xca\xbe\xb2\xa2\xc7\xb0\xd6\xc3\xd6\xf7\xb4\xb0\xbf\xda\n"  //   --show               显示并前置主窗口\n
           "  --quit               \xcd\xcb\xb3\xf6\xd5\xfd\xd4\xda\xd4\xcb\xd0\xd0\xb5\xc4\xe1\xb0\xd6\xdb\n"  //   --quit               退出正在运行的岚舟\n
           "  --help               \xcf\xd4\xca\xbe\xb1\xbe\xb0\xef\xd6\xfa\n"  //   --help
                                                                                //   显示本帮助\n
           "  --version            \xcf\xd4\xca\xbe\xb0\xe6\xb1\xbe\n"  //   --version 显示版本\n
           "\n"
           "\xcd\xcb\xb3\xf6\xc2\xeb\xa3\xba"
           "0 \xcd\xea\xb3\xc9\xa3\xbb"
           "1 \xd4\xcb\xd0\xd0\xd6\xd0\xb5\xc4\xe1\xb0\xd6\xdb\xbe\xdc\xbe\xf8\xbb\xf2\xca\xa7\xb0\xdc\xa3\xbb"
           "2 \xb2\xce\xca\xfd\xd3\xd0\xce\xf3\xa3\xa8\xca\xb2\xc3\xb4\xd2\xb2\xc3\xbb\xd3\xd0\xb8\xc4\xb1\xe4\xa3\xa9\xa3\xbb\n"  // 退出码：0 完成；1 运行中的岚舟拒绝或失败；2 参数有误（什么也没有改变）；\n
           "        3 --status \xca\xb1\xc3\xbb\xd3\xd0\xb6\xa8\xca\xb1\xd4\xda\xd4\xcb\xd0\xd0\xa3\xbb"
           "7 \xc3\xbb\xd3\xd0\xd4\xcb\xd0\xd0\xd6\xd0\xb5\xc4\xe1\xb0\xd6\xdb\xa1\xa3\n";  //         3 --status 时没有定时在运行；7 没有运行中的岚舟。\n
}

}  // namespace lz
