// Tab's order: reading order over the controls that take part in focus
// traversal, whatever the stacking order; the names a screen reader reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/support/gbk.h"
#include "ui/model/about_window_template.h"
#include "ui/model/focus_order.h"
#include "ui/model/main_window_template.h"

namespace lz::test {
namespace {

using ui::ControlKind;
using ui::ControlTemplate;
using ui::WindowTemplate;

std::vector<std::string> names(const std::vector<const ControlTemplate*>& order) {
    std::vector<std::string> out;
    for (const ControlTemplate* c : order) out.push_back(c->name);
    return out;
}

TEST(FocusOrder, MainWindowReadsTopDownAndEachLineFromTheLeft) {
    // The radio buttons sit a few pixels below the boxes of their line and
    // still come first in it; 按钮1 reaches down beside 按钮2 and comes before it.
    const std::vector<std::string> expected = {
        "组合框1", "单选框1", "编辑框2", "组合框2", "单选框2", "编辑框3", "编辑框4",
        "组合框3", "编辑框6", "选择框2", "编辑框1", "按钮5",   "按钮1",   "按钮2",
    };
    EXPECT_EQ(names(ui::focusOrder(ui::mainWindowTemplate())), expected);
}

TEST(FocusOrder, TheAboutWindowHasOnlyTheBrowserView) {
    EXPECT_EQ(names(ui::focusOrder(ui::aboutWindowTemplate())),
              std::vector<std::string>{"超文本浏览框1"});
}

// A small table whose stacking order runs against reading order, with one box
// inside a group that lies lower in the window than its own offset says.
WindowTemplate stackedAgainstReading() {
    WindowTemplate w;
    w.name = "test";
    w.controls = {
        {.kind = ControlKind::Button,
         .name = "low",
         .x = 10,
         .y = 100,
         .width = 50,
         .height = 20,
         .focusable = true},
        {.kind = ControlKind::EditBox,
         .name = "inGroup",
         .parent = "group",
         .x = 5,
         .y = 5,
         .width = 50,
         .height = 20,
         .focusable = true},
        {.kind = ControlKind::GroupBox,
         .name = "group",
         .x = 10,
         .y = 60,
         .width = 100,
         .height = 35},
        {.kind = ControlKind::Label, .name = "label", .x = 0, .y = 0, .width = 10, .height = 10},
        {.kind = ControlKind::Spinner,
         .name = "spinner",
         .x = 0,
         .y = 0,
         .width = 10,
         .height = 20},
        {.kind = ControlKind::CheckBox,
         .name = "right",
         .x = 80,
         .y = 10,
         .width = 50,
         .height = 20,
         .focusable = true},
        {.kind = ControlKind::ComboBox,
         .name = "left",
         .x = 10,
         .y = 12,
         .width = 50,
         .height = 20,
         .focusable = true},
    };
    return w;
}

TEST(FocusOrder, StackingOrderAndParentsDoNotChangeTheReadingOrder) {
    const WindowTemplate w = stackedAgainstReading();
    EXPECT_EQ(names(ui::focusOrder(w)),
              (std::vector<std::string>{"left", "right", "inGroup", "low"}));

    WindowTemplate reversed = w;
    std::reverse(reversed.controls.begin(), reversed.controls.end());
    EXPECT_EQ(names(ui::focusOrder(reversed)), names(ui::focusOrder(w)));
}

TEST(FocusOrder, AControlBelowTheFirstOfALineStartsTheNextLine) {
    WindowTemplate w;
    w.controls = {
        {.kind = ControlKind::Button,
         .name = "b",
         .x = 0,
         .y = 20,
         .width = 10,
         .height = 20,
         .focusable = true},
        {.kind = ControlKind::Button,
         .name = "a",
         .x = 50,
         .y = 0,
         .width = 10,
         .height = 20,
         .focusable = true},
    };
    // "b" starts where "a" ends: a line of its own, though it lies further left.
    EXPECT_EQ(names(ui::focusOrder(w)), (std::vector<std::string>{"a", "b"}));
}

TEST(FocusOrder, TheTwoModeRadioButtonsAreOneGroupInReadingOrder) {
    const WindowTemplate& w = ui::mainWindowTemplate();
    for (const char* radio : {"单选框1", "单选框2"}) {
        EXPECT_EQ(names(ui::radioGroup(w, *w.control(radio))),
                  (std::vector<std::string>{"单选框1", "单选框2"}))
            << radio;
    }
    EXPECT_FALSE(ui::isTabStop(*w.control("单选框2"), false));
    EXPECT_TRUE(ui::isTabStop(*w.control("单选框2"), true));
    EXPECT_TRUE(ui::isTabStop(*w.control("编辑框2"), false));
}

// The name a screen reader reads: the template's own, else the caption.
Text spokenName(const ControlTemplate& c) {
    return c.accessibleName.empty() ? c.text : c.accessibleName;
}

TEST(AccessibleNames, EveryControlThatCanBeReachedHasANameOfItsOwn) {
    const std::map<std::string, std::string> expected = {
        {"组合框1", "动作"},      {"编辑框2", "在…后"},    {"组合框2", "小时后/分钟后/秒后"},
        {"调节器1", "在…后增减"}, {"编辑框3", "时"},       {"调节器2", "时增减"},
        {"编辑框4", "分"},        {"调节器3", "分增减"},   {"组合框3", "上午/下午"},
        {"编辑框6", "当前时间"},  {"编辑框1", "剩余时间"},
    };
    const WindowTemplate& w = ui::mainWindowTemplate();
    for (const auto& [control, name] : expected) {
        const ControlTemplate* c = w.control(control);
        ASSERT_NE(c, nullptr) << control;
        EXPECT_EQ(c->accessibleName, gbk(name)) << control;
    }

    std::map<Text, std::string> seen;
    for (const ControlTemplate& c : w.controls) {
        if (!c.focusable && c.kind != ControlKind::Spinner) continue;
        const Text name = spokenName(c);
        EXPECT_FALSE(name.empty()) << c.name;
        const auto [it, fresh] = seen.emplace(name, c.name);
        EXPECT_TRUE(fresh) << c.name << " is read with the name of " << it->second;
    }
}

TEST(AccessibleNames, TheAboutWindowsBrowserViewIsNamed) {
    const ControlTemplate* band = ui::aboutWindowTemplate().control("超文本浏览框1");
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->accessibleName, gbk("广告"));
}

}  // namespace
}  // namespace lz::test
