#pragma once

#include <string_view>

#include "core/text.h"

namespace lz::test {

// The GBK bytes of a UTF-8 text, by the C library's own converter (on Windows by
// the system's tables of code page 936), so that tests state expected texts
// readably and check the program's hand-written literals independently. Throws
// std::invalid_argument for a text GBK cannot hold.
Text gbk(std::string_view utf8);

}  // namespace lz::test
