#include "typing_limit.h"

#include <algorithm>
#include <vector>

namespace lz::ui {
namespace {

std::size_t charLength(const Text& text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

// The edited text is a start kept from the standing text, the inserted part
// and the rest of the line after the cursor.
std::optional<TypedText> limitTyping(const Text& standing, const Text& edited, std::size_t cursor,
                                     int maxBytes) {
    const std::size_t allowed =
        std::max<std::size_t>(std::size_t(std::max(maxBytes, 0)), standing.size());
    cursor = std::min(cursor, edited.size());
    if (edited.size() <= allowed) return TypedText{edited, cursor};

    const std::size_t rest = edited.size() - cursor;
    const std::size_t keepable =
        std::min(cursor, standing.size() - std::min(rest, standing.size()));
    std::size_t kept = 0;
    while (kept < keepable) {
        const std::size_t n = charLength(edited, kept);
        if (kept + n > keepable || edited.compare(kept, n, standing, kept, n) != 0) break;
        kept += n;
    }

    // The inserted part's characters, whole, as many from its start as fit.
    const std::size_t room = allowed - std::min(allowed, kept + rest);
    std::size_t end = kept;
    while (end < cursor) {
        const std::size_t n = charLength(edited, end);
        if (end + n > cursor || end + n - kept > room) break;
        end += n;
    }
    if (end == kept) return std::nullopt;
    return TypedText{edited.substr(0, end) + edited.substr(cursor), end};
}

}  // namespace lz::ui
