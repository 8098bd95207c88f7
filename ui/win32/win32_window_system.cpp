#include "win32_window_system.h"

#include <commctrl.h>

#include "browser_band.h"
#include "colour_source.h"
#include "display_dpi.h"
#include "focus_keys.h"
#include "wide_text.h"
#include "win32_window.h"
#include "window_class_registration.h"
#include "xp_look.h"

namespace lz::ui::win32 {
namespace {

constexpr const wchar_t* kOwnerClass = L"LanZhouHiddenOwner";
// A request posted to the hidden owner: run the oldest queued function.
constexpr UINT kRunPosted = WM_APP + 101;

LRESULT CALLBACK ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    if (message == kRunPosted) {
        if (auto* system =
                reinterpret_cast<Win32WindowSystem*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
            system->runPosted();
        return 0;
    }
    // High contrast switched on or off, or the system's colours changed: every
    // top-level window hears it, this one too.
    if (message == WM_SYSCOLORCHANGE || message == WM_SETTINGCHANGE) {
        if (auto* system =
                reinterpret_cast<Win32WindowSystem*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
            system->useColours(systemColourSource());
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND makeHiddenOwner(Win32WindowSystem* system) {
    static const bool registered = registerWindowClass(kOwnerClass, ownerProc);
    if (!registered) return nullptr;
    return CreateWindowExW(WS_EX_TOOLWINDOW, kOwnerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                           nullptr, GetModuleHandleW(nullptr), system);
}

class SystemTimers final : public WindowTimers {
public:
    void start(HWND window, UINT_PTR id, int milliseconds) override {
        SetTimer(window, id, static_cast<UINT>(milliseconds), nullptr);
    }
    void stop(HWND window, UINT_PTR id) override { KillTimer(window, id); }
    // The clock SetTimer counts its periods on.
    std::int64_t currentMilliseconds() const override {
        return static_cast<std::int64_t>(GetTickCount64());
    }
};

class SystemPresenter final : public ModalPresenter {
public:
    void messageBox(const std::wstring& text, const std::wstring& title, UINT type) override {
        MessageBoxW(nullptr, text.c_str(), title.c_str(), type);
    }
    void popupMenu(HMENU menu, UINT flags, int x, int y, HWND owner) override {
        TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
    }
    bool notifyIcon(DWORD operation, NOTIFYICONDATAW& data) override {
        return Shell_NotifyIconW(operation, &data) != FALSE;
    }
};

}  // namespace

WindowTimers& systemTimers() {
    static SystemTimers timers;
    return timers;
}

ModalPresenter& systemPresenter() {
    static SystemPresenter presenter;
    return presenter;
}

Win32WindowSystem::Win32WindowSystem(WindowTimers& timers, ModalPresenter& presenter)
    : timers_(timers), presenter_(presenter) {
    INITCOMMONCONTROLSEX controls{sizeof(controls),
                                  ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_LINK_CLASS};
    InitCommonControlsEx(&controls);
    useColourSource(systemColourSource());
    owner_ = makeHiddenOwner(this);
}

Win32WindowSystem::~Win32WindowSystem() {
    // The look goes first, while its subclassed controls still exist. The owner goes last because
    // Windows destroys owned windows together with their owner.
    switchXpLook(false);
    releaseWindows();
    posted_.clear();
    if (owner_) DestroyWindow(owner_);
}

Win32Window* Win32WindowSystem::win32Window(std::string_view templateName) const {
    // The static cast holds because createWindow makes nothing but Win32Window objects.
    return static_cast<Win32Window*>(window(templateName));
}

int Win32WindowSystem::displayDpi() const { return systemDpi(); }

std::unique_ptr<RegisteredWindow> Win32WindowSystem::createWindow(const WindowPlan& plan, bool,
                                                                  bool owned) {
    auto made = std::make_unique<Win32Window>(*this, *plan.window, owned ? owner_ : nullptr);
    // When build fails, the unique_ptr destroys the partly built window here and the caller gets
    // nullptr.
    if (!made->build(plan)) return nullptr;
    return made;
}

// No owner and task-modal: every top-level window of the thread is disabled
// while the box is up, and its own loop keeps the timers ticking.
void Win32WindowSystem::showMessageBox(const Text& text, int flags, const Text& title) {
    // Not task-modal: that would disable the warning windows too. The
    // registry disables the program's other windows while the box waits. On
    // top, so that it never opens under a warning window.
    UINT type = static_cast<UINT>(flags) & ~UINT{MB_TASKMODAL};
    type |= MB_TOPMOST | MB_SETFOREGROUND;
    presenter_.messageBox(toWide(text), toWide(title), type);
}

void Win32WindowSystem::trackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner) {
    presenter_.popupMenu(menu, flags, x, y, owner);
}

bool Win32WindowSystem::notifyIcon(DWORD operation, NOTIFYICONDATAW& data) {
    return presenter_.notifyIcon(operation, data);
}

void Win32WindowSystem::dispatch(MSG& message) {
    if (translateBrowserKey(message)) return;
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (Win32Window* window = programWindow(root)) {
        // Tab, Enter and the arrows on a radio button are the program's own;
        // the dialog manager keeps Space, Esc and the access keys.
        if (takeFocusKey(*window, message)) return;
        // IsDialogMessageW translates and dispatches what it handles, so going on would deliver
        // the message twice.
        if (IsDialogMessageW(root, &message)) return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int Win32WindowSystem::run() {
    MSG message;
    BOOL got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) dispatch(message);
    // GetMessageW gives 0 for WM_QUIT, whose wParam is the exit code, and -1 for an error.
    return got == 0 ? static_cast<int>(message.wParam) : -1;
}

void Win32WindowSystem::runNestedLoop(NestedLoop& loop) {
    MSG message;
    while (!loop.quit) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == -1) return;
        if (got == 0) {
            // The program is ending: the quit request is left for the outer loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatch(message);
    }
}

// Wakes the nested loop so that it sees its flag.
void Win32WindowSystem::quitNestedLoop(NestedLoop&) {
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

void Win32WindowSystem::post(std::function<void()> request) {
    posted_.push_back(std::move(request));
    // One message goes out for each queued function, so runPosted needs to take only one at a
    // time.
    PostMessageW(owner_, kRunPosted, 0, 0);
}

void Win32WindowSystem::runPosted() {
    if (posted_.empty()) return;
    // Taken off the queue before it runs: the request may post more or enter a nested loop that
    // calls runPosted again, and must not be found there a second time.
    std::function<void()> request = std::move(posted_.front());
    posted_.pop_front();
    request();
}

void Win32WindowSystem::exitLoop(int code) { PostQuitMessage(code); }

// The XP drawing is the XP scheme's: under the system's colours the controls
// draw themselves.
void Win32WindowSystem::switchXpLook(bool on) {
    xpLookWanted_ = on;
    if (on && colourSource() == ColourSource::XpScheme) {
        switchOnXpLook();
    } else {
        switchOffXpLook();
    }
}

void Win32WindowSystem::useColours(ColourSource source) {
    useColourSource(source);
    switchXpLook(xpLookWanted_);
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM) -> BOOL {
            if (Win32Window* window = programWindow(hwnd)) window->followColourSource();
            RedrawWindow(hwnd, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            return TRUE;
        },
        0);
}

// A balloon has no buttons: the warning window is the warning, and the
// balloon stays beside it while the icon is in the tray.
void Win32WindowSystem::showDesktopWarning(const WarningKey& key, const WarningNotice& notice) {
    if (auto* w = dynamic_cast<Win32Window*>(windowOf(key))) w->showWarning(notice);
    desktopWarningWithoutButtons(key);
}

void Win32WindowSystem::closeDesktopWarning(const WarningKey& key) {
    if (auto* w = dynamic_cast<Win32Window*>(windowOf(key))) w->withdrawWarning();
}

}  // namespace lz::ui::win32
