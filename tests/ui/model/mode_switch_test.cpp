/*
 * Checks what the two mode radio buttons of the main window change and, above all, what they leave
 * alone. Most tests take a snapshot of every control, click or raise an event, and compare a
 * second snapshot with the first. The last test instead tries user input on the controls of each
 * mode. No virtual time passes in these tests, so a difference between snapshots comes from the
 * action and not from a timer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "program_session.h"
#include "ui/model/main_window_template.h"

namespace lz::test {
namespace {

// The same five properties are read from every control, whatever its kind, so one that lacks a
// property must still answer with some steady value.
struct ControlSnapshot {
    Text text;
    bool enabled;
    int checked;
    int selection;
    int period;
    friend bool operator==(const ControlSnapshot&, const ControlSnapshot&) = default;
};

std::map<std::string, ControlSnapshot> snapshot(ui::MemoryWindow& w) {
    std::map<std::string, ControlSnapshot> all;
    // Walks the template and not a list of names, so a control added to the window is covered
    // without a change here.
    for (const auto& c : w.windowTemplate().controls) {
        all[c.name] = {w.text(c.name), w.isEnabled(c.name), w.checked(c.name),
                       w.currentSelection(c.name), w.period(c.name)};
    }
    return all;
}

template <typename Set>
bool contains(const Set& set, const std::string& name) {
    return std::find(set.begin(), set.end(), name) != set.end();
}

// After a mode change every control is as before except: the enabled state of
// the two input sets, and the checked state of the two radio buttons.
void expectOnlyModeChanged(const std::map<std::string, ControlSnapshot>& before,
                           const std::map<std::string, ControlSnapshot>& after, bool atTimeMode) {
    for (const auto& [name, was] : before) {
        // Starts from the old state and overrides only what the mode decides, so every other
        // property must match exactly. For a switch to the timed mode, a countdown input is
        // expected disabled but with its text and selection kept.
        ControlSnapshot expected = was;
        if (contains(ui::kCountdownModeInputs, name)) expected.enabled = !atTimeMode;
        if (contains(ui::kAtTimeModeInputs, name)) expected.enabled = atTimeMode;
        if (name == "单选框1") expected.checked = atTimeMode ? 0 : 1;
        if (name == "单选框2") expected.checked = atTimeMode ? 1 : 0;
        EXPECT_EQ(after.at(name), expected) << name;
    }
}

TEST_F(ProgramTest, AtTimeRadioSwapsTheEnabledInputSetsAndNothingElse) {
    // A running countdown and edited values must survive the switch untouched.
    ASSERT_TRUE(main().type("编辑框2", "25"));
    // The edits differ from the initial values, so a switch that reset the inputs would be
    // noticed.
    ASSERT_TRUE(main().select("组合框2", 1));
    ASSERT_TRUE(main().click("按钮1"));
    const auto before = snapshot(main());

    ASSERT_TRUE(main().click("单选框2"));

    expectOnlyModeChanged(before, snapshot(main()), true);
}

TEST_F(ProgramTest, CountdownRadioSwitchesBack) {
    const auto initial = snapshot(main());
    ASSERT_TRUE(main().click("单选框2"));
    ASSERT_TRUE(main().click("单选框1"));
    EXPECT_EQ(snapshot(main()), initial);
}

TEST_F(ProgramTest, ClickingTheCheckedRadioKeepsEveryState) {
    ASSERT_TRUE(main().click("单选框2"));
    const auto atTime = snapshot(main());
    ASSERT_TRUE(main().click("单选框2"));
    EXPECT_EQ(snapshot(main()), atTime);
}

// The guard on the checked state: a clicked event of the radio button that is
// not checked switches nothing.
TEST_F(ProgramTest, ModeSwitchActsOnlyForTheCheckedRadio) {
    ASSERT_TRUE(main().click("单选框2"));
    const auto atTime = snapshot(main());
    // Goes straight to the handlers, since a real click would check the button first and the guard
    // would never be met.
    program.handlers().raise(main(), "单选框1", ui::Event::Clicked, 0);
    EXPECT_EQ(snapshot(main()), atTime);

    ASSERT_TRUE(main().click("单选框1"));
    const auto countdown = snapshot(main());
    program.handlers().raise(main(), "单选框2", ui::Event::Clicked, 0);
    EXPECT_EQ(snapshot(main()), countdown);
}

TEST_F(ProgramTest, InputsOfTheOtherModeTakeNoUserInput) {
    // The program starts in countdown mode, so the inputs of the other mode are disabled from the
    // outset.
    EXPECT_FALSE(main().type("编辑框3", "5"));
    EXPECT_FALSE(main().pressArrow("调节器2", +1));
    EXPECT_FALSE(main().select("组合框3", 1));
    EXPECT_EQ(main().text("编辑框3"), "1");
    EXPECT_EQ(main().currentSelection("组合框3"), 0);

    ASSERT_TRUE(main().click("单选框2"));
    // The same press that was refused above now counts the edit box up from 1 to 2, while the
    // countdown's arrows have become the dead ones.
    EXPECT_TRUE(main().pressArrow("调节器2", +1));
    EXPECT_EQ(main().text("编辑框3"), "2");
    EXPECT_FALSE(main().pressArrow("调节器1", +1));
    EXPECT_EQ(main().text("编辑框2"), "1");
}

}  // namespace
}  // namespace lz::test
