#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/model/window_system.h"

namespace lz::ui {

class MemoryWindowSystem;

struct TrayIconState {
    std::string icon;
    Text tip;
};

// A window built from its template, held in memory. Besides the properties the
// handlers use it offers what a user does to a window, for tests.
//
// User input reaches a control only while the window is live, visible, not
// minimised and enabled, and the control itself is enabled; otherwise the action
// returns false and raises nothing. After every user action the window system
// goes on as its event loop would: posted requests that are due are processed
// before the call returns. A control name the template lacks, or a user action
// on the wrong kind of control, throws std::invalid_argument: that is a fault
// of the caller, never of the user.
//
// A destroyed window stays readable (its system keeps it until the system
// goes), so pointers held by tests and handlers never dangle.
class MemoryWindow final : public Window {
public:
    MemoryWindow(MemoryWindowSystem& system, const WindowTemplate& tmpl, bool modal);

    // Controls
    Text text(std::string_view control) const override;  // a list: its chosen item's text
    void setText(std::string_view control, const Text& text) override;
    bool isEnabled(std::string_view control) const override;
    void setEnabled(std::string_view control, bool enabled) override;
    int checked(std::string_view control) const override;
    int currentSelection(std::string_view control) const override;
    int itemValueAt(std::string_view control, int index) const override;
    int period(std::string_view control) const override;
    void setPeriod(std::string_view control, int milliseconds) override;

    // Window
    const WindowTemplate& windowTemplate() const override { return template_; }
    bool isVisible() const override { return visible_; }
    // Showing keeps the minimised state and activates the window.
    void setVisible(bool visible) override;

    // What the user does.
    // Button: Clicked. Radio button: checks it, unchecks its group, Clicked.
    // Check box: toggles, Clicked.
    bool click(std::string_view control);
    // Replaces the whole text of an edit box, then ContentChanged. Refused
    // (false, text unchanged) when it exceeds the template's typing limit.
    bool type(std::string_view control, const Text& text);
    // One arrow press of a spinner: ArrowPressed with +1 for direction > 0,
    // else -1.
    bool pressArrow(std::string_view control, int direction);
    // Picks item `index` of a drop-down list; false outside the list.
    bool select(std::string_view control, int index);
    // Picks an entry of the tray popup that is open on this window; the popup
    // closes, then the entry raises Selected. False when no popup is open or the
    // item is not one of its enabled entries.
    bool choose(std::string_view menuItem);
    // Closes the open tray popup without a choice.
    void dismissMenu() { openMenu_.clear(); }
    // A close request (close box, Esc, Alt+F4, a close sent by another program):
    // CanClose, and when it answers true the window is destroyed at once.
    // True when the window was destroyed.
    bool requestClose();
    // Mouse activity on this window's tray icon (type 1, 2 or 3). False when the
    // window has no tray icon.
    bool trayEvent(int type);

    bool isMinimised() const { return minimised_; }
    void setMinimised(bool minimised);
    bool windowEnabled() const { return windowEnabled_; }
    void setWindowEnabled(bool enabled) { windowEnabled_ = enabled; }

    bool isModal() const { return modal_; }
    bool isDestroyPending() const { return destroyPending_; }
    bool isDestroyed() const { return destroyed_; }
    const std::optional<TrayIconState>& trayIcon() const { return trayIcon_; }
    // The top menu item whose popup is open, empty when none.
    const std::string& openMenu() const { return openMenu_; }
    // Content-changed events raised on an edit box so far (program writes and
    // typing alike).
    int contentChangedCount(std::string_view control) const;

private:
    friend class MemoryWindowSystem;

    struct ControlState {
        Text text;
        bool enabled = true;
        bool checked = false;
        int selection = -1;
        int period = 0;
        std::int64_t dueAt = 0;       // virtual ms of the next Elapsed, when period > 0
        std::uint64_t startOrder = 0; // breaks ties between timers due together
        int contentChanged = 0;
    };
    struct DisabledByModal {
        MemoryWindow* window;
        bool wasEnabled;
    };

    std::size_t indexOf(std::string_view control) const;
    const ControlTemplate& templateOf(std::string_view control) const;
    ControlTemplate const& requireKind(std::string_view control, ControlKind kind,
                                   const char* action) const;
    bool takesInput() const;
    bool raise(std::string_view source, Event event, int argument = 0);
    void startTimer(ControlState& state);

    MemoryWindowSystem& system_;
    const WindowTemplate& template_;
    std::vector<ControlState> controls_;
    bool modal_;
    bool visible_ = false;
    bool minimised_ = false;
    bool windowEnabled_ = true;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    std::optional<TrayIconState> trayIcon_;
    std::string openMenu_;
    std::vector<DisabledByModal> disabledByModal_;
};

}  // namespace lz::ui
