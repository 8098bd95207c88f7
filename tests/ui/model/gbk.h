#pragma once

#include <string_view>

#include "core/text.h"

namespace lz::test {

// The GBK bytes of a UTF-8 text, so that tests can state expected texts
// readably. Aborts the test on text GBK cannot hold.
Text gbk(std::string_view utf8);

}  // namespace lz::test
