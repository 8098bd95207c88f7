#include "conversions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace lz {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

std::size_t skipSpaces(const Text& text, std::size_t at) {
    while (at < text.size() && isSpace(text[at])) ++at;
    return at;
}

std::size_t skipDigits(const Text& text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

// The one folded character for a GBK pair, or 0 when the pair stays as it is.
char halfWidthOf(unsigned char lead, unsigned char trail) {
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) return static_cast<char>(trail - 0x80);
    if (lead == 0xA1) {
        if (trail == 0xA1) return ' ';
        if (trail == 0xAB) return '~';
        if (trail == 0xEE || trail == 0xEF) return '*';
    }
    return 0;
}

// Decimal exponent of the number 0.d1d2... x 10^A that the mantissa and exponent
// spell, saturated far outside the range of a double. Only its sign is used: it
// tells an overflow from an underflow when the parser reports either.
long long magnitudeOf(std::string_view mantissa, std::string_view exponent) {
    long long exp = 0;
    std::size_t at = 0;
    const bool negative = !exponent.empty() && exponent[0] == '-';
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) at = 1;
    for (; at < exponent.size(); ++at) {
        if (exp < 1'000'000'000) exp = exp * 10 + (exponent[at] - '0');
    }
    if (negative) exp = -exp;

    long long shift = 0;  // digits before the point, from the first non-zero one
    bool seenNonZero = false, afterPoint = false;
    for (char c : mantissa) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (!seenNonZero && c != '0') seenNonZero = true;
        if (!afterPoint && seenNonZero) ++shift;
        if (afterPoint && !seenNonZero) --shift;
        if (shift > 1'000'000'000 || shift < -1'000'000'000) break;
    }
    return exp + shift;
}

}  // namespace

Text toHalfWidth(const Text& text) {
    Text folded;
    folded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            folded.push_back(text[at]);
            continue;
        }
        if (at + 1 == text.size()) break;  // a lead byte without its trail byte
        const auto trail = static_cast<unsigned char>(text[at + 1]);
        if (const char ascii = halfWidthOf(lead, trail)) {
            folded.push_back(ascii);
        } else {
            folded.push_back(text[at]);
            folded.push_back(text[at + 1]);
        }
        ++at;
    }
    return folded;
}

double toNumber(const Text& text) {
    const Text s = toHalfWidth(text);
    std::size_t at = skipSpaces(s, 0);
    bool negative = false;
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) negative = s[at++] == '-';

    const std::size_t mantissaStart = at;
    at = skipDigits(s, at);
    std::size_t digits = at - mantissaStart;
    if (at < s.size() && s[at] == '.') {
        const std::size_t fraction = at + 1;
        at = skipDigits(s, fraction);
        digits += at - fraction;
    }
    if (digits == 0) return 0.0;
    const std::string_view mantissa(s.data() + mantissaStart, at - mantissaStart);

    // The exponent counts only when its letter is followed by digits.
    std::string_view exponent;
    if (at < s.size() && isExponentLetter(s[at])) {
        std::size_t e = at + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
        const std::size_t end = skipDigits(s, e);
        if (end > e) exponent = std::string_view(s.data() + at + 1, end - at - 1);
    }

    // The parser knows only 'e' and no '+' before the mantissa: hand it a
    // normalised copy. std::from_chars is locale-free, unlike strtod.
    std::string normalised(mantissa);
    if (!exponent.empty()) {
        normalised.push_back('e');
        normalised.append(exponent);
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    if (error == std::errc::result_out_of_range) {
        value = magnitudeOf(mantissa, exponent) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc{}) {
        value = 0.0;
    }
    return negative ? -value : value;
}

double toNumber(std::int32_t value) { return static_cast<double>(value); }

std::int32_t toInteger(const Text& text) {
    const Text s = toHalfWidth(text);
    std::size_t at = skipSpaces(s, 0);
    bool negative = false;
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) negative = s[at++] == '-';
    // Unsigned arithmetic: the value wraps to 32 bits like the two's-complement sum.
    std::uint32_t value = 0;
    for (; at < s.size() && isDigit(s[at]); ++at) {
        value = value * 10u + static_cast<std::uint32_t>(s[at] - '0');
    }
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

Text toText(std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return Text(buffer, result.ptr);
}

// Infinities read "inf" and "-inf", an undefined number "nan": the standard
// library's own names, which read back as 0, so an amount stepped past the range
// of a double falls back to "1" through its range rule. Negative zero is "0".
Text toText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == 0.0) return "0";

    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 13);
    Text text(buffer, result.ptr);
    // The exponent always carries three digits: "1e+013", "2.5e-005".
    const auto e = text.find('e');
    if (e != Text::npos) {
        const std::size_t digitsAt = e + 2;  // after the sign
        const std::size_t count = text.size() - digitsAt;
        if (count < 3) text.insert(digitsAt, 3 - count, '0');
    }
    return text;
}

std::int32_t floorToInt(double value) {
    if (!std::isfinite(value)) return 0;
    const double whole = std::trunc(value);
    const double fraction = value - whole;
    // Within 1e-12 of the next whole number away from zero counts as that number.
    if (std::fabs(fraction) > 0.999999999999) value = whole + (value > 0 ? 1.0 : -1.0);
    // Keep the low 32 bits of the two's-complement floor, for any magnitude.
    double low = std::fmod(std::floor(value), 4294967296.0);
    if (low < 0) low += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(low));
}

// fmod is exact and keeps the dividend's sign. A zero divisor gives NaN, the
// IEEE answer; no caller passes one.
double remainder(double dividend, double divisor) { return std::fmod(dividend, divisor); }

}  // namespace lz
