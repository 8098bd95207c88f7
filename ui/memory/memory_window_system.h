#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "memory_window.h"
#include "ui/model/window_registry.h"
#include "virtual_clock.h"

namespace lz::ui {

struct ShownMessage {
    Text text;
    int flags = 0;
    Text title;  // the default title already filled in
    friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

// A warning shown, replaced or withdrawn, at a virtual moment.
struct WarningRecord {
    std::int64_t at = 0;                 // virtual ms
    std::string timer;                   // the schedule's timer
    std::optional<WarningNotice> shown;  // none: withdrawn
    friend bool operator==(const WarningRecord&, const WarningRecord&) = default;
};

// The window system held in memory, on a virtual clock. Time moves only in
// advance(): posted requests and due timers are then handled in time order, each
// event to its end before the next, as one event loop would. The hidden owner
// window of a real realisation has no counterpart here; it is no program window
// and would never be returned by window().
class MemoryWindowSystem final : public WindowRegistry {
public:
    explicit MemoryWindowSystem(VirtualClock& clock);
    ~MemoryWindowSystem() override;

    // Moves virtual time forward by `milliseconds` (0: only handle what is due
    // now). Nothing happens once the program has ended, except that time moves.
    void advance(std::int64_t milliseconds);
    // The machine sleeps for `milliseconds` and wakes: the wall clock moves on,
    // no timer ticks meanwhile (each goes on after the wake in its old phase),
    // and the wake is told to the program as the system tells it.
    void sleep(std::int64_t milliseconds);
    // Virtual milliseconds since the system was made.
    std::int64_t now() const { return clock_.elapsedMilliseconds(); }

    // The live window of that template, or nullptr.
    MemoryWindow* window(std::string_view templateName) const;
    // The window last shown or activated, nullptr when it went away or hid.
    MemoryWindow* activeWindow() { return active_; }

    // Message boxes are recorded and dismissed at once.
    const std::vector<ShownMessage>& messages() const { return messages_; }
    // Called with each box while it is up, before it is dismissed: the test
    // looks at and uses the windows then.
    std::function<void(const ShownMessage&)> whileMessageShown;

    // The tray icon of a live window.
    bool hasTrayIcon() const;
    Text trayTip() const;
    std::string trayIconName() const;
    // How often an icon was added (not replaced) to the notification area.
    int trayAddCount() const { return trayAddCount_; }
    // The top menu item of the last popup, empty before the first (see
    // MemoryWindow::choose).
    const std::string& lastPoppedMenu() const { return lastPoppedMenu_; }
    int popUpCount() const { return popUpCount_; }

    // The warning shown now for that timer's schedule, nullptr when none.
    const WarningNotice* shownWarning(std::string_view timer) const;
    // Every show and withdrawal by the program, in order.
    const std::vector<WarningRecord>& warningLog() const { return warningLog_; }
    // The user answers the shown notification: 取消 stops its schedule,
    // 推迟10分钟 moves it 600 s later, 知道了 only closes it. False when that
    // schedule shows none.
    bool cancelWarning(std::string_view timer) {
        return answerNotification(timer, WarningAnswer::Cancelled);
    }
    bool postponeWarning(std::string_view timer) {
        return answerNotification(timer, WarningAnswer::Postponed);
    }
    bool dismissWarning(std::string_view timer) {
        return answerNotification(timer, WarningAnswer::Dismissed);
    }
    // Whether the desktop's notifications offer buttons (they do unless a
    // test says otherwise); without, nothing is shown as a notification and
    // the warning window shows the warning.
    void setNotificationButtons(bool offered) { notificationButtons_ = offered; }

    // A notification area is there unless a test takes it away.
    bool trayAvailable() const override { return trayAvailable_; }
    void setTrayAvailable(bool available) { trayAvailable_ = available; }

    // Handles the requests posted so far and those they post in turn.
    void processPosted();

    // Every window that was not created, and why, in order.
    struct Refusal {
        std::string window;  // template name
        std::string reason;
    };
    const std::vector<Refusal>& refusals() const { return refusals_; }

    // The code the program asked its loop to end with, nothing while it runs.
    std::optional<int> exitCode() const { return exitCode_; }
    // Whether the program last switched the XP-like look on.
    bool xpLookOn() const { return xpLookOn_; }

protected:
    std::unique_ptr<RegisteredWindow> createWindow(const WindowPlan& plan, bool modal,
                                                   bool owned) override;
    // Recorded, for the tests to read.
    void windowRefused(const WindowTemplate& tmpl, const std::string& reason) override;
    void showMessageBox(const Text& text, int flags, const Text& title) override;
    // In a real realisation a modal window's nested loop runs here until the
    // window is destroyed. In memory it returns at once instead; that is the
    // same for this program, because no handler does anything after loading a
    // window, and the test drives the "nested" events itself.
    void runNestedLoop(NestedLoop&) override {}
    void quitNestedLoop(NestedLoop&) override {}
    void post(std::function<void()> request) override { posted_.push_back(std::move(request)); }
    void exitLoop(int code) override { exitCode_ = code; }
    void switchXpLook(bool on) override { xpLookOn_ = on; }
    void showDesktopWarning(const WarningKey& key, const WarningNotice& notice) override;
    void closeDesktopWarning(const WarningKey& key) override;
    // Destroyed windows stay readable until the system goes, so that pointers
    // held by tests never dangle.
    void discard(std::unique_ptr<RegisteredWindow> window) override {
        graveyard_.push_back(std::move(window));
    }

private:
    friend class MemoryWindow;

    std::uint64_t nextTimerOrder() { return ++timerOrder_; }
    std::vector<MemoryWindow*> memoryWindows() const;
    const TrayIconState* anyTrayIcon() const;
    bool answerNotification(std::string_view timer, WarningAnswer answer);

    VirtualClock& clock_;
    std::deque<std::function<void()>> posted_;
    std::vector<std::unique_ptr<RegisteredWindow>> graveyard_;
    std::vector<ShownMessage> messages_;
    std::vector<std::pair<WarningKey, WarningNotice>> warnings_;
    std::vector<WarningRecord> warningLog_;
    std::vector<Refusal> refusals_;
    MemoryWindow* active_ = nullptr;
    int trayAddCount_ = 0;
    bool trayAvailable_ = true;
    std::optional<int> exitCode_;
    bool xpLookOn_ = false;
    bool notificationButtons_ = true;
    std::string lastPoppedMenu_;
    int popUpCount_ = 0;
    std::uint64_t timerOrder_ = 0;
    bool advancing_ = false;
};

}  // namespace lz::ui
