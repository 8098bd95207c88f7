/*
 * Opens real message boxes and popup menus and lets the test act on them while the opening call
 * still blocks. MessageBoxW and TrackPopupMenu return only after closing, so each method first
 * sets up a WatchScope, whose timer the modal loop dispatches. The scope and the timer procedure
 * share one global pointer, cleared when the check succeeds or the scope ends. Tray operations go
 * to the shell, and their outcome updates the balloon title.
 */
#include "watching_presenter.h"

#include <memory>
#include <string_view>
#include <utility>

namespace lz::test {
namespace {

constexpr UINT kShownCheckMs = 10;

// The check runs from a thread timer inside the box's or menu's own loop.
struct ShownWatch {
    std::function<bool()> check;  // true once handled
};
ShownWatch* g_watch = nullptr;

void CALLBACK watchTick(HWND, UINT, UINT_PTR timer, DWORD) {
    if (g_watch && g_watch->check()) {
        KillTimer(nullptr, timer);
        g_watch = nullptr;
    }
}

class WatchScope {
public:
    explicit WatchScope(std::function<bool()> check) : watch_{std::move(check)} {
        g_watch = &watch_;
        // Without a window the system ignores the id passed and picks its own, so the destructor
        // needs the returned one.
        timer_ = SetTimer(nullptr, 0, kShownCheckMs, watchTick);
    }
    ~WatchScope() {
        KillTimer(nullptr, timer_);
        if (g_watch == &watch_) g_watch = nullptr;
    }
    // g_watch points into this object, so a copy would not be the one being watched.
    WatchScope(const WatchScope&) = delete;
    WatchScope& operator=(const WatchScope&) = delete;

private:
    ShownWatch watch_;
    UINT_PTR timer_ = 0;
};

// A message box is a dialog of the thread's, the window class "#32770".
HWND findMessageBox() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM out) -> BOOL {
            wchar_t name[16] = {};
            if (GetClassNameW(hwnd, name, 16) && std::wstring_view(name) == L"#32770" &&
                IsWindowVisible(hwnd)) {
                *reinterpret_cast<HWND*>(out) = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

void WatchingPresenter::messageBox(const std::wstring& text, const std::wstring& title, UINT type) {
    std::unique_ptr<WatchScope> watch;
    if (messageShown) {
        watch = std::make_unique<WatchScope>([this] {
            HWND box = findMessageBox();
            if (box) messageShown(box);
            // False keeps the timer running: a tick that comes before the box is visible is
            // followed by another try.
            return box != nullptr;
        });
    }
    MessageBoxW(nullptr, text.c_str(), title.c_str(), type);
}

void WatchingPresenter::popupMenu(HMENU menu, UINT flags, int x, int y, HWND owner) {
    std::unique_ptr<WatchScope> watch;
    if (menuShown) {
        watch = std::make_unique<WatchScope>([this, menu, owner] {
            menuShown(menu, owner);
            return true;
        });
    }
    TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
}

// An empty text takes the balloon down, and so does the icon going.
bool WatchingPresenter::notifyIcon(DWORD operation, NOTIFYICONDATAW& data) {
    const bool taken = Shell_NotifyIconW(operation, &data) != FALSE;
    if (operation == NIM_DELETE && taken) balloon.reset();
    // A change without NIF_INFO, such as a new icon, leaves the remembered balloon alone.
    if (operation == NIM_MODIFY && (data.uFlags & NIF_INFO) && taken) {
        if (data.szInfo[0] == L'\0') {
            balloon.reset();
        } else {
            balloon = std::wstring(data.szInfoTitle);
        }
    }
    return taken;
}

}  // namespace lz::test
