#include "tray_clicks.h"

namespace lz::ui::qt {

std::vector<int> TrayClicks::typesFor(QSystemTrayIcon::ActivationReason reason, std::int64_t now) {
    const std::optional<std::int64_t> previous = loneTrigger_;
    loneTrigger_.reset();
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            if (previous && now - *previous <= interval_) return {2, 1};
            loneTrigger_ = now;
            return {1};
        case QSystemTrayIcon::DoubleClick: return {2};
        case QSystemTrayIcon::Context: return {3};
        case QSystemTrayIcon::MiddleClick:
        case QSystemTrayIcon::Unknown: break;
    }
    return {};
}

}  // namespace lz::ui::qt
