#include "window_registry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/control_names.h"
#include "menu_entries.h"
#include "tray_tip.h"
#include "warning_notice.h"
#include "warning_window_template.h"

namespace lz::ui {

// Counts what is on the stack that may return into a window: a handler, a
// nested loop, a message box. Departed windows are freed only when none is.
class WindowRegistry::Busy {
public:
    explicit Busy(WindowRegistry& registry) : registry_(registry) { ++registry_.busy_; }
    ~Busy() {
        if (--registry_.busy_ == 0) registry_.freeDepartedLater();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    WindowRegistry& registry_;
};

WindowRegistry::WindowRegistry() = default;

WindowRegistry::~WindowRegistry() = default;

void WindowRegistry::discard(std::unique_ptr<RegisteredWindow>) {}

int WindowRegistry::displayDpi() const { return kTableDpi; }

void WindowRegistry::windowRefused(const WindowTemplate& tmpl, const std::string& reason) {
    std::fprintf(stderr, "lanzhou: the window '%s' cannot be created: %s\n", tmpl.name.c_str(),
                 reason.c_str());
}

std::string EventSink::resolveBindings(const WindowTemplate&) { return {}; }

void WindowRegistry::showDesktopWarning(const WarningKey& key, const WarningNotice&) {
    desktopWarningWithoutButtons(key);
}

void WindowRegistry::closeDesktopWarning(const WarningKey&) {}

void WindowRegistry::releaseWindows() {
    live_.clear();
    departed_.clear();
}

// --- Lookup -----------------------------------------------------------------

RegisteredWindow* WindowRegistry::window(std::string_view templateName) const {
    for (const auto& w : live_) {
        if (w->windowTemplate().name == templateName) return w.get();
    }
    return nullptr;
}

RegisteredWindow* WindowRegistry::live(std::uint64_t id) const {
    for (const auto& w : live_) {
        if (w->id_ == id) return w.get();
    }
    return nullptr;
}

RegisteredWindow* WindowRegistry::live(const Window& window) const {
    for (const auto& w : live_) {
        if (w.get() == &window) return w.get();
    }
    return nullptr;
}

std::vector<RegisteredWindow*> WindowRegistry::liveWindows() const {
    std::vector<RegisteredWindow*> out;
    for (const auto& w : live_) out.push_back(w.get());
    return out;
}

// --- Events -----------------------------------------------------------------

bool WindowRegistry::deliver(RegisteredWindow& window, std::string_view source, Event event,
                             int argument) {
    if (window.destroyed_ || !sink_) return true;
    Busy busy(*this);
    return sink_->raise(window, source, event, argument);
}

bool WindowRegistry::closeRequested(RegisteredWindow& window) {
    if (window.destroyed_) return true;
    // A disabled window takes no input, and a close box or Alt+F4 is input
    // too: as on Windows, it does nothing. The session's end still asks it.
    if (!window.windowEnabled()) return false;
    const std::uint64_t id = window.id_;
    const bool agreed = deliver(window, {}, Event::CanClose, 0);
    // The handler may have destroyed the window meanwhile.
    if (RegisteredWindow* still = live(id); still && agreed) destroy(*still);
    return live(id) == nullptr;
}

bool WindowRegistry::queryEndSession(RegisteredWindow& window) {
    if (window.destroyed_) return true;
    const std::uint64_t id = window.id_;
    const bool agreed = deliver(window, {}, Event::CanClose, 0);
    return agreed || live(id) == nullptr;
}

// As the system asks the windows one after the other and stops at the first
// that refuses, so does the program when it is asked as a whole.
bool WindowRegistry::queryEndSession() {
    std::vector<std::uint64_t> ids;
    for (const auto& w : live_) ids.push_back(w->id_);
    for (std::uint64_t id : ids) {
        RegisteredWindow* w = live(id);
        if (w && !queryEndSession(*w)) return false;
    }
    return true;
}

void WindowRegistry::systemResumed() {
    std::vector<std::uint64_t> ids;
    for (const auto& w : live_) ids.push_back(w->id_);
    for (std::uint64_t id : ids) {
        if (RegisteredWindow* w = live(id)) deliver(*w, {}, Event::Resumed, 0);
    }
}

// --- Creating windows -------------------------------------------------------

void WindowRegistry::loadWindow(const WindowTemplate& tmpl, bool modal) {
    if (RegisteredWindow* existing = window(tmpl.name)) {
        if (!existing->destroyPending_) {
            existing->bringForward();
            return;
        }
        destroy(*existing);
    }

    RegisteredWindow* w = open(tmpl, modal, {});
    if (w && modal) runModal(*w);
}

RegisteredWindow* WindowRegistry::open(const WindowTemplate& tmpl, bool modal,
                                       const std::function<void(RegisteredWindow&)>& prepare) {
    // A table that cannot become a window fails here, before anything of it
    // is made; the program goes on as it was.
    const PlanResult planned = planWindow(tmpl, displayDpi());
    if (!planned.plan) {
        windowRefused(tmpl, planned.fault);
        return nullptr;
    }
    if (sink_) {
        if (const std::string fault = sink_->resolveBindings(tmpl); !fault.empty()) {
            windowRefused(tmpl, fault);
            return nullptr;
        }
    }
    const bool owned = modal || !tmpl.taskbarButton;
    std::unique_ptr<RegisteredWindow> made = createWindow(*planned.plan, modal, owned);
    if (!made) {
        windowRefused(tmpl, "the window system could not build it");
        return nullptr;
    }
    RegisteredWindow& w = *made;
    w.id_ = nextId_++;
    w.owned_ = owned;
    live_.push_back(std::move(made));

    const std::uint64_t id = w.id_;
    if (prepare) prepare(w);
    w.startTemplateTimers();
    deliver(w, {}, Event::Created, 0);
    if (!live(id)) return nullptr;
    w.showFirst();
    return &w;
}

void WindowRegistry::runModal(RegisteredWindow& window) {
    for (const auto& other : live_) {
        if (other.get() == &window || other->owned_) continue;
        window.disabledByModal_.emplace_back(other->id_, other->windowEnabled());
        other->rememberFocus();
        other->setWindowEnabled(false);
    }
    NestedLoop loop;
    window.loop_ = &loop;
    {
        Busy busy(*this);
        runNestedLoop(loop);
    }
    // Still in memory: it cannot have been freed while the loop was busy.
    if (window.loop_ == &loop) window.loop_ = nullptr;
}

// --- Destroying windows -----------------------------------------------------

void WindowRegistry::requestDestroy(Window& window) {
    RegisteredWindow* w = live(window);
    if (!w) return;
    w->destroyPending_ = true;
    const std::uint64_t id = w->id_;
    // Behind everything already queued; no close request, no can-be-closed.
    post([this, id] {
        if (RegisteredWindow* target = live(id)) destroy(*target);
    });
}

// The windows a modal window disabled get their recorded state back before it
// goes; its timers, tray icon, warnings and nested loop end with it.
void WindowRegistry::destroy(RegisteredWindow& window) {
    if (window.destroyed_) return;
    window.destroyPending_ = false;
    for (const auto& [other, wasEnabled] : window.disabledByModal_) {
        if (RegisteredWindow* w = live(other)) w->setWindowEnabled(wasEnabled);
    }
    // The focus goes back once the modal window is off the screen: a toolkit
    // moves it on again while that window, which held it, goes.
    const std::vector<std::pair<std::uint64_t, bool>> gaveBack =
        std::exchange(window.disabledByModal_, {});
    if (window.loop_) {
        window.loop_->quit = true;
        quitNestedLoop(*window.loop_);
        window.loop_ = nullptr;
    }
    // Its schedules' warnings go with it; a warning window closed by the user
    // dismisses its warning.
    for (auto it = warnings_.begin(); it != warnings_.end();) {
        if (it->key.window != window.id_ && it->warningWindow != window.id_) {
            ++it;
            continue;
        }
        const WarningKey key = it->key;
        const std::uint64_t warningWindow = it->warningWindow;
        warnings_.erase(it);
        closeDesktopWarning(key);
        if (RegisteredWindow* w = live(warningWindow); w && w != &window) destroy(*w);
        it = warnings_.begin();
    }
    window.destroyed_ = true;
    window.hasTrayIcon_ = false;
    window.tearDown();
    for (const auto& [other, wasEnabled] : gaveBack) {
        if (RegisteredWindow* w = live(other); w && w->isVisible()) w->restoreFocus();
    }

    auto it =
        std::find_if(live_.begin(), live_.end(), [&](const auto& w) { return w.get() == &window; });
    departed_.push_back(std::move(*it));
    live_.erase(it);

    if (live_.empty() && !exitCode_) {
        exitCode_ = 0;
        exitLoop(0);
    }
    freeDepartedLater();
}

void WindowRegistry::freeDepartedLater() {
    if (busy_ > 0 || departed_.empty() || freePosted_) return;
    freePosted_ = true;
    // Posted, so that the code that destroyed the window returns first.
    post([this] {
        freePosted_ = false;
        if (busy_ > 0) return;  // tried again when the stack is clear
        std::vector<std::unique_ptr<RegisteredWindow>> gone = std::move(departed_);
        departed_.clear();
        for (auto& w : gone) discard(std::move(w));
    });
}

// --- Message boxes, tray, look ----------------------------------------------

// The box is modal to the program's windows, but a warning window stays
// answerable while it waits: its 取消 is the user's last chance before the
// action. So the registry disables the others itself, as a task-modal box
// would, and the realisation's box blocks no window of its own accord.
void WindowRegistry::showMessage(const Text& text, int flags, const Text& title) {
    Busy busy(*this);
    std::vector<std::pair<std::uint64_t, bool>> disabled;
    for (const auto& w : live_) {
        if (w->warningSlot_ >= 0) continue;
        // A toolkit moves the focus off a window it disables, and on to the
        // next control when it enables it again: the focus goes back as it
        // does after a modal window.
        if (w->isVisible()) w->rememberFocus();
        disabled.emplace_back(w->id_, w->windowEnabled());
        w->setWindowEnabled(false);
    }
    showMessageBox(text, flags, title.empty() ? Text(kDefaultMessageTitle) : title);
    for (const auto& [id, wasEnabled] : disabled) {
        RegisteredWindow* w = live(id);
        if (!w) continue;
        w->setWindowEnabled(wasEnabled);
        if (w->isVisible()) w->restoreFocus();
    }
}

void WindowRegistry::setTrayIcon(Window& window, std::string_view icon, const Text& tip) {
    RegisteredWindow* w = live(window);
    if (!w) return;
    w->placeTrayIcon(icon, trayTipText(tip), !w->hasTrayIcon_);
    w->hasTrayIcon_ = true;
}

// The entries of a window's top-level menu item, none for a window gone, a
// name its table lacks or an item that is not top-level.
namespace {

std::vector<const MenuItemTemplate*> trayMenuOf(const RegisteredWindow* w,
                                                std::string_view menuItem,
                                                const MenuItemTemplate*& top) {
    top = w ? w->windowTemplate().menuItem(menuItem) : nullptr;
    if (!top || top->level != 0) return {};
    return popupEntries(w->windowTemplate(), menuItem);
}

}  // namespace

void WindowRegistry::popUpTrayMenu(Window& window, std::string_view menuItem) {
    RegisteredWindow* w = live(window);
    const MenuItemTemplate* top = nullptr;
    const std::vector<const MenuItemTemplate*> entries = trayMenuOf(w, menuItem, top);
    if (entries.empty()) return;
    Busy busy(*this);
    w->popUpMenu(*top, entries);
}

void WindowRegistry::offerTrayMenu(Window& window, std::string_view menuItem) {
    RegisteredWindow* w = live(window);
    const MenuItemTemplate* top = nullptr;
    const std::vector<const MenuItemTemplate*> entries = trayMenuOf(w, menuItem, top);
    if (!entries.empty()) w->offerNativeTrayMenu(entries);
}

std::vector<WindowRegistry::ShownWarning>::iterator WindowRegistry::findWarning(
    const WarningKey& key) {
    return std::find_if(warnings_.begin(), warnings_.end(),
                        [&](const ShownWarning& s) { return s.key == key; });
}

void WindowRegistry::showWarning(Window& window, std::string_view timer,
                                 const WarningNotice& notice) {
    RegisteredWindow* w = live(window);
    if (!w) return;
    const WarningKey key{w->id_, std::string(timer)};
    auto it = findWarning(key);
    const DateTime given = clock_ ? clock_->currentDateTime() : DateTime{0};
    if (it == warnings_.end()) {
        warnings_.push_back({key, notice, 0, given});
    } else {
        it->notice = notice;
        it->given = given;
        // Once the warning window shows it, it stays there; what the desktop
        // showed beside it tells a clock time, which does not go stale. A
        // window minimised or covered since comes back to the front.
        if (RegisteredWindow* shownIn = live(it->warningWindow)) {
            fillWarningWindow(*shownIn, notice);
            shownIn->bringForward();
            return;
        }
    }
    // Last, as the desktop may report back at once.
    showDesktopWarning(key, notice);
}

void WindowRegistry::withdrawWarning(Window& window, std::string_view timer) {
    RegisteredWindow* w = live(window);
    if (!w) return;
    auto it = findWarning({w->id_, std::string(timer)});
    if (it != warnings_.end()) endWarning(it, WarningAnswer::Dismissed, true);
}

void WindowRegistry::answerWarning(Window& warningWindow, WarningAnswer answer) {
    RegisteredWindow* w = live(warningWindow);
    if (!w) return;
    auto it = std::find_if(warnings_.begin(), warnings_.end(),
                           [&](const ShownWarning& s) { return s.warningWindow == w->id_; });
    if (it != warnings_.end()) endWarning(it, answer, true);
}

void WindowRegistry::warningAnswered(const WarningKey& key, WarningAnswer answer) {
    auto it = findWarning(key);
    if (it != warnings_.end()) endWarning(it, answer, false);
}

void WindowRegistry::endWarning(std::vector<ShownWarning>::iterator it, WarningAnswer answer,
                                bool closeDesktop) {
    const WarningKey key = it->key;
    const std::uint64_t warningWindow = it->warningWindow;
    warnings_.erase(it);
    if (closeDesktop) closeDesktopWarning(key);
    if (RegisteredWindow* w = live(warningWindow)) destroy(*w);
    RegisteredWindow* owner = live(key.window);
    if (!owner) return;
    if (answer == WarningAnswer::Cancelled) {
        deliver(*owner, key.timer, Event::WarningCancelled, 0);
    } else if (answer == WarningAnswer::Postponed) {
        deliver(*owner, key.timer, Event::WarningPostponed, 0);
    }
}

void WindowRegistry::desktopWarningWithoutButtons(const WarningKey& key) {
    auto it = findWarning(key);
    if (it != warnings_.end() && !live(it->warningWindow)) openWarningWindow(*it);
}

void WindowRegistry::openWarningWindow(ShownWarning& shown) {
    const WarningKey key = shown.key;
    const WarningNotice notice = noticeNow(shown);
    RegisteredWindow* w = open(warningWindowTemplate(), false, [&](RegisteredWindow& made) {
        made.warningSlot_ = freeWarningSlot();
        fillWarningWindow(made, notice);
    });
    if (!w) return;
    // The warning may have ended while the window opened.
    auto it = findWarning(key);
    if (it == warnings_.end()) {
        destroy(*w);
        return;
    }
    it->warningWindow = w->id_;
}

WarningNotice WindowRegistry::noticeNow(const ShownWarning& shown) const {
    WarningNotice notice = shown.notice;
    if (!clock_) return notice;
    constexpr double kSecondsPerDay = 86400.0;
    const double elapsed = (clock_->currentDateTime() - shown.given) * kSecondsPerDay;
    // A clock set back counts as no time; one set forward never below zero.
    const auto gone = static_cast<std::int32_t>(
        std::clamp(std::lround(elapsed), 0L, static_cast<long>(notice.secondsToMoment)));
    notice.secondsToMoment -= gone;
    return notice;
}

int WindowRegistry::freeWarningSlot() const {
    for (int slot = 0;; ++slot) {
        const bool taken = std::any_of(live_.begin(), live_.end(),
                                       [&](const auto& w) { return w->warningSlot_ == slot; });
        if (!taken) return slot;
    }
}

// The count starts anew with each showing, so that it keeps step with the
// schedule's own ticks.
void WindowRegistry::fillWarningWindow(RegisteredWindow& window, const WarningNotice& notice) {
    window.setText(kWarningMomentLabel, notice.body);
    window.setText(kWarningCountLabel, warningCountText(notice.secondsToMoment));
    if (window.period(kWarningTimer) != 0) {
        window.setPeriod(kWarningTimer, 0);
        window.setPeriod(kWarningTimer, 1000);
    }
}

void WindowRegistry::setVisualStyle(int style) {
    const bool on = style >= 1 && style <= 3;
    const bool wasOn = visualStyle_ != 0;
    visualStyle_ = on ? style : 0;
    if (on != wasOn) switchXpLook(on);
}

}  // namespace lz::ui
