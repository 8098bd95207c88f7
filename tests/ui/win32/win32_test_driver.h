#pragma once

// A driver of the Win32 realisation, in process under Wine: the program's own
// windows and controls, user actions arriving as the messages the system would
// send them, and the 时钟 timers on virtual time through the timer seam, each
// period the same WM_TIMER the system sends. Message boxes are read and
// answered with OK once shown; popup menus are closed unless a test says more.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

#include "ui/win32/wide_text.h"
#include "ui/win32/win32_window.h"
#include "ui/win32/win32_window_system.h"
#include "watching_presenter.h"
#include "window_driver.h"

namespace lz::test {

using ui::win32::Win32Window;

// Timers on virtual milliseconds: a period ends when the driver moves time past
// it, as a WM_TIMER sent to the frame window.
class VirtualTimers final : public ui::win32::WindowTimers {
public:
    struct Running {
        HWND window;
        UINT_PTR id;
        int period;
        std::int64_t due;
        std::uint64_t order;  // breaks ties between timers due together
    };
    // A period that ended: each is one wake-up of the program.
    struct Ended {
        HWND window;
        UINT_PTR id;
        std::int64_t at;
        int period;
    };

    void start(HWND window, UINT_PTR id, int milliseconds) override {
        stop(window, id);
        running_.push_back({window, id, milliseconds, now + milliseconds, ++order_});
    }
    void stop(HWND window, UINT_PTR id) override {
        std::erase_if(running_, [&](const Running& r) { return r.window == window && r.id == id; });
    }
    std::int64_t currentMilliseconds() const override { return now; }
    // The next timer due by `limit`, its next period already counted from this
    // one's end; false when none is.
    bool takeDue(std::int64_t limit, Running& out) {
        auto next = std::min_element(running_.begin(), running_.end(),
                                     [](const Running& a, const Running& b) {
                                         return a.due != b.due ? a.due < b.due : a.order < b.order;
                                     });
        if (next == running_.end() || next->due > limit) return false;
        out = *next;
        ended.push_back({next->window, next->id, next->due, next->period});
        next->due += next->period;
        return true;
    }

    std::int64_t now = 0;
    std::vector<Ended> ended;  // in the order they ended

private:
    std::vector<Running> running_;
    std::uint64_t order_ = 0;
};

inline constexpr UINT kRunStep = WM_APP + 1;
inline constexpr UINT_PTR kExitGuard = 1;
inline constexpr UINT kExitGuardMs = 20000;

// A message-only window that runs the driver's steps from the event loop.
class StepWindow {
public:
    StepWindow() {
        static const bool registered = [] {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"LanZhouContractSteps";
            return RegisterClassExW(&wc) != 0;
        }();
        if (!registered) throw std::runtime_error("no step window class");
        hwnd_ = CreateWindowExW(0, L"LanZhouContractSteps", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                nullptr, GetModuleHandleW(nullptr), this);
    }
    ~StepWindow() { DestroyWindow(hwnd_); }
    StepWindow(const StepWindow&) = delete;
    StepWindow& operator=(const StepWindow&) = delete;

    void post(std::function<void()> step) {
        steps_.push_back(std::move(step));
        PostMessageW(hwnd_, kRunStep, 0, 0);
    }
    void guardExit(bool on) {
        if (on) {
            SetTimer(hwnd_, kExitGuard, kExitGuardMs, nullptr);
        } else {
            KillTimer(hwnd_, kExitGuard);
        }
    }

private:
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(
                                  reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        }
        auto* self = reinterpret_cast<StepWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && message == kRunStep && !self->steps_.empty()) {
            std::function<void()> step = std::move(self->steps_.front());
            self->steps_.pop_front();
            step();
            return 0;
        }
        if (self && message == WM_TIMER && wParam == kExitGuard) {
            KillTimer(hwnd, kExitGuard);
            ADD_FAILURE() << "the program did not end";
            PostQuitMessage(99);
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    HWND hwnd_ = nullptr;
    std::deque<std::function<void()>> steps_;
};

inline Text textOf(HWND hwnd) { return ui::win32::windowText(hwnd); }

class Win32Driver final : public WindowDriver {
public:
    Win32Driver() : system_(timers_, presenter_) {
        presenter_.messageShown = [this](HWND box) {
            SeenBox seen{textOf(box), {}};
            for (HWND child = GetWindow(box, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                if (GetDlgCtrlID(child) == 0xFFFF) seen.text = textOf(child);
            }
            seen_.push_back(seen);
            if (onBox) onBox(box);
            SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
        };
        presenter_.menuShown = [this](HMENU menu, HWND owner) { onMenu(menu, owner); };
    }

    ui::WindowRegistry& system() override { return system_; }
    std::int64_t now() const override { return timers_.now; }

    void advance(std::int64_t milliseconds) override {
        const std::int64_t target = timers_.now + milliseconds;
        settle();
        VirtualTimers::Running due{};
        while (system_.running() && timers_.takeDue(target, due)) {
            timers_.now = std::max(timers_.now, due.due);
            SendMessageW(due.window, WM_TIMER, due.id, 0);
            settle();
        }
        timers_.now = std::max(timers_.now, target);
    }

    // Everything queued, as the message loop would take it; a quit request is
    // left for the loop.
    void settle() override {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            ui::win32::Win32WindowSystem::dispatch(message);
        }
    }

