#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registered_window.h"
#include "window_plan.h"
#include "window_system.h"

namespace lz::ui {

// A nested event loop that runs while a modal window exists. The registry sets
// `quit` and then calls quitNestedLoop.
struct NestedLoop {
    bool quit = false;
};

// The warning of the schedule that `timer` of window `window` (a registry id) runs.
struct WarningKey {
    std::uint64_t window = 0;
    std::string timer;
    friend bool operator==(const WarningKey&, const WarningKey&) = default;
};

// The window lifecycle shared by every realisation, on one thread:
//  - a window is created only from a table that can be realised (see
//    planWindow) and whose bindings all name handlers of the event sink;
//    otherwise nothing is made and windowRefused says why;
//  - one window per template: loading an existing one restores or activates it,
//    one that is about to be destroyed is destroyed at once and built anew;
//  - a modal window, or one without a taskbar button, is owned by the hidden
//    owner window; a modal window disables every other unowned window, records
//    whether each was enabled, runs a nested loop until it is gone and gives
//    the recorded states back when it goes;
//  - requestDestroy marks the window destroy-pending and posts its destruction,
//    which raises no can-be-closed event;
//  - when the last program window goes (the hidden owner does not count), the
//    event loop ends with exit code 0;
//  - a message box without a title gets kDefaultMessageTitle;
//  - the log-off / shutdown query asks the windows in creation order and
//    stops at the first that refuses, as the system does with programs;
//  - a schedule's warning is shown once and replaced, never stacked, and it is
//    withdrawn with its window; where the desktop's notification cannot offer
//    the warning's buttons, the warning window shows it instead, and answers
//    from either reach the schedule's timer.
//
// A realisation derives its window system from this class and supplies the
// primitives below, and its window class from RegisteredWindow. Adding one:
// createWindow builds the toolkit window and controls as the table's plan says
// (no showing, no timers: the registry starts those), the window class realises
// the RegisteredWindow primitives and reports user input, timer ticks, close
// requests and tray activity through raise() / closeRequested(), and the
// system's destructor calls releaseWindows() while its toolkit still works.
class WindowRegistry : public WindowSystem {
public:
    WindowRegistry();
    ~WindowRegistry() override;
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // Where every event goes; without a sink every event answers true.
    void setEventSink(EventSink& sink) { sink_ = &sink; }

    void loadWindow(const WindowTemplate& tmpl, bool modal) final;
    void requestDestroy(Window& window) final;
    void showMessage(const Text& text, int flags, const Text& title = {}) final;
    void setTrayIcon(Window& window, std::string_view icon, const Text& tip) final;
    void popUpTrayMenu(Window& window, std::string_view menuItem) final;
    void setVisualStyle(int style) final;
    void showWarning(Window& window, std::string_view timer, const WarningNotice& notice) final;
    void withdrawWarning(Window& window, std::string_view timer) final;
    void answerWarning(Window& warningWindow, WarningAnswer answer) final;

    // The live window of that template, nullptr when there is none.
    RegisteredWindow* window(std::string_view templateName) const;
    Window* liveWindow(std::string_view templateName) const final { return window(templateName); }
    // The live windows in creation order.
    std::vector<RegisteredWindow*> liveWindows() const;

    // The log-off / shutdown query: can-be-closed on every live window in
    // creation order, stopping at the first that refuses (a refusing window
    // that the query destroyed does not count). True when the session may end.
    bool queryEndSession();
    // The same query put to one window, for a platform that asks each window
    // itself: false when the window still exists and refused.
    bool queryEndSession(RegisteredWindow& window);

    // The machine woke from sleep: Resumed on every live window in creation
    // order. For a platform that tells the program as a whole; one that tells
    // each window raises Resumed on that window itself.
    void systemResumed();

