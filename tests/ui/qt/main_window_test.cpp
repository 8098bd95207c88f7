// The main window as the Qt realisation builds it: what a freshly created
// window shows, where its controls lie, and the mode switch through real clicks.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "qt_program.h"
#include "ui/qt/ticking_box.h"
#include "ui/model/main_window_template.h"
#include "ui/qt/pick_list.h"
#include "ui/qt/window_widget.h"

namespace lz::ui::qt::test {
namespace {

// Asks for a TickingBox first and reads its shownText(). The null result for a control of another
// type is what selects the QLineEdit branch, which uses its pointer unchecked, so name must belong
// to one of the two types.
QString lineText(QtProgram& p, const char* name) {
    if (auto* ticking = p.mainControl<TickingBox>(name)) return ticking->shownText();
    return p.mainControl<QLineEdit>(name)->text();
}

// Enabled as the user sees it: the control and every parent up to the window.
bool usable(QtProgram& p, const char* name) { return p.main().controlWidget(name)->isEnabled(); }

TEST(MainWindow, FreshWindowShowsTheInitialState) {
    QtProgram p;
    EXPECT_TRUE(p.mainControl<QRadioButton>("单选框1")->isChecked());
    EXPECT_FALSE(p.mainControl<QRadioButton>("单选框2")->isChecked());
    EXPECT_EQ(p.mainControl<QComboBox>("组合框1")->currentText(), u"关机");
    EXPECT_EQ(lineText(p, "编辑框2"), u"1");
    EXPECT_EQ(p.mainControl<QComboBox>("组合框2")->currentText(), u"小时后");
    EXPECT_EQ(lineText(p, "编辑框3"), u"1");
    EXPECT_EQ(p.mainControl<QComboBox>("组合框3")->currentText(), u"上午");
    EXPECT_EQ(lineText(p, "编辑框4"), u"0");
    EXPECT_EQ(lineText(p, "编辑框1"), u"定时器已停止");
    EXPECT_EQ(lineText(p, "编辑框6"), u"");
    EXPECT_FALSE(p.mainControl<QCheckBox>("选择框2")->isChecked());
    // text() returns the caption with its raw & marker, which Qt draws as a mnemonic (Alt+E) and
    // not as a character, so the expected string has to contain it.
    EXPECT_EQ(p.mainControl<QPushButton>("按钮1")->text(), u"启动定时器(&E)");
    EXPECT_EQ(p.main().widget().windowTitle(), u"岚舟 v5.0");
    EXPECT_TRUE(p.main().isVisible());
    // Right after creation only 时钟1 of these three has a period; the other two must report 0 until
    // something gives them one.
    EXPECT_EQ(p.main().period("时钟1"), 1000);
    EXPECT_EQ(p.main().period("时钟2"), 0);
    EXPECT_EQ(p.main().period("时钟3"), 0);
}

// Reads isEnabled() on the widgets themselves, so a disabled group box or window would also make
// the first loop fail. The mode switch tests below use the same two name lists.
TEST(MainWindow, CountdownInputsEnabledAtTimeInputsGreyed) {
    QtProgram p;
    for (std::string_view name : kCountdownModeInputs)
        EXPECT_TRUE(p.main().controlWidget(name)->isEnabled()) << name;
    for (std::string_view name : kAtTimeModeInputs)
        EXPECT_FALSE(p.main().controlWidget(name)->isEnabled()) << name;
}

// Offscreen windows have no frame: the client area is the whole outer size,
// and the outer frame is centred on the primary screen, rounded down.
TEST(MainWindow, FixedOuterSizeCentredOnThePrimaryScreen) {
    QtProgram p;
    const WindowWidget& w = p.main().widget();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(w.frameGeometry().size(), QSize(295, 427));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    // Integer division gives the rounding: on an 800 by 800 screen the corner is at (505 / 2, 373
    // / 2) = (252, 186). Adding the screen's own corner keeps this right when the primary screen
    // does not begin at (0, 0).
    EXPECT_EQ(w.frameGeometry().topLeft(),
              screen.topLeft() + QPoint((screen.width() - 295) / 2, (screen.height() - 427) / 2));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w.parentWidget(), nullptr) << "the main window has its own taskbar button";
}

// The geometry is relative to the parent, as QWidget::geometry() reports it. 编辑框6 at (21, 123)
// inside 分组框1, itself at (24, 5), therefore lies at (45, 128) in the window.
struct Placement {
    const char* name;
    const char* parent;  // object name of the parent widget
    QRect geometry;
};

TEST(MainWindow, ControlsLieWhereTheTemplatePutsThem) {
    QtProgram p;
    const Placement table[] = {
        {"按钮2", "主窗口", {23, 333, 96, 32}},     {"按钮5", "主窗口", {24, 288, 96, 32}},
        {"编辑框1", "主窗口", {32, 224, 224, 30}},  {"按钮1", "主窗口", {135, 303, 126, 48}},
        {"分组框1", "主窗口", {24, 5, 238, 195}},   {"分组框2", "主窗口", {22, 209, 240, 55}},
        {"编辑框6", "分组框1", {21, 123, 194, 20}}, {"调节器3", "分组框1", {137, 90, 12, 20}},
        {"组合框3", "分组框1", {166, 92, 50, 20}},  {"编辑框2", "分组框1", {65, 60, 32, 20}},
        {"单选框1", "分组框1", {17, 64, 30, 14}},   {"标签1", "分组框1", {14, 30, 24, 16}},
    };
    for (const Placement& row : table) {
        QWidget* w = p.main().controlWidget(row.name);
        // Must be an ASSERT: the next lines dereference the widget, so a name without a control
        // has to end the test here.
        ASSERT_NE(w, nullptr) << row.name;
        EXPECT_EQ(w->geometry(), row.geometry) << row.name;
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromUtf8(row.parent)) << row.name;
    }
}

