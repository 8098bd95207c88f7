#include "warning_notice.h"

#include "core/control_names.h"
#include "core/conversions.h"

namespace lz::ui {
namespace {

constexpr const char* kSecondsToGo = "\xc3\xeb\xba\xf3\xd6\xb4\xd0\xd0";  // 秒后执行
constexpr const char* kCancel = "\xc8\xa1\xcf\xfb";                        // 取消
constexpr const char* kDismiss = "\xd6\xaa\xb5\xc0\xc1\xcb";               // 知道了

}  // namespace

WarningNotice warningNotice(const Controls& mainWindow, std::int32_t remainingSeconds) {
    return {mainWindow.text(kActionList), toText(remainingSeconds) + kSecondsToGo, kCancel,
            kDismiss};
}

}  // namespace lz::ui
