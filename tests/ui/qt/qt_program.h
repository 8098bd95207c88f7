#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QDBusConnection>
#include <QMessageBox>
#include <QString>

#include "core/date_time.h"
#include "ui/memory/virtual_clock.h"
#include "ui/app/program_start.h"
#include "ui/qt/qt_window.h"
#include "ui/qt/qt_window_system.h"
#include "test_desktop.h"

namespace lz::ui::qt::test {

struct SeenMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

struct PowerCall {
    int code;
    bool force;
    friend bool operator==(const PowerCall&, const PowerCall&) = default;
};

// Passes every event on to the program's handlers and counts it.
class CountingSink final : public EventSink {
public:
    explicit CountingSink(EventSink& next) : next_(next) {}
    std::string resolveBindings(const WindowTemplate& tmpl) override {
        return next_.resolveBindings(tmpl);
    }
    bool raise(Window& window, std::string_view source, Event event, int argument) override;
    int count(std::string_view source, Event event) const;
    void reset() { counts_.clear(); }

private:
    EventSink& next_;
    std::map<std::pair<std::string, Event>, int> counts_;
};

// The whole program on the Qt window system, on a virtual clock, with timers
// that tick only when a test says so and a power request that only records.
// Every message box is recorded and dismissed with its OK button; a test may
// look at the program while a box is open through `whileMessageShown`.
class QtProgram {
public:
    // Starts from the plain style, so that the main window's created event is
    // what switches the XP-like look on. Warnings go to `notificationBus`; by
    // default to no bus at all, so that no test reaches the desktop's.
    // A window with a browser view runs in `childWindowProgram` when given.
    explicit QtProgram(TimerMode timers = TimerMode::Manual,
                       std::function<QDBusConnection()> notificationBus = {},
                       QString childWindowProgram = {});
    ~QtProgram();

    QtWindowSystem& system() { return system_; }
    TestDesktop& desktop() { return desktop_; }
    QtWindow& main();
    QtWindow* about();
    VirtualClock& clock() { return clock_; }
    CountingSink& events() { return counting_; }

    const std::vector<SeenMessage>& messages() const { return messages_; }
    const std::vector<PowerCall>& powerCalls() const { return powerCalls_; }
    std::function<void(QMessageBox&)> whileMessageShown;
    // Whether the desktop has a notification area; there is no real one off
    // screen. Nullopt: ask Qt, for the tests on a real desktop.
    std::optional<bool> trayPresent = true;

    // A control of the main window, as its widget class.
    template <class W>
    W* mainControl(std::string_view name) {
        return qobject_cast<W*>(main().controlWidget(name));
    }

private:
    void onMessage(QMessageBox& box);

    VirtualClock clock_;
    std::vector<SeenMessage> messages_;
    std::vector<PowerCall> powerCalls_;
    TestDesktop desktop_;
    QtWindowSystem system_;
    app::Program program_;
    CountingSink counting_;
};

// Runs the application's event loop from `start` until the program ends it;
// the exit code, or 99 when nothing ended it within a generous guard time
// (a test failure, not a wait: every step is posted and runs at once).
int runUntilExit(const std::function<void()>& start);

// Handles events until `done` holds; false when it does not within the guard
// time. For what other processes do (a bus peer, the window manager, a tray
// panel), never for a timer of the program.
bool handleEventsUntil(const std::function<bool()>& done);

// A click on a push button of the main window.
void clickButton(QtProgram& program, const char* name);
// Types `amount` over 编辑框2, picks 秒后 and clicks 按钮1, as a user starts a
// countdown of that many seconds.
void startCountdownSeconds(QtProgram& program, const QString& amount);
// Right click on the tray icon, then the entry `item` of the tray menu.
void chooseFromTray(QtProgram& program, const char* item);

// Lets the events posted so far, and those they post in turn, be handled.
void drainPostedEvents();

// Runs `step` once the innermost loop running at that moment takes events:
// how a test acts while a modal window or a message box waits.
void whenLoopRuns(const std::function<void()>& step);

// Runs `step` on the about window as soon as it is open (inside its modal
// loop), looking again after each round of events; a failure when it never
// opens.
void whenAboutOpens(QtProgram& program, std::function<void(QtWindow&)> step);

}  // namespace lz::ui::qt::test
