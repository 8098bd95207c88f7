// Cutting a GBK text without splitting a character.

#include <gtest/gtest.h>

#include "ui/model/tray_tip.h"

namespace lz::test {
namespace {

using ui::gbkPrefix;

struct PrefixCase {
    const char* text;
    std::size_t maxBytes;
    const char* prefix;
};

TEST(GbkText, PrefixNeverSplitsACharacter) {
    // Each \xb9\xd8 or \xbb\xfa pair is one character: three bytes keep one whole pair, one byte
    // keeps nothing. A lead byte ending the text without its second byte is dropped even within
    // the limit.
    const PrefixCase cases[] = {
        {"\xb9\xd8\xbb\xfa", 4, "\xb9\xd8\xbb\xfa"},
        {"\xb9\xd8\xbb\xfa", 3, "\xb9\xd8"},
        {"\xb9\xd8\xbb\xfa", 1, ""},
        {"ab\xb9\xd8", 3, "ab"},
        {"abc", 62, "abc"},
        {"a\xb9", 2, "a"},
    };
    for (const PrefixCase& c : cases) EXPECT_EQ(gbkPrefix(c.text, c.maxBytes), Text(c.prefix));
}

}  // namespace
}  // namespace lz::test
