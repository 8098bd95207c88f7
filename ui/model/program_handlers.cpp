#include "program_handlers.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>

#include "about_window_template.h"
#include "core/control_names.h"
#include "core/conversions.h"
#include "core/input_rules.h"
#include "main_window_template.h"
#include "power_messages.h"
#include "warning_notice.h"

namespace lz::ui {
namespace {

// 程序将会缩小到托盘\r\n要退出请在托盘图标处右键选择
constexpr const char* kTrayNotice =
    "\xb3\xcc\xd0\xf2\xbd\xab\xbb\xe1\xcb\xf5\xd0\xa1\xb5\xbd\xcd\xd0\xc5\xcc\r\n"
    "\xd2\xaa\xcd\xcb\xb3\xf6\xc7\xeb\xd4\xda\xcd\xd0\xc5\xcc\xcd\xbc\xb1\xea\xb4\xa6\xd3\xd2"
    "\xbc\xfc\xd1\xa1\xd4\xf1";
// 当前桌面没有系统托盘，程序将会最小化到任务栏\r\n要退出请点击“直接退出软件”按钮
constexpr const char* kNoTrayNotice =
    "\xb5\xb1\xc7\xb0\xd7\xc0\xc3\xe6\xc3\xbb\xd3\xd0\xcf\xb5\xcd\xb3\xcd\xd0\xc5\xcc\xa3\xac"
    "\xb3\xcc\xd0\xf2\xbd\xab\xbb\xe1\xd7\xee\xd0\xa1\xbb\xaf\xb5\xbd\xc8\xce\xce\xf1\xc0\xb8\r\n"
    "\xd2\xaa\xcd\xcb\xb3\xf6\xc7\xeb\xb5\xe3\xbb\xf7\xa1\xb0\xd6\xb1\xbd\xd3\xcd\xcb\xb3\xf6"
    "\xc8\xed\xbc\xfe\xa1\xb1\xb0\xb4\xc5\xa5";
// 您的系统不支持，此项功能未完成
constexpr const char* kFlashWarning =
    "\xc4\xfa\xb5\xc4\xcf\xb5\xcd\xb3\xb2\xbb\xd6\xa7\xb3\xd6\xa3\xac\xb4\xcb\xcf\xee\xb9\xa6"
    "\xc4\xdc\xce\xb4\xcd\xea\xb3\xc9";
constexpr const char* kWarningTitle = "\xbe\xaf\xb8\xe6";  // 警告

// A box's rule corrects what the user typed by writing the box anew (an
// emptied amount box holds "1" at once). The written text is then selected,
// so that the next key replaces it instead of going beside it: End,
// Backspace, "30" gives "30", not "301".
void selectingCorrection(Window& window, std::string_view box, void (*rule)(Controls&)) {
    const Text typed = window.text(box);
    rule(window);
    if (window.text(box) != typed) window.selectAllText(box);
}

template <std::size_t N>
void setAllEnabled(Window& window, const std::array<std::string_view, N>& controls, bool enabled) {
    for (std::string_view name : controls) window.setEnabled(name, enabled);
}

// The mode switch acts only when the clicked radio button is checked afterwards;
// it enables the chosen mode's inputs after greying the other's, in table order,
// and touches nothing else.
void switchMode(Window& window, std::string_view radio, bool countdown) {
    if (window.checked(radio) != 1) return;
    if (countdown) {
        setAllEnabled(window, kCountdownModeInputs, true);
        setAllEnabled(window, kAtTimeModeInputs, false);
    } else {
        setAllEnabled(window, kCountdownModeInputs, false);
        setAllEnabled(window, kAtTimeModeInputs, true);
    }
}

// The entry text of the action list for `code`, nullptr for a code that names
// no action (and so was never asked of the system).
const Text* actionEntryText(int code) {
    const ControlTemplate* list = mainWindowTemplate().control(kActionList);
    if (!list) return nullptr;
    auto it = std::find_if(list->items.begin(), list->items.end(),
                           [&](const Item& item) { return item.value == code; });
    return it == list->items.end() ? nullptr : &it->text;
}

// A refused action would otherwise leave only the stopped schedule behind, and
// the user believing the computer is about to go off; one still unanswered,
// the user believing it will not.
void tellOutcome(WindowSystem& windows, int code, const PowerOutcome& outcome) {
    const Text* action = actionEntryText(code);
    if (!action) return;
    const Text text = powerOutcomeMessage(*action, outcome);
    if (!text.empty()) windows.showMessage(text, kIconExclamation, kWarningTitle);
}

}  // namespace

// Every handler a template may bind, by name. Each runs on the window that
// raised the event; only a can-be-closed handler's answer matters.
struct HandlerTable {
    // `source` is the control or menu item that raised the event, empty for the window.
    using Handler = bool (*)(ProgramHandlers&, Window&, std::string_view source, int argument);
    struct Entry {
        std::string_view name;
        Handler run;
    };

