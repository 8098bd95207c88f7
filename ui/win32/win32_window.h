#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/model/registered_window.h"
#include "ui/model/window_plan.h"

namespace lz::ui::win32 {

class Win32WindowSystem;

// Messages of the program's own windows.
inline constexpr UINT kTrayCallback = WM_APP + 100;
inline constexpr UINT kTrayIconId = 100;

// A program window built from its template out of standard Win32 controls: the
// primitives of a registered window, and the frame window's procedure that turns
// notifications, timer ticks, close requests, the end-of-session query and tray
// callbacks into the window's events.
class Win32Window final : public RegisteredWindow {
public:
    Win32Window(Win32WindowSystem& system, const WindowTemplate& tmpl, HWND owner);
    ~Win32Window() override;

    // Creates the frame window, hidden, and every control as the plan of the
    // window's table says; false when the system refuses one.
    bool build(const WindowPlan& plan);

    HWND handle() const { return hwnd_; }
    // For the frame's window procedure: that frame window is gone.
    void frameDestroyed(HWND frame);
    // The native control of a template entry, nullptr for timers and unknown names.
    HWND controlHandle(std::string_view control) const;

    // The tip of the window's tray icon as registered, nothing while it has none.
    std::optional<Text> trayTip() const {
        return trayAdded_ ? std::optional<Text>(trayTip_) : std::nullopt;
    }

    // The balloon beside a schedule's warning window, from the tray icon while
    // the window has one in the notification area; withdrawing takes it down.
    void showWarning(const WarningNotice& notice);
    void withdrawWarning();

    // The controls drawn by the visual style, or classic in the system's
    // colours (the colour source's), as the current colour source asks.
    void followColourSource();

    // The frame window's procedure, reached through its class.
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    Text nativeText(std::string_view control) const override;
    void setNativeText(std::string_view control, const Text& text) override;
    void selectNativeText(std::string_view control) override;
    bool nativeEnabled(std::string_view control) const override;
    void setNativeEnabled(std::string_view control, bool enabled) override;
    int nativeChecked(std::string_view control) const override;
    int nativeSelection(std::string_view control) const override;
    void setNativeChecked(std::string_view control, bool checked) override;
    void setNativeSelection(std::string_view control, int index) override;
    void startTimer(std::string_view timer, int milliseconds) override;
    void stopTimer(std::string_view timer) override;
    int nativeMillisecondsToElapse(std::string_view timer) const override;
    bool nativeVisible() const override;
    void setNativeVisible(bool visible) override;
    bool nativeWindowEnabled() const override;
    void setNativeWindowEnabled(bool enabled) override;
    void minimiseNative() override;
    std::string nativeFocus() const override;
    void setNativeFocus(std::string_view control) override;
    void showFirst() override;
    void bringForward() override;
    void placeTrayIcon(std::string_view icon, const Text& tip, bool add) override;
    void popUpMenu(const MenuItemTemplate& menu,
                   const std::vector<const MenuItemTemplate*>& entries) override;
    void tearDown() override;

private:
    // SW_SHOW, or SW_SHOWNOACTIVATE for a window shown on top without the focus.
    int showCommand() const;
    struct Control {
        const ControlTemplate* tmpl = nullptr;
        HWND hwnd = nullptr;
        bool enabled = true;      // controls without a native window (timers)
        Text lastText;            // edit boxes: the text before the user's next edit
        HFONT ownFont = nullptr;  // for a control that deletes its font, none shared
        // An edit box's text written while the window is hidden, put into the
        // box when the window shows: nobody sees it meanwhile, and each write
        // costs the edit control a layout and the window server requests.
        std::optional<Text> hiddenText;
        // Timers: the running period and where on the timers' clock it began
        // (its start, or the end of the one before). Windows cannot be asked
        // how long a timer has to run; a hidden window's timers need to know.
        int period = 0;
        std::int64_t periodBegan = 0;
    };

    const Control* find(std::string_view control) const;
    Control* find(std::string_view control);
    Control* find(HWND hwnd);
    int controlId(const Control& control) const;
    Control* byId(UINT id);

    bool createControls(const WindowPlan& plan);
    void fitToDisplay(const WindowPlan& plan);
    void setFonts(const WindowPlan& plan);
    void setFont(const ControlStep& step, int dpi, bool redraw);
    void fitToDisplay(int dpi);
    void setIcons(int dpi);
    void giveOwnFont(Control& control, HFONT shared, bool redraw);
    void releaseOwnFonts();
    DWORD frameStyle() const;
    DWORD frameExStyle() const;
    SIZE outerSize(int dpi) const;
    void onCommand(WPARAM wParam, LPARAM lParam);
    void onEditChanged(Control& control);
    LRESULT onNotify(const NMHDR& header);
    LRESULT onControlColour(UINT message, HDC dc, HWND control);
    HBRUSH brushFor(COLORREF colour);
    bool notifyTray(DWORD operation);
    void writeText(Control& control, const Text& text);
    void showHiddenTexts();
    void onTimer(Control& timer);

    Win32WindowSystem& system_;
    HWND owner_;
    HWND hwnd_ = nullptr;
    // A torn-down frame window still on the screen until its posted close.
    HWND leaving_ = nullptr;
    std::vector<Control> controls_;  // template order
    std::vector<std::pair<COLORREF, HBRUSH>> brushes_;
    HICON trayIcon_ = nullptr;
    Text trayTip_;
    bool trayAdded_ = false;
    enum class WarningShown { None, Balloon };
    WarningShown warningShown_ = WarningShown::None;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    bool programWrite_ = false;
    HWND lastFocus_ = nullptr;  // the control that had the focus when the window was left
};

// The window class of every program window, registered once per process.
const wchar_t* programWindowClass();
// Whether `hwnd` is a frame window of this program.
bool isProgramWindow(HWND hwnd);
// The program window whose frame `hwnd` is, nullptr for any other window.
Win32Window* programWindow(HWND hwnd);

}  // namespace lz::ui::win32
