#pragma once

#include <cstddef>
#include <optional>

#include "core/text.h"

namespace lz::ui {

// An edit box's text after the user's edit, with the cursor (a byte offset)
// right after what was typed or pasted.
struct TypedText {
    Text text;
    std::size_t cursor = 0;
    friend bool operator==(const TypedText&, const TypedText&) = default;
};

// The typing limit of an edit box, in GBK bytes (a two-byte character counts
// twice). The user replaced part of `standing` (the text the box held) with
// what they typed or pasted, giving `edited` with the cursor at `cursor`. Within
// the limit, or within the standing text's length when the program wrote a
// longer one, the edit stands. Beyond it, of the inserted part the first
// characters that fit are kept, a two-byte character whole or not at all;
// nothing when none fits, and the box keeps its text.
std::optional<TypedText> limitTyping(const Text& standing, const Text& edited, std::size_t cursor,
                                     int maxBytes);

}  // namespace lz::ui
