#pragma once

#include <cstdint>

#include "date_time.h"
#include "text.h"

namespace lz {

// Value conversions and date arithmetic. None of them fails: a text without a
// number reads as 0, calendar fields out of range are clamped, date-times are
// clamped into their valid range, integer results wrap to 32 bits.

// Full-width forms (GBK A3A1..A3FE), the ideographic space, the wave dash and
// the two stars folded to ASCII; a dangling lead byte at the end is dropped.
Text toHalfWidth(const Text& text);

double toNumber(const Text& text);
double toNumber(std::int32_t value);
std::int32_t toInteger(const Text& text);

Text toText(std::int32_t value);  // "%d"
// "%.13g" with a three-digit exponent ("1e+013"); infinities are "inf" and
// "-inf", an undefined number "nan", and negative zero "0".
Text toText(double value);

Text formatDateTime(DateTime value);

// Floor, counting a value within 1e-12 of the next whole number away from zero
// as that number; the low 32 bits; infinities and NaN give 0.
std::int32_t floorToInt(double value);
// Exact, with the dividend's sign; a zero divisor gives NaN.
double remainder(double dividend, double divisor);

DateTime makeDateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                      std::int32_t minute, std::int32_t second);
// Seconds from `second` to `first`, one nearer to zero when `first` is earlier.
std::int32_t secondsBetween(DateTime first, DateTime second);

std::int32_t yearOf(DateTime value);
std::int32_t monthOf(DateTime value);
std::int32_t dayOf(DateTime value);

}  // namespace lz
