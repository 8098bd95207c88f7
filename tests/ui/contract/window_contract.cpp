/*
 * Checks the rules that window systems behind a WindowDriver have to share: control events,
 * timers, loading and destroying windows, modal loops, the end of a session or program, message
 * boxes, the tray icon and warnings. The tests are parameterised, so the same bodies run against
 * each driver they are instantiated with. Small window tables are built here and loaded through
 * the driver's system, which reports events to a RecordingSink; the sink stores an event with the
 * driver's time and then asks the test's callback for the answer. Tests act as the user through
 * the driver, settle or advance its time, and compare the recorded events and window states with
 * what they expect. Work that is posted, such as destruction, shows its effect after settle or
 * while a loop runs.
 */
#include "window_contract.h"

#include <memory>
#include <utility>

#include "core/control_names.h"
#include "gbk.h"
#include "ui/app/program_start.h"
#include "ui/model/main_window_template.h"
#include "ui/model/registered_window.h"
#include "ui/model/warning_notice.h"
#include "ui/model/warning_window_template.h"

namespace lz::test {

using ui::ControlKind;
using ui::Event;

// The event is stored before the callback runs, so a callback that looks at raised already finds
// its own event there, and events it causes come after it. Without a callback the answer is true,
// which for CanClose means agreement.
bool RecordingSink::raise(ui::Window& window, std::string_view source, Event event, int argument) {
    raised.push_back(
        {window.windowTemplate().name, std::string(source), event, argument, driver_.now()});
    return onEvent ? onEvent(window, source, event, argument) : true;
}

// An empty result accepts the table; other text is the reason for refusing it and names the first
// handler that is not in the set. While handlers is unset any name passes, so tests that do not
// care about bindings need not list them.
std::string RecordingSink::resolveBindings(const ui::WindowTemplate& tmpl) {
    for (const ui::Binding& b : tmpl.bindings) {
        if (handlers && !handlers->contains(b.handler)) return "no handler " + b.handler;
    }
    return {};
}

// Returns copies in the order the events were raised, so a result stays as it was when later
// events arrive. An empty source matches the event from whatever control or window raised it.
std::vector<RaisedEvent> RecordingSink::of(Event event, std::string_view source) const {
    std::vector<RaisedEvent> out;
    for (const RaisedEvent& r : raised) {
        if (r.event == event && (source.empty() || r.source == source)) out.push_back(r);
    }
    return out;
}

namespace {

// The caller puts the properties special to a kind into extra, mostly by designated initialisers;
// kind, name, position and size are written afterwards and replace whatever extra held for them.
ui::ControlTemplate control(ControlKind kind, const char* name, int row,
                            ui::ControlTemplate extra = {}) {
    extra.kind = kind;
    extra.name = name;
    extra.x = 10;
    // Rows are 30 apart and controls 24 high, which leaves a gap of 6: row 2 starts at 70 and ends
    // at 94, and row 3 starts at 100.
    extra.y = 10 + 30 * row;
    extra.width = 120;
    extra.height = 24;
    return extra;
}

// The name doubles as the title. Tests find their windows and filter recorded events by this name,
// so two tables that are loaded together need different ones.
ui::WindowTemplate windowOf(const char* name, bool taskbarButton,
                            std::vector<ui::ControlTemplate> controls) {
    ui::WindowTemplate w;
    w.name = name;
    w.title = name;
    w.width = 300;
    w.height = 360;
    w.taskbarButton = taskbarButton;
    w.controls = std::move(controls);
    return w;
}

}  // namespace

// The table is built at the first call and lives until the program ends, so the reference can be
// kept and loaded repeatedly. Its timer "running" has a period from the start, while t1 is left
// for tests to set; r1 starts as the checked one of the two radio buttons.
const ui::WindowTemplate& fixtureTemplate() {
    static const ui::WindowTemplate tmpl = windowOf(
        "fixture", true,
        {
            control(ControlKind::EditBox, "edit", 0, {.text = "a", .border = ui::Border::Sunken}),
            control(ControlKind::Button, "button", 1, {.text = "b"}),
            control(ControlKind::Spinner, "spin", 2),
            control(ControlKind::RadioButton, "r1", 3, {.text = "r1", .checked = true}),
            control(ControlKind::RadioButton, "r2", 4, {.text = "r2"}),
            control(ControlKind::CheckBox, "box", 5, {.text = "box"}),
            control(ControlKind::Timer, "t1", 6),
            control(ControlKind::Timer, "t2", 6),
            control(ControlKind::Timer, "running", 6, {.period = 250}),
        });
    return tmpl;
}

// A second unowned window. Several tests load it first because the program ends with its last
// window, and they need it to go on after the fixture window is destroyed.
const ui::WindowTemplate& otherTemplate() {
    static const ui::WindowTemplate tmpl =
        windowOf("other", true, {control(ControlKind::Button, "button", 0, {.text = "o"})});
    return tmpl;
}

// Unlike the other two tables it has no taskbar button. It serves as the modal window, but the
// end-of-session test also loads it as an ordinary one.
const ui::WindowTemplate& dialogTemplate() {
    static const ui::WindowTemplate tmpl =
        windowOf("dialog", false, {control(ControlKind::Button, "button", 0, {.text = "d"})});
    return tmpl;
}

namespace {

// Keeps the order of the events, so comparing the result checks the number of ticks, their times
// and their sequence at once.
std::vector<std::int64_t> times(const std::vector<RaisedEvent>& events) {
    std::vector<std::int64_t> at;
    for (const RaisedEvent& e : events) at.push_back(e.at);
    return at;
}

std::vector<std::string> windowsOf(const std::vector<RaisedEvent>& events) {
    std::vector<std::string> names;
    for (const RaisedEvent& e : events) names.push_back(e.window);
    return names;
}

}  // namespace

// --- Controls ---------------------------------------------------------------

TEST_P(WindowContract, EveryProgramWriteRaisesContentChangedOnceBeforeReturning) {
    // The handler reads the text back from the window, which proves that the new text was stored
    // before the event. There is no settle before the checks, so an event that was merely posted
    // would fail them.
    ui::Window& w = load(fixtureTemplate());
    Text seenInside;
    sink.onEvent = [&](ui::Window& win, std::string_view, Event e, int) {
        if (e == Event::ContentChanged) seenInside = win.text("edit");
        return true;
    };
    w.setText("edit", "x");
    EXPECT_EQ(seenInside, "x");
    EXPECT_EQ(sink.of(Event::ContentChanged).size(), 1u);
    w.setText("edit", "x");  // unchanged: raised all the same
    EXPECT_EQ(sink.of(Event::ContentChanged, "edit").size(), 2u);

    w.setText("button", "caption");  // a caption has no such event
    EXPECT_EQ(w.text("button"), "caption");
    // Counted over all sources: the two writes to the edit box remain the only ones, and the
    // button's new caption has added none.
    EXPECT_EQ(sink.of(Event::ContentChanged).size(), 2u);
}

TEST_P(WindowContract, EveryTypedKeyRaisesContentChangedUnlessTheBoxIsDisabled) {
    ui::Window& w = load(fixtureTemplate());
    w.setText("edit", "");
    driver().typeKey(w, "edit", '1');
    driver().typeKey(w, "edit", '2');
    EXPECT_EQ(w.text("edit"), "12");
    // Three events: one for the program's write of the empty text and one for each of the two
    // keys.
    EXPECT_EQ(sink.of(Event::ContentChanged, "edit").size(), 3u);

    w.setEnabled("edit", false);
    driver().typeKey(w, "edit", '3');
    EXPECT_EQ(w.text("edit"), "12");
    // The key typed into the disabled box changes neither the text nor the count, which stays at
    // three.
    EXPECT_EQ(sink.of(Event::ContentChanged, "edit").size(), 3u);
}

TEST_P(WindowContract, ClickedComesAfterTheCheckedStateChanged) {
    ui::Window& w = load(fixtureTemplate());
    // The value -1 is neither checked nor unchecked, so a Clicked event that never comes cannot
    // pass for a state seen inside the handler.
    int r2Inside = -1;
    int boxInside = -1;
    sink.onEvent = [&](ui::Window& win, std::string_view source, Event e, int) {
        if (e == Event::Clicked && source == "r2") r2Inside = win.checked("r2");
        if (e == Event::Clicked && source == "box") boxInside = win.checked("box");
        return true;
    };
    driver().click(w, "r2");
    EXPECT_EQ(r2Inside, 1);
    EXPECT_EQ(w.checked("r1"), 0);
    driver().click(w, "box");
    EXPECT_EQ(boxInside, 1);
    driver().click(w, "box");
    EXPECT_EQ(boxInside, 0);
    // A control without a checked state answers 0 rather than failing.
    EXPECT_EQ(w.checked("edit"), 0);

    driver().click(w, "button");
    w.setEnabled("button", false);
    driver().click(w, "button");
    // Two clicks, one event: the second fell on the disabled button.
    EXPECT_EQ(sink.of(Event::Clicked, "button").size(), 1u);
}

TEST_P(WindowContract, ArrowPressesCarryOnlyTheirDirection) {
    ui::Window& w = load(fixtureTemplate());
    // Two presses up and one down must arrive as +1, +1, -1. A spinner that reported a running
    // position would give 1, 2, 1 instead.
    for (int direction : {+1, +1, -1}) driver().pressArrow(w, "spin", direction);
    std::vector<int> arguments;
    for (const RaisedEvent& e : sink.of(Event::ArrowPressed, "spin"))
        arguments.push_back(e.argument);
    EXPECT_EQ(arguments, (std::vector<int>{+1, +1, -1}));
}

TEST_P(WindowContract, ItemValuesComeFromTheTemplate) {
    static const ui::WindowTemplate lists =
        windowOf("lists", true,
                 {control(ControlKind::ComboBox, "list", 0,
                          {.items = {{"one", 1}, {"five", 5}}, .selection = 1})});
    ui::Window& w = load(lists);
    EXPECT_EQ(w.currentSelection("list"), 1);
    EXPECT_EQ(w.text("list"), "five");
    // Pairs of index and expected value. Index 2 is one past the last item and -1 stands before
    // the first; both give -1, which no item of this table has as its value.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 5}, {2, -1}, {-1, -1}};
    for (const auto& [index, value] : cases)
        EXPECT_EQ(w.itemValueAt("list", index), value) << index;
}

// The program's own choices, made as a user's would: one radio button of the
// group checked, its Clicked after the change; a list's item picked without
// an event, an index outside the list ignored; a press of a button.
TEST_P(WindowContract, ProgramChoicesActAsTheUsersWould) {
    static const ui::WindowTemplate choices =
        windowOf("choices", true,
                 {control(ControlKind::RadioButton, "r1", 0, {.text = "r1", .checked = true}),
                  control(ControlKind::RadioButton, "r2", 1, {.text = "r2"}),
                  control(ControlKind::ComboBox, "list", 2,
                          {.items = {{"one", 1}, {"five", 5}, {"nine", 9}}, .selection = 0}),
                  control(ControlKind::Button, "button", 3, {.text = "b"})});
    load(choices);
    ui::RegisteredWindow& w = *driver().system().window("choices");
    int r2Inside = -1;
    sink.onEvent = [&](ui::Window& win, std::string_view source, Event e, int) {
        if (e == Event::Clicked && source == "r2") r2Inside = win.checked("r2");
        return true;
    };
    w.choose("r2");
    // The checks wait for settle, so a window system may carry out the program's choice at once or
    // post it.
    driver().settle();
    EXPECT_EQ(w.checked("r2"), 1);
    EXPECT_EQ(w.checked("r1"), 0);
    EXPECT_EQ(r2Inside, 1);
    EXPECT_EQ(sink.of(Event::Clicked, "r2").size(), 1u);
    w.choose("r1");
    driver().settle();
    EXPECT_EQ(w.checked("r1"), 1);
    EXPECT_EQ(w.checked("r2"), 0);

    // The list has indexes 0 to 2, so the first call picks "nine" and the next two are just
    // outside on either side. They must leave index 2 selected rather than clear the selection or
    // move it to the nearest item.
    w.select("list", 2);
    w.select("list", 3);
    w.select("list", -1);
    driver().settle();
    EXPECT_EQ(w.currentSelection("list"), 2);
    EXPECT_EQ(w.text("list"), "nine");
    EXPECT_EQ(w.itemValueAt("list", w.currentSelection("list")), 9);

    w.press("button");
    driver().settle();
    EXPECT_EQ(sink.of(Event::Clicked, "button").size(), 1u);
    // The three are r2, r1 and the button. Thus neither the radio button that lost its mark nor
    // the three list calls raised a Clicked.
    EXPECT_EQ(sink.of(Event::Clicked).size(), 3u);
}

// --- Timers -----------------------------------------------------------------

struct PeriodCase {
    const char* what;
    std::vector<std::pair<std::int64_t, int>> writes;  // at ms, period
    // The period read back at the end; a negative write reads back as 0, not as the number
    // written.
    int storedAfter;
    std::vector<std::int64_t> ticks;  // within 2000 ms
};

// A write takes effect from its own moment. In "new value restarts" the write at 300 drops the
// tick due at 1000, and 300 + 500 gives 800, then 1300 and 1800; the next, at 2300, is past the
// end. In "same value does not restart" the write at 500 must leave the tick at 1000, where a
// restart would move it to 1500.
TEST_P(WindowContract, PeriodWritesFollowTheRules) {
    const std::vector<PeriodCase> cases = {
        {"negative stores 0", {{0, -5}}, 0, {}},
        {"start", {{0, 1000}}, 1000, {1000, 2000}},
        {"same value does not restart", {{0, 1000}, {500, 1000}}, 1000, {1000, 2000}},
        {"new value restarts", {{0, 1000}, {300, 500}}, 500, {800, 1300, 1800}},
        {"zero stops", {{0, 1000}, {1500, 0}}, 0, {1000}},
        {"negative stops", {{0, 400}, {900, -1}}, 0, {400, 800}},
    };
    for (const PeriodCase& c : cases) {
        // Each case gets its own driver and sink, which hide the test's own ones, so no timer,
        // time or event carries over from the case before.
        const std::unique_ptr<WindowDriver> made = makeDriver();
        WindowDriver& driver = *made;
        RecordingSink sink(driver);
        driver.system().setEventSink(sink);
        driver.system().loadWindow(fixtureTemplate(), false);
        ui::Window& w = *driver.system().window("fixture");
        for (const auto& [at, period] : c.writes) {
            // The cases give times from the start, while advance takes a distance, hence the
            // subtraction. The writes of a case must therefore stand in rising order of time.
            driver.advance(at - driver.now());
            w.setPeriod("t1", period);
        }
        driver.advance(2000 - driver.now());
        EXPECT_EQ(w.period("t1"), c.storedAfter) << c.what;
        EXPECT_EQ(times(sink.of(Event::Elapsed, "t1")), c.ticks) << c.what;
    }
}

// Lateness that added up would show in the count as well as in the last time: at 251 ms a tick,
// 25000 ms would hold 99 ticks instead of 100.
TEST_P(WindowContract, TemplatePeriodRunsFromCreationWithoutDrift) {
    load(fixtureTemplate());
    driver().advance(100 * 250);
    const std::vector<std::int64_t> ticks = times(sink.of(Event::Elapsed, "running"));
    ASSERT_EQ(ticks.size(), 100u);
    EXPECT_EQ(ticks.front(), 250);
    EXPECT_EQ(ticks.back(), 100 * 250);
}

// The handler sets the period to 0 during the first tick, at 100. The 900 ms that follow would
// hold nine more ticks if the timer were started again after its handler returns.
TEST_P(WindowContract, HandlerStoppingItsTimerGetsNoFurtherTick) {
    ui::Window& w = load(fixtureTemplate());
    sink.onEvent = [](ui::Window& win, std::string_view source, Event e, int) {
        if (e == Event::Elapsed && source == "t1") win.setPeriod("t1", 0);
        return true;
    };
    w.setPeriod("t1", 100);
    driver().advance(1000);
    EXPECT_EQ(times(sink.of(Event::Elapsed, "t1")), (std::vector<std::int64_t>{100}));
}

// --- Loading windows --------------------------------------------------------

TEST_P(WindowContract, CreatedComesOnceWithTimersRunningBeforeTheWindowShows) {
    // Both variables start with the wrong answer, so the test also fails when Created is not
    // raised at all.
    bool visibleInside = true;
    int periodInside = 0;
    sink.onEvent = [&](ui::Window& win, std::string_view, Event e, int) {
        if (e == Event::Created) {
            visibleInside = win.isVisible();
            periodInside = win.period("running");
        }
        return true;
    };
    ui::RegisteredWindow& w = load(fixtureTemplate());
    EXPECT_EQ(sink.of(Event::Created).size(), 1u);
    EXPECT_FALSE(visibleInside);
    EXPECT_EQ(periodInside, 250);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isOwned());
}

