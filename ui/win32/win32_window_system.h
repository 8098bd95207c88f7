#pragma once

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "colour_source.h"
#include "font_cache.h"
#include "ui/model/window_registry.h"

namespace lz::ui::win32 {

class Win32Window;

// Where the 时钟 controls' periodic timers run: SetTimer / KillTimer on the
// frame window, each period a WM_TIMER with the timer's identifier, and the
// clock their periods are measured on. Tests put a clock of their own here
// that sends the same WM_TIMER on virtual time.
class WindowTimers {
public:
    virtual ~WindowTimers() = default;
    // Starts the timer anew: its first period ends `milliseconds` from now.
    virtual void start(HWND window, UINT_PTR id, int milliseconds) = 0;
    virtual void stop(HWND window, UINT_PTR id) = 0;
    // Milliseconds on the timers' clock, from any fixed origin.
    virtual std::int64_t currentMilliseconds() const = 0;
};

// Where message boxes and popup menus wait in their own loops until they are
// answered or closed, and where the tray icon and its balloon go to the
// shell. Tests put one here that reads and answers them.
class ModalPresenter {
public:
    virtual ~ModalPresenter() = default;
    virtual void messageBox(const std::wstring& text, const std::wstring& title, UINT type) = 0;
    virtual void popupMenu(HMENU menu, UINT flags, int x, int y, HWND owner) = 0;
    // True when the shell took the request.
    virtual bool notifyIcon(DWORD operation, NOTIFYICONDATAW& data) = 0;
};

// The system's own: SetTimer and KillTimer; MessageBoxW, TrackPopupMenu and
// Shell_NotifyIconW.
WindowTimers& systemTimers();
ModalPresenter& systemPresenter();

// The window system on Win32, on the one thread of the message loop: the
// shared window lifecycle over native windows. The hidden owner window is made
// first, before any other window of the program, and receives the posted
// requests. `timers` and `presenter` outlive the system.
class Win32WindowSystem final : public WindowRegistry {
public:
    explicit Win32WindowSystem(WindowTimers& timers = systemTimers(),
                               ModalPresenter& presenter = systemPresenter());
    ~Win32WindowSystem() override;

    // Runs the message loop until the quit request; its exit code.
    int run();
    // One message through the dialog keys (Tab, Esc, access keys) of the
    // program window it is for, else translated and dispatched.
    static void dispatch(MSG& message);

    // The invisible, never shown tool window that owns modal windows and those
    // without a taskbar button.
    HWND hiddenOwner() const { return owner_; }

    // The live program window of that template, nullptr when there is none.
    Win32Window* win32Window(std::string_view templateName) const;

    // Windows always has its notification area, beside the taskbar.
    bool trayAvailable() const override { return true; }

    // For the owner's window procedure: runs the oldest posted request.
    void runPosted();
    // For the windows: where their timers run.
    WindowTimers& timers() { return timers_; }
    // For the windows: the controls' fonts, shared by all of them.
    FontCache& fonts() { return fonts_; }
    // For the windows: tracks a popup menu in its own loop until it closes.
    void trackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner);
    // For the windows: a tray icon request to the shell; true when it took it.
    bool notifyIcon(DWORD operation, NOTIFYICONDATAW& data);
    // Every window of the program draws anew with the colours of `source`
    // (the XP drawing goes with the XP scheme); when the system's colours or
    // its high-contrast setting change, with what the system asks for then.
    void useColours(ColourSource source);

protected:
    std::unique_ptr<RegisteredWindow> createWindow(const WindowPlan& plan, bool modal,
                                                   bool owned) override;
    // A window is planned at the resolution of the primary display.
    int displayDpi() const override;
    void showMessageBox(const Text& text, int flags, const Text& title) override;
    void runNestedLoop(NestedLoop& loop) override;
    void quitNestedLoop(NestedLoop& loop) override;
    void post(std::function<void()> request) override;
    void exitLoop(int code) override;
    void switchXpLook(bool on) override;
    void showDesktopWarning(const WarningKey& key, const WarningNotice& notice) override;
    void closeDesktopWarning(const WarningKey& key) override;

private:
    WindowTimers& timers_;
    ModalPresenter& presenter_;
    // Freed after the destructor has released every window.
    FontCache fonts_;
    HWND owner_ = nullptr;
    std::deque<std::function<void()>> posted_;
    bool xpLookWanted_ = false;  // as the model asks; drawn only with the XP scheme
};

}  // namespace lz::ui::win32
