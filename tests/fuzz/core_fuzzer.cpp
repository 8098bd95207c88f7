// Feeds arbitrary bytes to the text conversions, the date arithmetic and the
// range rules, and aborts when one of their invariants breaks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/conversions.h"
#include "core/input_rules.h"
#include "core/schedule.h"
#include "rule_harness.h"
#include "invariant.h"

namespace {

using namespace lz;

using lz::fuzz::require;

// Takes a T from the input at a byte offset, or zero when fewer bytes than that remain, so short
// inputs still run every check. With 22 bytes, a 32-bit read at 16 succeeds and one at 20 gives 0.
// Copying with memcpy allows any alignment.
template <typename T>
T read(const std::uint8_t* data, std::size_t size, std::size_t at) {
    T value{};
    if (at + sizeof value <= size) std::memcpy(&value, data + at, sizeof value);
    return value;
}

// Compares the texts and not the doubles, so digits that toText may drop do not count as a break.
// Infinities and NaN are left out.
void checkRoundTrip(double x) {
    if (!std::isfinite(x)) return;
    const Text once = toText(x);
    require(toText(toNumber(once)) == once, "toText(toNumber(toText(x))) == toText(x)");
}

void checkConversions(const Text& text) {
    const Text folded = toHalfWidth(text);
    require(folded.size() <= text.size(), "toHalfWidth never lengthens a text");
    require(toHalfWidth(folded) == folded, "toHalfWidth is idempotent");
    (void)toInteger(text);
    const double x = toNumber(text);
    // This has to come before the countdown checks: a NaN product would fail both comparisons
    // there and pass unnoticed.
    require(!std::isnan(x), "toNumber never gives an undefined number");
    checkRoundTrip(x);

    // A countdown is never shorter than its amount says, up to the longest one.
    for (const std::int32_t unit : {3600, 60, 1}) {
        const double product = unit == 1 ? x : x * unit;
        const std::int32_t total = computeCountdownTotal(text, unit);
        if (product >= std::numeric_limits<std::int32_t>::max()) {
            require(total == std::numeric_limits<std::int32_t>::max(), "huge totals saturate");
        } else if (product >= 0) {
            // The three bounds leave one whole number: for a product of 90.5, 91 is above it and
            // 89 is not above 89.5, so only 90 passes. A negative product is not checked.
            require(total >= 0 && total <= product && total > product - 1, "totals truncate");
        }
    }
}

// The last return is the range of 编辑框4, the only other box that checkRules passes.
bool satisfiesRule(std::string_view box, const Text& text) {
    const std::int32_t i = toInteger(text);
    if (box == "编辑框2") return i >= 1;
    if (box == "编辑框3") return i >= 1 && i <= 12;
    return i >= 0 && i <= 59;
}

void runRule(fuzz::RuleHarness& harness, std::string_view box) {
    if (box == "编辑框2") onAmountTextChanged(harness);
    if (box == "编辑框3") onHourTextChanged(harness);
    if (box == "编辑框4") onMinuteTextChanged(harness);
}

void runStep(fuzz::RuleHarness& harness, std::string_view box, int direction) {
    if (box == "编辑框2") onAmountStep(harness, direction);
    if (box == "编辑框3") onHourStep(harness, direction);
    if (box == "编辑框4") onMinuteStep(harness, direction);
}

void checkRules(const Text& typed) {
    for (const std::string_view box : {"编辑框2", "编辑框3", "编辑框4"}) {
        // Typing: the rule corrects with at most one write, and the text then holds.
        fuzz::RuleHarness typing;
        // put stores the text without raising a rule or counting a write, so the counters show
        // only what the rule itself does.
        typing.put(box, typed);
        runRule(typing, box);
        require(typing.writes <= 1, "a typed text is corrected by at most one write");
        const Text kept = typing.text(box);
        require(satisfiesRule(box, kept), "the rule leaves a text within range");

        // Stepping a text the rule has accepted keeps it within range; only the
        // amount may need a correcting write after the step's own.
        for (const int direction : {1, -1}) {
            // A fresh harness for each direction starts the counters at zero and keeps the first
            // step from changing the text the second one begins with.
            fuzz::RuleHarness stepping;
            stepping.put(box, kept);
            runStep(stepping, box, direction);
            require(satisfiesRule(box, stepping.text(box)), "a step leaves a text within range");
            require(stepping.writes <= (box == "编辑框2" ? 2 : 1), "a step corrects at most once");
            // Depth 1 is the step's own write, depth 2 a correction made by the rule which that
            // write raises. Depth 3 would mean that a corrected text was corrected again.
            require(stepping.deepest <= 2, "a cascade is at most two writes deep");
        }
    }
}

// Uses up to 40 bytes: two doubles at 0 and 8, then six 32-bit integers from 16 on. The doubles
// may be any bit pattern, NaN and infinities included.
void checkDates(const std::uint8_t* data, std::size_t size) {
    const double first = read<double>(data, size, 0);
    const double second = read<double>(data, size, 8);
    checkRoundTrip(first);
    (void)formatDateTime(first);
    (void)secondsBetween(first, second);
    (void)floorToInt(first);
    (void)truncateToInt(first);
    const std::int32_t y = yearOf(first), m = monthOf(first), d = dayOf(first);
    require(y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31,
            "date fields stay in range");

    std::int32_t f[6];
    for (int k = 0; k < 6; ++k) f[k] = read<std::int32_t>(data, size, 16 + 4 * k);
    // The fields go in unclamped, so makeDateTime itself has to bring them into range.
    const DateTime made = makeDateTime(f[0], f[1], f[2], f[3], f[4], f[5]);
    // The first day's time of day is subtracted below its day count.
    require(made > kMinDateTime - 1 && made < kMaxDateTime + 1, "makeDateTime stays in range");
    require(yearOf(made) == std::clamp(f[0], 100, 9999), "the year survives makeDateTime");
    require(monthOf(made) == std::clamp(f[1], 1, 12), "the month survives makeDateTime");
    // The day may come back smaller, as when the month is too short for it, but a 5 must never
    // become a 6.
    require(dayOf(made) <= std::max(f[2], 1), "the day is never moved forward");
    const std::int32_t remaining = std::max(f[0], 0);
    const RemainingParts parts = splitRemaining(remaining);
    // Widening the hours first keeps a wrong split from overflowing the product. For 3661 the
    // parts 1, 1 and 1 add up as 3600 + 60 + 1.
    require(std::int64_t{parts.hours} * 3600 + parts.minutes * 60 + parts.seconds == remaining,
            "the split adds up to the remaining seconds");
}

}  // namespace

// The same bytes serve as text and as binary fields. The text is built with its length, so NUL
// bytes stay in it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text text(reinterpret_cast<const char*>(data), size);
    checkConversions(text);
    checkRules(text);
    checkDates(data, size);
    return 0;
}
