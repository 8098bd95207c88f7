// How a window table becomes a window: the order, the stacking, the scale,
// and the tables that cannot be realised.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/control_names.h"
#include "ui/model/about_window_template.h"
#include "ui/model/main_window_template.h"
#include "ui/model/window_plan.h"

namespace lz::test {
namespace {

using ui::ControlKind;
using ui::Event;
using ui::WindowPlan;
using ui::WindowTemplate;

std::vector<std::string> stepNames(const WindowPlan& plan) {
    std::vector<std::string> names;
    for (const ui::ControlStep& step : plan.steps) names.push_back(step.control->name);
    return names;
}

std::vector<std::string> namesOf(const WindowTemplate& tmpl,
                                 const std::vector<std::size_t>& indexes) {
    std::vector<std::string> names;
    for (std::size_t i : indexes) names.push_back(tmpl.controls[i].name);
    return names;
}

// Unwraps the plan of a table expected to be valid; a refused one throws with the table's name and
// the fault, so the test fails with the reason instead of reading an empty plan. The steps go on
// pointing into tmpl, so tmpl must outlive the plan.
WindowPlan planned(const WindowTemplate& tmpl, int dpi = ui::kTableDpi) {
    ui::PlanResult result = ui::planWindow(tmpl, dpi);
    if (!result.plan) throw std::logic_error(tmpl.name + ": " + result.fault);
    return std::move(*result.plan);
}

// The step of the named control, nullptr when the plan has none.
const ui::ControlStep* stepOf(const WindowPlan& plan, std::string_view control) {
    auto it = std::find_if(plan.steps.begin(), plan.steps.end(),
                           [&](const ui::ControlStep& s) { return s.control->name == control; });
    return it == plan.steps.end() ? nullptr : &*it;
}

TEST(WindowPlan, EveryParentComesBeforeTheControlsInsideItOtherwiseTableOrder) {
    const WindowTemplate& about = ui::aboutWindowTemplate();
    const WindowPlan plan = planned(about);
    // 图片框5 lies in 图片框4, which lies in 图片框3; 图片框2 lies in 图片框1.
    const std::vector<std::string> expected{
        std::string(kContactLabel), std::string(kAppealLabel),  std::string(kBandPicture3),
        std::string(kBandPicture1), std::string(kBrowserBand),  std::string(kAboutTextLabel),
        std::string(kBandPicture4), std::string(kBandPicture2), std::string(kBandPicture5)};
    // The order goes level by level: the six controls lying directly on the window, then 图片框4 and
    // 图片框2, whose parents are made by then, then 图片框5, which has to wait for 图片框4.
    EXPECT_EQ(stepNames(plan), expected);

    for (const WindowTemplate* tmpl : {&ui::mainWindowTemplate(), &ui::aboutWindowTemplate()}) {
        const WindowPlan p = planned(*tmpl);
        ASSERT_EQ(p.steps.size(), tmpl->controls.size()) << tmpl->name;
        // Indexed by place in the table, not by step. With as many steps as controls and no index
        // seen twice, each control is planned exactly once.
        std::vector<bool> made(tmpl->controls.size(), false);
        for (const ui::ControlStep& step : p.steps) {
            EXPECT_EQ(&tmpl->controls[step.index], step.control);
            EXPECT_FALSE(made[step.index]) << "twice: " << step.control->name;
            // An index into the table, empty for a control directly on the window. The parent's
            // mark is checked before this step sets its own, so a control given as its own parent
            // would fail too.
            if (step.parent) {
                EXPECT_EQ(tmpl->controls[*step.parent].name, step.control->parent);
                EXPECT_TRUE(made[*step.parent]) << step.control->name << " before its parent";
            } else {
                EXPECT_TRUE(step.control->parent.empty());
            }
            made[step.index] = true;
        }
    }
}

// Putting each control on top of its siblings in this order leaves the first
// of the table on top; timers have nothing to stack.
TEST(WindowPlan, RaisingInTheGivenOrderStacksTheTableTopFirst) {
    const WindowTemplate& main = ui::mainWindowTemplate();
    const WindowPlan plan = planned(main);
    std::vector<std::string> expected;
    // Walked from the table's end because each raise covers the earlier ones: the last control is
    // raised first, and the first one that is not a timer, kExitButton, last.
    for (auto it = main.controls.rbegin(); it != main.controls.rend(); ++it) {
        if (it->kind != ControlKind::Timer) expected.push_back(it->name);
    }
    EXPECT_EQ(namesOf(main, plan.raiseOrder), expected);
    EXPECT_EQ(namesOf(main, plan.raiseOrder).back(), kExitButton);
}

TEST(WindowPlan, ScaledPixelsRoundHalvesAwayFromZero) {
    struct Case {
        int pixels, dpi, scaled;
    };
    // 1 at 144 is 1.5 and gives 2; -9 is -13.5 and gives -14, where rounding halves upwards would
    // give -13. A dpi of zero or below leaves the pixels as they are: 123 stays 123.
    const Case cases[] = {
        {0, 144, 0},   {1, 144, 2},     {3, 144, 5},     {12, 144, 18}, {-9, 144, -14},
        {-1, 144, -2}, {295, 144, 443}, {427, 144, 641}, {10, 120, 13}, {-10, 120, -13},
        {14, 120, 18}, {100, 96, 100},  {-9, 96, -9},    {7, 192, 14},  {5, 72, 4},
        {123, 0, 123}, {123, -96, 123},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::scaled(c.pixels, c.dpi), c.scaled) << c.pixels << " at " << c.dpi;
}

// The edges are scaled: controls that meet in the table meet at any scale.
TEST(WindowPlan, ScaledRectanglesKeepSharedEdges) {
    // left ends at 23 + 96 = 119, where right begins. At 144 that edge falls on 178.5 for both and
    // rounds to 179, so no gap or overlap appears.
    const ui::Rect left{23, 333, 96, 31};
    const ui::Rect right{119, 333, 17, 31};
    for (int dpi : {96, 120, 144, 168, 192}) {
        const ui::Rect a = ui::scaledRect(left, dpi);
        const ui::Rect b = ui::scaledRect(right, dpi);
        EXPECT_EQ(a.x + a.width, b.x) << dpi;
        EXPECT_EQ(a.y + a.height, ui::scaled(333 + 31, dpi)) << dpi;
    }
    // The width comes from the scaled edges, -14 and 15 * 1.5 = 22.5 rounded to 23, which are 37
    // apart; scaling 24 by itself would give 36.
    EXPECT_EQ(ui::scaledRect({-9, 150, 24, 128}, 144), (ui::Rect{-14, 225, 37, 192}));
    EXPECT_EQ(ui::scaledRect({23, 333, 96, 32}, 96), (ui::Rect{23, 333, 96, 32}));
}

TEST(WindowPlan, AtNinetySixDotsPerInchTheTableIsTakenAsItIs) {
    const WindowTemplate& main = ui::mainWindowTemplate();
    const WindowPlan plan = planned(main);
    for (const ui::ControlStep& step : plan.steps) {
        const ui::ControlTemplate& c = *step.control;
        EXPECT_EQ(step.rect, (ui::Rect{c.x, c.y, c.width, c.height})) << c.name;
        EXPECT_EQ(step.fontHeight, c.font ? c.font->height : 0) << c.name;
        // A combo box has two heights: the rectangle keeps the table's, while the height it is
        // created with is one constant for all of them. For other kinds the two agree.
        const int made = c.kind == ControlKind::ComboBox ? ui::kPickListTotalHeight : c.height;
        EXPECT_EQ(step.createdHeight, made) << c.name;
    }
}

TEST(WindowPlan, AtOneHundredFortyFourDotsPerInchEverythingIsHalfAsLargeAgain) {
    const WindowTemplate& main = ui::mainWindowTemplate();
    const WindowPlan plan = planned(main, 144);
    EXPECT_EQ(plan.dpi, 144);
    // 按钮2: 23, 333, 96 x 32 in 宋体 12.
    EXPECT_EQ(stepOf(plan, kExitButton)->rect, (ui::Rect{35, 500, 144, 48}));
    EXPECT_EQ(stepOf(plan, kExitButton)->fontHeight, 18);
    // 编辑框1 in 新宋体 14 bold.
    EXPECT_EQ(stepOf(plan, kStatusBox)->fontHeight, 21);
    // 组合框1: 65, 28, 151 x 20 in 分组框1, created 160 high in the table.
    const ui::ControlStep& list = *stepOf(plan, kActionList);
    EXPECT_EQ(list.rect, (ui::Rect{98, 42, 226, 30}));
    EXPECT_EQ(list.createdHeight, 240);
    EXPECT_EQ(stepOf(plan, kStartStopButton)->fontHeight, 0) << "the default GUI font";
    EXPECT_EQ(stepOf(plan, kAboutButton), &plan.steps[1]);
    EXPECT_EQ(stepOf(plan, "nothing"), nullptr);

    const WindowPlan about = planned(ui::aboutWindowTemplate(), 144);
    EXPECT_EQ(stepOf(about, kAppealLabel)->fontHeight, 24);
    EXPECT_EQ(stepOf(about, kBandPicture3)->rect, (ui::Rect{-14, 225, 37, 192}));
}

// --- Tables that cannot be realised -------------------------------------------

ui::ControlTemplate control(ControlKind kind, const char* name, const char* parent = "") {
    return {.kind = kind, .name = name, .parent = parent, .width = 10, .height = 10};
}

// Builds a small table whose faults come from the controls and bindings handed in. The menu is the
// same for each, so a binding can name "item"; an empty name in a binding means the window itself.
WindowTemplate table(std::vector<ui::ControlTemplate> controls,
                     std::vector<ui::Binding> bindings = {}) {
    WindowTemplate w;
    w.name = "broken";
    w.width = 100;
    w.height = 100;
    w.controls = std::move(controls);
    w.menu = {{.name = "top", .level = 0}, {.name = "item", .level = 1, .text = "x"}};
    w.bindings = std::move(bindings);
    return w;
}

// A case passes when there is no plan and `named` occurs somewhere in the fault text; the quotes
// in values such as 'b' keep a single letter from matching inside another word.
struct FaultCase {
    const char* what;
    WindowTemplate tmpl;
    const char* named;  // the fault names this
};

TEST(WindowPlan, RefusesATableThatCannotBeRealisedAndSaysWhy) {
    using K = ControlKind;
    // In the circle p waits for q and q for p, so neither can follow its parent; that fault is
    // recognised by its wording instead of a name. For an event bound twice, the second handler
    // must be named.
    const std::vector<FaultCase> cases = {
        {"a parent the table lacks", table({control(K::Button, "b", "nowhere")}), "nowhere"},
        {"a parent that holds no controls",
         table({control(K::Button, "b"), control(K::EditBox, "e", "b")}), "'b'"},
        {"a timer as a parent", table({control(K::Timer, "t"), control(K::Label, "l", "t")}),
         "'t'"},
        {"a circle of parents",
         table({control(K::PictureBox, "p", "q"), control(K::PictureBox, "q", "p")}), "never come"},
        {"a control in itself", table({control(K::GroupBox, "g", "g")}), "'g'"},
        {"two controls of one name", table({control(K::Button, "b"), control(K::Label, "b")}),
         "'b'"},
        {"a binding to a control the table lacks",
         table({control(K::Button, "b")}, {{"c", Event::Clicked, "onExitButtonClick"}}), "'c'"},
        {"a binding to a menu item the table lacks",
         table({}, {{"other", Event::Selected, "onTrayExitSelected"}}), "'other'"},
        {"a binding to an event the control never raises",
         table({control(K::EditBox, "e")}, {{"e", Event::Clicked, "onExitButtonClick"}}), "'e'"},
        {"a timer's event bound to a button",
         table({control(K::Button, "b")}, {{"b", Event::Elapsed, "onClockTick"}}), "'b'"},
        {"a window event bound to a control",
         table({control(K::Button, "b")}, {{"b", Event::Created, "onMainWindowCreated"}}), "'b'"},
        {"one event bound twice",
         table({control(K::Button, "b")}, {{"b", Event::Clicked, "onExitButtonClick"},
                                           {"b", Event::Clicked, "onAboutButtonClick"}}),
         "onAboutButtonClick"},
    };
    for (const FaultCase& c : cases) {
        const ui::PlanResult result = ui::planWindow(c.tmpl);
        EXPECT_FALSE(result.plan) << c.what;
        EXPECT_NE(result.fault.find(c.named), std::string::npos) << c.what << ": " << result.fault;
    }
    // The table is a temporary that dies with this statement, and the steps point into it, so
    // afterwards only the presence of a plan and the fault text may be read.
    const ui::PlanResult fine =
        ui::planWindow(table({control(K::Button, "b"), control(K::Timer, "t")},
                             {{"", Event::Created, "onMainWindowCreated"},
                              {"b", Event::Clicked, "onExitButtonClick"},
                              {"t", Event::Elapsed, "onClockTick"},
                              {"item", Event::Selected, "onTrayExitSelected"}}));
    EXPECT_TRUE(fine.plan) << fine.fault;
    EXPECT_TRUE(fine.fault.empty());
}

TEST(WindowPlan, OnlyATableWithoutBindingsOrTimersHasNoBehaviour) {
    EXPECT_FALSE(ui::hasBehaviour(ui::aboutWindowTemplate()));
    EXPECT_TRUE(ui::hasBehaviour(ui::mainWindowTemplate()));
    // A timer or a binding is enough on its own; a button with nothing bound to it is not.
    EXPECT_TRUE(ui::hasBehaviour(table({control(ControlKind::Timer, "t")})));
    EXPECT_TRUE(ui::hasBehaviour(
        table({control(ControlKind::Button, "b")}, {{"b", Event::Clicked, "onExitButtonClick"}})));
    EXPECT_FALSE(ui::hasBehaviour(table({control(ControlKind::Button, "b")})));
}

}  // namespace
}  // namespace lz::test
