#include "focus_order.h"

#include <algorithm>

namespace lz::ui {
namespace {

struct Placed {
    const ControlTemplate* control;
    int left, top, bottom;
};

// The control's top-left corner in the window's client area: its offset added
// to those of its parents. A parent that is missing, or a loop of parents, ends
// the walk; such a table is refused when the window is built.
std::pair<int, int> windowPosition(const WindowTemplate& tmpl, const ControlTemplate& c) {
    int x = c.x, y = c.y;
    const ControlTemplate* at = &c;
    for (std::size_t depth = 0; !at->parent.empty() && depth < tmpl.controls.size(); ++depth) {
        at = tmpl.control(at->parent);
        if (!at) break;
        x += at->x;
        y += at->y;
    }
    return {x, y};
}

}  // namespace

std::vector<const ControlTemplate*> focusOrder(const WindowTemplate& tmpl) {
    std::vector<Placed> placed;
    for (const ControlTemplate& c : tmpl.controls) {
        if (!c.focusable) continue;
        const auto [x, y] = windowPosition(tmpl, c);
        placed.push_back({&c, x, y, y + c.height});
    }
    // Top first; among equal tops the left one, then the table's order.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });

    std::vector<const ControlTemplate*> order;
    for (auto line = placed.begin(); line != placed.end();) {
        const int lineBottom = line->bottom;
        auto end = std::find_if(line + 1, placed.end(),
                                [&](const Placed& p) { return p.top >= lineBottom; });
        std::stable_sort(line, end,
                         [](const Placed& a, const Placed& b) { return a.left < b.left; });
        for (auto it = line; it != end; ++it) order.push_back(it->control);
        line = end;
    }
    return order;
}

std::vector<const ControlTemplate*> radioGroup(const WindowTemplate& tmpl,
                                               const ControlTemplate& radio) {
    std::vector<const ControlTemplate*> group;
    for (const ControlTemplate* c : focusOrder(tmpl)) {
        if (c->kind == ControlKind::RadioButton && c->parent == radio.parent) group.push_back(c);
    }
    return group;
}

}  // namespace lz::ui
