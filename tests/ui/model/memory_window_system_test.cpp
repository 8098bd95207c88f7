#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gbk.h"
#include "ui/memory/memory_window_system.h"

namespace lz::test {
namespace {

using ui::ControlKind;
using ui::Event;
using ui::MemoryWindow;

// A small window with one control of each kind the realisation treats apart.
const ui::WindowTemplate& fixtureTemplate() {
    // Built once, on the first call, and kept for the whole run, so the reference given to
    // loadWindow stays valid for every test's window.
    static const ui::WindowTemplate tmpl = [] {
        ui::WindowTemplate w;
        w.name = "fixture";
        w.taskbarButton = true;
        // "running" has a period from the start and so ticks without any setPeriod; t1 and t2 stay
        // silent until a test starts them. A test that advances time must therefore filter out or
        // expect the ticks of "running". r1 starts checked so that a click on r2 has something to
        // uncheck.
        w.controls = {
            {.kind = ControlKind::EditBox, .name = "edit", .text = "a"},
            {.kind = ControlKind::Button, .name = "button", .text = "b"},
            {.kind = ControlKind::Spinner, .name = "spin"},
            {.kind = ControlKind::RadioButton, .name = "r1", .checked = true},
            {.kind = ControlKind::RadioButton, .name = "r2"},
            {.kind = ControlKind::CheckBox, .name = "box"},
            {.kind = ControlKind::Timer, .name = "t1"},
            {.kind = ControlKind::Timer, .name = "t2"},
            {.kind = ControlKind::Timer, .name = "running", .period = 250},
        };
        return w;
    }();
    return tmpl;
}

struct Raised {
    std::string source;
    Event event;
    int argument;
    std::int64_t at;
    // Lets a test compare a whole log with EXPECT_EQ, so an extra, missing or misplaced event
    // fails as surely as a wrong one.
    friend bool operator==(const Raised&, const Raised&) = default;
};

// Records every event with its virtual time; `onEvent` may act inside it.
class RecordingSink : public ui::EventSink {
public:
    explicit RecordingSink(ui::MemoryWindowSystem& s) : system(s) {}
    bool raise(ui::Window& w, std::string_view source, Event event, int argument) override {
        // Logged before the callback runs, so an event nested inside the callback stands after the
        // one that caused it. The source is copied because a string_view does not own its
        // characters.
        raised.push_back({std::string(source), event, argument, system.now()});
        // With no callback every event is answered true, which for CanClose means that the close
        // may go on.
        if (onEvent) return onEvent(w, source, event);
        return true;
    }
    std::vector<Raised> of(Event event) const {
        std::vector<Raised> out;
        for (const auto& r : raised)
            if (r.event == event) out.push_back(r);
        return out;
    }
    ui::MemoryWindowSystem& system;
    std::vector<Raised> raised;
    std::function<bool(ui::Window&, std::string_view, Event)> onEvent;
};

class MemoryWindowSystemTest : public ::testing::Test {
protected:
    MemoryWindowSystemTest() : clock(0.0), system(clock), sink(system) {
        system.setEventSink(sink);
        system.loadWindow(fixtureTemplate(), false);
    }
    // Only valid while the fixture window is loaded: the system returns null for a destroyed one.
    // Tests that go past its destruction ask the system or use a pointer taken earlier.
    MemoryWindow& w() { return *system.window("fixture"); }

