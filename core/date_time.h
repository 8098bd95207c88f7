#pragma once

namespace lz {

// A local wall-clock moment in the OLE Automation date convention: days since
// 1899-12-30, the fraction is the time of day. For a negative day count the time
// fraction is subtracted (-1.25 is 1899-12-29 06:00). Readers clamp it into
// 0100-01-01 .. 9999-12-31.
using DateTime = double;

inline constexpr DateTime kMinDateTime = -657434.0;  // 0100-01-01 00:00:00
inline constexpr DateTime kMaxDateTime = 2958465.0;  // 9999-12-31 00:00:00

}  // namespace lz
