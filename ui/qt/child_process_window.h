#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <QString>

#include "ui/model/registered_window.h"

class QProcess;

namespace lz::ui::qt {

class QtWindowSystem;
class TimerControl;

// A program window whose widgets live in a child process: the program that
// hosts them (lanzhou-about) is started when the window opens and ends when it
// closes, so that whatever that window maps (the about window's browser
// engine, a few hundred megabytes) goes back to the system with it.
//
// For the registry it is a window like any other: it counts as a program
// window, a modal one disables the main window and waits in a nested loop
// until it is gone, and opening it again brings the child's window forward.
// The child's window closing (close box, Esc) is this window's close request;
// a child that crashes, cannot start or shows no window in time is closed the
// same way, and the program goes on. The child dies with the program (a
// parent-death signal) and closes when its input ends.
//
// The child reports "shown" on its standard output once its window is up and
// "closed" once it has gone, before it winds down; it takes "activate" on its
// standard input.
class ChildProcessWindow final : public RegisteredWindow {
public:
    ChildProcessWindow(QtWindowSystem& system, const WindowTemplate& tmpl, QString program);
    ~ChildProcessWindow() override;

    static constexpr const char* kShowDeadlineTimer = "showDeadline";

    // Whether the child can show this table as the model promises. Nothing of
    // its window reaches the program's handlers, and every primitive here does
    // nothing, so a table with event bindings or timers would work everywhere
    // else and silently do nothing in the child: such a table is refused.
    static bool canShow(const WindowTemplate& tmpl);

    // The child's process id, 0 before it runs and after it ended.
    qint64 processId() const;
    // The child has reported its window.
    bool childShown() const { return shown_; }

protected:
    // The window has no properties of its own that the program reads or
    // writes at run time: nothing is passed to the child.
    Text nativeText(std::string_view) const override { return {}; }
    void setNativeText(std::string_view, const Text&) override {}
    bool nativeEnabled(std::string_view) const override { return true; }
    void setNativeEnabled(std::string_view, bool) override {}
    int nativeChecked(std::string_view) const override { return 0; }
    int nativeSelection(std::string_view) const override { return -1; }
    void setNativeChecked(std::string_view, bool) override {}
    void setNativeSelection(std::string_view, int) override {}
    void startTimer(std::string_view, int) override {}
    void stopTimer(std::string_view) override {}
    bool nativeVisible() const override;
    void setNativeVisible(bool) override {}
    bool nativeWindowEnabled() const override { return true; }
    void setNativeWindowEnabled(bool) override {}
    // The program minimises only its main window.
    void minimiseNative() override {}
    // Starts the child, which shows the window centred on the screen.
    void showFirst() override;
    void bringForward() override;
    void placeTrayIcon(std::string_view, const Text&, bool) override {}
    void popUpMenu(const MenuItemTemplate&, const std::vector<const MenuItemTemplate*>&) override {}
    // Ends the child's input, so that it closes; it is killed when it does not.
    void tearDown() override;

private:
    void readChild();
    void childEnded();
    void showDeadlinePassed();

    QString program_;
    std::unique_ptr<QProcess> process_;
    std::unique_ptr<TimerControl> deadline_;
    std::shared_ptr<ChildProcessWindow*> self_;
    bool shown_ = false;
};

}  // namespace lz::ui::qt
