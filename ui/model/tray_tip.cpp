/*
 * Cuts a text to a byte limit by whole characters; a lead byte at the end without its partner is
 * dropped.
 */
#include "tray_tip.h"

namespace lz::ui {

Text gbkPrefix(const Text& text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + (static_cast<unsigned char>(text[end]) >= 0x80 ? 2 : 1);
        if (next > maxBytes || next > text.size()) break;
        end = next;
    }
    return text.substr(0, end);
}

}  // namespace lz::ui
