#include "command_frame.h"

#include <algorithm>

namespace lz::ui {
namespace {

constexpr std::string_view kRequestTag = "LZQ1";
constexpr std::string_view kReplyTag = "LZA1";

void putU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((value >> shift) & 0xff));
}

std::uint32_t getU32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// Reads the body front to back; the first shortfall sticks.
class BodyReader {
public:
    explicit BodyReader(std::string_view body) : rest_(body) {}

    bool tag(std::string_view expected) {
        if (rest_.size() < expected.size()) return fail(FrameError::Truncated);
        if (rest_.substr(0, expected.size()) != expected) return fail(FrameError::Malformed);
        rest_.remove_prefix(expected.size());
        return true;
    }
    std::optional<std::uint32_t> u32() {
        if (rest_.size() < 4) {
            fail(FrameError::Truncated);
            return std::nullopt;
        }
        const std::uint32_t value = getU32(rest_);
        rest_.remove_prefix(4);
        return value;
    }
    std::optional<std::string> bytes() {
        const auto length = u32();
        if (!length) return std::nullopt;
        if (rest_.size() < *length) {
            fail(FrameError::Truncated);
            return std::nullopt;
        }
        std::string value(rest_.substr(0, *length));
        rest_.remove_prefix(*length);
        return value;
    }
    FrameError finish() {
        if (error_ == FrameError::None && !rest_.empty()) error_ = FrameError::Malformed;
        return error_;
    }
    bool fail(FrameError error) {
        if (error_ == FrameError::None) error_ = error;
        return false;
    }

private:
    std::string_view rest_;
    FrameError error_ = FrameError::None;
};

std::optional<std::string> framed(std::string body) {
    if (body.size() > kMaxFrameBody) return std::nullopt;
    std::string frame;
    frame.reserve(kFrameHeaderBytes + body.size());
    putU32(frame, std::uint32_t(body.size()));
    frame += body;
    return frame;
}

void putBytes(std::string& out, const std::string& bytes) {
    putU32(out, std::uint32_t(std::min<std::size_t>(bytes.size(), UINT32_MAX)));
    out += bytes;
}

}  // namespace

FrameLength readFrameLength(std::string_view header) {
    if (header.size() < kFrameHeaderBytes) return {FrameError::Truncated, 0};
    const std::uint32_t length = getU32(header);
    if (length > kMaxFrameBody) return {FrameError::TooLarge, length};
    return {FrameError::None, length};
}

std::optional<std::string> encodeRequest(const std::vector<Text>& arguments) {
    if (arguments.size() > kMaxArguments) return std::nullopt;
    std::string body(kRequestTag);
    putU32(body, std::uint32_t(arguments.size()));
    for (const Text& argument : arguments) {
        // A NUL cannot come from a command line; a reader refuses it.
        if (argument.find('\0') != Text::npos || argument.size() > kMaxFrameBody)
            return std::nullopt;
        putBytes(body, argument);
        if (body.size() > kMaxFrameBody) return std::nullopt;
    }
    return framed(std::move(body));
}

std::optional<std::string> encodeReply(const CommandReply& reply) {
    if (reply.out.size() > kMaxFrameBody || reply.err.size() > kMaxFrameBody) return std::nullopt;
    std::string body(kReplyTag);
    putU32(body, static_cast<std::uint32_t>(reply.exitCode));
    putBytes(body, reply.out);
    putBytes(body, reply.err);
    return framed(std::move(body));
}

DecodedRequest decodeRequest(std::string_view body) {
    DecodedRequest decoded;
    if (body.size() > kMaxFrameBody) return {FrameError::TooLarge, {}};
    BodyReader reader(body);
    if (reader.tag(kRequestTag)) {
        if (const auto count = reader.u32()) {
            if (*count > kMaxArguments) {
                reader.fail(FrameError::Malformed);
            } else {
                for (std::uint32_t i = 0; i < *count; ++i) {
                    auto argument = reader.bytes();
                    if (!argument) break;
                    if (argument->find('\0') != std::string::npos) {
                        reader.fail(FrameError::Malformed);
                        break;
                    }
                    decoded.arguments.push_back(std::move(*argument));
                }
            }
        }
    }
    decoded.error = reader.finish();
    if (decoded.error != FrameError::None) decoded.arguments.clear();
    return decoded;
}

DecodedReply decodeReply(std::string_view body) {
    DecodedReply decoded;
    if (body.size() > kMaxFrameBody) return {FrameError::TooLarge, {}};
    BodyReader reader(body);
    if (reader.tag(kReplyTag)) {
        const auto code = reader.u32();
        auto out = code ? reader.bytes() : std::nullopt;
        auto err = out ? reader.bytes() : std::nullopt;
        if (err) {
            decoded.reply.exitCode = static_cast<int>(*code);
            decoded.reply.out = std::move(*out);
            decoded.reply.err = std::move(*err);
        }
    }
    decoded.error = reader.finish();
    if (decoded.error != FrameError::None) decoded.reply = {};
    return decoded;
}

}  // namespace lz::ui