    // Members are built in the order of declaration, and each one needs the one before it: the
    // system takes the clock, the sink takes the system.
    ui::VirtualClock clock;
    ui::MemoryWindowSystem system;
    RecordingSink sink;
};

TEST_F(MemoryWindowSystemTest, EveryTextWriteRaisesContentChangedBeforeReturning) {
    Text seenInside;
    sink.onEvent = [&](ui::Window& win, std::string_view, Event e) {
        // Reads the window from inside the event: seeing "x" here proves that the new text is
        // stored before the event is raised.
        if (e == Event::ContentChanged) seenInside = win.text("edit");
        return true;
    };
    w().setText("edit", "x");
    EXPECT_EQ(seenInside, "x");
    w().setText("edit", "x");  // unchanged: raised all the same
    EXPECT_EQ(sink.of(Event::ContentChanged).size(), 2u);
    EXPECT_EQ(w().contentChangedCount("edit"), 2);

    w().setText("button", "caption");  // a caption has no such event
    EXPECT_EQ(w().text("button"), "caption");
    EXPECT_EQ(sink.of(Event::ContentChanged).size(), 2u);
}

TEST_F(MemoryWindowSystemTest, TimersDueTogetherFireInStartOrderEachToItsEnd) {
    std::vector<std::string> order;
    sink.onEvent = [&](ui::Window& win, std::string_view source, Event e) {
        // "running" also ticks at 250, 500, 750 and 1000, which would only clutter the order.
        if (e == Event::Elapsed && source != "running") {
            order.push_back(std::string(source) + "+");
            // The write raises ContentChanged and re-enters the sink. If that let the other timer
            // in, its marks would land between this timer's "+" and "-".
            win.setText("edit", "");  // nested event inside the tick
            order.push_back(std::string(source) + "-");
        }
        return true;
    };
    // Started in the reverse of the template's order, so the expected t2 before t1 can only come
    // from the start order.
    w().setPeriod("t2", 1000);
    w().setPeriod("t1", 1000);
    system.advance(1000);
    EXPECT_EQ(order, (std::vector<std::string>{"t2+", "t2-", "t1+", "t1-"}));
}

// While the machine sleeps no timer ticks; the wall clock moves on, the wake
// is raised once on the window as it is on every live window, and the timers
// go on in their old phase.
TEST_F(MemoryWindowSystemTest, SleepTicksNothingAndTheWakeIsRaisedOnce) {
    w().setPeriod("t1", 1000);
    system.advance(1500);  // t1 at 1000, running at 250 .. 1500
    // Drops the ticks up to 1500, so that the next comparison covers the sleep alone and a single
    // tick during it would fail.
    sink.raised.clear();
    system.sleep(60000);
    EXPECT_EQ(system.now(), 61500);
    EXPECT_EQ(clock.elapsedMilliseconds(), 61500);
    EXPECT_EQ(sink.raised, (std::vector<Raised>{{"", Event::Resumed, 0, 61500}}));

    // t1 next at 2000 + 60000; running at 61750 and 62000, before t1 (it
    // started first).
    system.advance(500);
    // The advance ends exactly at 62000, so this also shows that timers due at the last moment of
    // an advance still fire. "running" last ticked at 1500 and had 250 left, hence 61750.
    EXPECT_EQ(sink.of(Event::Elapsed), (std::vector<Raised>{{"running", Event::Elapsed, 0, 61750},
                                                            {"running", Event::Elapsed, 0, 62000},
                                                            {"t1", Event::Elapsed, 0, 62000}}));
}

TEST_F(MemoryWindowSystemTest, DisabledControlsIgnoreTheUser) {
    w().setEnabled("spin", false);
    w().setEnabled("button", false);
    w().setEnabled("edit", false);
    EXPECT_FALSE(w().pressArrow("spin", +1));
    EXPECT_FALSE(w().click("button"));
    EXPECT_FALSE(w().type("edit", "z"));
    // Still the template's text: the refused typing neither changed it nor, as checked below,
    // raised an event.
    EXPECT_EQ(w().text("edit"), "a");
    EXPECT_TRUE(sink.of(Event::ArrowPressed).empty());
    EXPECT_TRUE(sink.of(Event::Clicked).empty());
    EXPECT_TRUE(sink.of(Event::ContentChanged).empty());
}

TEST_F(MemoryWindowSystemTest, HiddenOrDisabledWindowTakesNoInput) {
    w().setVisible(false);
    EXPECT_FALSE(w().click("button"));
    // Each state is undone before the next is set, so that every refused click has a single cause.
    w().setVisible(true);
    w().setWindowEnabled(false);
    EXPECT_FALSE(w().click("button"));
    w().setWindowEnabled(true);
    w().setMinimised(true);
    EXPECT_FALSE(w().click("button"));
    EXPECT_TRUE(sink.of(Event::Clicked).empty());
}

TEST_F(MemoryWindowSystemTest, ArrowPressesCarryOnlyTheDirection) {
    // 5 arrives as +1 and -7 as -1: the sign is passed on and the size is dropped.
    for (int direction : {+1, +1, -1, 5, -7}) ASSERT_TRUE(w().pressArrow("spin", direction));
    std::vector<int> arguments;
    for (const auto& r : sink.of(Event::ArrowPressed)) arguments.push_back(r.argument);
    EXPECT_EQ(arguments, (std::vector<int>{+1, +1, -1, +1, -1}));
}

TEST_F(MemoryWindowSystemTest, RadioButtonsFormOneGroupAndClickedFollowsTheChange) {
    // Neither 0 nor 1, so the check below also fails if the callback never ran.
    int checkedInside = -1;
    sink.onEvent = [&](ui::Window& win, std::string_view source, Event e) {
        if (e == Event::Clicked && source == "r2") checkedInside = win.checked("r2");
        return true;
    };
    ASSERT_TRUE(w().click("r2"));
    EXPECT_EQ(checkedInside, 1);
    EXPECT_EQ(w().checked("r1"), 0);
    // A second click leaves a radio button checked, while the check box below goes back to 0.
    ASSERT_TRUE(w().click("r2"));
    EXPECT_EQ(w().checked("r2"), 1);

    ASSERT_TRUE(w().click("box"));
    EXPECT_EQ(w().checked("box"), 1);
    ASSERT_TRUE(w().click("box"));
    EXPECT_EQ(w().checked("box"), 0);
    // A control with no checked state answers 0 instead of throwing.
    EXPECT_EQ(w().checked("edit"), 0);
}

// A destroy request is carried out after the event that posted it; the window
// raises nothing afterwards and its timers never fire.
TEST_F(MemoryWindowSystemTest, DestroyIsPostedAndStopsTheTimers) {
    bool existedAfterRequest = false;
    sink.onEvent = [&](ui::Window& win, std::string_view source, Event e) {
        if (e == Event::Clicked && source == "button") {
            system.requestDestroy(win);
            existedAfterRequest = system.window("fixture") == &win && !w().isDestroyed();
        }
        return true;
    };
    MemoryWindow* window = &w();
    window->setPeriod("t1", 1000);
    ASSERT_TRUE(window->click("button"));
    EXPECT_TRUE(existedAfterRequest);
    EXPECT_TRUE(window->isDestroyed());
    EXPECT_EQ(system.window("fixture"), nullptr);
    EXPECT_EQ(system.exitCode(), 0);

    system.advance(5000);
    EXPECT_TRUE(sink.of(Event::Elapsed).empty());
    EXPECT_FALSE(window->click("button"));
}

// Loading a template whose window is about to go replaces it at once.
TEST_F(MemoryWindowSystemTest, LoadingADestroyPendingTemplateBuildsItAnew) {
    static const ui::WindowTemplate other = [] {
        ui::WindowTemplate tmpl;
        tmpl.name = "other";
        return tmpl;
    }();
    system.loadWindow(other, false);
    MemoryWindow* old = system.window("other");
    sink.onEvent = [&](ui::Window&, std::string_view source, Event e) {
        if (e == Event::Clicked && source == "button") {
            system.requestDestroy(*old);
            // The load comes in the same event as the request, while the old window still holds
            // the name.
            system.loadWindow(other, false);
        }
        return true;
    };
    ASSERT_TRUE(w().click("button"));
    EXPECT_TRUE(old->isDestroyed());
    ASSERT_NE(system.window("other"), nullptr);
    EXPECT_NE(system.window("other"), old);
    // The fixture window was open throughout, so replacing the other one does not end the program.
    EXPECT_TRUE(system.running());
}

TEST_F(MemoryWindowSystemTest, CloseRequestDestroysUnlessRefused) {
    sink.onEvent = [](ui::Window&, std::string_view, Event e) { return e != Event::CanClose; };
    EXPECT_FALSE(w().requestClose());
    EXPECT_NE(system.window("fixture"), nullptr);
    // Without a callback the sink answers true again, and the same request now goes through.
    sink.onEvent = nullptr;
    EXPECT_TRUE(w().requestClose());
    EXPECT_EQ(system.window("fixture"), nullptr);
    EXPECT_FALSE(system.running());
}

TEST_F(MemoryWindowSystemTest, TrayIconIsAddedOnceAndGoesWithItsWindow) {
    system.setTrayIcon(w(), "one.ico", "first");
    // The second call changes the icon and its tip in place, so the add count stays at 1.
    system.setTrayIcon(w(), "two.ico", "second");
    EXPECT_EQ(system.trayAddCount(), 1);
    EXPECT_EQ(system.trayIconName(), "two.ico");
    EXPECT_EQ(system.trayTip(), "second");
    system.requestDestroy(w());
    // Moves no time but carries out the posted destroy, which was requested outside any event.
    system.advance(0);
    EXPECT_FALSE(system.hasTrayIcon());
}

TEST_F(MemoryWindowSystemTest, MisnamedControlIsTheCallersFault) {
    EXPECT_THROW(w().text("nothing"), std::invalid_argument);
    // The name exists here but the kind is wrong: a button cannot be typed into, nor an edit box
    // given a period.
    EXPECT_THROW(w().type("button", "x"), std::invalid_argument);
    EXPECT_THROW(w().setPeriod("edit", 1), std::invalid_argument);
}

}  // namespace
}  // namespace lz::test
