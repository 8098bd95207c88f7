#include "window_registry.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "menu_entries.h"
#include "tray_tip.h"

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

void WindowRegistry::showDesktopWarning(const WarningKey&, const WarningNotice&) {}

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

    // A table that cannot become a window fails here, before anything of it
    // is made; the program goes on as it was.
    const PlanResult planned = planWindow(tmpl, displayDpi());
    if (!planned.plan) return windowRefused(tmpl, planned.fault);
    if (sink_) {
        if (const std::string fault = sink_->resolveBindings(tmpl); !fault.empty())
            return windowRefused(tmpl, fault);
    }
    const bool owned = modal || !tmpl.taskbarButton;
    std::unique_ptr<RegisteredWindow> made = createWindow(*planned.plan, modal, owned);
    if (!made) return windowRefused(tmpl, "the window system could not build it");
    RegisteredWindow& w = *made;
    w.id_ = nextId_++;
    w.modal_ = modal;
    w.owned_ = owned;
    live_.push_back(std::move(made));

    const std::uint64_t id = w.id_;
    w.startTemplateTimers();
    deliver(w, {}, Event::Created, 0);
    if (!live(id)) return;
    w.showFirst();
    if (modal) runModal(w);
}

void WindowRegistry::runModal(RegisteredWindow& window) {
    for (const auto& other : live_) {
        if (other.get() == &window || other->owned_) continue;
        window.disabledByModal_.emplace_back(other->id_, other->windowEnabled());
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
    window.disabledByModal_.clear();
    if (window.loop_) {
        window.loop_->quit = true;
        quitNestedLoop(*window.loop_);
        window.loop_ = nullptr;
    }
    for (auto it = warnings_.begin(); it != warnings_.end();) {
        if (it->window != window.id_) {
            ++it;
            continue;
        }
        const WarningKey key = *it;
        it = warnings_.erase(it);
        closeDesktopWarning(key);
    }
    window.destroyed_ = true;
    window.hasTrayIcon_ = false;
    window.tearDown();

    auto it = std::find_if(live_.begin(), live_.end(),
                           [&](const auto& w) { return w.get() == &window; });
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

void WindowRegistry::showMessage(const Text& text, int flags, const Text& title) {
    Busy busy(*this);
    showMessageBox(text, flags, title.empty() ? Text(kDefaultMessageTitle) : title);
}

void WindowRegistry::setTrayIcon(Window& window, std::string_view icon, const Text& tip) {
    RegisteredWindow* w = live(window);
    if (!w) return;
    w->placeTrayIcon(icon, trayTipText(tip), !w->hasTrayIcon_);
    w->hasTrayIcon_ = true;
}

void WindowRegistry::popUpTrayMenu(Window& window, std::string_view menuItem) {
    RegisteredWindow* w = live(window);
    if (!w) return;
    const MenuItemTemplate* top = w->windowTemplate().menuItem(menuItem);
    if (!top || top->level != 0) return;
    const std::vector<const MenuItemTemplate*> entries = popupEntries(w->windowTemplate(), menuItem);
    if (entries.empty()) return;
    Busy busy(*this);
    w->popUpMenu(*top, entries);
}

void WindowRegistry::showWarning(Window& window, std::string_view timer,
                                 const WarningNotice& notice) {
    RegisteredWindow* w = live(window);
    if (!w) return;
    WarningKey key{w->id_, std::string(timer)};
    if (std::find(warnings_.begin(), warnings_.end(), key) == warnings_.end())
        warnings_.push_back(key);
    showDesktopWarning(key, notice);
}

void WindowRegistry::withdrawWarning(Window& window, std::string_view timer) {
    RegisteredWindow* w = live(window);
    if (!w) return;
    const WarningKey key{w->id_, std::string(timer)};
    if (std::erase(warnings_, key) > 0) closeDesktopWarning(key);
}

void WindowRegistry::warningAnswered(const WarningKey& key, bool cancelled) {
    if (std::erase(warnings_, key) == 0) return;
    if (RegisteredWindow* w = live(key.window); w && cancelled)
        deliver(*w, key.timer, Event::WarningCancelled, 0);
}

void WindowRegistry::setVisualStyle(int style) {
    const bool on = style >= 1 && style <= 3;
    const bool wasOn = visualStyle_ != 0;
    visualStyle_ = on ? style : 0;
    if (on != wasOn) switchXpLook(on);
}

}  // namespace lz::ui
