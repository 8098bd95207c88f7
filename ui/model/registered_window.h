#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "window_system.h"

namespace lz::ui {

class WindowRegistry;
struct NestedLoop;

// A program window as every realisation has it: the property rules of the
// control model, kept here once, over a few primitives that the realisation's
// window class supplies (the pure virtual functions below).
//
// The rules:
//  - a program write of an edit box's text raises its content-changed event
//    once, before the write returns, also when the text does not change;
//  - a timer's period: a negative write stores 0, writing the stored value does
//    nothing, another value stops the timer and, above 0, starts it again so
//    that its first period ends that long after the write; the running
//    timers that only refresh the display then restart with it, so that the
//    window's timers tick in one phase;
//  - item values are those of the template's items, -1 outside the list;
//  - once destroyed, the window ignores every write, raises no event, reads as
//    hidden and its timers as stopped (period 0).
//
// Windows are made by the realisation's WindowRegistry::createWindow and live
// in the registry; after their destruction they stay in memory until no
// handler can still be running on them.
class RegisteredWindow : public Window {
public:
    RegisteredWindow(WindowRegistry& registry, const WindowTemplate& tmpl);
    ~RegisteredWindow() override;
    RegisteredWindow(const RegisteredWindow&) = delete;
    RegisteredWindow& operator=(const RegisteredWindow&) = delete;

    // Controls
    Text text(std::string_view control) const final;
    void setText(std::string_view control, const Text& text) final;
    bool isEnabled(std::string_view control) const final;
    void setEnabled(std::string_view control, bool enabled) final;
    int checked(std::string_view control) const final;
    int currentSelection(std::string_view control) const final;
    int itemValueAt(std::string_view control, int index) const final;
    int period(std::string_view control) const final;
    void setPeriod(std::string_view control, int milliseconds) final;

    // Window
    const WindowTemplate& windowTemplate() const final { return template_; }
    bool isVisible() const final;
    // True shows the window as it was (size, place, minimised state) and
    // activates it; false hides it with its taskbar button.
    void setVisible(bool visible) final;
    void minimise() final;

    // The window's own enabled state; its controls keep theirs.
    bool windowEnabled() const;
    void setWindowEnabled(bool enabled);

    bool isModal() const { return modal_; }
    // Owned by the hidden owner window: modal, or no taskbar button.
    bool isOwned() const { return owned_; }
    bool isDestroyPending() const { return destroyPending_; }
    bool isDestroyed() const { return destroyed_; }
    bool hasTrayIcon() const { return hasTrayIcon_; }

    // The program making a choice as the user's own would: `choose` checks a
    // radio button (the window's radio buttons form one group, so the others
    // lose their check) and raises its Clicked; `select` picks item `index`
    // of a drop-down list, which raises nothing, as a list has no event.
    // Nothing on a control of another kind, or outside the list.
    void choose(std::string_view radioButton);
    void select(std::string_view list, int index);
    // A press of a push button: its Clicked.
    void press(std::string_view button);

protected:
    // What the realisation reports. Every event of the window goes through
    // raise(); a destroyed window raises nothing (the answer is then true).
    bool raise(std::string_view source, Event event, int argument = 0);
    // A close request of any origin (close box, Esc, Alt+F4, one sent from
    // outside): can-be-closed, and when it agrees the window is destroyed.
    // True when the window is gone afterwards.
    bool closeRequested();

    // --- Primitives -------------------------------------------------------
    // Reads and writes of the realised controls, without any event or rule.
    // The name is one of the template's controls unless reportMisuse said so.
    virtual Text nativeText(std::string_view control) const = 0;
    virtual void setNativeText(std::string_view control, const Text& text) = 0;
    virtual bool nativeEnabled(std::string_view control) const = 0;
    virtual void setNativeEnabled(std::string_view control, bool enabled) = 0;
    virtual int nativeChecked(std::string_view control) const = 0;    // 1 or 0
    virtual int nativeSelection(std::string_view control) const = 0;  // -1: none
    // Only a radio button's, without touching the others of its group.
    virtual void setNativeChecked(std::string_view control, bool checked) = 0;
    // An index within the list.
    virtual void setNativeSelection(std::string_view control, int index) = 0;
    // Starts the timer control anew so that its first period ends `milliseconds`
    // (> 0) from now, each period then raising Elapsed; stopTimer ends it.
    virtual void startTimer(std::string_view timer, int milliseconds) = 0;
    virtual void stopTimer(std::string_view timer) = 0;

    // The window itself.
    virtual bool nativeVisible() const = 0;
    virtual void setNativeVisible(bool visible) = 0;
    virtual bool nativeWindowEnabled() const = 0;
    virtual void setNativeWindowEnabled(bool enabled) = 0;
    // Minimises the window, keeping its taskbar entry.
    virtual void minimiseNative() = 0;
    // The first showing, as the template says (centred on the screen).
    virtual void showFirst() = 0;
    // Restores the window when it is minimised, else makes it the active one.
    virtual void bringForward() = 0;
    // Adds (`add`) or replaces the window's one tray icon; the tip is already
    // cut to what the notification area holds.
    virtual void placeTrayIcon(std::string_view icon, const Text& tip, bool add) = 0;
    // Pops up `entries` (sub-items of the top item `menu`, never empty) beside
    // the cursor; a chosen entry is raised as Selected after the menu closed.
    virtual void popUpMenu(const MenuItemTemplate& menu,
                           const std::vector<const MenuItemTemplate*>& entries) = 0;
    // Destroys the realised window: timers, tray icon and window go. Called
    // once; the window already counts as destroyed.
    virtual void tearDown() = 0;

    // A name the template lacks (`action` null) or a control of the wrong kind
    // for `action`: the caller's fault. Ignored unless the realisation says
    // otherwise.
    virtual void reportMisuse(std::string_view control, const char* action) const;

private:
    friend class WindowRegistry;

    // Timers with a period in the template run from the window's creation.
    void startTemplateTimers();
    // Restarts the running timers that only refresh the display, so that they
    // tick in the phase of a timer that has just started; the started timer
    // keeps its own timing exactly.
    void restartDisplayTimers();
    // The slot of a timer control's period, nullptr for any other name.
    int* periodSlot(std::string_view control);

    WindowRegistry& registry_;
    const WindowTemplate& template_;
    std::vector<int> periods_;  // by template control index
    std::uint64_t id_ = 0;
    bool modal_ = false;
    bool owned_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool hasTrayIcon_ = false;
    // While this modal window exists: the windows it disabled, each with
    // whether it was enabled before, and the nested loop waiting for it.
    std::vector<std::pair<std::uint64_t, bool>> disabledByModal_;
    NestedLoop* loop_ = nullptr;
};

}  // namespace lz::ui