// Among siblings, later children are drawn above earlier ones.
int stackIndex(QWidget* w) { return int(w->parentWidget()->children().indexOf(w)); }

TEST(MainWindow, SiblingsStackAsTheTemplateLists) {
    QtProgram p;
    auto* display = p.main().controlWidget("编辑框1");
    auto* frame = p.main().controlWidget("分组框2");
    // The two share a parent and overlap: the display spans x 32 to 256 and y 224 to 254, inside
    // the frame's 22 to 262 and 209 to 264. An index comparison says something about drawing order
    // only between children of one parent.
    EXPECT_GT(stackIndex(display), stackIndex(frame)) << "the display lies above its frame";
    EXPECT_GT(stackIndex(p.main().controlWidget("按钮2")),
              stackIndex(p.main().controlWidget("按钮1")));
    EXPECT_GT(stackIndex(p.main().controlWidget("标签4")),
              stackIndex(p.main().controlWidget("标签1")));
}

TEST(MainWindow, ActionListOpensWithFiveEntriesLastWinterSleep) {
    QtProgram p;
    auto* list = p.mainControl<QComboBox>("组合框1");
    EXPECT_FALSE(list->isEditable());
    list->showPopup();
    ASSERT_TRUE(list->view()->isVisible());
    // Counts the rows through the opened view's model, so it checks what the popup offers; index 4
    // below is then the last of the five.
    EXPECT_EQ(list->view()->model()->rowCount(), 5);
    EXPECT_EQ(list->itemText(4), u"冬眠");
    list->hidePopup();
}

// One lookup: the item index to ask for in the named list and the number expected back, where -1
// is the answer for an index that has no item.
struct ValueCase {
    const char* list;
    int index;
    int value;
};

