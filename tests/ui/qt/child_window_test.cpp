// The about window in a child process: the program against the real
// lanzhou-about, and against children that die or never show a window.

#include <gtest/gtest.h>

#include <signal.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "qt_program.h"
#include "ui/qt/ticking_box.h"
#include "ui/model/about_window_template.h"
#include "ui/model/main_window_template.h"
#include "ui/qt/child_process_window.h"
#include "ui/qt/window_widget.h"

namespace lz::ui::qt::test {
namespace {

// A child is another process: waited for, bounded.
constexpr int kChildWaitMs = 30000;

bool processExists(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

// lanzhou-about copied into a folder of its own, where it finds no band
// library and shows the band's plain stand-in: quick to start off screen.
// Beside it, a child that starts and never shows anything.
class ChildWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(LANZHOU_ABOUT_PROGRAM), aboutProgram()));
        QFile silent(silentProgram());
        ASSERT_TRUE(silent.open(QIODevice::WriteOnly));
        silent.write("#!/bin/sh\nexec sleep 600\n");
        silent.close();
        silent.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString aboutProgram() const { return folder.filePath(QStringLiteral("lanzhou-about")); }
    QString silentProgram() const { return folder.filePath(QStringLiteral("silent")); }

    QTemporaryDir folder;
};

// Runs `step` once the about window's child has shown the window, from
// whatever loop runs then (its nested loop); a failure when it never does.
void lookForChild(QtProgram& p, std::function<void(ChildProcessWindow&)> step,
                  QDeadlineTimer deadline) {
    ChildProcessWindow* child = p.system().childWindow(kAboutWindowName);
    if (child && child->childShown()) {
        step(*child);
        return;
    }
    if (deadline.hasExpired()) {
        ADD_FAILURE() << "the about window's child showed nothing";
        if (child) ::kill(static_cast<pid_t>(child->processId()), SIGKILL);
        return;
    }
    QTimer::singleShot(10, [&p, step = std::move(step), deadline]() mutable {
        lookForChild(p, std::move(step), deadline);
    });
}

void whenChildShows(QtProgram& p, std::function<void(ChildProcessWindow&)> step) {
    lookForChild(p, std::move(step), QDeadlineTimer(kChildWaitMs));
}

TEST_F(ChildWindow, OneChildWhileOpenTheMainWindowDisabledAndBackWhenItEnds) {
    QtProgram p(TimerMode::Manual, {}, aboutProgram());
    qint64 pid = 0;
    bool checked = false;
    whenChildShows(p, [&](ChildProcessWindow& child) {
        pid = child.processId();
        EXPECT_TRUE(processExists(pid));
        EXPECT_FALSE(p.main().windowEnabled());
        EXPECT_EQ(p.system().window(kAboutWindowName), nullptr) << "nothing of it is built here";

        // Opening it again brings the one window forward.
        p.system().loadWindow(aboutWindowTemplate(), true);
        chooseFromTray(p, "关于");
        EXPECT_EQ(p.system().childWindow(kAboutWindowName), &child);
        EXPECT_EQ(child.processId(), pid);
        EXPECT_EQ(p.system().liveWindows().size(), 2u);

        // The clock and the schedule go on meanwhile.
        const QString before = p.mainControl<TickingBox>("编辑框6")->shownText();
        ASSERT_TRUE(elapseTimer(p.main(), "时钟1"));
        EXPECT_NE(p.mainControl<TickingBox>("编辑框6")->shownText(), before);
        checked = true;
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    });
    clickButton(p, "按钮5");  // returns once the child has gone
    EXPECT_TRUE(checked);
    EXPECT_EQ(p.system().childWindow(kAboutWindowName), nullptr);
    EXPECT_TRUE(p.main().windowEnabled());
    EXPECT_FALSE(processExists(pid));

    // The program goes on: a second opening starts a new child.
    qint64 second = 0;
    whenChildShows(p, [&](ChildProcessWindow& child) {
        second = child.processId();
        ::kill(static_cast<pid_t>(second), SIGKILL);
    });
    clickButton(p, "按钮5");
    EXPECT_NE(second, 0);
    EXPECT_NE(second, pid);
    EXPECT_TRUE(p.main().windowEnabled());
}

// A child that cannot start, or that shows nothing until the wait for it runs
// out, closes the window; the program goes on as before.
TEST_F(ChildWindow, AChildThatShowsNothingLeavesTheProgramWorking) {
    for (const QString& program : {silentProgram(), folder.filePath(QStringLiteral("missing"))}) {
        SCOPED_TRACE(program.toStdString());
        QtProgram p(TimerMode::Manual, {}, program);
        whenLoopRuns([&] {
            ChildProcessWindow* child = p.system().childWindow(kAboutWindowName);
            if (!child) return;  // the missing one may be gone already
            EXPECT_FALSE(p.main().windowEnabled());
            // The wait for the child's window runs out.
            ManualTimer* deadline = p.desktop().timerNamed(ChildProcessWindow::kShowDeadlineTimer);
            ASSERT_NE(deadline, nullptr);
            deadline->elapse();
        });
        clickButton(p, "按钮5");
        EXPECT_EQ(p.system().childWindow(kAboutWindowName), nullptr);
        EXPECT_TRUE(p.main().windowEnabled());
        EXPECT_EQ(p.system().liveWindows().size(), 1u);
    }
}

// 退出(&X) while the about window is open ends the program when it closes,
// and the child's input ending closes it.
TEST_F(ChildWindow, ExitWhileOpenEndsTheProgramWhenTheChildHasGone) {
    QtProgram p(TimerMode::Manual, {}, aboutProgram());
    qint64 pid = 0;
    bool mainWentFirst = false;
    const int code = runUntilExit([&] {
        p.main().widget().close();
        whenChildShows(p, [&](ChildProcessWindow& child) {
            pid = child.processId();
            chooseFromTray(p, "退出");
            mainWentFirst = p.system().window(kMainWindowName) == nullptr &&
                            p.system().liveWindows().size() == 1u;
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        });
        chooseFromTray(p, "关于");
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(mainWentFirst);
    EXPECT_FALSE(processExists(pid));
}

// Nothing of the child's window reaches the handlers: a table with a binding
// or a timer would work in process and silently do nothing there, so it is
// refused, and no child is started for it.
TEST_F(ChildWindow, ATableWithBindingsOrTimersIsRefused) {
    EXPECT_TRUE(ChildProcessWindow::canShow(aboutWindowTemplate()));
    WindowTemplate bound = aboutWindowTemplate();
    bound.bindings.push_back({"", Event::Created, "onMainWindowCreated"});
    WindowTemplate timed = aboutWindowTemplate();
    timed.controls.push_back({.kind = ControlKind::Timer, .name = "时钟1"});
    for (const WindowTemplate* tmpl : {&bound, &timed}) {
        EXPECT_FALSE(ChildProcessWindow::canShow(*tmpl));
        QtProgram p(TimerMode::Manual, {}, aboutProgram());
        p.system().loadWindow(*tmpl, true);
        drainPostedEvents();
        EXPECT_EQ(p.system().childWindow(kAboutWindowName), nullptr);
        EXPECT_EQ(p.system().liveWindows().size(), 1u) << "the main window alone";
        EXPECT_TRUE(p.main().windowEnabled());
    }
}

}  // namespace
}  // namespace lz::ui::qt::test
