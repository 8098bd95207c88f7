#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "remote_command.h"

namespace lz::ui {

// How a command line and its answer travel between two copies of the program
// over a byte stream (the named pipe on Windows). A frame is a 4-byte length
// (little-endian) followed by that many bytes of body; the length never
// exceeds kMaxFrameBody, so a reader knows before reading whether to refuse.
//
//   request body: "LZQ1", count (u32), then per argument: length (u32), GBK bytes
//   reply body:   "LZA1", exit code (i32), length (u32) + stdout bytes,
//                 length (u32) + stderr bytes
//
// Every integer is little-endian. Arguments are GBK, as the program's texts
// are; each side converts at its own boundary.
inline constexpr std::size_t kFrameHeaderBytes = 4;
inline constexpr std::uint32_t kMaxFrameBody = 64 * 1024;
inline constexpr std::uint32_t kMaxArguments = 256;

enum class FrameError {
    None,
    TooLarge,   // the stated length is beyond kMaxFrameBody
    Truncated,  // the body ends before what it states
    Malformed,  // wrong tag, trailing bytes, too many arguments, a NUL in an argument
};

// The body's length stated by a frame's header, or TooLarge.
struct FrameLength {
    FrameError error = FrameError::None;
    std::uint32_t bodyBytes = 0;
};
FrameLength readFrameLength(std::string_view header);

// A whole frame (header and body). Empty when the body would exceed
// kMaxFrameBody or the arguments kMaxArguments: nothing that a reader would
// refuse is ever written.
std::optional<std::string> encodeRequest(const std::vector<Text>& arguments);
std::optional<std::string> encodeReply(const CommandReply& reply);

struct DecodedRequest {
    FrameError error = FrameError::None;
    std::vector<Text> arguments;
};
struct DecodedReply {
    FrameError error = FrameError::None;
    CommandReply reply;
};

// The body of a frame, without its header.
DecodedRequest decodeRequest(std::string_view body);
DecodedReply decodeReply(std::string_view body);

}  // namespace lz::ui