// The cases include both ends of the range. 组合框1 has five items, so index 4 still gives 5, while
// index 5, one past the end, and index -1, Qt's index for no selection, both give -1.
TEST(MainWindow, ItemValueAtReadsTheValueBesideEachItem) {
    QtProgram p;
    const ValueCase cases[] = {
        {"组合框1", 0, 1}, {"组合框1", 4, 5},    {"组合框1", 5, -1}, {"组合框1", -1, -1},
        {"组合框2", 2, 1}, {"组合框2", 0, 3600}, {"组合框3", 1, 24}, {"组合框3", 2, -1},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(p.main().itemValueAt(c.list, c.index), c.value) << c.list << " " << c.index;
}

TEST(MainWindow, ListRowsAreOnePixelTallerThanTheStyleDefault) {
    QtProgram p;
    auto* list = p.mainControl<QComboBox>("组合框1");
    // Opened once before measuring, because the list is only built on its first opening; the row
    // height is read after that.
    list->showPopup();
    list->hidePopup();
    // The reference is an ordinary box holding the same text, so the style and font in use set the
    // baseline and no pixel height is fixed here. It needs an item, since sizeHintForRow(0) has
    // nothing to measure in an empty list.
    QComboBox plain;
    plain.addItem(list->itemText(0));
    EXPECT_EQ(list->view()->sizeHintForRow(0), plain.view()->sizeHintForRow(0) + 1);
    EXPECT_EQ(list->height(), 20) << "the closed box keeps the template height";
}

// Each opened list is built when it first opens, with as many rows as fit in
// the height the template gives the box and its list together.
TEST(MainWindow, ListsBuildTheirOpenedListOnFirstOpening) {
    QtProgram p;
    for (const char* name : {"组合框1", "组合框2", "组合框3"}) {
        auto* list = p.mainControl<QComboBox>(name);
        // This check has to come before any call to view(), because QComboBox::view() itself
        // creates the popup's view and the lookup would then find one.
        EXPECT_EQ(list->findChild<QAbstractItemView*>(), nullptr) << name;
        list->showPopup();
        list->hidePopup();
        // The closed box takes its share of the total height first, and the division drops a row
        // that would fit only in part. With a total of 120, a box of 20 and rows of 17, 100 / 17
        // gives 5 rows.
        const int rows = (kPickListTotalHeight - list->height()) / list->view()->sizeHintForRow(0);
        EXPECT_EQ(list->maxVisibleItems(), rows) << name;
    }
}

// --- The mode switch, through clicks ------------------------------------------

TEST(MainWindow, AtTimeRadioSwapsTheTwoInputSetsAndNothingElse) {
    QtProgram p;
    QTest::mouseClick(p.mainControl<QRadioButton>("单选框2"), Qt::LeftButton);

    EXPECT_TRUE(p.mainControl<QRadioButton>("单选框2")->isChecked());
    EXPECT_FALSE(p.mainControl<QRadioButton>("单选框1")->isChecked());
    for (std::string_view name : kCountdownModeInputs)
        EXPECT_FALSE(p.main().controlWidget(name)->isEnabled()) << name;
    for (std::string_view name : kAtTimeModeInputs)
        EXPECT_TRUE(p.main().controlWidget(name)->isEnabled()) << name;
    // These three belong to the part that the mode must leave alone, so they stay usable; the
    // values checked after them must survive being greyed or enabled.
    EXPECT_TRUE(usable(p, "组合框1"));
    EXPECT_TRUE(usable(p, "标签2"));
    EXPECT_TRUE(usable(p, "选择框2"));
    EXPECT_EQ(lineText(p, "编辑框2"), u"1");
    EXPECT_EQ(lineText(p, "编辑框3"), u"1");
    EXPECT_EQ(lineText(p, "编辑框4"), u"0");
    EXPECT_EQ(p.mainControl<QComboBox>("组合框3")->currentIndex(), 0);

    // Going back must restore the first state completely, which shows that the switch works in
    // both directions and not just once.
    QTest::mouseClick(p.mainControl<QRadioButton>("单选框1"), Qt::LeftButton);
    for (std::string_view name : kCountdownModeInputs)
        EXPECT_TRUE(p.main().controlWidget(name)->isEnabled()) << name;
    for (std::string_view name : kAtTimeModeInputs)
        EXPECT_FALSE(p.main().controlWidget(name)->isEnabled()) << name;
}

TEST(MainWindow, ClickingTheCheckedRadioChangesNothing) {
    QtProgram p;
    QTest::mouseClick(p.mainControl<QRadioButton>("单选框1"), Qt::LeftButton);
    // The count proves that the click arrived. Without it, the unchanged state below could also
    // mean that the click never reached the button.
    EXPECT_EQ(p.events().count("单选框1", Event::Clicked), 1);
    EXPECT_TRUE(p.mainControl<QRadioButton>("单选框1")->isChecked());
    for (std::string_view name : kCountdownModeInputs)
        EXPECT_TRUE(p.main().controlWidget(name)->isEnabled()) << name;
    for (std::string_view name : kAtTimeModeInputs)
        EXPECT_FALSE(p.main().controlWidget(name)->isEnabled()) << name;
}

// A control keeps its own enabled state apart from the window's.
TEST(MainWindow, ControlEnabledStateIsTheControlsOwn) {
    QtProgram p;
    // QWidget::isEnabled() is false as soon as an ancestor is disabled, while main().isEnabled()
    // must still tell the control's own state. 编辑框2 thus reads true through the one and false
    // through the other; 编辑框3 is greyed by the mode and reads false in both cases.
    p.main().setWindowEnabled(false);
    EXPECT_TRUE(p.main().isEnabled("编辑框2"));
    EXPECT_FALSE(p.main().isEnabled("编辑框3"));
    EXPECT_FALSE(p.main().controlWidget("编辑框2")->isEnabled());
    p.main().setWindowEnabled(true);
    EXPECT_TRUE(p.main().controlWidget("编辑框2")->isEnabled());
    // Enabling the window again must not enable a control that was disabled on its own account.
    EXPECT_FALSE(p.main().controlWidget("编辑框3")->isEnabled());
}

struct FocusCase {
    const char* name;
    bool takesFocus;
};

TEST(MainWindow, OnlyInputControlsTakeKeyboardFocus) {
    QtProgram p;
    const FocusCase cases[] = {
        {"按钮1", true},   {"编辑框2", true}, {"组合框1", true},  {"单选框1", true},
        {"选择框2", true}, {"标签1", false},  {"分组框1", false}, {"调节器1", false},
    };
    for (const FocusCase& c : cases) {
        const Qt::FocusPolicy policy = p.main().controlWidget(c.name)->focusPolicy();
        // Any policy except NoFocus counts, whether it accepts Tab, clicks or both. The spinner
        // 调节器1 is expected to refuse focus although it reacts to the mouse.
        EXPECT_EQ(policy != Qt::NoFocus, c.takesFocus) << c.name;
    }
}

TEST(MainWindow, FontsAndColoursFollowTheTemplate) {
    QtProgram p;
    const QFont button = p.main().controlWidget("按钮2")->font();
    // pixelSize() returns -1 for a font that was set in points, so this also checks that the size
    // was given in pixels.
    EXPECT_EQ(button.pixelSize(), 12);
    EXPECT_EQ(button.weight(), QFont::Normal);
    const QFont display = p.main().controlWidget("编辑框1")->font();
    EXPECT_EQ(display.pixelSize(), 14);
    EXPECT_EQ(display.weight(), QFont::Bold);
    auto* clock = p.mainControl<QLineEdit>("编辑框6");
    EXPECT_EQ(clock->palette().color(QPalette::Text), QColor(255, 0, 0));
    // alignment() holds horizontal and vertical flags together; the mask removes the vertical ones
    // before the comparison.
    EXPECT_EQ(clock->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The clock's background equals the window colour, so it blends in, unlike the white input
    // 编辑框2 below.
    EXPECT_EQ(clock->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Window));
    EXPECT_FALSE(p.mainControl<QLineEdit>("编辑框1")->hasFrame());
    EXPECT_TRUE(p.mainControl<QLineEdit>("编辑框2")->hasFrame());
    EXPECT_EQ(p.mainControl<QLineEdit>("编辑框2")->palette().color(QPalette::Base),
              QColor(Qt::white));
}

// Enter on a focused button presses nothing: no button is a default button.
TEST(MainWindow, EnterPressesNoButton) {
    QtProgram p;
    auto* start = p.mainControl<QPushButton>("按钮1");
    start->setFocus();
    // Return and the keypad's Enter are separate key codes in Qt, so each is sent once.
    QTest::keyClick(start, Qt::Key_Return);
    QTest::keyClick(start, Qt::Key_Enter);
    EXPECT_EQ(p.events().count("按钮1", Event::Clicked), 0);
    EXPECT_EQ(start->text(), u"启动定时器(&E)");
}

}  // namespace
}  // namespace lz::ui::qt::test
