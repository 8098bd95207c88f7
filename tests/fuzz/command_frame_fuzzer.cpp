// Feeds arbitrary bytes to the reader of the frames two copies exchange, as
// body and as header, and aborts when it accepts what a writer would not write
// back byte for byte, or refuses without saying why.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ui/model/command_frame.h"
#include "invariant.h"

namespace {

using namespace lz::ui;

using lz::fuzz::require;

// Puts a four-byte length before the body, lowest byte first: a body of 300 bytes, 0x12C, gets 2C
// 01 00 00. The decoders below take a bare body while the encoders return a whole frame, so this
// is needed to compare the two.
std::string withHeader(std::string_view body) {
    std::string frame;
    const auto length = static_cast<std::uint32_t>(body.size());
    for (int shift = 0; shift < 32; shift += 8) frame.push_back(char((length >> shift) & 0xff));
    frame += body;
    return frame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The input is read here as the start of a frame; further down the same bytes stand for a body
    // that has no header.
    const FrameLength length = readFrameLength(bytes);
    if (size < kFrameHeaderBytes) {
        require(length.error == FrameError::Truncated, "a short header is truncated");
    } else {
        // Comparing the two truth values checks both directions: a length over the maximum must be
        // refused, and one exactly at the maximum must not be called too large.
        require((length.error == FrameError::TooLarge) == (length.bodyBytes > kMaxFrameBody),
                "too large exactly beyond the maximum");
    }

    const DecodedRequest request = decodeRequest(bytes);
    if (request.error == FrameError::None) {
        require(request.arguments.size() <= kMaxArguments, "no more arguments than allowed");
        const auto again = encodeRequest(request.arguments);
        require(again.has_value(), "an accepted request can be written");
        // Equality byte for byte means that no two different bodies can decode to the same
        // accepted arguments.
        require(*again == withHeader(bytes), "an accepted request is written back as it came");
    } else {
        require(request.arguments.empty(), "a refused request carries no arguments");
    }

    const DecodedReply reply = decodeReply(bytes);
    if (reply.error == FrameError::None) {
        const auto again = encodeReply(reply.reply);
        require(again.has_value(), "an accepted reply can be written");
        require(*again == withHeader(bytes), "an accepted reply is written back as it came");
    } else {
        require(reply.reply.exitCode == 0 && reply.reply.out.empty() && reply.reply.err.empty(),
                "a refused reply carries nothing");
    }
    return 0;
}
