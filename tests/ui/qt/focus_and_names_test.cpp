// The keyboard and screen readers: Tab in reading order from 组合框1, the focus
// drawn on every control that takes it, and every control's accessible name.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "qt_program.h"
#include "spinner_arrows.h"
#include "ui/model/focus_order.h"
#include "ui/model/main_window_template.h"
#include "ui/qt/spinner.h"
#include "ui/qt/window_widget.h"

namespace lz::ui::qt::test {
namespace {

const QColor kFocusColour(0, 70, 213);

QWidget* focused() { return QApplication::focusWidget(); }

std::string nameOf(QtProgram& p, QWidget* widget) {
    for (const ControlTemplate& c : mainWindowTemplate().controls) {
        if (p.main().controlWidget(c.name) == widget) return c.name;
    }
    return widget ? "an unnamed widget" : "no widget";
}

// The focusable controls in the model's order that Tab stops at now.
std::vector<std::string> tabStops(QtProgram& p) {
    std::vector<std::string> out;
    for (const ControlTemplate* c : focusOrder(mainWindowTemplate())) {
        const bool checked = p.main().checked(c->name) == 1;
        if (p.main().controlWidget(c->name)->isEnabled() && isTabStop(*c, checked))
            out.push_back(c->name);
    }
    return out;
}

// Every control that can hold the focus now, radio buttons unchecked or not.
std::vector<std::string> usableInOrder(QtProgram& p) {
    std::vector<std::string> out;
    for (const ControlTemplate* c : focusOrder(mainWindowTemplate())) {
        if (p.main().controlWidget(c->name)->isEnabled()) out.push_back(c->name);
    }
    return out;
}

// The controls Tab (or Shift+Tab) reaches from the one focused now, one round.
std::vector<std::string> tabRound(QtProgram& p, std::size_t steps, bool backwards = false) {
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < steps; ++i) {
        QTest::keyClick(focused(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        seen.push_back(nameOf(p, focused()));
    }
    return seen;
}

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        p.main().widget().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&p.main().widget()));
    }
    QtProgram p;
};

TEST_F(Keyboard, TheWindowOpensWithTheFocusOnTheActionList) {
    EXPECT_EQ(nameOf(p, focused()), "组合框1");
}

TEST_F(Keyboard, TabGoesInReadingOrderOverUsableControlsAndRoundAgain) {
    std::vector<std::string> expected = tabStops(p);
    ASSERT_EQ(expected.front(), "组合框1");
    ASSERT_EQ(expected[1], "单选框1");  // the checked one of the two
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    EXPECT_EQ(tabRound(p, expected.size()), expected);

    // Shift+Tab walks the same round backwards.
    std::vector<std::string> back(expected.rbegin() + 1, expected.rend());
    back.push_back(expected.back());
    EXPECT_EQ(tabRound(p, back.size(), true), back);
}

TEST_F(Keyboard, InAtTimeModeTabReachesTheClockInputsInTheirPlace) {
    QTest::mouseClick(p.mainControl<QRadioButton>("单选框2"), Qt::LeftButton);
    p.mainControl<QWidget>("组合框1")->setFocus();
    std::vector<std::string> expected = tabStops(p);
    ASSERT_EQ(expected[1], "单选框2");  // now the group's stop
    ASSERT_EQ(expected[2], "编辑框3");  // 编辑框2 and 组合框2 are greyed
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    EXPECT_EQ(tabRound(p, expected.size()), expected);
}

// The arrows move within the radio group and check the button they reach; the
// mode switch hears it.
TEST_F(Keyboard, ArrowsMoveWithinTheRadioGroupAndSwitchTheMode) {
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(nameOf(p, focused()), "单选框1");
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(nameOf(p, focused()), "单选框2");
    EXPECT_EQ(p.main().checked("单选框2"), 1);
    EXPECT_TRUE(p.main().controlWidget("编辑框3")->isEnabled());
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(nameOf(p, focused()), "单选框1");
    EXPECT_EQ(p.main().checked("单选框1"), 1);
    EXPECT_FALSE(p.main().controlWidget("编辑框3")->isEnabled());
}

bool showsFocusColour(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == kFocusColour) return true;
        }
    }
    return false;
}

// Each control the focus can reach shows it in the scheme's focus colour
// while it has the focus, and not otherwise.
TEST_F(Keyboard, EveryFocusableControlShowsItsFocus) {
    for (bool atTime : {false, true}) {
        if (atTime) QTest::mouseClick(p.mainControl<QRadioButton>("单选框2"), Qt::LeftButton);
        for (const std::string& name : usableInOrder(p)) {
            SCOPED_TRACE(name);
            QWidget* widget = p.main().controlWidget(name);
            widget->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(widget->hasFocus());
            EXPECT_TRUE(showsFocusColour(widget));
            p.main().controlWidget(name == "按钮2" ? "按钮1" : "按钮2")->setFocus();
            EXPECT_FALSE(showsFocusColour(widget));
        }
    }
}

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

TEST(AccessibleNames, EveryControlIsNamedFromTheTextsBesideIt) {
    QtProgram p;
    struct Case {
        const char* control;
        const char* name;
    };
    const Case cases[] = {
        {"组合框1", "动作"},
        {"单选框1", "在"},
        {"编辑框2", "在…后"},
        {"调节器1", "在…后增减"},
        {"组合框2", "小时后/分钟后/秒后"},
        {"单选框2", "于"},
        {"编辑框3", "时"},
        {"调节器2", "时增减"},
        {"编辑框4", "分"},
        {"调节器3", "分增减"},
        {"组合框3", "上午/下午"},
        {"编辑框6", "当前时间"},
        {"选择框2", "托盘图标闪烁，在执行动作前"},
        {"编辑框1", "剩余时间"},
        {"按钮5", "关于软件和作者"},
        {"按钮1", "启动定时器(E)"},
        {"按钮2", "直接退出软件"},
        {"分组框1", "配置"},
        {"分组框2", "剩余倒计时"},
        {"标签1", "动作"},
        {"标签2", "时"},
        {"标签4", "分"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(accessibleName(p.main().controlWidget(c.control)), QString::fromUtf8(c.name))
            << c.control;
    }
    for (const char* spinner : {"调节器1", "调节器2", "调节器3"}) {
        auto* arrows = p.mainControl<Spinner>(spinner);
        ASSERT_NE(arrows, nullptr);
        EXPECT_EQ(accessibleName(lz::test::upArrowOf(arrows)), u"增加") << spinner;
        EXPECT_EQ(accessibleName(lz::test::downArrowOf(arrows)), u"减少") << spinner;
    }
}

}  // namespace
}  // namespace lz::ui::qt::test
