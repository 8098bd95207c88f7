#pragma once

#include <string>

namespace lz {

// Every text of the program is a byte string in GBK (code page 936): a byte below
// 0x80 is ASCII, a byte of 0x80 or above starts a two-byte character. The empty
// text is a valid value everywhere. Toolkits convert at their own boundary.
using Text = std::string;

}  // namespace lz
