#pragma once

#include <cstdint>
#include <vector>

#include "core/clock.h"
#include "core/schedule_status.h"
#include "core/text.h"

namespace lz::ui {

// How the command line tells schedules (GBK). Only running schedules are
// told; the clock gives today's date and the moments' offsets from UTC.

// A time of day, "09:05:37".
Text clockText(std::int32_t hour, std::int32_t minute, std::int32_t second);

// A moment as a clock time, "23:00:00", with its date in front
// ("2013-10-25 23:00:00") when it is not today.
Text momentText(DateTime moment, DateTime now);

// 关机 ... 冬眠, as the action list names them; empty for another code.
Text actionName(int code);

// One line per running schedule: its mode, the action at its moment, and
// the time left ("倒计时：将于 21:15:59 关机，剩余 0小时30分0秒").
Text statusText(const std::vector<ScheduleStatus>& schedules, const Clock& clock);

// {"schedules":[{"mode":"countdown","action":"poweroff",
//   "moment":"2013-10-24T21:15:59+08:00","epochSeconds":1382620559,
//   "secondsLeft":1800,"warning":"none","postponedSeconds":0}]} and a newline.
Text statusJson(const std::vector<ScheduleStatus>& schedules, const Clock& clock);

// RFC 3339 with the offset of the local time, and seconds since 1970 UTC.
Text rfc3339(DateTime local, std::int32_t utcOffsetSeconds);
std::int64_t epochSeconds(DateTime local, std::int32_t utcOffsetSeconds);

}  // namespace lz::ui