    bool running() const { return !exitCode_; }
    // Set once the last program window has been destroyed.
    std::optional<int> exitCode() const { return exitCode_; }
    // The style last switched on with setVisualStyle, 0 while off.
    int visualStyle() const { return visualStyle_; }

protected:
    // --- Primitives -------------------------------------------------------
    // Builds the window and its controls as the plan of its table says, one
    // control at a time in the plan's order, owned by the hidden owner when
    // `owned`, without showing it; nullptr when the toolkit refuses (nothing
    // is left behind then). A table without a plan never comes here.
    virtual std::unique_ptr<RegisteredWindow> createWindow(const WindowPlan& plan, bool modal,
                                                           bool owned) = 0;
    // The resolution of the display a new window is planned for; the tables
    // are written for kTableDpi, which is the default.
    virtual int displayDpi() const;
    // A window that was not created, and why: a table that cannot be
    // realised, a binding that names no handler, or the toolkit refusing. The
    // default writes it to the standard error stream, for the developer.
    virtual void windowRefused(const WindowTemplate& tmpl, const std::string& reason);
    // A task-modal box without owner, the OK button and the flags' icon;
    // returns when the user dismisses it. The title is never empty.
    virtual void showMessageBox(const Text& text, int flags, const Text& title) = 0;
    // Runs a nested event loop that dispatches everything as the main loop does
    // until quitNestedLoop(loop), or until the program's loop is ending (the
    // quit request stays for the outer loop). Returns at once when loop.quit is
    // already set. A realisation without a real loop may return at once.
    virtual void runNestedLoop(NestedLoop& loop) = 0;
    virtual void quitNestedLoop(NestedLoop& loop) = 0;
    // Runs `request` from the event loop after what is queued before it.
    virtual void post(std::function<void()> request) = 0;
    // Ends the program's event loop with `code`.
    virtual void exitLoop(int code) = 0;
    // The XP-like control drawing on or off, for existing and later windows.
    virtual void switchXpLook(bool on) = 0;
    // Shows the warning as the desktop shows notifications, replacing the one
    // shown for `key`. Where the desktop cannot show it with its buttons, the
    // realisation says so through desktopWarningWithoutButtons, at once or
    // later, and may leave its own showing (a balloon) beside the window. The
    // default, for a desktop without notifications, says so at once.
    virtual void showDesktopWarning(const WarningKey& key, const WarningNotice& notice);
    virtual void closeDesktopWarning(const WarningKey& key);
    // Takes a destroyed window that no handler can still be running on; the
    // default frees it.
    virtual void discard(std::unique_ptr<RegisteredWindow> window);

    // What the realisation reports: the user answered or closed the warning,
    // which is gone from the screen already; 取消 raises WarningCancelled and
    // 推迟10分钟 WarningPostponed on the schedule's timer.
    void warningAnswered(const WarningKey& key, WarningAnswer answer);
    // What the realisation reports: the desktop cannot show that warning with
    // its buttons; the warning window shows it instead.
    void desktopWarningWithoutButtons(const WarningKey& key);
    // The live window a warning belongs to, nullptr when it has gone.
    RegisteredWindow* windowOf(const WarningKey& key) const { return live(key.window); }

    // Frees every window at once, live or departed; a realisation calls this
    // from its destructor while its toolkit objects still exist.
    void releaseWindows();

private:
    friend class RegisteredWindow;
    class Busy;

    bool deliver(RegisteredWindow& window, std::string_view source, Event event, int argument);
    bool closeRequested(RegisteredWindow& window);
    RegisteredWindow* live(std::uint64_t id) const;
    RegisteredWindow* live(const Window& window) const;
    void runModal(RegisteredWindow& window);
    void destroy(RegisteredWindow& window);
    void freeDepartedLater();
    // Creates, starts and shows a window; nullptr when it could not be made or
    // its created event destroyed it.
    // `prepare` runs on the new window before its timers start.
    RegisteredWindow* open(const WindowTemplate& tmpl, bool modal,
                           const std::function<void(RegisteredWindow&)>& prepare);

    // A warning on the screen now, and the warning window showing it (an id,
    // 0 when the desktop's notification does).
    struct ShownWarning {
        WarningKey key;
        WarningNotice notice;
        std::uint64_t warningWindow = 0;
    };
    std::vector<ShownWarning>::iterator findWarning(const WarningKey& key);
    void openWarningWindow(ShownWarning& shown);
    static void fillWarningWindow(RegisteredWindow& window, const WarningNotice& notice);
    // The warning goes from the screen, its window too; the answer then
    // reaches the schedule's timer.
    void endWarning(std::vector<ShownWarning>::iterator it, WarningAnswer answer,
                    bool closeDesktop);

    EventSink* sink_ = nullptr;
    std::vector<std::unique_ptr<RegisteredWindow>> live_;  // creation order
    std::vector<std::unique_ptr<RegisteredWindow>> departed_;
    std::uint64_t nextId_ = 1;
    int busy_ = 0;  // handlers, nested loops and message boxes on the stack
    bool freePosted_ = false;
    int visualStyle_ = 0;
    std::optional<int> exitCode_;
    std::vector<ShownWarning> warnings_;
};

}  // namespace lz::ui
