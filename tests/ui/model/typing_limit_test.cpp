#include "ui/model/typing_limit.h"

#include <gtest/gtest.h>

#include "gbk.h"

namespace lz::ui {
namespace {

using test::gbk;

struct Case {
    const char* standing;  // UTF-8, as the cases read
    const char* edited;
    std::size_t cursorChars;  // after the inserted part, in characters
    int maxBytes;
    const char* expected;  // nullptr: refused
    std::size_t expectedCursorChars;
};

std::size_t bytesOf(const char* utf8, std::size_t chars) {
    // The first `chars` characters of the UTF-8 text, in GBK bytes.
    std::string prefix;
    for (const char* p = utf8; *p && chars > 0; --chars) {
        std::size_t n = 1;
        const auto lead = static_cast<unsigned char>(*p);
        if (lead >= 0xF0)
            n = 4;
        else if (lead >= 0xE0)
            n = 3;
        else if (lead >= 0xC0)
            n = 2;
        prefix.append(p, n);
        p += n;
    }
    return gbk(prefix).size();
}

// Three bytes, as 编辑框2 has.
TEST(TypingLimit, KeepsWhatFitsOfTheInsertedPartWholeCharactersOnly) {
    // clang-format off
    const Case cases[] = {
        {"1", "12", 2, 3, "12", 2},            // within the limit
        {"123", "1234", 4, 3, nullptr, 0},     // a fourth byte is refused
        {"1", "12345", 5, 3, "123", 3},        // a paste over the whole text
        {"1", "1中文", 3, 3, "1中", 2},         // a two-byte character whole
        {"12", "12中", 3, 3, nullptr, 0},       // or not at all
        {"1", "2341", 3, 3, "231", 2},          // pasted before the standing text
        {"1", "5时间", 3, 3, "5时", 2},
        {"1000", "10005", 5, 3, nullptr, 0},   // a program's longer text is not lengthened
        {"1000", "100", 3, 3, "100", 3},       // but may be shortened
        {"1000", "1050", 3, 3, "1050", 3},     // or edited within its length
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edited);
        const auto got = limitTyping(gbk(c.standing), gbk(c.edited),
                                     bytesOf(c.edited, c.cursorChars), c.maxBytes);
        if (!c.expected) {
            EXPECT_FALSE(got.has_value());
            continue;
        }
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->text, gbk(c.expected));
        EXPECT_EQ(got->cursor, bytesOf(c.expected, c.expectedCursorChars));
    }
}

}  // namespace
}  // namespace lz::ui
