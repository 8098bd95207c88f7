#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "timer_control.h"
#include "ui/model/window_system.h"

class QSystemTrayIcon;
class QWidget;

namespace lz::ui::qt {

class QtWindowSystem;
class TrayClicks;
class WindowWidget;

// A program window built from its template with Qt widgets. The handlers see it
// only through the Window interface; the window system and tests use the rest.
//
// Once destroyed it stays in memory until no handler can still be running on it
// (see QtWindowSystem), but it is hidden, its timers are halted, it raises no
// event and it ignores every write.
class QtWindow final : public Window {
public:
    QtWindow(QtWindowSystem& system, const WindowTemplate& tmpl, QWidget* owner, TimerMode timers);
    ~QtWindow() override;
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    // Builds every control; false when the template cannot be realised (a
    // control inside a parent that does not exist or holds no controls).
    bool build();

    // Controls
    Text text(std::string_view control) const override;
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
    bool isVisible() const override;
    // Showing keeps the size, place and minimised state and activates the window.
    void setVisible(bool visible) override;

    WindowWidget& widget() const { return *widget_; }
    // The widget of a visible control, nullptr for timers and unknown names.
    QWidget* controlWidget(std::string_view control) const;
    // Ends one period of a running timer control now (tests, the screenshot
    // script); false when there is no such running timer.
    bool elapseTimer(std::string_view control);

    bool isOwned() const { return owned_; }
    bool isDestroyPending() const { return destroyPending_; }
    void setDestroyPending(bool pending) { destroyPending_ = pending; }
    bool isDestroyed() const { return destroyed_; }

    // The window's own enabled state (its controls keep theirs).
    bool windowEnabled() const;
    void setWindowEnabled(bool enabled);

    QSystemTrayIcon* trayIcon() const { return tray_.get(); }
    // Adds the icon on the first call, replaces image and tip afterwards.
    void setTrayIcon(const QString& iconFile, const QString& tip);

    // Shows the window for the first time, centred on the primary screen.
    void showCentred();
    // Halts the timers, removes the tray icon and hides the window; after this
    // the window raises nothing.
    void tearDown();

    // Raises an event of this window through the window system; true when not
    // refused (and for every event of a destroyed window).
    bool raise(std::string_view source, Event event, int argument = 0);

private:
    struct Control {
        const ControlTemplate* tmpl = nullptr;
        QWidget* widget = nullptr;
        TimerControl* timer = nullptr;
        bool enabled = true;  // its own state, whatever its parents' is
    };

    const Control* find(std::string_view control) const;
    Control* find(std::string_view control);
    void connectEvents(const Control& control);
    void onTrayActivated(int reason);

    QtWindowSystem& system_;
    const WindowTemplate& template_;
    TimerMode timerMode_;
    bool owned_;
    std::unique_ptr<WindowWidget> widget_;
    std::map<std::string, Control, std::less<>> controls_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::unique_ptr<TrayClicks> trayClicks_;
    bool destroyPending_ = false;
    bool destroyed_ = false;
};

}  // namespace lz::ui::qt
