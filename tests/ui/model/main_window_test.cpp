#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "core/control_names.h"
#include "program_session.h"
#include "ui/model/about_window_template.h"
#include "ui/model/main_window_template.h"
#include "ui/model/program_handlers.h"
#include "ui/model/warning_window_template.h"

namespace lz::test {
namespace {

using ui::ControlKind;
using ui::WindowTemplate;

TEST_F(ProgramTest, FreshMainWindowIsInCountdownMode) {
    ui::MemoryWindow& w = main();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.checked("单选框1"), 1);
    EXPECT_EQ(w.checked("单选框2"), 0);
    EXPECT_EQ(w.text("组合框1"), gbk("关机"));
    EXPECT_EQ(w.text("编辑框2"), "1");
    EXPECT_EQ(w.text("组合框2"), gbk("小时后"));
    EXPECT_EQ(w.text("编辑框3"), "1");
    EXPECT_EQ(w.text("组合框3"), gbk("上午"));
    EXPECT_EQ(w.text("编辑框4"), "0");
    for (const char* input : {"编辑框2", "调节器1", "组合框2"})
        EXPECT_TRUE(w.isEnabled(input)) << input;
    for (const char* input : {"编辑框3", "调节器2", "编辑框4", "调节器3", "组合框3"})
        EXPECT_FALSE(w.isEnabled(input)) << input;
    EXPECT_EQ(w.text("编辑框1"), gbk("定时器已停止"));
    EXPECT_EQ(w.text("编辑框6"), "");
    EXPECT_EQ(w.checked("选择框2"), 0);
    EXPECT_EQ(w.text("按钮1"), gbk("启动定时器(&E)"));
    EXPECT_EQ(w.period("时钟1"), 1000);
    EXPECT_EQ(w.period("时钟2"), 0);
    EXPECT_EQ(w.period("时钟3"), 0);
    EXPECT_FALSE(windows().hasTrayIcon());
    EXPECT_TRUE(windows().xpLookOn());  // switched on by the created event
    EXPECT_TRUE(windows().messages().empty());
}

// Probes each list up to one past its last index, and 组合框1 also at -1. The stored value is not the
// index: 组合框2 holds the seconds in its unit, so index 0 (hours) gives 3600 and index 2 (seconds)
// gives 1.
TEST_F(ProgramTest, ItemValueAtGivesTheStoredValueAndMinusOneOutside) {
    struct Case {
        const char* list;
        int index;
        int value;
    };
    const Case cases[] = {
        {"组合框1", 0, 1},    {"组合框1", 4, 5},  {"组合框1", 5, -1}, {"组合框1", -1, -1},
        {"组合框2", 0, 3600}, {"组合框2", 1, 60}, {"组合框2", 2, 1},  {"组合框2", 3, -1},
        {"组合框3", 0, 12},   {"组合框3", 1, 24}, {"组合框3", 2, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(main().itemValueAt(c.list, c.index), c.value) << c.list << " " << c.index;
    }
}

TEST_F(ProgramTest, ActionListOffersFiveActionsInTableOrder) {
    const auto& items = ui::mainWindowTemplate().control("组合框1")->items;
    // Has to stop the test on a mismatch: the loop runs over the items and would read past the
    // five texts if there were more.
    ASSERT_EQ(items.size(), 5u);
    const char* texts[] = {"关机", "重启", "注销", "休眠", "冬眠"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].text, gbk(texts[i]));
        // Values count from 1, so 关机 is 1 and 冬眠 is 5.
        EXPECT_EQ(items[i].value, static_cast<int>(i) + 1);
    }
}

// A misspelt name in a template would leave an event silently unhandled or a
// control floating outside its frame.
void expectConsistent(const WindowTemplate& tmpl) {
    std::set<std::string> names;
    for (const auto& c : tmpl.controls) {
        // insert() reports false in `second` for a name already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(names.insert(c.name).second) << "duplicate " << c.name;
        if (c.parent.empty()) continue;
        const ui::ControlTemplate* parent = tmpl.control(c.parent);
        // A failure here leaves only this helper: the rest of this template goes unchecked, but
        // the caller still goes on to the next one.
        ASSERT_NE(parent, nullptr) << c.name << " has no parent " << c.parent;
        EXPECT_TRUE(parent->kind == ControlKind::GroupBox ||
                    parent->kind == ControlKind::PictureBox)
            << c.parent;
    }
    for (const auto& b : tmpl.bindings) {
        EXPECT_TRUE(ui::ProgramHandlers::handles(b.handler)) << b.handler;
        // A source may be empty, a control or a menu item, since tray menu entries are bound by
        // name as well.
        EXPECT_TRUE(b.source.empty() || tmpl.control(b.source) || tmpl.menuItem(b.source))
            << b.source;
    }
}

