/*
 * Reports a display when at least one of three settings has text; null and empty count as unset.
 */
#include "display_check.h"

namespace lz::ui::qt {
namespace {

bool isSet(const char* value) { return value && *value; }

}  // namespace

bool displayAvailable(const char* qpaPlatform, const char* x11Display, const char* waylandDisplay) {
    return isSet(qpaPlatform) || isSet(x11Display) || isSet(waylandDisplay);
}

}  // namespace lz::ui::qt
