#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/controls.h"
#include "window_template.h"

namespace lz::ui {

// Message box flags the program uses (an icon kind plus the OK button set).
inline constexpr int kIconInformation = 64;
inline constexpr int kIconExclamation = 48;
inline constexpr int kIconError = 16;

// The title of a message box shown without one: 信息：
inline constexpr const char* kDefaultMessageTitle = "\xd0\xc5\xcf\xa2\xa3\xba";

// A window built from a template: its controls by name, plus the window's own
// visible state ("show as it was and activate" / "hide with its taskbar entry").
class Window : public Controls {
public:
    virtual const WindowTemplate& windowTemplate() const = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    // Minimises the window; it stays visible with its taskbar entry.
    virtual void minimise() = 0;
};

// Where a realisation delivers every event of every window. The result matters
// only for Event::CanClose: false refuses the close or the session's end query.
// Events without a binding in the window's template do nothing and answer true.
class EventSink {
public:
    virtual ~EventSink() = default;
    // Called before a window of `tmpl` is created: resolves each of its
    // bindings to one of this sink's handlers, once for the window. Empty when
    // every binding names one, else which does not; the window is then not
    // created. A sink that only watches events takes any name.
    virtual std::string resolveBindings(const WindowTemplate& tmpl);
    virtual bool raise(Window& window, std::string_view source, Event event, int argument) = 0;
};

// The warning before a schedule's action. Texts are GBK. The desktop's
// notification shows `summary` over `body` with three buttons; the program's
// own warning window shows `body` and counts `secondsToMoment` down.
struct WarningNotice {
    Text summary;                      // the program's name
    Text body;                         // the action at its moment as a clock time
    std::int32_t secondsToMoment = 0;  // from the showing on
    Text cancelLabel;                  // raises Event::WarningCancelled on the timer
    Text postponeLabel;                // raises Event::WarningPostponed on the timer
    Text dismissLabel;                 // only closes the warning
    friend bool operator==(const WarningNotice&, const WarningNotice&) = default;
};

// What the user did with a schedule's warning.
enum class WarningAnswer { Dismissed, Cancelled, Postponed };

// The window operations the handlers rely on. Results are not examined by the
// handlers, so none are returned.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Creates the window from its template and shows it; never a second window
    // of one template (an existing one is restored or activated instead). A
    // modal window disables the program's other unowned windows until it goes
    // and, in a real realisation, runs a nested loop until it is destroyed.
    virtual void loadWindow(const WindowTemplate& tmpl, bool modal) = 0;

    // Marks the window destroy-pending and posts the destruction: no close
    // request, no can-be-closed event. When no program window remains the
    // event loop ends with exit code 0.
    virtual void requestDestroy(Window& window) = 0;

    // Task-modal message box without owner; returns once dismissed. An empty
    // title gives the default title 信息：.
    virtual void showMessage(const Text& text, int flags, const Text& title = {}) = 0;

    // The first call adds the window's tray icon; later calls replace its image
    // and tip, so a window never has two. The icon goes with the window.
    virtual void setTrayIcon(Window& window, std::string_view icon, const Text& tip) = 0;

    // Whether the desktop shows a notification area at this moment; one may
    // come or go while the program runs.
    virtual bool trayAvailable() const = 0;

    // Pops up the sub-items of the window's top menu item beside the cursor; a
    // chosen item raises its Selected event after the menu has closed.
    virtual void popUpTrayMenu(Window& window, std::string_view menuItem) = 0;

    // 1, 2 or 3 switch the XP-like control drawing on for every existing and
    // later window; any other value switches it off.
    virtual void setVisualStyle(int style) = 0;

    // Shows the warning of the schedule that `timer` of the window runs, urgent
    // enough to stay on the screen, or replaces the one shown for it (never a
    // second): a desktop notification where the desktop offers its buttons,
    // else the program's warning window. Withdrawn on request and with the
    // window.
    virtual void showWarning(Window& window, std::string_view timer,
                             const WarningNotice& notice) = 0;
    virtual void withdrawWarning(Window& window, std::string_view timer) = 0;
    // The user's answer given in a warning window: it closes, and 取消 or
    // 推迟10分钟 reach the schedule's timer as the notification's would.
    virtual void answerWarning(Window& warningWindow, WarningAnswer answer) = 0;
    // The live window of a template (by its name), whatever realises it;
    // nullptr when there is none.
    virtual Window* liveWindow(std::string_view templateName) const = 0;
};

}  // namespace lz::ui
