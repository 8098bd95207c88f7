// What a screen reader reads of the windows through Qt's accessibility: the
// lists' current item on focus and on every change, the about window's texts,
// the warning window as an alert.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "qt_program.h"
#include "ui/qt/gbk_text.h"
#include "ui/qt/window_widget.h"
#include "core/control_names.h"
#include "ui/model/about_window_template.h"
#include "ui/model/warning_window_template.h"

namespace lz::ui::qt::test {
namespace {

QString textOf(QAccessibleInterface* face) {
    QAccessibleTextInterface* text = face->textInterface();
    return text ? text->text(0, text->characterCount()) : QStringLiteral("(no text)");
}

QAccessibleInterface* face(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Orca speaks a closed list as "label, role" and then its text, and a new item
// when the list's selected text is replaced while it has the focus (the events
// themselves are read on the accessibility bus: off screen Qt sends none).
TEST(ScreenReader, ListsGiveTheirCurrentItemAsSelectedText) {
    QtProgram p;
    struct Case {
        const char* list;
        const char* name;
        const char* first;
        const char* next;
    };
    const Case cases[] = {
        {"组合框1", "动作", "关机", "重启"},
        {"组合框2", "小时后/分钟后/秒后", "小时后", "分钟后"},
        {"组合框3", "上午/下午", "上午", "下午"},
    };
    for (const Case& c : cases) {
        auto* list = p.mainControl<QComboBox>(c.list);
        ASSERT_NE(list, nullptr) << c.list;
        list->setEnabled(true);
        list->setCurrentIndex(0);
        QAccessibleInterface* read = face(list);
        ASSERT_NE(read, nullptr) << c.list;
        EXPECT_EQ(read->role(), QAccessible::ComboBox) << c.list;
        EXPECT_EQ(read->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.list;
        EXPECT_EQ(textOf(read), QString::fromUtf8(c.first)) << c.list;
        ASSERT_NE(read->textInterface(), nullptr) << c.list;
        int start = -1, end = -1;
        read->textInterface()->selection(0, &start, &end);
        EXPECT_EQ(read->textInterface()->selectionCount(), 1) << c.list;
        EXPECT_EQ(start, 0) << c.list;
        EXPECT_EQ(end, QString::fromUtf8(c.first).size()) << c.list;

        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentText(), QString::fromUtf8(c.next)) << c.list;
        EXPECT_EQ(textOf(read), QString::fromUtf8(c.next)) << c.list;
        // The name stays the label's: the item is not read twice.
        EXPECT_EQ(read->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.list;
    }
}

// The about window's three texts are drawn by the program itself; a screen
// reader reads each as static text by what it shows, on one line.
TEST(ScreenReader, TheAboutWindowsTextsAreReadAsStaticText) {
    QtProgram p;
    // The about text, the appeal and the contact line.
    const char* const labels[] = {"透明标签1", "标签1", "标签2"};
    bool opened = false;
    whenAboutOpens(p, [&](QtWindow& about) {
        opened = true;
        for (const char* control : labels) {
            QWidget* label = about.controlWidget(control);
            ASSERT_NE(label, nullptr) << control;
            QAccessibleInterface* read = face(label);
            ASSERT_NE(read, nullptr) << control;
            EXPECT_EQ(read->role(), QAccessible::StaticText) << control;
            const QString name = read->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty()) << control;
            EXPECT_FALSE(name.contains(u'\n')) << control;
            // Every word of the text is read.
            const QString shown = fromGbk(about.windowTemplate().control(control)->text);
            EXPECT_EQ(name, shown.simplified()) << control;
        }
        about.widget().close();
    });
    p.system().loadWindow(aboutWindowTemplate(), true);
    EXPECT_TRUE(opened);
}

// Orca reads a notification out with its texts when it shows, without the
// focus; a dialog it would only name once the user went to it. Enter presses
// the warning's focused button, where the main window's Enter presses none.
TEST(ScreenReader, TheWarningWindowIsANotificationWhoseFocusedButtonEnterPresses) {
    struct Case {
        const char* button;
        WarningAnswer answer;
    };
    const Case cases[] = {
        {"按钮1", WarningAnswer::Cancelled},  // 取消
        {"按钮2", WarningAnswer::Postponed},  // 推迟10分钟
    };
    for (const Case& c : cases) {
        QtProgram p;
        const WarningNotice notice{"s", "moment", 30, "c", "p", "d"};
        p.system().showWarning(p.main(), kCountdownTimer, notice);
        QtWindow* warning = p.system().window(kWarningWindowName);
        ASSERT_NE(warning, nullptr) << c.button;
        QAccessibleInterface* read = face(&warning->widget());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->role(), QAccessible::Notification) << c.button;
        EXPECT_EQ(face(&p.main().widget())->role(), QAccessible::Window) << c.button;

        const Event expected = c.answer == WarningAnswer::Cancelled ? Event::WarningCancelled
                                                                    : Event::WarningPostponed;
        p.events().reset();
        QWidget* button = warning->controlWidget(c.button);
        ASSERT_NE(button, nullptr);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(p.events().count(kCountdownTimer, expected), 1) << c.button;
        EXPECT_EQ(p.system().window(kWarningWindowName), nullptr) << c.button;
    }
}

TEST(ScreenReader, EnterOnTheMainWindowsFocusedButtonStillPressesNothing) {
    QtProgram p;
    auto* start = p.mainControl<QPushButton>("按钮1");
    ASSERT_NE(start, nullptr);
    start->setFocus();
    p.events().reset();
    QTest::keyClick(start, Qt::Key_Return);
    QTest::keyClick(start, Qt::Key_Enter);
    EXPECT_EQ(p.events().count("按钮1", Event::Clicked), 0);
}

}  // namespace
}  // namespace lz::ui::qt::test
