#include "status_report.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/civil_date.h"
#include "core/schedule.h"

namespace lz::ui {
namespace {

const Text kCountdownMode = "\xb5\xb9\xbc\xc6\xca\xb1";  // 倒计时
const Text kAtTimeMode = "\xb0\xb4\xca\xb1\xbf\xcc";     // 按时刻
const Text kColon = "\xa3\xba";                          // ：
const Text kWillBeAt = "\xbd\xab\xd3\xda ";              // 将于
const Text kLeft = "\xa3\xac\xca\xa3\xd3\xe0 ";          // ，剩余
const Text kHours = "\xd0\xa1\xca\xb1";                  // 小时
const Text kMinutes = "\xb7\xd6";                        // 分
const Text kSeconds = "\xc3\xeb";                        // 秒

Text twoDigits(std::int32_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(value));
    return text;
}

Text dateText(const CivilTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(t.year),
                  static_cast<int>(t.month), static_cast<int>(t.day));
    return text;
}

Text timeText(const CivilTime& t) { return clockText(t.hour, t.minute, t.second); }

const char* modeKey(Schedule schedule) {
    return schedule == Schedule::Countdown ? "countdown" : "at";
}

const char* actionKey(int code) {
    switch (code) {
        case 1: return "poweroff";
        case 2: return "reboot";
        case 3: return "logoff";
        case 4: return "suspend";
        case 5: return "hibernate";
        default: return "unknown";
    }
}

const char* warningKey(WarningStage stage) {
    switch (stage) {
        case WarningStage::Early: return "early";
        case WarningStage::Final: return "final";
        case WarningStage::None: break;
    }
    return "none";
}

}  // namespace

Text clockText(std::int32_t hour, std::int32_t minute, std::int32_t second) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(hour),
                  static_cast<int>(minute), static_cast<int>(second));
    return text;
}

Text momentText(DateTime moment, DateTime now) {
    const CivilTime t = splitDateTime(moment);
    const CivilTime today = splitDateTime(now);
    const bool sameDay = t.year == today.year && t.month == today.month && t.day == today.day;
    return sameDay ? timeText(t) : dateText(t) + " " + timeText(t);
}

Text actionName(int code) {
    switch (code) {
        case 1: return "\xb9\xd8\xbb\xfa";  // 关机
        case 2: return "\xd6\xd8\xc6\xf4";  // 重启
        case 3: return "\xd7\xa2\xcf\xfa";  // 注销
        case 4: return "\xd0\xdd\xc3\xdf";  // 休眠
        case 5: return "\xb6\xac\xc3\xdf";  // 冬眠
        default: return {};
    }
}

Text statusText(const std::vector<ScheduleStatus>& schedules, const Clock& clock) {
    const DateTime now = clock.currentDateTime();
    Text text;
    for (const ScheduleStatus& s : schedules) {
        if (!s.running) continue;
        const RemainingParts left = splitRemaining(s.secondsLeft);
        text += (s.schedule == Schedule::Countdown ? kCountdownMode : kAtTimeMode) + kColon +
                kWillBeAt + momentText(s.moment, now) + " " + actionName(s.action) + kLeft +
                std::to_string(left.hours) + kHours + std::to_string(left.minutes) + kMinutes +
                std::to_string(left.seconds) + kSeconds + "\n";
    }
    return text;
}

Text rfc3339(DateTime local, std::int32_t utcOffsetSeconds) {
    const CivilTime t = splitDateTime(local);
    const std::int32_t offset = std::abs(utcOffsetSeconds);
    return dateText(t) + "T" + timeText(t) + (utcOffsetSeconds < 0 ? "-" : "+") +
           twoDigits(offset / 3600) + ":" + twoDigits(offset / 60 % 60);
}

std::int64_t epochSeconds(DateTime local, std::int32_t utcOffsetSeconds) {
    const CivilTime t = splitDateTime(local);
    const std::int64_t days =
        std::int64_t{dayCountOf(t.year, t.month, t.day)} - dayCountOf(1970, 1, 1);
    return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second - utcOffsetSeconds;
}

Text statusJson(const std::vector<ScheduleStatus>& schedules, const Clock& clock) {
    Text json = "{\"schedules\":[";
    bool first = true;
    for (const ScheduleStatus& s : schedules) {
        if (!s.running) continue;
        const std::int32_t offset = clock.utcOffsetAt(s.moment);
        json += first ? "" : ",";
        first = false;
        json += std::string("{\"mode\":\"") + modeKey(s.schedule) + "\",\"action\":\"" +
                actionKey(s.action) + "\",\"moment\":\"" + rfc3339(s.moment, offset) +
                "\",\"epochSeconds\":" + std::to_string(epochSeconds(s.moment, offset)) +
                ",\"secondsLeft\":" + std::to_string(s.secondsLeft) + ",\"warning\":\"" +
                warningKey(s.warning) +
                "\",\"postponedSeconds\":" + std::to_string(s.postponedSeconds) + "}";
    }
    return json + "]}\n";
}

}  // namespace lz::ui