    void click(ui::Window& window, std::string_view control) override {
        HWND button = reachable(window, control);
        if (!button) return;
        SendMessageW(button, BM_CLICK, 0, 0);
        settle();
    }

    void focus(ui::Window& window, std::string_view control) override {
        if (HWND target = reachable(window, control)) SetFocus(target);
        settle();
    }

    void typeKey(ui::Window& window, std::string_view control, char key) override {
        HWND edit = reachable(window, control);
        if (!edit) return;
        const LRESULT end = SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
        SendMessageW(edit, EM_SETSEL, WPARAM(end), LPARAM(end));
        SendMessageW(edit, WM_CHAR, WPARAM(static_cast<unsigned char>(key)), 1);
        settle();
    }

    // A press and release on the upper or lower arrow.
    void pressArrow(ui::Window& window, std::string_view control, int direction) override {
        HWND spinner = reachable(window, control);
        if (!spinner) return;
        RECT r;
        GetClientRect(spinner, &r);
        const LPARAM at = MAKELPARAM(r.right / 2, direction > 0 ? r.bottom / 4 : r.bottom * 3 / 4);
        SendMessageW(spinner, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(spinner, WM_LBUTTONUP, 0, at);
        settle();
    }

    void close(ui::Window& window) override {
        SendMessageW(own(window).handle(), WM_CLOSE, 0, 0);
        settle();
    }

    // The shell calls back only for an icon it has.
    void trayEvent(ui::Window& window, int type) override {
        Win32Window& w = own(window);
        if (!w.trayTip()) return;
        static constexpr UINT kMouse[] = {0, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP};
        if (type < 1 || type > 3) return;
        SendMessageW(w.handle(), ui::win32::kTrayCallback, ui::win32::kTrayIconId, kMouse[type]);
        settle();
    }
    std::optional<Text> trayTip(ui::Window& window) override { return own(window).trayTip(); }

    void openModal(const ui::WindowTemplate& tmpl,
                   const std::function<void()>& whileOpen) override {
        steps_.post(whileOpen);
        system_.loadWindow(tmpl, true);
    }

    int runUntilExit(const std::function<void()>& step) override {
        steps_.post(step);
        steps_.guardExit(true);
        const int code = system_.run();
        steps_.guardExit(false);
        return code;
    }

    std::vector<SeenBox> messages() const override { return seen_; }

    std::size_t toolkitWindowCount() const override {
        std::size_t count = 0;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND hwnd, LPARAM counted) {
                if (ui::win32::isProgramWindow(hwnd)) ++*reinterpret_cast<std::size_t*>(counted);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&count));
        return count;
    }

    // Owned: the frame has an owner window. Modal: Windows marks no window
    // so; the user meets a modal window as the one that stays enabled while
    // every other unowned window of the program is disabled.
    bool isOwned(const ui::RegisteredWindow& window) const override {
        HWND frame = static_cast<const Win32Window&>(window).handle();
        return frame && GetWindow(frame, GW_OWNER) != nullptr;
    }
    bool isModal(const ui::RegisteredWindow& window) const override {
        HWND frame = static_cast<const Win32Window&>(window).handle();
        if (!frame || !IsWindowEnabled(frame)) return false;
        for (ui::RegisteredWindow* other : system_.liveWindows()) {
            HWND h = static_cast<Win32Window*>(other)->handle();
            if (other != &window && h && !GetWindow(h, GW_OWNER) && IsWindowEnabled(h))
                return false;
        }
        return true;
    }

    ui::win32::Win32WindowSystem& win32() { return system_; }
    VirtualTimers& timers() { return timers_; }
    // What the program asked of the shell and its modal loops.
    WatchingPresenter& presenter() { return presenter_; }
    // Loads the window of `tmpl`, not modal, and hands it over; a test fails
    // with an exception when it was not made.
    Win32Window& load(const ui::WindowTemplate& tmpl) {
        system_.loadWindow(tmpl, false);
        auto* w = system_.win32Window(tmpl.name);
        if (!w) throw std::logic_error("no window " + tmpl.name);
        return *w;
    }
    static Win32Window& own(ui::Window& window) {
        auto* w = dynamic_cast<Win32Window*>(&window);
        if (!w) throw std::invalid_argument("not a window of the Win32 system");
        return *w;
    }
    // Runs inside every message box's loop before it is answered.
    std::function<void(HWND)> onBox;
    // Runs inside every popup menu's loop; the default closes the menu.
    std::function<void(HMENU, HWND)> onMenu = [](HMENU, HWND) { EndMenu(); };

private:
    // The control when the system would route a user's input to it: its window
    // shown and enabled, the control and every parent of it enabled.
    static HWND reachable(ui::Window& window, std::string_view control) {
        Win32Window& w = own(window);
        HWND hwnd = w.controlHandle(control);
        if (!hwnd || !w.handle() || !IsWindowVisible(w.handle()) || IsIconic(w.handle()))
            return nullptr;
        for (HWND h = hwnd; h; h = GetParent(h)) {
            if (!IsWindowEnabled(h)) return nullptr;
            if (h == w.handle()) break;
        }
        return hwnd;
    }

    VirtualTimers timers_;
    WatchingPresenter presenter_;
    std::vector<SeenBox> seen_;
    ui::win32::Win32WindowSystem system_;
    StepWindow steps_;
};

}  // namespace lz::test