    // The index of the named handler's entry, nothing when there is none.
    static std::optional<std::size_t> find(std::string_view name) {
        const auto it = std::find_if(std::begin(entries), std::end(entries),
                                     [&](const Entry& e) { return e.name == name; });
        if (it == std::end(entries)) return std::nullopt;
        return static_cast<std::size_t>(it - std::begin(entries));
    }

    // clang-format off
    static constexpr Entry entries[] = {
        {"onStartStopClick", [](ProgramHandlers& h, Window& w, std::string_view, int) {
             h.timers_.onStartStopClick(w);
             h.restartClock(w, false);
             return true;
         }},
        // One handler for every schedule's timer: the timer names the schedule.
        {"onScheduleTick", [](ProgramHandlers& h, Window& w, std::string_view timer, int) {
             const auto schedule = scheduleOfTimer(timer);
             if (!schedule) return true;
             h.timers_.onTick(w, *schedule, w.isVisible());
             h.restartClock(w, true);
             return true;
         }},
        {"onScheduleWarningCancel", [](ProgramHandlers& h, Window& w, std::string_view timer, int) {
             if (const auto schedule = scheduleOfTimer(timer)) h.timers_.cancel(w, *schedule);
             h.restartClock(w, false);
             return true;
         }},
        {"onScheduleWarningPostpone", [](ProgramHandlers& h, Window& w, std::string_view timer, int) {
             if (const auto schedule = scheduleOfTimer(timer))
                 h.timers_.postpone(w, *schedule, kPostponeSeconds);
             return true;
         }},
        {"onSystemResumed", [](ProgramHandlers& h, Window& w, std::string_view, int) {
             h.timers_.onResume(w, w.isVisible());
             return true;
         }},
        // The warning window's buttons answer the warning it shows; its clock
        // counts the seconds down, never below 0.
        {"onWarningCancelClick", [](ProgramHandlers& h, Window& w, std::string_view, int) {
             h.windows_.answerWarning(w, WarningAnswer::Cancelled);
             return true;
         }},
        {"onWarningPostponeClick", [](ProgramHandlers& h, Window& w, std::string_view, int) {
             h.windows_.answerWarning(w, WarningAnswer::Postponed);
             return true;
         }},
        {"onWarningTick", [](ProgramHandlers&, Window& w, std::string_view, int) {
             const std::int32_t left = warningCountOf(w.text(kWarningCountLabel));
             if (left > 0) w.setText(kWarningCountLabel, warningCountText(left - 1));
             return true;
         }},
        {"onAmountTextChanged", [](ProgramHandlers&, Window& w, std::string_view, int) {
             selectingCorrection(w, kAmountBox, onAmountTextChanged);
             return true;
         }},
        {"onHourTextChanged", [](ProgramHandlers&, Window& w, std::string_view, int) {
             selectingCorrection(w, kHourBox, onHourTextChanged);
             return true;
         }},
        {"onMinuteTextChanged", [](ProgramHandlers&, Window& w, std::string_view, int) {
             selectingCorrection(w, kMinuteBox, onMinuteTextChanged);
             return true;
         }},
        {"onAmountStep", [](ProgramHandlers&, Window& w, std::string_view, int direction) {
             onAmountStep(w, direction);
             return true;
         }},
        {"onHourStep", [](ProgramHandlers&, Window& w, std::string_view, int direction) {
             onHourStep(w, direction);
             return true;
         }},
        {"onMinuteStep", [](ProgramHandlers&, Window& w, std::string_view, int direction) {
             onMinuteStep(w, direction);
             return true;
         }},
        {"onCountdownModeClick", [](ProgramHandlers&, Window& w, std::string_view, int) {
             switchMode(w, kCountdownRadio, true);
             return true;
         }},
        {"onAtTimeModeClick", [](ProgramHandlers&, Window& w, std::string_view, int) {
             switchMode(w, kAtTimeRadio, false);
             return true;
         }},
        {"onMainWindowCreated", [](ProgramHandlers& h, Window&, std::string_view, int) {
             h.windows_.setVisualStyle(1);
             return true;
         }},
        // Closing never ends the program: tell the user, go to the tray, refuse.
        // A desktop without a notification area would leave an icon no one
        // can click and no way back: the window goes to the taskbar instead.
        // Asked on every close, so a tray that comes later is used.
        {"onMainWindowCanClose", [](ProgramHandlers& h, Window& w, std::string_view, int) {
             if (!h.windows_.trayAvailable()) {
                 h.windows_.showMessage(kNoTrayNotice, kIconInformation);
                 w.minimise();
                 return false;
             }
             h.windows_.showMessage(kTrayNotice, kIconInformation);
             h.hideInTray(w);
             return false;
         }},
        {"onTrayEvent", [](ProgramHandlers& h, Window& w, std::string_view, int type) {
             if (type == kTrayDoubleClick) {
                 h.showFromTray(w);
             } else if (type == kTrayContextMenu) {
                 h.windows_.popUpTrayMenu(w, kTrayMenu);
             }
             return true;
         }},
        {"onExitButtonClick", [](ProgramHandlers& h, Window& w, std::string_view, int) {
             h.windows_.requestDestroy(w);
             return true;
         }},
        {"onTrayExitSelected", [](ProgramHandlers& h, Window& w, std::string_view, int) {
             h.windows_.requestDestroy(w);
             return true;
         }},
        {"onFlashOptionClick", [](ProgramHandlers& h, Window& w, std::string_view, int) {
             if (w.checked(kFlashOption) == 1)
                 h.windows_.showMessage(kFlashWarning, kIconExclamation, kWarningTitle);
             return true;
         }},
        {"onClockTick", [](ProgramHandlers& h, Window& w, std::string_view, int) {
             w.setText(kClockBox, formatDateTime(h.clock_.currentDateTime()));
             return true;
         }},
        {"onAboutButtonClick", [](ProgramHandlers& h, Window&, std::string_view, int) {
             h.windows_.loadWindow(aboutWindowTemplate(), true);
             return true;
         }},
        {"onTrayAboutSelected", [](ProgramHandlers& h, Window&, std::string_view, int) {
             h.windows_.loadWindow(aboutWindowTemplate(), true);
             return true;
         }},
    };
    // clang-format on
};

ProgramHandlers::ProgramHandlers(WindowSystem& windows, const Clock& clock,
                                 PowerRequest performPowerAction)
    : windows_(windows),
      clock_(clock),
      performPowerAction_(std::move(performPowerAction)),
      timers_(
          clock,
          [this](int code, bool force, std::function<void(PowerOutcome)> done) {
              requestPowerAction(code, force, std::move(done));
          },
          *this) {}

void ProgramHandlers::requestPowerAction(int code, bool force,
                                         std::function<void(PowerOutcome)> done) {
    if (!performPowerAction_) return;
    performPowerAction_(code, force, [this, code, done = std::move(done)](PowerOutcome outcome) {
        tellOutcome(windows_, code, outcome);
        if (done) done(std::move(outcome));
    });
}

// The controller warns from within one of its handlers, all of which run on
// the main window.
void ProgramHandlers::showWarning(Schedule schedule, std::int32_t secondsToMoment) {
    if (!handling_) return;
    windows_.showWarning(*handling_, timerOf(schedule),
                         warningNotice(*handling_, clock_.currentDateTime(), secondsToMoment));
}

void ProgramHandlers::withdrawWarning(Schedule schedule) {
    if (handling_) windows_.withdrawWarning(*handling_, timerOf(schedule));
}

// Every binding of the table resolved to its handler's entry once, before
// the window exists, so that a misspelt name stops the window being made.
std::string ProgramHandlers::resolveBindings(const WindowTemplate& tmpl) {
    std::vector<std::size_t> handlers;
    for (const Binding& binding : tmpl.bindings) {
        const std::optional<std::size_t> entry = HandlerTable::find(binding.handler);
        if (!entry) {
            const std::string source = binding.source.empty() ? "the window" : binding.source;
            return "no handler is named '" + binding.handler + "' (bound to " + source + ")";
        }
        handlers.push_back(*entry);
    }
    resolved_[&tmpl] = std::move(handlers);
    return {};
}

bool ProgramHandlers::raise(Window& window, std::string_view source, Event event, int argument) {
    const WindowTemplate& tmpl = window.windowTemplate();
    const Binding* binding = tmpl.binding(source, event);
    if (!binding) return true;
    auto resolved = resolved_.find(&tmpl);
    // A window made while another sink stood in front of this one, which did
    // not pass the resolution on: resolved on its first event instead.
    if (resolved == resolved_.end() || resolved->second.size() != tmpl.bindings.size()) {
        if (!resolveBindings(tmpl).empty()) return true;
        resolved = resolved_.find(&tmpl);
    }
    const auto index = static_cast<std::size_t>(binding - tmpl.bindings.data());
    // Handlers nest (a message box's loop goes on ticking): each sees its own.
    Window* const outer = std::exchange(handling_, &window);
    const bool answer =
        HandlerTable::entries[resolved->second[index]].run(*this, window, source, argument);
    handling_ = outer;
    return answer;
}

// The boxes that change every second as they stand now, before the window's
// first paint, and their timers back at a tick a second.
void ProgramHandlers::hideInTray(Window& main) {
    windows_.offerTrayMenu(main, kTrayMenu);
    windows_.setTrayIcon(main, kTrayIconResource, kTrayTip);
    main.setVisible(false);
    // Nobody sees the clock: it wakes no one until the window shows.
    main.setPeriod(kClockTimer, 0);
}

// The ticks brought up to date may warn: on the main window, as its own
// handlers would.
void ProgramHandlers::showFromTray(Window& main) {
    const bool wasHidden = !main.isVisible();
    main.setVisible(true);
    if (!wasHidden) return;
    Window* const outer = std::exchange(handling_, &main);
    showAgain(main);
    handling_ = outer;
}

void ProgramHandlers::showAgain(Window& main) {
    main.setText(kClockBox, formatDateTime(clock_.currentDateTime()));
    timers_.onShown(main);
    restartClock(main, false);
}

// The clock, stopped while the window was hidden, starts again once it shows:
// at a schedule's tick, so that the window wakes once a second, or at once
// when no schedule runs. Its first tick then is a second away: the box is
// written now.
void ProgramHandlers::restartClock(Window& main, bool atScheduleTick) {
    if (!main.isVisible() || main.period(kClockTimer) != 0) return;
    const bool scheduleRuns = std::any_of(kSchedules.begin(), kSchedules.end(),
                                          [&](Schedule s) { return main.period(timerOf(s)) != 0; });
    if (scheduleRuns && !atScheduleTick) return;
    const ControlTemplate* clock = main.windowTemplate().control(kClockTimer);
    if (!clock) return;
    main.setText(kClockBox, formatDateTime(clock_.currentDateTime()));
    main.setPeriod(kClockTimer, clock->period);
}

template <typename Operation>
bool ProgramHandlers::onMainWindow(Operation operation) {
    Window* const main = windows_.liveWindow(mainWindowTemplate().name);
    if (!main) return false;
    Window* const outer = std::exchange(handling_, main);
    const bool done = operation(*main);
    handling_ = outer;
    return done;
}

std::vector<ScheduleStatus> ProgramHandlers::scheduleStatus() const {
    const Window* const main = windows_.liveWindow(mainWindowTemplate().name);
    std::vector<ScheduleStatus> all;
    for (Schedule schedule : kSchedules) {
        // The schedules' timers go with the main window: none runs without it.
        all.push_back(main ? timers_.status(*main, schedule)
                           : ScheduleStatus{.schedule = schedule});
    }
    return all;
}

bool ProgramHandlers::cancelSchedule(Schedule schedule) {
    return onMainWindow([&](Window& main) { return timers_.cancel(main, schedule); });
}

bool ProgramHandlers::postponeSchedule(Schedule schedule, std::int32_t seconds) {
    return onMainWindow([&](Window& main) { return timers_.postpone(main, schedule, seconds); });
}

bool ProgramHandlers::handles(std::string_view handlerName) {
    return HandlerTable::find(handlerName).has_value();
}

}  // namespace lz::ui
