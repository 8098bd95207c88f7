// The Wine prefix the tests run in behaves like a Chinese Windows: its ANSI code
// page is 936, so the A functions and the test helper's conversions read GBK.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "gbk.h"

namespace {

TEST(WinePrefix, RunsWithCodePage936) { EXPECT_EQ(GetACP(), 936u); }

TEST(WinePrefix, ConvertsGbkBothWays) {
    // "剩余时间:" in GBK
    const std::string bytes = "\xca\xa3\xd3\xe0\xca\xb1\xbc\xe4\x3a";
    EXPECT_EQ(lz::test::gbk("剩余时间:"), bytes);

    wchar_t wide[16] = {};
    const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(),
                                           static_cast<int>(bytes.size()), wide, 16);
    EXPECT_EQ(std::wstring(wide, length), L"剩余时间:");
}

TEST(WinePrefix, RefusesTextOutsideGbk) {
    EXPECT_THROW(lz::test::gbk("\xf0\x9f\x98\x80"), std::invalid_argument);  // an emoji
    EXPECT_THROW(lz::test::gbk("\xff"), std::invalid_argument);              // not UTF-8
}

}  // namespace
