#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "ui/model/window_registry.h"

namespace lz::test {

// A message box as the user saw it.
struct SeenBox {
    Text title;
    Text text;
    friend bool operator==(const SeenBox&, const SeenBox&) = default;
};

// How the window contract suite drives one realisation: its window system, a
// virtual clock its timers run on, and what a user does. A driver is default
// constructible and owns a fresh window system with no window loaded.
class WindowDriver {
public:
    virtual ~WindowDriver() = default;

    // The window system under test; the suite sets its event sink and loads
    // windows through it, and reads properties through the windows.
    virtual ui::WindowRegistry& system() = 0;

    // Virtual milliseconds since the driver was made.
    virtual std::int64_t now() const = 0;
    // Moves virtual time on: timers due meanwhile raise Elapsed in time order,
    // each handled to its end, and posted requests are handled as the event
    // loop would.
    virtual void advance(std::int64_t milliseconds) = 0;
    // Handles the requests posted so far and those they post in turn; may be
    // called from inside a handler.
    virtual void settle() = 0;

    // What a user does to a shown window.
    virtual void click(ui::Window& window, std::string_view control) = 0;
    // Types one ASCII character at the end of an edit box's text.
    virtual void typeKey(ui::Window& window, std::string_view control, char key) = 0;
    // One press of a spinner's upper (+1) or lower (-1) arrow.
    virtual void pressArrow(ui::Window& window, std::string_view control, int direction) = 0;
    // Gives the keyboard focus to a control, as a click or Tab does.
    virtual void focus(ui::Window& window, std::string_view control) = 0;
    // A close request, as the close box makes it.
    virtual void close(ui::Window& window) = 0;
    // Mouse activity on the window's tray icon: 1 click, 2 double click,
    // 3 context request.
    virtual void trayEvent(ui::Window& window, int type) = 0;
    // The tip of the window's tray icon, nothing while it has none.
    virtual std::optional<Text> trayTip(ui::Window& window) = 0;

    // Loads `tmpl` modal and runs `whileOpen` once it is shown, inside its
    // nested loop where the realisation has one; returns when loadWindow
    // returns. `whileOpen` must make the window go.
    virtual void openModal(const ui::WindowTemplate& tmpl,
                           const std::function<void()>& whileOpen) = 0;
    // Runs `step` from the program's event loop and returns the exit code the
    // loop ends with; a test failure (and 99) when it does not end.
    virtual int runUntilExit(const std::function<void()>& step) = 0;

    // Every message box shown so far; each is dismissed with OK at once.
    virtual std::vector<SeenBox> messages() const = 0;

    // The program windows the toolkit holds now, shown or not, including
    // those destroyed but not yet freed; the hidden owner does not count.
    virtual std::size_t toolkitWindowCount() const = 0;

    // What the window system made of a window, as its toolkit shows it:
    // owned by the program's hidden owner (no taskbar button of its own), and
    // modal (the user can reach no other unowned window of the program).
    virtual bool isOwned(const ui::RegisteredWindow& window) const = 0;
    virtual bool isModal(const ui::RegisteredWindow& window) const = 0;
};

}  // namespace lz::test