TEST_P(WindowContract, OneWindowPerTemplateAndADestroyPendingOneIsBuiltAnew) {
    load(otherTemplate());  // so that the program does not end in between
    ui::RegisteredWindow& first = load(fixtureTemplate());
    // Loading a table whose window exists gives back that same window and raises no second
    // Created, as the list of names below confirms.
    EXPECT_EQ(&load(fixtureTemplate()), &first);
    EXPECT_EQ(windowsOf(sink.of(Event::Created)), (std::vector<std::string>{"other", "fixture"}));

    // The request only marks the window and posts its destruction. The load that follows cannot
    // hand out a window about to go, so it finishes the destruction at once and builds a new one.
    driver().system().requestDestroy(first);
    ui::RegisteredWindow& second = load(fixtureTemplate());
    EXPECT_TRUE(first.isDestroyed());
    // The old object can still be read after its destruction, as the line above does, so the new
    // window cannot have taken over its address.
    EXPECT_NE(&second, &first);
    EXPECT_EQ(windowsOf(sink.of(Event::Created)),
              (std::vector<std::string>{"other", "fixture", "fixture"}));
    driver().settle();  // the posted request finds nothing left to do
    EXPECT_EQ(find(fixtureTemplate()), &second);
    EXPECT_EQ(driver().system().liveWindows().size(), 2u);
}

