#pragma once

#include "core/text.h"

namespace lz::ui {

// What a screen reader calls the two arrows of every spinner (调节器), GBK.
inline const Text kSpinnerUpName = "\xd4\xf6\xbc\xd3";    // 增加
inline const Text kSpinnerDownName = "\xbc\xf5\xc9\xd9";  // 减少

}  // namespace lz::ui
