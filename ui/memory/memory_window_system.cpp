/*
 * Runs the windows on a virtual clock and records what a real desktop would show: message boxes,
 * warnings, tray icons and refused windows. Time passes through advance, which raises timer events
 * in due order, or through sleep, which moves the clock without them. After each event the posted
 * requests are drained, so their effects are in place before the next timer is chosen.
 */
#include "memory_window_system.h"

#include <algorithm>
#include <stdexcept>

namespace lz::ui {

MemoryWindowSystem::MemoryWindowSystem(VirtualClock& clock) : clock_(clock) {}

// Done while active_ and the other members still exist, because MemoryWindow::tearDown uses them.
MemoryWindowSystem::~MemoryWindowSystem() { releaseWindows(); }

std::unique_ptr<RegisteredWindow> MemoryWindowSystem::createWindow(const WindowPlan& plan,
                                                                   bool modal, bool owned) {
    auto made = std::make_unique<MemoryWindow>(*this, *plan.window);
    made->madeModal_ = modal;
    made->madeOwned_ = owned;
    return made;
}

void MemoryWindowSystem::windowRefused(const WindowTemplate& tmpl, const std::string& reason) {
    refusals_.push_back({tmpl.name, reason});
}

MemoryWindow* MemoryWindowSystem::window(std::string_view templateName) const {
    // The downcast holds because createWindow makes MemoryWindow objects; a null result stays
    // null.
    return static_cast<MemoryWindow*>(WindowRegistry::window(templateName));
}

std::vector<MemoryWindow*> MemoryWindowSystem::memoryWindows() const {
    std::vector<MemoryWindow*> out;
    for (RegisteredWindow* w : liveWindows()) out.push_back(static_cast<MemoryWindow*>(w));
    return out;
}

void MemoryWindowSystem::showMessageBox(const Text& text, int flags, const Text& title) {
    // Recorded before the callback, which can therefore find the message in messages_. With no
    // callback set the box counts as closed at once.
    messages_.push_back({text, flags, title});
    if (whileMessageShown) whileMessageShown(ShownMessage{text, flags, title});
}

void MemoryWindowSystem::processPosted() {
    while (!posted_.empty() && running()) {
        // Taken off the queue before it runs, so a request may post more or drain the queue itself
        // without being run twice. Once the program stops running, the rest stay queued.
        const std::function<void()> request = std::move(posted_.front());
        posted_.pop_front();
        request();
    }
}

const TrayIconState* MemoryWindowSystem::anyTrayIcon() const {
    for (MemoryWindow* w : memoryWindows()) {
        if (w->trayIcon_) return &*w->trayIcon_;
    }
    return nullptr;
}

bool MemoryWindowSystem::hasTrayIcon() const { return anyTrayIcon() != nullptr; }

Text MemoryWindowSystem::trayTip() const {
    const TrayIconState* icon = anyTrayIcon();
    return icon ? icon->tip : Text{};
}

std::string MemoryWindowSystem::trayIconName() const {
    const TrayIconState* icon = anyTrayIcon();
    return icon ? icon->icon : std::string{};
}

void MemoryWindowSystem::advance(std::int64_t milliseconds) {
    if (milliseconds < 0) throw std::invalid_argument("virtual time only moves forward");
    if (advancing_) throw std::logic_error("advance called from inside an event");
    // The guard clears the flag even when a handler throws, so a later advance is not refused.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(advancing_);

    const std::int64_t target = now() + milliseconds;
    processPosted();
    // Picks one timer a round and searches afresh, since a handler may start, stop or destroy
    // anything. With periods of 300 and 500 started at 0, advance(1000) fires at 300, 500, 600,
    // 900 and 1000; a timer due exactly at the target still fires.
    while (running()) {
        MemoryWindow* dueWindow = nullptr;
        std::size_t dueIndex = 0;
        for (MemoryWindow* w : memoryWindows()) {
            for (std::size_t i = 0; i < w->controls_.size(); ++i) {
                const auto& t = w->controls_[i];
                if (t.running <= 0 || t.dueAt > target) continue;
                const auto* best = dueWindow ? &dueWindow->controls_[dueIndex] : nullptr;
                if (!best || t.dueAt < best->dueAt ||
                    (t.dueAt == best->dueAt && t.startOrder < best->startOrder)) {
                    dueWindow = w;
                    dueIndex = i;
                }
            }
        }
        if (!dueWindow) break;

        auto& timer = dueWindow->controls_[dueIndex];
        // A timer already overdue fires at the present time, as the clock is not turned back.
        if (timer.dueAt > now()) clock_.advance(timer.dueAt - now());
        // The next period is counted from this one's end, so ticks do not drift;
        // it is set before the handler runs, which may stop or restart the timer.
        timer.dueAt += timer.running;
        dueWindow->raise(dueWindow->windowTemplate().controls[dueIndex].name, Event::Elapsed);
        processPosted();
    }
    // Covers the time left after the last tick, also when the program ended on the way.
    if (target > now()) clock_.advance(target - now());
}

void MemoryWindowSystem::sleep(std::int64_t milliseconds) {
    if (milliseconds < 0) throw std::invalid_argument("virtual time only moves forward");
    if (advancing_) throw std::logic_error("sleep called from inside an event");
    // Fires what is due already and drains the queue, so that the sleep does not delay it.
    advance(0);
    clock_.advance(milliseconds);
    if (!running()) return;
    for (MemoryWindow* w : memoryWindows()) {
        for (auto& timer : w->controls_) {
            // Keeps the time each timer had left: at 1000 with a tick due at 1400, sleeping 5000
            // wakes at 6000 with the tick due at 6400. Done before systemResumed, so timers
            // started there are not shifted.
            if (timer.running > 0) timer.dueAt += milliseconds;
        }
    }
    systemResumed();
    processPosted();
}

void MemoryWindowSystem::showDesktopWarning(const WarningKey& key, const WarningNotice& notice) {
    // In this mode nothing enters warningLog_ or warnings_ here; the base class handles the
    // warning.
    if (!notificationButtons_) {
        desktopWarningWithoutButtons(key);
        return;
    }
    warningLog_.push_back({now(), key.timer, notice});
    for (auto& [shown, content] : warnings_) {
        // A warning shown again under its key is replaced in place, while the log keeps both
        // showings.
        if (shown == key) {
            content = notice;
            return;
        }
    }
    warnings_.emplace_back(key, notice);
}

void MemoryWindowSystem::closeDesktopWarning(const WarningKey& key) {
    // An entry without a notice marks a closing, logged only if something was really removed.
    if (std::erase_if(warnings_, [&](const auto& shown) { return shown.first == key; }) > 0)
        warningLog_.push_back({now(), key.timer, std::nullopt});
}

const WarningNotice* MemoryWindowSystem::shownWarning(std::string_view timer) const {
    for (const auto& [key, notice] : warnings_) {
        if (key.timer == timer) return &notice;
    }
    return nullptr;
}

bool MemoryWindowSystem::answerNotification(std::string_view timer, WarningAnswer answer) {
    auto it = std::find_if(warnings_.begin(), warnings_.end(),
                           [&](const auto& shown) { return shown.first.timer == timer; });
    if (it == warnings_.end()) return false;
    // Copied because erase invalidates the iterator. The warning is gone before warningAnswered
    // runs, so one shown in response is a new entry and survives.
    const WarningKey key = it->first;
    warnings_.erase(it);
    warningAnswered(key, answer);
    processPosted();
    return true;
}

}  // namespace lz::ui
