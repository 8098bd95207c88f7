/*
 * Turns a window table into an ordered list of creation steps, or into a text saying why it cannot
 * be done. Names, parents and event bindings are checked first, since the later steps look parents
 * up without testing the result. Then the controls are taken in passes until each has its parent
 * before it, and finally the stacking order is listed.
 */
#include "window_plan.h"

#include <algorithm>
#include <cstdint>

#include "control_kinds.h"

namespace lz::ui {
namespace {

std::string quoted(std::string_view name) {
    std::string out(1, '\'');
    out.append(name);
    out.push_back('\'');
    return out;
}

// Why `binding` can never run, empty when it can: the source must be one that
// raises the event.
std::string bindingFault(const WindowTemplate& tmpl, const Binding& binding) {
    // Common start of each fault text; an empty source stands for the window itself.
    const std::string what =
        "the binding of " + quoted(binding.handler) + " to " +
        (binding.source.empty() ? std::string("the window") : quoted(binding.source));
    const ControlTemplate* control = tmpl.control(binding.source);
    // The missing control is ruled out before its kind is read, so `suits` never meets a null
    // pointer.
    auto needsControl = [&](bool (*suits)(ControlKind)) -> std::string {
        if (!control) return what + ": the table has no such control";
        if (!suits(control->kind)) return what + ": that control never raises this event";
        return {};
    };
    switch (binding.event) {
        case Event::Created:
        case Event::CanClose:
        case Event::Tray:
        case Event::Resumed:
            if (!binding.source.empty()) return what + ": only the window raises this event";
            return {};
        case Event::Clicked: return needsControl(isButtonLike);
        case Event::ContentChanged:
            return needsControl([](ControlKind k) { return k == ControlKind::EditBox; });
        case Event::ArrowPressed:
            return needsControl([](ControlKind k) { return k == ControlKind::Spinner; });
        // The registry raises the warning answers with the schedule's timer as their source, so
        // they need a timer just as a tick does.
        case Event::Elapsed:
        case Event::WarningCancelled:
        case Event::WarningPostponed:
            return needsControl([](ControlKind k) { return k == ControlKind::Timer; });
        // Menu items are looked up apart from the controls, so needsControl cannot serve here.
        case Event::Selected:
            if (!tmpl.menuItem(binding.source)) return what + ": the table has no such menu item";
            return {};
    }
    return what + ": an event no window raises";
}

std::string bindingsFault(const WindowTemplate& tmpl) {
    for (const Binding& binding : tmpl.bindings) {
        if (std::string fault = bindingFault(tmpl, binding); !fault.empty()) return fault;
        // Compares addresses, not contents: if the lookup finds another entry for this source and
        // event, the pair is bound twice. The loop must therefore go by reference, as a copy would
        // never match.
        if (tmpl.binding(binding.source, binding.event) != &binding)
            return "the event that " + quoted(binding.handler) + " handles is bound twice";
    }
    return {};
}

ControlStep stepOf(const WindowTemplate& tmpl, std::size_t index, int dpi) {
    const ControlTemplate& c = tmpl.controls[index];
    ControlStep step;
    step.control = &c;
    step.index = index;
    if (!c.parent.empty())
        step.parent = static_cast<std::size_t>(tmpl.control(c.parent) - tmpl.controls.data());
    step.rect = scaledRect({c.x, c.y, c.width, c.height}, dpi);
    step.createdHeight = step.rect.height;
    if (c.kind == ControlKind::ComboBox) {
        // Only the creation height grows; `rect` keeps the closed box's size for placing it.
        const Rect whole{c.x, c.y, c.width, std::max(c.height, kPickListTotalHeight)};
        step.createdHeight = scaledRect(whole, dpi).height;
    }
    step.fontHeight = c.font ? scaled(c.font->height, dpi) : 0;
    return step;
}

}  // namespace

Rect scaledRect(const Rect& rect, int dpi) {
    // For example, at a scale of 1.5 with halves rounded up, neighbours at x 1 and 2, each 1 wide,
    // have edges 2, 3 and 5: they become 1 and 2 wide and still meet at 3.
    const int left = scaled(rect.x, dpi);
    const int top = scaled(rect.y, dpi);
    return {left, top, scaled(rect.x + rect.width, dpi) - left,
            scaled(rect.y + rect.height, dpi) - top};
}

PlanResult planWindow(const WindowTemplate& tmpl, int dpi) {
    const std::vector<ControlTemplate>& controls = tmpl.controls;
    for (const ControlTemplate& c : controls) {
        // A lookup by name that yields a different entry reveals a duplicate; parents are found by
        // name, so names must be unique.
        if (tmpl.control(c.name) != &c)
            return {std::nullopt, "two controls are named " + quoted(c.name)};
        if (c.parent.empty()) continue;
        const ControlTemplate* holder = tmpl.control(c.parent);
        if (!holder)
            return {std::nullopt, quoted(c.name) + " lies in " + quoted(c.parent) +
                                      ", which the table does not hold"};
        if (!holdsControls(holder->kind))
            return {std::nullopt, quoted(c.name) + " lies in " + quoted(c.parent) +
                                      ", which cannot hold controls"};
    }
    if (std::string fault = bindingsFault(tmpl); !fault.empty()) return {std::nullopt, fault};

    // A resolution of zero or less falls back to the tables' own.
    if (dpi <= 0) dpi = kTableDpi;
    WindowPlan plan;
    // The plan and its steps borrow from the table, which must outlive them.
    plan.window = &tmpl;
    plan.dpi = dpi;

    // Pass after pass in table order, each taking the controls whose parent
    // has been taken.
    std::vector<bool> made(controls.size(), false);
    std::vector<std::size_t> waiting(controls.size());
    for (std::size_t i = 0; i < waiting.size(); ++i) waiting[i] = i;
    while (!waiting.empty()) {
        std::vector<std::size_t> later;
        for (std::size_t i : waiting) {
            ControlStep step = stepOf(tmpl, i, dpi);
            // With A in B, B in C, and the table listing A, B, C, the first pass takes C, the
            // second B and the third A. Listed as C, B, A, one pass is enough, because `made` is
            // updated within the pass.
            if (step.parent && !made[*step.parent]) {
                later.push_back(i);
                continue;
            }
            made[i] = true;
            plan.steps.push_back(step);
        }
        // A pass that takes nothing would repeat forever. Since missing parents were refused
        // above, what is left lies in a circle, such as a control that is its own parent, or hangs
        // below one.
        if (later.size() == waiting.size()) {
            return {std::nullopt, quoted(controls[later.front()].name) +
                                      " lies in a circle of parents that never come"};
        }
        waiting.swap(later);
    }

    // Goes from last to first, as the control raised last ends on top: three shown controls give
    // 2, 1, 0. The test decrements the unsigned index before the body uses it, so an empty table
    // gives no entries.
    for (std::size_t i = controls.size(); i-- > 0;) {
        if (isShown(controls[i].kind)) plan.raiseOrder.push_back(i);
    }
    return {std::move(plan), {}};
}

bool hasBehaviour(const WindowTemplate& tmpl) {
    return !tmpl.bindings.empty() ||
           std::any_of(tmpl.controls.begin(), tmpl.controls.end(),
                       [](const ControlTemplate& c) { return c.kind == ControlKind::Timer; });
}

}  // namespace lz::ui
