/*
 * Pins down how GBK text, doubles and 32-bit integers turn into one another, and how doubles are
 * floored and divided. Cases sit mainly in tables that a loop walks, with a trace naming the row
 * that fails. Rows spelled in readable characters pass through gbk() before the call, while broken
 * byte pairs are written as hex escapes because no character stands for them. Doubles are compared
 * exactly, so a result that is one bit off fails. The tests share constants but no changing state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/conversions.h"
#include "gbk.h"

namespace lz {
namespace {

using test::gbk;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr auto kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kIntMax = std::numeric_limits<std::int32_t>::max();

// The label in what goes into the failure trace, since the GBK bytes of input are hard to read
// there.
struct HalfWidthRow {
    Text input;
    Text expected;
    const char* what;
};

// A pair A3xx folds to the single byte xx - 0x80, so A3A3 becomes 0x23, the number sign. A3A4
// becomes 0x24, which is why the yen sign turns into a dollar.
TEST(ToHalfWidth, FoldsTheFullWidthRowAndTheFourExtraCharacters) {
    const HalfWidthRow rows[] = {
        {gbk("１２．５"), "12.5", "full-width digits and point"},
        {gbk("ＡＺａｚ"), "AZaz", "full-width letters"},
        {gbk("！"), "!", "A3A1, the first of the row"},
        {gbk("￥"), "$", "A3A4 holds the yen sign"},
        {gbk("￣"), "~", "A3FE, the last of the row"},
        {gbk("　"), " ", "A1A1 ideographic space"},
        {gbk("～"), "~", "A1AB wave dash"},
        {gbk("☆★"), "**", "A1EE and A1EF stars"},
        {gbk("＄"), gbk("＄"), "the full-width dollar lies outside the row"},
        {gbk("剩余时间"), gbk("剩余时间"), "other characters stay"},
        {gbk("a１b 2"), "a1b 2", "ASCII between them is copied"},
        {"\xa3\xa0", "\xa3\xa0", "A3A0 is just before the row"},
        {"\xa3\xff", "\xa3\xff", "A3FF is just after it"},
        {"\xa3\x41", "\xa3\x41", "an ASCII trail byte still pairs with its lead"},
        {"\x80\x31", "\x80\x31", "so does a digit"},
        {"7\xa3", "7", "a dangling lead byte is dropped"},
        {"\xa3", "", "a lone lead byte"},
        {"\xa3\xa3\xb1", "#", "pairs are taken from the start: A3A3 folds, B1 dangles"},
        {"", "", "the empty text"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(toHalfWidth(row.input), row.expected);
    }
}

// utf8 holds the source spelling; the loop converts it to GBK, and the trace prints it
// unconverted.
struct NumberRow {
    const char* utf8;
    double expected;
};

// Reading stops at the first character that cannot extend the number. An exponent counts only once
// it has a digit, so "1e+" gives 1 while "2.5e+1" gives 25. The last row lies just above half the
// smallest subnormal, so it must round up to that value and not down to zero.
TEST(ToNumberOfText, ReadsTheLongestDecimalPrefix) {
    // clang-format off
    const NumberRow rows[] = {
        {"", 0},           {"  12", 12},        {"12abc", 12},     {"abc", 0},
        {"-5", -5},        {"+5", 5},           {".5", 0.5},       {"5.", 5},
        {"007", 7},        {".", 0},            {"+", 0},          {"-", 0},
        {"+.5", 0.5},      {"- 5", 0},          {"--5", 0},        {"+-5", 0},
        {"1..5", 1},       {"1.2.3", 1.2},      {"1 2", 1},        {"0.1", 0.1},
        {"1e3", 1000},     {"1E3", 1000},       {"1d3", 1000},     {"1D-2", 0.01},
        {"2.5e+1", 25},    {"1e", 1},           {"1e+", 1},        {"1d-x", 1},
        {"1.5e2x", 150},   {"1ee2", 1},         {"1e2.5", 100},    {"１２", 12},
        {"１．５", 1.5},   {"１ｅ３", 1000},    {"１ｄ２", 100},    {"1e３", 1000},
        {"　7", 7},        {"\t\n\v\f\r 3", 3}, {"x12", 0},        {"中5", 0},
        {"inf", 0},        {"nan", 0},          {"0x1A", 0},       {"1e999", kInf},
        {"-1e999", -kInf}, {"1e99999999999999999999", kInf},        {"0e99999999999", 0},
        {"2.4703282292062328e-324", 4.9406564584124654e-324},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.utf8);
        EXPECT_EQ(toNumber(gbk(row.utf8)), row.expected);
    }
}

// The sign of the exponent alone proves nothing. A 1 with 400 zeros and e-50 is still 1e350, too
// large for a double, while 400 zeros after the point, a 1 and e50 make 1e-351, too small. With
// e401 the two cancel to exactly 1.
TEST(ToNumberOfText, TellsOverflowFromUnderflowByMagnitudeNotByExponent) {
    const std::string zeros(400, '0');
    EXPECT_EQ(toNumber("1" + zeros), kInf);
    EXPECT_EQ(toNumber("1" + zeros + "e-50"), kInf);
    EXPECT_EQ(toNumber("0." + zeros + "1"), 0.0);
    EXPECT_EQ(toNumber("0." + zeros + "1e50"), 0.0);
    EXPECT_EQ(toNumber("0." + zeros + "1e401"), 1.0);
    EXPECT_EQ(toNumber("1e-999"), 0.0);
    // Since -0.0 == 0.0, EXPECT_EQ cannot see the sign of an underflowed result; signbit can.
    EXPECT_FALSE(std::signbit(toNumber("1e-999")));
    EXPECT_TRUE(std::signbit(toNumber("-1e-999")));
}

TEST(ToNumberOfText, DoesNotStopAtLeadByteWithoutTrailByte) {
    EXPECT_EQ(toNumber("12\xa3"), 12);
    EXPECT_EQ(toNumber("\xa3"), 0);
}

// A double's 53-bit significand holds every 32-bit integer without rounding.
TEST(ToNumberOfInteger, IsExact) {
    EXPECT_EQ(toNumber(kIntMin), -2147483648.0);
    EXPECT_EQ(toNumber(kIntMax), 2147483647.0);
}

struct IntegerRow {
    const char* utf8;
    std::int32_t expected;
};

// Unlike toNumber, this stops at a point or an exponent letter, so "1e3" is 1. Too many digits
// wrap modulo 2^32 and do not saturate: 3000000000 - 4294967296 = -1294967296, and 99999999999
// less 23 times 2^32 is 1215752191. Leading zeros must not count as overflow.
TEST(ToInteger, AccumulatesDigitsAndWrapsTo32Bits) {
    const IntegerRow rows[] = {
        {"12.9", 12},
        {"1e3", 1},
        {" +7x", 7},
        {"+-7", 0},
        {"２０", 20},
        {"　-3", -3},
        {"\t5", 5},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"-0", 0},
        {"2147483647", kIntMax},
        {"2147483648", kIntMin},
        {"-2147483648", kIntMin},
        {"-2147483649", kIntMax},
        {"3000000000", -1294967296},
        {"4294967297", 1},
        {"99999999999", 1215752191},
        {"0000000000000000000012", 12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.utf8);
        EXPECT_EQ(toInteger(gbk(row.utf8)), row.expected);
    }
}

// The smallest value is the edge case: its magnitude, 2147483648, does not fit in 32 bits, so
// negating it before writing digits would overflow.
TEST(ToTextOfInteger, IsPlainDecimal) {
    EXPECT_EQ(toText(std::int32_t{-5}), "-5");
    EXPECT_EQ(toText(std::int32_t{0}), "0");
    EXPECT_EQ(toText(std::int32_t{1000}), "1000");
    EXPECT_EQ(toText(kIntMin), "-2147483648");
}

struct TextRow {
    double value;
    const char* expected;
};

TEST(ToTextOfNumber, Writes13SignificantDigitsWithAThreeDigitExponent) {
    const TextRow rows[] = {
        {6, "6"},
        {2.5, "2.5"},
        {-2.5, "-2.5"},
        {100, "100"},
        {1234.5, "1234.5"},
        {0.1 + 0.2, "0.3"},
        {0.0001, "0.0001"},
        {1e-5, "1e-005"},
        {-1e-5, "-1e-005"},
        {2.5e-5, "2.5e-005"},
        {1e13, "1e+013"},
        {1234567890123.0, "1234567890123"},
        {123456789012345.0, "1.234567890123e+014"},
        // The form is chosen after rounding to 13 digits.
        {9999999999999.5, "1e+013"},
        {0.000099999999999999, "0.0001"},
        {1e100, "1e+100"},
        {1e300, "1e+300"},
        {1e-300, "1e-300"},
        {1.7976931348623157e308, "1.797693134862e+308"},
        {4.9406564584124654e-324, "4.940656458412e-324"},
        {3000000001.0, "3000000001"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-0.0, "0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(toText(row.value), row.expected);
    }
}

// Thirteen digits do not identify a double: 1.0 / 3 reads back as 0.3333333333333, a different
// value. What must hold is that writing it again gives the same text, also at both ends of the
// double range.
TEST(ToTextOfNumber, ReadsBackToTheSameText) {
    const double values[] = {0.1 + 0.2,
                             1e13,
                             1e-5,
                             1.0 / 3,
                             -2.0 / 3,
                             123456.789e200,
                             4.9406564584124654e-324,
                             1.7976931348623157e308};
    for (double value : values) {
        const Text text = toText(value);
        SCOPED_TRACE(text);
        EXPECT_EQ(toText(toNumber(text)), text);
    }
}

struct FloorRow {
    double value;
    std::int32_t expected;
};

// The rows put the tolerance between two gaps: 5e-13 below 3 counts as 3, but 2e-12 below stays 2.
// Results outside 32 bits wrap, so 4294967301 - 4294967296 gives 5, and values that are not finite
// give 0.
TEST(FloorToInt, FloorsAndTreatsAHairShortOfTheNextWholeAsIt) {
    const FloorRow rows[] = {
        {2.5, 2},
        {-2.5, -3},
        {3.0, 3},
        {-3.0, -3},
        {0.0, 0},
        {-0.5, -1},
        {0.9999999, 0},
        {2.9999999999995, 3},
        {-2.9999999999995, -3},
        {0.9999999999995, 1},
        {2.999999999998, 2},
        {2147483648.0, kIntMin},
        {-2147483649.0, kIntMax},
        {4294967301.0, 5},
        {1e20, 1661992960},
        {kInf, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(floorToInt(row.value), row.expected);
    }
}

TEST(Remainder, KeepsTheDividendsSignAndIsExact) {
    EXPECT_EQ(remainder(7, 3), 1);
    EXPECT_EQ(remainder(-7, 3), -1);
    EXPECT_EQ(remainder(7, -3), 1);
    EXPECT_EQ(remainder(7.5, 2), 1.5);
    EXPECT_EQ(remainder(3599, 3600), 3599);
    EXPECT_EQ(remainder(3600, 60), 0);
    EXPECT_EQ(remainder(2147483647.0, 3600.0), 847);
    // Exact where dividend - trunc(dividend / divisor) * divisor is not.
    EXPECT_EQ(remainder(1e17 + 16, 3), 2);
}

}  // namespace
}  // namespace lz
