#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/model/registered_window.h"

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
class MemoryWindow final : public RegisteredWindow {
public:
    MemoryWindow(MemoryWindowSystem& system, const WindowTemplate& tmpl);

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
    // Mouse activity on this window's tray icon (a TrayActivity). False when the
    // window has no tray icon.
    bool trayEvent(int type);

    bool isMinimised() const { return minimised_; }
    void setMinimised(bool minimised) { minimised_ = minimised; }

    const std::optional<TrayIconState>& trayIcon() const { return trayIcon_; }
    // The top menu item whose popup is open, empty when none.
    const std::string& openMenu() const { return openMenu_; }
    // Content-changed events raised on an edit box so far (program writes and
    // typing alike).
    int contentChangedCount(std::string_view control) const;

protected:
    Text nativeText(std::string_view control) const override;  // a list: its chosen item's text
    void setNativeText(std::string_view control, const Text& text) override;
    bool nativeEnabled(std::string_view control) const override;
    void setNativeEnabled(std::string_view control, bool enabled) override;
    int nativeChecked(std::string_view control) const override;
    int nativeSelection(std::string_view control) const override;
    void setNativeChecked(std::string_view control, bool checked) override;
    void setNativeSelection(std::string_view control, int index) override;
    void startTimer(std::string_view timer, int milliseconds) override;
    void stopTimer(std::string_view timer) override;
    bool nativeVisible() const override { return visible_; }
    // Showing keeps the minimised state and activates the window.
    void setNativeVisible(bool visible) override;
    bool nativeWindowEnabled() const override { return windowEnabled_; }
    void setNativeWindowEnabled(bool enabled) override { windowEnabled_ = enabled; }
    void minimiseNative() override;
    void showFirst() override { setNativeVisible(true); }
    void bringForward() override;
    void placeTrayIcon(std::string_view icon, const Text& tip, bool add) override;
    void popUpMenu(const MenuItemTemplate& menu,
                   const std::vector<const MenuItemTemplate*>& entries) override;
    void tearDown() override;
    void reportMisuse(std::string_view control, const char* action) const override;

private:
    friend class MemoryWindowSystem;

    struct ControlState {
        Text text;
        bool enabled = true;
        bool checked = false;
        int selection = -1;
        int running = 0;               // period of a running timer, 0 when stopped
        std::int64_t dueAt = 0;        // virtual ms of the next Elapsed, while running
        std::uint64_t startOrder = 0;  // breaks ties between timers due together
        int contentChanged = 0;
    };

    std::size_t indexOf(std::string_view control) const;
    const ControlTemplate& templateOf(std::string_view control) const;
    ControlTemplate const& requireKind(std::string_view control, ControlKind kind,
                                       const char* action) const;
    bool takesInput() const;

    MemoryWindowSystem& system_;
    std::vector<ControlState> controls_;
    bool visible_ = false;
    bool minimised_ = false;
    bool windowEnabled_ = true;
    std::optional<TrayIconState> trayIcon_;
    std::string openMenu_;
};

}  // namespace lz::ui
