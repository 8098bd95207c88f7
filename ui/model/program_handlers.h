#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/schedule_status.h"
#include "core/timer_controller.h"
#include "window_system.h"

namespace lz::ui {

// Tray icon and tip the main window puts into the notification area on close.
inline constexpr std::string_view kTrayIconResource = "padlock.ico";
inline constexpr const char* kTrayTip = "\xb9\xd8\xbb\xfa\xb4\xfa\xc0\xed";  // 关机代理

// The program's event handlers. Before a window is created its template's
// bindings are resolved to the handlers they name; raise() finds the event's
// binding in the raising window's template and runs that handler on the
// window. Events without a binding do nothing and answer true. The schedule state of
// the timer controller lives as long as this object, i.e. the whole process.
//
// The power request goes to the timer controller through the handlers, which
// tell the user in a message box when the system refuses an action or has not
// answered it yet.
class ProgramHandlers final : public EventSink, private ScheduleWarnings {
public:
    ProgramHandlers(WindowSystem& windows, const Clock& clock, PowerRequest performPowerAction);
    ProgramHandlers(const ProgramHandlers&) = delete;
    ProgramHandlers& operator=(const ProgramHandlers&) = delete;

    // Resolves each binding to its handler; a binding that names none refuses
    // the window.
    std::string resolveBindings(const WindowTemplate& tmpl) override;
    bool raise(Window& window, std::string_view source, Event event, int argument) override;

    // Every kind of schedule, running or not, in `Schedule` order, as the
    // main window's controls stand now.
    std::vector<ScheduleStatus> scheduleStatus() const;
    // Stops a running schedule as 取消 on its warning does; false when it
    // does not run (or the main window is gone).
    bool cancelSchedule(Schedule schedule);
    // Moves a running schedule's moment `seconds` later, as 推迟10分钟 does
    // with 600; false when it does not run, `seconds` is negative or the main
    // window is gone.
    bool postponeSchedule(Schedule schedule, std::int32_t seconds);

    // The main window into the tray as a close puts it there, without the
    // notice: the icon with its menu, the window hidden, its clock stopped.
    void hideInTray(Window& main);
    // The main window shown; coming back from the tray, its boxes are brought
    // up to date and its clock runs again.
    void showFromTray(Window& main);

    // Whether a binding may name this handler; every template binding must.
    static bool handles(std::string_view handlerName);

private:
    // The timer controller's warnings, shown by the window system on the
    // window whose handler runs the controller.
    void showWarning(Schedule schedule, std::int32_t secondsToMoment) override;
    void withdrawWarning(Schedule schedule) override;

    void requestPowerAction(int code, bool force, std::function<void(PowerOutcome)> done);
    void showAgain(Window& main);
    void restartClock(Window& main, bool atScheduleTick);
    // Runs `operation` on the main window as a handler of it would; false
    // when there is no main window.
    template <typename Operation>
    bool onMainWindow(Operation operation);

    WindowSystem& windows_;
    const Clock& clock_;
    PowerRequest performPowerAction_;
    TimerController timers_;
    // Per template: the handler table entry of each binding, in binding order.
    std::map<const WindowTemplate*, std::vector<std::size_t>> resolved_;
    // The window whose event is being handled now, null between events.
    Window* handling_ = nullptr;

    friend struct HandlerTable;
};

}  // namespace lz::ui
