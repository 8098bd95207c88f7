/*
 * Maps each tray activation to event types, keeping only the time of the last unpaired Trigger
 * between calls.
 */
#include "tray_clicks.h"

#include "ui/model/window_template.h"

namespace lz::ui::qt {

std::vector<int> TrayClicks::typesFor(QSystemTrayIcon::ActivationReason reason, std::int64_t now) {
    const std::optional<std::int64_t> previous = loneTrigger_;
    // Any activation ends the wait: with an interval of 400, Triggers at 0, 300 and 500 give a
    // click, a double click with a click, then a lone click.
    loneTrigger_.reset();
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            if (previous && now - *previous <= interval_) return {kTrayDoubleClick, kTrayClick};
            loneTrigger_ = now;
            return {kTrayClick};
        case QSystemTrayIcon::DoubleClick: return {kTrayDoubleClick};
        case QSystemTrayIcon::Context: return {kTrayContextMenu};
        case QSystemTrayIcon::MiddleClick:
        case QSystemTrayIcon::Unknown: break;
    }
    return {};
}

}  // namespace lz::ui::qt
