#include "memory_window_system.h"

#include <algorithm>
#include <stdexcept>

#include "ui/model/menu_entries.h"

namespace lz::ui {
namespace {

constexpr const char* kDefaultMessageTitle = "\xd0\xc5\xcf\xa2\xa3\xba";  // 信息：

// A window without an owner takes part in a modal phase: the main window. A
// modal window, or one without a taskbar button, belongs to the hidden owner.
bool isUnowned(const MemoryWindow& w) {
    return !w.isModal() && w.windowTemplate().taskbarButton;
}

}  // namespace

MemoryWindowSystem::MemoryWindowSystem(VirtualClock& clock) : clock_(clock) {}

MemoryWindowSystem::~MemoryWindowSystem() = default;

bool MemoryWindowSystem::raise(MemoryWindow& window, std::string_view source, Event event,
                               int argument) {
    return sink_ ? sink_->raise(window, source, event, argument) : true;
}

MemoryWindow& MemoryWindowSystem::own(Window& window) {
    for (auto& w : windows_) {
        if (w.get() == &window) return *w;
    }
    throw std::invalid_argument("window " + window.windowTemplate().name + " is not one of this system's");
}

MemoryWindow* MemoryWindowSystem::window(std::string_view templateName) {
    for (auto& w : windows_) {
        if (!w->destroyed_ && w->windowTemplate().name == templateName) return w.get();
    }
    return nullptr;
}

bool MemoryWindowSystem::anyLiveWindow() const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [](const auto& w) { return !w->destroyed_; });
}

// In a real realisation a modal window runs a nested event loop here until it
// is destroyed. In memory the call returns at once instead; that is the same
// for this program, because no handler does anything after loading a window,
// and the test drives the "nested" events itself.
void MemoryWindowSystem::loadWindow(const WindowTemplate& tmpl, bool modal) {
    if (MemoryWindow* existing = window(tmpl.name)) {
        if (!existing->destroyPending_) {
            if (existing->minimised_) {
                existing->minimised_ = false;  // restoring also shows and activates
                existing->setVisible(true);
            } else if (existing->visible_) {
                active_ = existing;
            }
            return;
        }
        destroy(*existing);
    }

    windows_.push_back(std::make_unique<MemoryWindow>(*this, tmpl, modal));
    MemoryWindow& created = *windows_.back();
    raise(created, "", Event::Created, 0);
    if (created.destroyed_) return;
    created.setVisible(true);

    if (modal) {
        for (auto& w : windows_) {
            if (w.get() == &created || w->destroyed_ || !isUnowned(*w)) continue;
            created.disabledByModal_.push_back({w.get(), w->windowEnabled_});
            w->windowEnabled_ = false;
        }
    }
}

void MemoryWindowSystem::requestDestroy(Window& window) {
    MemoryWindow& w = own(window);
    if (w.destroyed_) return;
    w.destroyPending_ = true;
    posted_.push_back({now(), &w});
}

void MemoryWindowSystem::processPosted() {
    while (!posted_.empty() && running()) {
        const PostedDestroy request = posted_.front();
        posted_.erase(posted_.begin());
        if (!request.window->destroyed_) destroy(*request.window);
    }
}

// Destruction ends the window's timers and tray icon with it, hands the
// windows it disabled for its modal phase their enabled state back, and ends
// the program when no program window remains.
void MemoryWindowSystem::destroy(MemoryWindow& w) {
    for (const auto& record : w.disabledByModal_) {
        if (!record.window->destroyed_) record.window->windowEnabled_ = record.wasEnabled;
    }
    w.disabledByModal_.clear();
    for (auto& control : w.controls_) control.period = 0;
    w.trayIcon_.reset();
    w.openMenu_.clear();
    w.visible_ = false;
    w.destroyPending_ = false;
    w.destroyed_ = true;
    if (active_ == &w) active_ = nullptr;
    if (!anyLiveWindow()) exitCode_ = 0;
}

void MemoryWindowSystem::showMessage(const Text& text, int flags, const Text& title) {
    messages_.push_back({text, flags, title.empty() ? Text(kDefaultMessageTitle) : title});
}

void MemoryWindowSystem::setTrayIcon(Window& window, std::string_view icon, const Text& tip) {
    MemoryWindow& w = own(window);
    if (w.destroyed_) return;
    if (!w.trayIcon_) ++trayAddCount_;
    w.trayIcon_ = TrayIconState{std::string(icon), tip};
}

void MemoryWindowSystem::popUpTrayMenu(Window& window, std::string_view menuItem) {
    MemoryWindow& w = own(window);
    const MenuItemTemplate* top = w.windowTemplate().menuItem(menuItem);
    if (w.destroyed_ || !top || top->level != 0 || popupEntries(w.windowTemplate(), menuItem).empty()) {
        return;
    }
    w.openMenu_ = top->name;
    lastPoppedMenu_ = top->name;
    ++popUpCount_;
}

bool MemoryWindowSystem::hasTrayIcon() const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [](const auto& w) { return w->trayIcon_.has_value(); });
}

Text MemoryWindowSystem::trayTip() const {
    for (const auto& w : windows_) {
        if (w->trayIcon_) return w->trayIcon_->tip;
    }
    return {};
}

std::string MemoryWindowSystem::trayIconName() const {
    for (const auto& w : windows_) {
        if (w->trayIcon_) return w->trayIcon_->icon;
    }
    return {};
}

bool MemoryWindowSystem::queryEndSession() {
    bool refused = false;
    // By index: a handler may load further windows while the query runs.
    for (std::size_t i = 0; i < windows_.size() && !refused; ++i) {
        MemoryWindow& w = *windows_[i];
        if (w.destroyed_) continue;
        const bool mayEnd = raise(w, "", Event::CanClose, 0);
        refused = !w.destroyed_ && !mayEnd;
    }
    processPosted();
    return !refused;
}

void MemoryWindowSystem::advance(std::int64_t milliseconds) {
    if (milliseconds < 0) throw std::invalid_argument("virtual time only moves forward");
    if (advancing_) throw std::logic_error("advance called from inside an event");
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(advancing_);

    const std::int64_t target = now() + milliseconds;
    processPosted();
    while (running()) {
        MemoryWindow* dueWindow = nullptr;
        std::size_t dueIndex = 0;
        for (auto& w : windows_) {
            if (w->destroyed_) continue;
            for (std::size_t i = 0; i < w->controls_.size(); ++i) {
                const auto& t = w->controls_[i];
                if (t.period <= 0 || t.dueAt > target) continue;
                const auto* best = dueWindow ? &dueWindow->controls_[dueIndex] : nullptr;
                if (!best || t.dueAt < best->dueAt ||
                    (t.dueAt == best->dueAt && t.startOrder < best->startOrder)) {
                    dueWindow = w.get();
                    dueIndex = i;
                }
            }
        }
        if (!dueWindow) break;

        auto& timer = dueWindow->controls_[dueIndex];
        if (timer.dueAt > now()) clock_.advance(timer.dueAt - now());
        // The next period is counted from this one's end, so ticks do not drift;
        // it is set before the handler runs, which may stop or restart the timer.
        timer.dueAt += timer.period;
        raise(*dueWindow, dueWindow->windowTemplate().controls[dueIndex].name, Event::Elapsed, 0);
        processPosted();
    }
    if (target > now()) clock_.advance(target - now());
}

}  // namespace lz::ui
