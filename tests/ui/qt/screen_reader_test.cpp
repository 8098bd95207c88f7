// What a screen reader reads of the windows through Qt's accessibility: the
// lists' current item on focus and on every change, the about window's texts,
// the warning window as an alert.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "qt_program.h"
#include "ui/qt/gbk_text.h"
#include "ui/qt/window_widget.h"
#include "ui/model/about_window_template.h"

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

}  // namespace
}  // namespace lz::ui::qt::test
