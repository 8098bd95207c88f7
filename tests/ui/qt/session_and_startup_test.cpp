// The session's end query, and a main window that cannot be built.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QSystemTrayIcon>

#include "qt_program.h"
#include "ui/app/program_start.h"
#include "ui/model/about_window_template.h"
#include "ui/qt/display_check.h"
#include "ui/qt/gbk_text.h"
#include "ui/qt/session_end.h"
#include "ui/qt/startup.h"
#include "ui/qt/window_widget.h"

namespace lz::ui::qt::test {
namespace {

// Stands in for QSessionManager, which only Qt can make.
struct RecordingSession {
    bool askedToInteract = false;
    int cancels = 0;
    bool allowsInteraction() {
        askedToInteract = true;
        return true;
    }
    void cancel() { ++cancels; }
};

TEST(SessionEnd, RefusedAfterTheNoticeAndTheWindowHidesInTheTray) {
    QtProgram p;
    RecordingSession session;
    answerEndOfSession(session, p.system());
    EXPECT_TRUE(session.askedToInteract);
    EXPECT_EQ(session.cancels, 1);
    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_EQ(p.messages()[0].icon, QMessageBox::Information);
    EXPECT_FALSE(p.main().isVisible());
    ASSERT_NE(p.main().trayIcon(), nullptr);

    // Hidden in the tray, a further query is refused the same way.
    QSystemTrayIcon* tray = p.main().trayIcon();
    answerEndOfSession(session, p.system());
    EXPECT_EQ(session.cancels, 2);
    EXPECT_EQ(p.messages().size(), 2u);
    EXPECT_EQ(p.main().trayIcon(), tray);
}

// An X session manager is named in SESSION_MANAGER: then Qt speaks XSMP and
// the desktop portal is not asked.
TEST(SessionEnd, XsmpWhereASessionManagerIsNamed) {
    EXPECT_FALSE(usesXsmp(QByteArray()));
    EXPECT_TRUE(usesXsmp("local/host:@/tmp/.ICE-unix/1234,unix/host:/tmp/.ICE-unix/1234"));
}

// The about window binds no can-be-closed handler and agrees; the main window
// still refuses.
TEST(SessionEnd, RefusedWhileTheAboutWindowIsOpen) {
    QtProgram p;
    RecordingSession session;
    whenAboutOpens(p, [&](QtWindow& about) {
        answerEndOfSession(session, p.system());
        EXPECT_EQ(p.about(), &about) << "the query closes nothing";
        about.widget().close();
    });
    p.system().loadWindow(aboutWindowTemplate(), true);
    EXPECT_EQ(session.cancels, 1);
}

TEST(Startup, MainWindowThatCannotBeBuiltIsReportedAndNotLoaded) {
    std::vector<QMessageBox::Icon> icons;
    std::vector<QString> texts;
    TestDesktop desktop(TimerMode::Real);
    desktop.messageShown = [&](QMessageBox& box) {
        icons.push_back(box.icon());
        texts.push_back(box.windowTitle() + u'|' + box.text());
        box.accept();
    };
    QtWindowSystem system({}, desktop);

    WindowTemplate broken;
    broken.name = "坏窗口";
    broken.width = 100;
    broken.height = 80;
    broken.controls = {{.kind = ControlKind::Button,
                        .name = "按钮1",
                        .parent = "无此分组框",
                        .width = 10,
                        .height = 10}};
    VirtualClock clock(0.0);
    app::Program program(system, clock, [](int, bool, std::function<void(PowerOutcome)>) {});
    EXPECT_FALSE(program.start(broken));
    EXPECT_EQ(system.window("坏窗口"), nullptr);
    EXPECT_EQ(system.liveWindows().size(), 0u);
    EXPECT_EQ(icons, std::vector<QMessageBox::Icon>{QMessageBox::Critical});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], u"错误|载入启动窗口失败");
}

// The test main loads Qt's Chinese texts as the program's start does.
TEST(Startup, MessageBoxButtonReadsInChinese) {
    QtProgram p;
    QString button;
    p.whileMessageShown = [&](QMessageBox& box) { button = box.button(QMessageBox::Ok)->text(); };
    p.system().showMessage("x", kIconInformation);
    EXPECT_EQ(button, u"确定");
}

// Only a group box or a picture box holds controls; a label cannot.
TEST(Startup, ControlInsideANonContainerIsRefused) {
    QtWindowSystem system;
    WindowTemplate tmpl;
    tmpl.name = "窗口";
    tmpl.width = 100;
    tmpl.height = 80;
    tmpl.controls = {{.kind = ControlKind::Label, .name = "标签1", .width = 50, .height = 20},
                     {.kind = ControlKind::Button,
                      .name = "按钮1",
                      .parent = "标签1",
                      .width = 10,
                      .height = 10}};
    system.loadWindow(tmpl, false);
    EXPECT_EQ(system.window("窗口"), nullptr);
}

struct DisplayCase {
    const char* platform;
    const char* display;
    const char* wayland;
    bool available;
};

// The Windows faces the templates name resolve to an installed face that has
// the Chinese characters, so no character needs a fallback search.
TEST(Startup, TemplateFacesResolveToAFaceForChinese) {
    QtProgram p;
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    ASSERT_FALSE(chinese.isEmpty()) << "no font for Chinese is installed";
    for (const char* name : {"按钮2", "编辑框1"}) {
        const QFontInfo face(p.main().controlWidget(name)->font());
        EXPECT_TRUE(chinese.contains(face.family())) << name << ": " << face.family().toStdString();
    }
}

// A face the system has is left to itself.
TEST(Startup, InstalledFacesAreNotSubstituted) {
    const QString installed = QFontDatabase::families().value(0);
    WindowTemplate tmpl;
    tmpl.controls.push_back({.kind = ControlKind::Label, .font = Font{toGbk(installed), 12}});
    substituteMissingFaces({&tmpl});
    EXPECT_TRUE(QFont::substitutes(installed).isEmpty());
}

TEST(Startup, DisplayIsFoundInAnyOfTheThreeVariables) {
    const DisplayCase cases[] = {
        {nullptr, nullptr, nullptr, false},    {"", "", "", false},
        {nullptr, ":0", nullptr, true},        {nullptr, nullptr, "wayland-0", true},
        {"offscreen", nullptr, nullptr, true},
    };
    for (const DisplayCase& c : cases)
        EXPECT_EQ(displayAvailable(c.platform, c.display, c.wayland), c.available);
}

}  // namespace
}  // namespace lz::ui::qt::test