// --- Destroying windows -----------------------------------------------------

TEST_P(WindowContract, DestroyIsPostedAndRaisesNoCanClose) {
    load(otherTemplate());
    ui::RegisteredWindow& w = load(fixtureTemplate());
    driver().system().requestDestroy(w);
    // Before settle the window is still listed and merely marked as pending; the destruction
    // itself runs as posted work. CanClose belongs to close requests, so the program's own
    // destruction asks nobody.
    EXPECT_EQ(find(fixtureTemplate()), &w);
    EXPECT_TRUE(w.isDestroyPending());
    driver().settle();
    EXPECT_EQ(find(fixtureTemplate()), nullptr);
    EXPECT_TRUE(sink.of(Event::CanClose).empty());
    EXPECT_TRUE(driver().system().running());
}

// A handler that is still running on a window its own step destroyed: every
// later write is ignored and the window raises nothing more.
TEST_P(WindowContract, DestroyedWindowIgnoresWritesAndRaisesNothing) {
    load(otherTemplate());
    ui::RegisteredWindow& w = load(fixtureTemplate());
    driver().system().setTrayIcon(w, "padlock.ico", "tip");
    w.setPeriod("t1", 1000);
    bool checked = false;
    sink.onEvent = [&](ui::Window& win, std::string_view source, Event e, int) {
        if (e != Event::Clicked || source != "button") return true;
        // The window is destroyed while its own Clicked handler is still on the stack. The settle
        // that follows runs the posted destruction here, so the writes below reach a window that
        // is gone but whose object must still be usable.
        driver().system().requestDestroy(win);
        driver().settle();
        EXPECT_EQ(find(fixtureTemplate()), nullptr);
        const std::size_t before = sink.raised.size();
        win.setText("edit", "late");
        win.setPeriod("t1", 500);
        win.setVisible(true);
        driver().system().setTrayIcon(win, "padlock.ico", "late");
        EXPECT_EQ(sink.raised.size(), before) << "no event after destruction";
        EXPECT_NE(win.text("edit"), "late");
        EXPECT_EQ(win.period("t1"), 0);
        // This timer was started by the table and not by a write, yet it too must read as stopped.
        EXPECT_EQ(win.period("running"), 0);
        EXPECT_FALSE(win.isVisible());
        EXPECT_EQ(driver().trayTip(win), std::nullopt) << "the icon went with the window";
        checked = true;
        return true;
    };
    driver().click(w, "button");
    // The checks sit inside the callback; without this flag the test would pass if the click never
    // reached it.
    ASSERT_TRUE(checked);
    // Long enough for five ticks of t1 and twenty of "running" had they survived. No time passed
    // before the click, so no Elapsed from the fixture window is expected anywhere in the record.
    driver().advance(5000);
    for (const RaisedEvent& e : sink.raised) {
        if (e.window == "fixture") {
            EXPECT_NE(e.event, Event::Elapsed) << e.source << " at " << e.at;
        }
    }
}

