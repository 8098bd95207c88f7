#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QSystemTrayIcon>

namespace lz::ui::qt {

// Turns Qt's tray activations into the program's tray event types
// (TrayActivity): a left click, a left double click, the context request.
//
// An XEmbed tray reports a double click as Trigger then DoubleClick. A
// StatusNotifier host has no double click at all: it calls Activate once per
// click, which Qt reports as Trigger each time. Two Triggers within the double
// click interval therefore count as a double click, giving a click, then a
// double click and a click, as a click, double click and release do elsewhere.
class TrayClicks {
public:
    explicit TrayClicks(int doubleClickMilliseconds) : interval_(doubleClickMilliseconds) {}

    // The event types one activation stands for, in order; `now` is any
    // monotonic time in milliseconds.
    std::vector<int> typesFor(QSystemTrayIcon::ActivationReason reason, std::int64_t now);

private:
    int interval_;
    std::optional<std::int64_t> loneTrigger_;  // a click that may become a double click
};

}  // namespace lz::ui::qt
