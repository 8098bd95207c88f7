// The frames two copies of the program exchange: what a reader accepts, what
// it refuses and why, and that nothing a writer makes is refused.

#include "ui/model/command_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace lz::ui {
namespace {

std::string u32(std::uint32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((value >> shift) & 0xff));
    return out;
}

std::string arg(const std::string& bytes) { return u32(std::uint32_t(bytes.size())) + bytes; }

const std::string kGbkHour = "\xd0\xa1\xca\xb1";  // 小时

struct RequestCase {
    const char* what;
    std::string body;
    FrameError error;
    std::vector<Text> arguments;
};

class RequestBodies : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestBodies, DecodeAsStated) {
    const RequestCase& c = GetParam();
    const DecodedRequest decoded = decodeRequest(c.body);
    EXPECT_EQ(decoded.error, c.error) << c.what;
    EXPECT_EQ(decoded.arguments, c.arguments) << c.what;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, RequestBodies, ::testing::Values(
    RequestCase{"no arguments",            "LZQ1" + u32(0),                                  FrameError::None, {}},
    RequestCase{"two arguments",           "LZQ1" + u32(2) + arg("--in") + arg(kGbkHour),    FrameError::None, {"--in", kGbkHour}},
    RequestCase{"an empty argument",       "LZQ1" + u32(1) + arg(""),                        FrameError::None, {""}},
    RequestCase{"empty body",              "",                                               FrameError::Truncated, {}},
    RequestCase{"tag cut short",           "LZQ",                                            FrameError::Truncated, {}},
    RequestCase{"reply tag",               "LZA1" + u32(0),                                  FrameError::Malformed, {}},
    RequestCase{"other tag",               "GET / HTTP/1.1\r\n",                             FrameError::Malformed, {}},
    RequestCase{"count cut short",         "LZQ1" + std::string("\x01\x00", 2),              FrameError::Truncated, {}},
    RequestCase{"fewer arguments",         "LZQ1" + u32(2) + arg("--in"),                    FrameError::Truncated, {}},
    RequestCase{"argument cut short",      "LZQ1" + u32(1) + u32(10) + "--in",               FrameError::Truncated, {}},
    RequestCase{"length beyond the body",  "LZQ1" + u32(1) + u32(0xffffffff) + "x",          FrameError::Truncated, {}},
    RequestCase{"trailing byte",           "LZQ1" + u32(1) + arg("--show") + "x",            FrameError::Malformed, {}},
    RequestCase{"too many arguments",      "LZQ1" + u32(kMaxArguments + 1),                  FrameError::Malformed, {}},
    RequestCase{"NUL inside an argument",  "LZQ1" + u32(1) + arg(std::string("--in\0x", 6)), FrameError::Malformed, {}},
    RequestCase{"body beyond the maximum", "LZQ1" + u32(1) + arg(std::string(kMaxFrameBody, 'a')), FrameError::TooLarge, {}}
));
// clang-format on

TEST(FrameLength, RefusesBeyondTheMaximumBeforeReadingTheBody) {
    // clang-format off
    const struct { std::string header; FrameError error; std::uint32_t bytes; } cases[] = {
        {u32(0),                FrameError::None,      0},
        {u32(kMaxFrameBody),    FrameError::None,      kMaxFrameBody},
        {u32(kMaxFrameBody + 1), FrameError::TooLarge, kMaxFrameBody + 1},
        {u32(0xffffffff),       FrameError::TooLarge,  0xffffffff},
        {std::string("\x05\x00\x00", 3), FrameError::Truncated, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        const FrameLength length = readFrameLength(c.header);
        EXPECT_EQ(length.error, c.error) << c.bytes;
        if (c.error != FrameError::Truncated) {
            EXPECT_EQ(length.bodyBytes, c.bytes);
        }
    }
}

TEST(RequestFrame, WhatIsWrittenIsReadBack) {
    const std::vector<std::vector<Text>> lines = {
        {},
        {"--status", "--json"},
        {"--at", "23:00", "--action", "\xb9\xd8\xbb\xfa"},  // 关机
        {std::string(1000, 'x'), "", "\xff\x80"},
        std::vector<Text>(kMaxArguments, "-"),
    };
    for (const auto& line : lines) {
        const auto frame = encodeRequest(line);
        ASSERT_TRUE(frame) << line.size();
        const FrameLength length = readFrameLength(*frame);
        ASSERT_EQ(length.error, FrameError::None);
        ASSERT_EQ(length.bodyBytes, frame->size() - kFrameHeaderBytes);
        const DecodedRequest decoded = decodeRequest(std::string_view(*frame).substr(4));
        EXPECT_EQ(decoded.error, FrameError::None);
        EXPECT_EQ(decoded.arguments, line);
    }
}

TEST(RequestFrame, NothingAReaderWouldRefuseIsWritten) {
    EXPECT_FALSE(encodeRequest(std::vector<Text>(kMaxArguments + 1, "-")));
    EXPECT_FALSE(encodeRequest({std::string(kMaxFrameBody, 'a')}));
    EXPECT_FALSE(
        encodeRequest({std::string(kMaxFrameBody / 2, 'a'), std::string(kMaxFrameBody / 2, 'b')}));
    EXPECT_FALSE(encodeRequest({std::string("a\0b", 3)}));
    // Just under the maximum is still written, and read.
    const std::size_t room = kMaxFrameBody - 4 - 4 - 4;
    const auto frame = encodeRequest({std::string(room, 'a')});
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), kFrameHeaderBytes + kMaxFrameBody);
    EXPECT_EQ(decodeRequest(std::string_view(*frame).substr(4)).error, FrameError::None);
}

TEST(ReplyFrame, WhatIsWrittenIsReadBack) {
    const CommandReply replies[] = {
        {0, "", ""},
        {3, "\xce\xde\n", ""},  // 无
        {-1, "", "bad\n"},
        {7, std::string(5000, 'o'), std::string(300, 'e')},
    };
    for (const CommandReply& reply : replies) {
        const auto frame = encodeReply(reply);
        ASSERT_TRUE(frame);
        const DecodedReply decoded = decodeReply(std::string_view(*frame).substr(4));
        EXPECT_EQ(decoded.error, FrameError::None);
        EXPECT_EQ(decoded.reply.exitCode, reply.exitCode);
        EXPECT_EQ(decoded.reply.out, reply.out);
        EXPECT_EQ(decoded.reply.err, reply.err);
    }
    EXPECT_FALSE(encodeReply({0, std::string(kMaxFrameBody, 'o'), ""}));
}

TEST(ReplyFrame, RefusesWhatIsNotAWholeReply) {
    // clang-format off
    const struct { const char* what; std::string body; FrameError error; } cases[] = {
        {"request tag",     "LZQ1" + u32(0) + arg("") + arg(""),       FrameError::Malformed},
        {"no error text",   "LZA1" + u32(0) + arg("ok"),               FrameError::Truncated},
        {"no exit code",    "LZA1",                                    FrameError::Truncated},
        {"trailing byte",   "LZA1" + u32(0) + arg("") + arg("") + "!", FrameError::Malformed},
        {"text cut short",  "LZA1" + u32(0) + u32(9) + "ok",           FrameError::Truncated},
    };
    // clang-format on
    for (const auto& c : cases) {
        const DecodedReply decoded = decodeReply(c.body);
        EXPECT_EQ(decoded.error, c.error) << c.what;
        EXPECT_EQ(decoded.reply.exitCode, 0) << c.what;
        EXPECT_TRUE(decoded.reply.out.empty()) << c.what;
    }
}

}  // namespace
}  // namespace lz::ui
