#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display_scale.h"
#include "window_template.h"

namespace lz::ui {

// How a window table becomes a window, decided here once for every
// realisation: which controls come first, where each goes at the display's
// resolution, how the siblings stack, and which tables cannot be realised at
// all. A realisation creates one control at a time as the plan's steps say.

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A rectangle of the tables at `dpi`. Its edges are scaled, not its size, so
// that controls that meet in the table still meet, whatever the rounding.
Rect scaledRect(const Rect& rect, int dpi);

// One control to create.
struct ControlStep {
    const ControlTemplate* control = nullptr;
    std::size_t index = 0;              // its place in the table
    std::optional<std::size_t> parent;  // the table index of its parent; none: the window
    Rect rect;                          // in its parent's client area, scaled
    // The height to create it with: a drop-down list is made as high as its
    // closed box and opened list together (at least kPickListTotalHeight in the
    // table), every other kind as high as `rect`.
    int createdHeight = 0;
    int fontHeight = 0;  // the table's font's character height, scaled; 0: no font
};

struct WindowPlan {
    const WindowTemplate* window = nullptr;
    int dpi = kTableDpi;
    // Every control of the table once, timers too, each parent before the
    // controls inside it; otherwise in table order.
    std::vector<ControlStep> steps;
    // Once every control exists: the table indexes of the shown controls, in
    // the order in which each is put on top of its siblings. That leaves every
    // group of siblings stacked as the table lists it, its first on top.
    std::vector<std::size_t> raiseOrder;
};

// The plan of a table, or why there is none.
struct PlanResult {
    std::optional<WindowPlan> plan;
    std::string fault;  // empty when there is a plan
};

// Plans the window of `tmpl` for a display of `dpi` dots per inch. No plan
// when two controls share a name, a control lies in a parent that the table
// lacks, that cannot hold controls or that never comes (a circle of parents),
// or an event binding names a source the table lacks or one that never raises
// that event, or binds one event twice.
PlanResult planWindow(const WindowTemplate& tmpl, int dpi = kTableDpi);

// Whether the table has anything for the program's handlers to do: an event
// binding, or a timer that a handler could start.
bool hasBehaviour(const WindowTemplate& tmpl);

}  // namespace lz::ui