TEST(WindowTemplates, NamesAndBindingsResolve) {
    expectConsistent(ui::mainWindowTemplate());
    expectConsistent(ui::aboutWindowTemplate());
    expectConsistent(ui::warningWindowTemplate());
    EXPECT_TRUE(ui::aboutWindowTemplate().bindings.empty());
}

// The warning window: the controls the registry writes and the handlers read,
// each inside the window, and it alone is shown on top without the focus.
TEST(WindowTemplates, TheWarningWindowHasWhatItsHandlersUse) {
    const ui::WindowTemplate& w = ui::warningWindowTemplate();
    EXPECT_TRUE(w.onTopWithoutFocus);
    EXPECT_FALSE(w.taskbarButton);
    EXPECT_FALSE(ui::mainWindowTemplate().onTopWithoutFocus);
    EXPECT_FALSE(ui::aboutWindowTemplate().onTopWithoutFocus);
    const std::pair<std::string_view, ControlKind> expected[] = {
        {kWarningMomentLabel, ControlKind::Label},   {kWarningCountLabel, ControlKind::Label},
        {kWarningCancelButton, ControlKind::Button}, {kWarningPostponeButton, ControlKind::Button},
        {kWarningTimer, ControlKind::Timer},
    };
    for (const auto& [name, kind] : expected) {
        const ui::ControlTemplate* c = w.control(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->kind, kind) << name;
    }
    EXPECT_EQ(w.control(kWarningTimer)->period, 1000);
    for (const auto& c : w.controls) {
        // Timers take up no room in the window, so only the other controls are measured. A control
        // may touch the right or bottom edge: x + width equal to the window's width passes.
        if (c.kind == ControlKind::Timer) continue;
        EXPECT_LE(c.x + c.width, w.width) << c.name;
        EXPECT_LE(c.y + c.height, w.height) << c.name;
    }
}

TEST(WindowTemplates, ModeSetsAreDisjointControlsOfTheMainWindow) {
    std::set<std::string_view> seen;
    // Both sets are copied into vectors because the braced list needs one element type. The views
    // inside still refer to the names in the constants.
    for (auto set : {std::vector<std::string_view>(ui::kCountdownModeInputs.begin(),
                                                   ui::kCountdownModeInputs.end()),
                     std::vector<std::string_view>(ui::kAtTimeModeInputs.begin(),
                                                   ui::kAtTimeModeInputs.end())}) {
        for (std::string_view name : set) {
            EXPECT_NE(ui::mainWindowTemplate().control(name), nullptr) << name;
            // `seen` spans both sets, so a name fails whether it is repeated within one set or
            // shared by the two.
            EXPECT_TRUE(seen.insert(name).second) << name;
        }
    }
}

TEST(WindowTemplates, TrayMenuHoldsExitSeparatorAboutUnderAnInvisibleTop) {
    const auto& menu = ui::mainWindowTemplate().menu;
    // Stops the test on any other size, as the entries are then read by fixed index.
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].name, ui::kTrayMenu);
    EXPECT_EQ(menu[0].level, 0);
    EXPECT_FALSE(menu[0].visible);
    EXPECT_EQ(menu[1].text, gbk("退出(&X)"));
    EXPECT_EQ(menu[2].text, "-");
    EXPECT_EQ(menu[3].text, gbk("关于(&A)"));
    // Starts at 1 to pass over the top entry, which alone has level 0 and is invisible.
    for (std::size_t i = 1; i < menu.size(); ++i) {
        EXPECT_EQ(menu[i].level, 1);
        EXPECT_TRUE(menu[i].visible && menu[i].enabled && !menu[i].checked);
    }
}

}  // namespace
}  // namespace lz::test