TEST_P(WindowContract, CloseRequestDestroysUnlessRefused) {
    load(otherTemplate());
    ui::RegisteredWindow& w = load(fixtureTemplate());
    sink.onEvent = [](ui::Window&, std::string_view, Event e, int) { return e != Event::CanClose; };
    driver().close(w);
    EXPECT_EQ(find(fixtureTemplate()), &w);
    EXPECT_TRUE(w.isVisible());
    // Without a callback the sink answers true, so the second close request is agreed to. Both
    // requests were put to the program, which makes two CanClose events in the end.
    sink.onEvent = nullptr;
    driver().close(w);
    driver().settle();
    EXPECT_EQ(find(fixtureTemplate()), nullptr);
    EXPECT_EQ(sink.of(Event::CanClose).size(), 2u);
}

// --- Modal windows ----------------------------------------------------------

TEST_P(WindowContract, ModalWindowDisablesUnownedWindowsAndGivesTheirStatesBack) {
    ui::RegisteredWindow& fixture = load(fixtureTemplate());
    ui::RegisteredWindow& other = load(otherTemplate());
    // Disabled in advance so that the end of the modal state can be told apart from simply
    // enabling everything: fixture must come back enabled and other disabled.
    other.setWindowEnabled(false);
    bool checked = false;
    // The callback runs while the modal window's nested loop is active, and openModal returns once
    // the dialog has closed. A failed ASSERT inside leaves just the callback, so the flag checked
    // afterwards shows whether it got to its end.
    driver().openModal(dialogTemplate(), [&] {
        ui::RegisteredWindow* dialog = find(dialogTemplate());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->isModal());
        EXPECT_TRUE(dialog->isOwned());
        EXPECT_TRUE(dialog->windowEnabled());
        EXPECT_FALSE(fixture.windowEnabled());
        EXPECT_FALSE(other.windowEnabled());
        driver().system().loadWindow(dialogTemplate(), true);  // no second one, no second loop
        EXPECT_EQ(find(dialogTemplate()), dialog);
        EXPECT_EQ(driver().system().liveWindows().size(), 3u);
        checked = true;
        driver().close(*dialog);
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(find(dialogTemplate()), nullptr);
    EXPECT_TRUE(fixture.windowEnabled());
    EXPECT_FALSE(other.windowEnabled()) << "it was disabled before";
}

// --- End of session and of the program ---------------------------------------

struct SessionCase {
    const char* what;
    const char* refuses;         // template whose window answers false
    bool refuserDestroysItself;  // and destroys itself while it is asked
    bool mayEnd;
    // The windows expected to receive CanClose, in order; the list ends at the refusal that
    // counts.
    std::vector<std::string> asked;
};

TEST_P(WindowContract, EndOfSessionAsksInCreationOrderAndStopsAtTheFirstRefusal) {
    const std::vector<SessionCase> cases = {
        {"all agree", "", false, true, {"fixture", "other", "dialog"}},
        {"the first refuses", "fixture", false, false, {"fixture"}},
        {"the second refuses", "other", false, false, {"fixture", "other"}},
        {"a refusing window that went does not count",
         "fixture",
         true,
         true,
         {"fixture", "other", "dialog"}},
    };
    for (const SessionCase& c : cases) {
        const std::unique_ptr<WindowDriver> made = makeDriver();
        WindowDriver& driver = *made;
        RecordingSink sink(driver);
        driver.system().setEventSink(sink);
        // Loaded as ordinary windows, the dialog included, so no nested loop starts and their
        // creation order is fixture, other, dialog.
        for (const ui::WindowTemplate* t :
             {&fixtureTemplate(), &otherTemplate(), &dialogTemplate()})
            driver.system().loadWindow(*t, false);
        sink.onEvent = [&](ui::Window& win, std::string_view, Event e, int) {
            // The empty name in "all agree" matches no window, so there everybody answers true.
            if (e != Event::CanClose || win.windowTemplate().name != c.refuses) return true;
            if (c.refuserDestroysItself) {
                // The refusing window is really gone before its false is returned. That answer is
                // then disregarded, the remaining two windows are still asked, and the session may
                // end.
                driver.system().requestDestroy(win);
                driver.settle();
            }
            return false;
        };
        EXPECT_EQ(driver.system().queryEndSession(), c.mayEnd) << c.what;
        EXPECT_EQ(windowsOf(sink.of(Event::CanClose)), c.asked) << c.what;
    }
}

TEST_P(WindowContract, ProgramEndsWithCodeZeroWhenTheLastWindowGoes) {
    load(fixtureTemplate());
    load(otherTemplate());
    const int code = driver().runUntilExit([&] {
        driver().system().requestDestroy(*find(fixtureTemplate()));
        driver().settle();
        EXPECT_TRUE(driver().system().running()) << "one window is left";
        // This request is not settled here: the loop that runUntilExit runs carries it out, finds
        // no window left and ends with code 0.
        driver().system().requestDestroy(*find(otherTemplate()));
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(driver().system().exitCode(), 0);
}

// The unowned windows go while a modal one is open; the program ends when it
// closes, and the nested loop returns first.
TEST_P(WindowContract, ProgramEndsWhenTheModalWindowOutlivingTheOthersCloses) {
    load(fixtureTemplate());
    bool modalReturned = false;
    const int code = driver().runUntilExit([&] {
        driver().openModal(dialogTemplate(), [&] {
            driver().system().requestDestroy(*find(fixtureTemplate()));
            driver().settle();
            EXPECT_EQ(find(fixtureTemplate()), nullptr);
            // The dialog still counts as a window, so losing the last unowned one does not end the
            // program yet.
            EXPECT_TRUE(driver().system().running());
            driver().close(*find(dialogTemplate()));
        });
        // Reached when openModal has returned, so the flag shows that the nested loop was left
        // properly although the program was ending at the same moment.
        modalReturned = true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(modalReturned);
}

// --- Tables that cannot be realised --------------------------------------------

struct UnrealisableCase {
    const char* what;
    ui::WindowTemplate tmpl;
};

// The tables made here share the name "broken", so the test can look for a leftover of whichever
// case by that one name.
ui::WindowTemplate broken(std::vector<ui::ControlTemplate> controls,
                          std::vector<ui::Binding> bindings = {}) {
    ui::WindowTemplate w = windowOf("broken", true, std::move(controls));
    w.bindings = std::move(bindings);
    return w;
}

// Refused before anything of the window exists: no window, no toolkit
// window, no event, and the program goes on as it was.
TEST_P(WindowContract, TableThatCannotBeRealisedGivesNoWindowAndLeavesNothingBehind) {
    using K = ControlKind;
    const std::vector<UnrealisableCase> cases = {
        {"a parent the table lacks",
         broken({control(K::Button, "button", 0, {.parent = "frame"})})},
        {"a circle of parents", broken({control(K::PictureBox, "p", 0, {.parent = "q"}),
                                        control(K::PictureBox, "q", 1, {.parent = "p"})})},
        {"a parent that cannot hold controls",
         broken({control(K::Button, "button", 0),
                 control(K::EditBox, "edit", 1, {.parent = "button"})})},
        {"a binding to an unknown handler",
         broken({control(K::Button, "button", 0)},
                {{"button", Event::Clicked, "onNoSuchHandler"}})},
        {"a binding to a control the table lacks",
         broken({control(K::Button, "button", 0)}, {{"nobody", Event::Clicked, "onClick"}})},
    };
    // With the set given, the sink refuses any handler other than onClick. The last case uses that
    // known name, so its missing control is the one fault in it.
    sink.handlers = {{"onClick"}};
    ui::RegisteredWindow& other = load(otherTemplate());
    // Taken after the other window was loaded, so the count includes it and an unchanged number
    // means that a refused table added nothing.
    const std::size_t before = driver().toolkitWindowCount();
    for (const UnrealisableCase& c : cases) {
        // A refused modal load must not enter a nested loop, which nothing here would end, nor
        // leave the other window disabled.
        for (bool modal : {false, true}) {
            driver().system().loadWindow(c.tmpl, modal);
            driver().settle();
            EXPECT_EQ(driver().system().window("broken"), nullptr) << c.what;
            EXPECT_EQ(driver().system().liveWindows().size(), 1u) << c.what;
            EXPECT_EQ(driver().toolkitWindowCount(), before) << c.what;
            EXPECT_TRUE(other.windowEnabled()) << c.what;
        }
    }
    EXPECT_EQ(windowsOf(sink.of(Event::Created)), (std::vector<std::string>{"other"}));
    EXPECT_TRUE(driver().system().running());

    // The same table with its handler spelt right is made, and its event is
    // delivered.
    static const ui::WindowTemplate bound = broken({control(K::Button, "button", 0, {.text = "b"})},
                                                   {{"button", Event::Clicked, "onClick"}});
    // The name was refused ten times before, in five cases loaded both ways, and that must not
    // stop a sound table of the same name from loading.
    ui::RegisteredWindow& w = load(bound);
    driver().click(w, "button");
    EXPECT_EQ(sink.of(Event::Clicked, "button").size(), 1u);
}

class StillClock final : public Clock {
public:
    // The same moment at every call, so the outcome does not depend on when the test runs.
    DateTime currentDateTime() const override { return 41571.5; }
};

// The program's own handlers judge the main window's bindings.
TEST_P(WindowContract, StartUpOnAMainWindowThatCannotBeRealisedEndsWithMinusOne) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*breakIt)(ui::WindowTemplate&);
    };
    const Case cases[] = {
        {"a misspelt handler",
         [](ui::WindowTemplate& t) {
             for (ui::Binding& b : t.bindings) {
                 if (b.handler == "onClockTick") b.handler = "onClockTik";
             }
         }},
        {"a control in a parent the table lacks",
         [](ui::WindowTemplate& t) { t.controls.back().parent = "分组框9"; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that the fault of one is not still present in the next.
        ui::WindowTemplate mainWindow = ui::mainWindowTemplate();
        c.breakIt(mainWindow);
        // Declared before the driver under test and so destroyed after it: the sink has to outlive
        // the system it is set on. For its time it uses the test's own driver, since the other
        // does not exist yet.
        RecordingSink quiet(driver());
        const std::unique_ptr<WindowDriver> made = makeDriver();
        const StillClock clock;
        bool loopEntered = false;
        // The power function is left empty: start-up has to end at the refused window, before any
        // shutdown could be requested.
        const int code = app::runProgram(
            made->system(), clock, {},
            [&] {
                loopEntered = true;
                return 0;
            },
            mainWindow);
        made->system().setEventSink(quiet);  // the program's handlers are gone
        EXPECT_EQ(code, -1) << c.what;
        EXPECT_FALSE(loopEntered) << c.what;
        EXPECT_EQ(made->system().window(ui::kMainWindowName), nullptr) << c.what;
        EXPECT_EQ(made->toolkitWindowCount(), 0u) << c.what;
        const std::vector<SeenBox> expected{{app::kStartupFailureTitle, app::kStartupFailure}};
        EXPECT_EQ(made->messages(), expected) << c.what;
    }
}

// --- Message boxes and the tray ----------------------------------------------

TEST_P(WindowContract, MessageBoxWithoutTitleGetsTheDefaultOne) {
    load(fixtureTemplate());
    driver().system().showMessage("text", ui::kIconInformation);
    driver().system().showMessage("text", ui::kIconExclamation, "own");
    // A SeenBox holds the title first and the text second, the reverse of the order in which
    // showMessage takes them.
    const std::vector<SeenBox> expected{{gbk("信息："), "text"}, {"own", "text"}};
    EXPECT_EQ(driver().messages(), expected);
}

TEST_P(WindowContract, OneTrayIconPerWindowWithItsTipCutAndItsEvents) {
    ui::RegisteredWindow& w = load(fixtureTemplate());
    EXPECT_EQ(driver().trayTip(w), std::nullopt);
    driver().system().setTrayIcon(w, "padlock.ico", "first");
    // A second call for the same window replaces the tip of its icon instead of adding another
    // icon.
    driver().system().setTrayIcon(w, "padlock.ico", "second");
    EXPECT_EQ(driver().trayTip(w), Text("second"));
    EXPECT_TRUE(w.hasTrayIcon());

    // The tip is 71 bytes long: one for the "a" and two for each of 35 characters. With 62 bytes
    // to fill, the "a" and 30 characters take 61, and byte 62 would be the first half of the next
    // character, so the cut falls after 61. The single leading byte is what makes the limit land
    // inside a character.
    Text longTip;
    for (int i = 0; i < 35; ++i) longTip += gbk("关");
    driver().system().setTrayIcon(w, "padlock.ico", "a" + longTip);
    EXPECT_EQ(driver().trayTip(w), "a" + longTip.substr(0, 60)) << "62 bytes, no half character";

    // The type numbers must reach the program unchanged as the event's argument, in the order they
    // came.
    for (int type : {3, 2, 1}) driver().trayEvent(w, type);
    std::vector<int> types;
    for (const RaisedEvent& e : sink.of(Event::Tray)) types.push_back(e.argument);
    EXPECT_EQ(types, (std::vector<int>{3, 2, 1}));
}

}  // namespace lz::test

namespace lz::test {
namespace {

// --- Warnings ---------------------------------------------------------------

// Where the desktop cannot show a warning with its buttons (no notification
// service for these drivers; a balloon on Windows has none), the warning
// window shows it: owned, visible, its texts from the notice. Its buttons
// answer on the warned window's timer, and it goes with the warning, with an
// answer and with the window it warns for.
TEST_P(WindowContract, AWarningWithoutTheDesktopsButtonsIsTheWarningWindow) {
    // Plays the program's part: a click in the warning window is turned into an answer through
    // answerWarning. The system then raises the matching event on the warned window, with the
    // timer's name as its source.
    sink.onEvent = [&](ui::Window& win, std::string_view source, Event e, int) {
        if (e == Event::Clicked && win.windowTemplate().name == ui::kWarningWindowName)
            driver().system().answerWarning(win, source == kWarningCancelButton
                                                     ? ui::WarningAnswer::Cancelled
                                                     : ui::WarningAnswer::Postponed);
        return true;
    };
    load(otherTemplate());  // so that the program does not end in between
    ui::RegisteredWindow& w = load(fixtureTemplate());
    const ui::WarningNotice notice{"s", "moment", 30, "c", "p", "d"};
    // Looked up afresh at each use, because every round opens a new warning window and a kept
    // pointer would refer to the one before.
    auto shown = [&] { return driver().system().window(ui::kWarningWindowName); };

    driver().system().showWarning(w, "t1", notice);
    ASSERT_NE(shown(), nullptr);
    EXPECT_TRUE(shown()->isVisible());
    EXPECT_TRUE(shown()->isOwned());
    EXPECT_EQ(shown()->text(kWarningMomentLabel), "moment");
    EXPECT_EQ(shown()->text(kWarningCountLabel), ui::warningCountText(30));
    driver().click(*shown(), kWarningPostponeButton);
    // Lets the answered warning window go; the next round can then check that showWarning brings
    // up a new one.
    driver().settle();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(sink.of(Event::WarningPostponed, "t1").size(), 1u);

    driver().system().showWarning(w, "t1", notice);
    ASSERT_NE(shown(), nullptr);
    driver().click(*shown(), kWarningCancelButton);
    driver().settle();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(sink.of(Event::WarningCancelled, "t1").size(), 1u);

    driver().system().showWarning(w, "t1", notice);
    // The program takes the warning back itself, so the window goes without an answer being
    // reported.
    driver().system().withdrawWarning(w, "t1");
    driver().settle();
    EXPECT_EQ(shown(), nullptr);

    driver().system().showWarning(w, "t1", notice);
    driver().system().requestDestroy(w);
    driver().settle();
    EXPECT_EQ(shown(), nullptr);
    // The two answers come from the clicks in the first two rounds. Neither withdrawing the
    // warning nor destroying its window may count as postponing or cancelling.
    EXPECT_EQ(sink.of(Event::WarningPostponed).size() + sink.of(Event::WarningCancelled).size(),
              2u);
}

// A modal window leaves the warning window enabled: a warning can be answered
// while the about window waits.
TEST_P(WindowContract, AModalWindowLeavesTheWarningWindowEnabled) {
    sink.onEvent = [&](ui::Window& win, std::string_view, Event e, int) {
        if (e == Event::Clicked && win.windowTemplate().name == ui::kWarningWindowName)
            driver().system().answerWarning(win, ui::WarningAnswer::Cancelled);
        return true;
    };
    ui::RegisteredWindow& w = load(fixtureTemplate());
    bool checked = false;
    driver().openModal(dialogTemplate(), [&] {
        driver().system().showWarning(w, "t1", {"s", "moment", 30, "c", "p", "d"});
        ui::RegisteredWindow* shown = driver().system().window(ui::kWarningWindowName);
        ASSERT_NE(shown, nullptr);
        // The warned window itself is disabled by the dialog, yet the answer must still arrive as
        // an event on it.
        EXPECT_FALSE(w.windowEnabled());
        EXPECT_TRUE(shown->windowEnabled());
        driver().click(*shown, kWarningCancelButton);
        driver().settle();
        // Checked before the dialog is closed, which shows that the answer is delivered inside the
        // nested loop and does not wait for its end.
        EXPECT_EQ(sink.of(Event::WarningCancelled, "t1").size(), 1u);
        EXPECT_EQ(driver().system().window(ui::kWarningWindowName), nullptr);
        checked = true;
        driver().close(*find(dialogTemplate()));
    });
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace lz::test
