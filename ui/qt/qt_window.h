#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "timer_control.h"
#include "ui/model/registered_window.h"
#include "ui/model/window_plan.h"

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
// (see WindowRegistry), but it is hidden, its timers are halted, it raises no
// event and it ignores every write.
class QtWindow final : public RegisteredWindow {
public:
    QtWindow(QtWindowSystem& system, const WindowTemplate& tmpl, QWidget* owner);
    ~QtWindow() override;

    // Builds every control as the plan of the window's table says; false
    // when the toolkit refuses one.
    bool build(const WindowPlan& plan);

    WindowWidget& widget() const { return *widget_; }
    // The widget of a visible control, nullptr for timers and unknown names.
    // A timer control is a child of the window's widget named as its control.
    QWidget* controlWidget(std::string_view control) const;

    QSystemTrayIcon* trayIcon() const { return tray_.get(); }

protected:
    Text nativeText(std::string_view control) const override;
    void setNativeText(std::string_view control, const Text& text) override;
    bool nativeEnabled(std::string_view control) const override;
    void setNativeEnabled(std::string_view control, bool enabled) override;
    int nativeChecked(std::string_view control) const override;
    int nativeSelection(std::string_view control) const override;
    void startTimer(std::string_view timer, int milliseconds) override;
    void stopTimer(std::string_view timer) override;
    bool nativeVisible() const override;
    // Showing keeps the size, place and minimised state and activates the window.
    void setNativeVisible(bool visible) override;
    bool nativeWindowEnabled() const override;
    void setNativeWindowEnabled(bool enabled) override;
    void minimiseNative() override;
    // Centred on the primary screen.
    void showFirst() override;
    void bringForward() override;
    void placeTrayIcon(std::string_view icon, const Text& tip, bool add) override;
    void popUpMenu(const MenuItemTemplate& menu,
                   const std::vector<const MenuItemTemplate*>& entries) override;
    // Halts the timers, removes the tray icon and hides the window.
    void tearDown() override;

private:
    struct Control {
        const ControlTemplate* tmpl = nullptr;
        QWidget* widget = nullptr;
        TimerControl* timer = nullptr;
        bool enabled = true;  // its own state, whatever its parents' is
        // An edit box's text written while the window is hidden, put into the
        // box when the window shows: laying a text out costs more than the
        // rest of a clock tick, and nobody sees it meanwhile.
        std::optional<QString> hiddenText;
    };

    const Control* find(std::string_view control) const;
    Control* find(std::string_view control);
    void connectEvents(const Control& control);
    void onTrayActivated(int reason);
    void showHiddenTexts();
    static QString editText(const Control& control);
    static void writeEdit(const Control& control, const QString& text);

    QtWindowSystem& system_;
    std::unique_ptr<WindowWidget> widget_;
    std::map<std::string, Control, std::less<>> controls_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::unique_ptr<TrayClicks> trayClicks_;
};

}  // namespace lz::ui::qt
