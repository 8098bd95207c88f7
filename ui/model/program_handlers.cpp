#include "program_handlers.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include "about_window_template.h"
#include "core/civil_date.h"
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
    using Handler = bool (*)(ProgramHandlers&, Window&, int argument);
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
        {"onStartStopClick", [](ProgramHandlers& h, Window& w, int) {
             h.timers_.onStartStopClick(w);
             return true;
         }},
        {"onCountdownTick", [](ProgramHandlers& h, Window& w, int) {
             h.timers_.onCountdownTick(w);
             return true;
         }},
        {"onAtTimeTick", [](ProgramHandlers& h, Window& w, int) {
             h.timers_.onAtTimeTick(w);
             return true;
         }},
        {"onCountdownWarningCancel", [](ProgramHandlers& h, Window& w, int) {
             h.timers_.onCountdownWarningCancel(w);
             return true;
         }},
        {"onAtTimeWarningCancel", [](ProgramHandlers& h, Window& w, int) {
             h.timers_.onAtTimeWarningCancel(w);
             return true;
         }},
        {"onSystemResumed", [](ProgramHandlers& h, Window& w, int) {
             h.timers_.onResume(w);
             return true;
         }},
        {"onCountdownWarningPostpone", [](ProgramHandlers& h, Window& w, int) {
             h.timers_.onCountdownWarningPostpone(w);
             return true;
         }},
        {"onAtTimeWarningPostpone", [](ProgramHandlers& h, Window& w, int) {
             h.timers_.onAtTimeWarningPostpone(w);
             return true;
         }},
        // The warning window's buttons answer the warning it shows; its clock
        // counts the seconds down, never below 0.
        {"onWarningCancelClick", [](ProgramHandlers& h, Window& w, int) {
             h.windows_.answerWarning(w, WarningAnswer::Cancelled);
             return true;
         }},
        {"onWarningPostponeClick", [](ProgramHandlers& h, Window& w, int) {
             h.windows_.answerWarning(w, WarningAnswer::Postponed);
             return true;
         }},
        {"onWarningTick", [](ProgramHandlers&, Window& w, int) {
             const std::int32_t left = warningCountOf(w.text(kWarningCountLabel));
             if (left > 0) w.setText(kWarningCountLabel, warningCountText(left - 1));
             return true;
         }},
        {"onAmountTextChanged", [](ProgramHandlers&, Window& w, int) {
             onAmountTextChanged(w);
             return true;
         }},
        {"onHourTextChanged", [](ProgramHandlers&, Window& w, int) {
             onHourTextChanged(w);
             return true;
         }},
        {"onMinuteTextChanged", [](ProgramHandlers&, Window& w, int) {
             onMinuteTextChanged(w);
             return true;
         }},
        {"onAmountStep", [](ProgramHandlers&, Window& w, int direction) {
             onAmountStep(w, direction);
             return true;
         }},
        {"onHourStep", [](ProgramHandlers&, Window& w, int direction) {
             onHourStep(w, direction);
             return true;
         }},
        {"onMinuteStep", [](ProgramHandlers&, Window& w, int direction) {
             onMinuteStep(w, direction);
             return true;
         }},
        {"onCountdownModeClick", [](ProgramHandlers&, Window& w, int) {
             switchMode(w, kCountdownRadio, true);
             return true;
         }},
        {"onAtTimeModeClick", [](ProgramHandlers&, Window& w, int) {
             switchMode(w, kAtTimeRadio, false);
             return true;
         }},
        {"onMainWindowCreated", [](ProgramHandlers& h, Window&, int) {
             h.windows_.setVisualStyle(1);
             return true;
         }},
        // Closing never ends the program: tell the user, go to the tray, refuse.
        // A desktop without a notification area would leave an icon no one
        // can click and no way back: the window goes to the taskbar instead.
        // Asked on every close, so a tray that comes later is used.
        {"onMainWindowCanClose", [](ProgramHandlers& h, Window& w, int) {
             if (!h.windows_.trayAvailable()) {
                 h.windows_.showMessage(kNoTrayNotice, kIconInformation);
                 w.minimise();
                 return false;
             }
             h.windows_.showMessage(kTrayNotice, kIconInformation);
             h.windows_.setTrayIcon(w, kTrayIconResource, kTrayTip);
             w.setVisible(false);
             return false;
         }},
        {"onTrayEvent", [](ProgramHandlers& h, Window& w, int type) {
             if (type == kTrayDoubleClick) {
                 w.setVisible(true);
             } else if (type == kTrayContextMenu) {
                 h.windows_.popUpTrayMenu(w, kTrayMenu);
             }
             return true;
         }},
        {"onExitButtonClick", [](ProgramHandlers& h, Window& w, int) {
             h.windows_.requestDestroy(w);
             return true;
         }},
        {"onTrayExitSelected", [](ProgramHandlers& h, Window& w, int) {
             h.windows_.requestDestroy(w);
             return true;
         }},
        {"onFlashOptionClick", [](ProgramHandlers& h, Window& w, int) {
             if (w.checked(kFlashOption) == 1)
                 h.windows_.showMessage(kFlashWarning, kIconExclamation, kWarningTitle);
             return true;
         }},
        {"onClockTick", [](ProgramHandlers& h, Window& w, int) {
             w.setText(kClockBox, formatDateTime(h.clock_.currentDateTime()));
             return true;
         }},
        {"onAboutButtonClick", [](ProgramHandlers& h, Window&, int) {
             h.windows_.loadWindow(aboutWindowTemplate(), true);
             return true;
         }},
        {"onTrayAboutSelected", [](ProgramHandlers& h, Window&, int) {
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
    const bool answer = HandlerTable::entries[resolved->second[index]].run(*this, window, argument);
    handling_ = outer;
    return answer;
}

std::vector<ScheduleStatus> ProgramHandlers::scheduleStatus() const {
    std::vector<ScheduleStatus> all;
    const Window* main = windows_.liveWindow(mainWindowTemplate().name);
    const DateTime now = clock_.currentDateTime();
    for (const Schedule schedule : {Schedule::Countdown, Schedule::AtTime}) {
        ScheduleStatus status;
        status.schedule = schedule;
        status.running = main && main->period(timerOf(schedule)) != 0;
        if (status.running) {
            const ScheduleState& state = timers_.state();
            const std::int64_t total = schedule == Schedule::Countdown ? state.countdownTotalSeconds
                                                                       : state.atTimeTargetSeconds;
            // The moment its warnings tell: the start click and the total after it.
            status.moment = addSeconds(timers_.startedAt(schedule),
                                       static_cast<std::int32_t>(std::max<std::int64_t>(total, 0)));
            status.secondsLeft = std::max(secondsBetween(status.moment, now), 0);
            status.action = main->itemValueAt(kActionList, main->currentSelection(kActionList));
            status.warning = timers_.warningOf(schedule);
            status.postponedSeconds = timers_.postponedSecondsOf(schedule);
        }
        all.push_back(status);
    }
    return all;
}

bool ProgramHandlers::onMainWindow(const std::function<void(Window&)>& act) {
    Window* main = windows_.liveWindow(mainWindowTemplate().name);
    if (!main) return false;
    Window* const outer = std::exchange(handling_, main);
    act(*main);
    handling_ = outer;
    return true;
}

bool ProgramHandlers::cancelSchedule(Schedule schedule) {
    bool stopped = false;
    onMainWindow([&](Window& main) {
        if (main.period(timerOf(schedule)) == 0) return;
        if (schedule == Schedule::Countdown) {
            timers_.onCountdownWarningCancel(main);
        } else {
            timers_.onAtTimeWarningCancel(main);
        }
        stopped = true;
    });
    return stopped;
}

bool ProgramHandlers::postponeSchedule(Schedule schedule, std::int32_t seconds) {
    bool moved = false;
    onMainWindow([&](Window& main) {
        if (main.period(timerOf(schedule)) == 0 || seconds <= 0) return;
        timers_.postponeBy(main, schedule, seconds);
        moved = true;
    });
    return moved;
}

bool ProgramHandlers::handles(std::string_view handlerName) {
    return HandlerTable::find(handlerName).has_value();
}

}  // namespace lz::ui
