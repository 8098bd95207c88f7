#include "warning_notice.h"

#include "core/civil_date.h"
#include "core/control_names.h"
#include "core/conversions.h"
#include "status_report.h"
#include "warning_window_template.h"

namespace lz::ui {
namespace {

constexpr const char* kProgramName = "\xe1\xb0\xd6\xdb";                  // 岚舟
constexpr const char* kAt = "\xbd\xab\xd3\xda ";                          // 将于
constexpr const char* kSecondsToGo = "\xc3\xeb\xba\xf3\xd6\xb4\xd0\xd0";  // 秒后执行
constexpr const char* kDismiss = "\xd6\xaa\xb5\xc0\xc1\xcb";              // 知道了
constexpr std::int32_t kSecondsPerDay = 86400;

// The warning window's button captions are the notification's too.
Text captionOf(std::string_view button) {
    const ControlTemplate* control = warningWindowTemplate().control(button);
    return control ? control->text : Text();
}

}  // namespace

Text clockTimeAfter(DateTime now, std::int32_t seconds) {
    const CivilTime t = splitDateTime(now);
    const std::int64_t ofDay =
        ((t.hour * 3600LL + t.minute * 60LL + t.second + seconds) % kSecondsPerDay +
         kSecondsPerDay) %
        kSecondsPerDay;
    return clockText(static_cast<std::int32_t>(ofDay / 3600),
                     static_cast<std::int32_t>(ofDay / 60 % 60),
                     static_cast<std::int32_t>(ofDay % 60));
}

WarningNotice warningNotice(const Controls& mainWindow, DateTime now,
                            std::int32_t secondsToMoment) {
    return {kProgramName,
            kAt + clockTimeAfter(now, secondsToMoment) + " " + mainWindow.text(kActionList),
            secondsToMoment,
            captionOf(kWarningCancelButton),
            captionOf(kWarningPostponeButton),
            kDismiss};
}

Text warningCountText(std::int32_t seconds) { return toText(seconds) + kSecondsToGo; }

std::int32_t warningCountOf(const Text& countText) { return toInteger(countText); }

}  // namespace lz::ui
