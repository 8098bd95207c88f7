/*
 * Looks up a template's controls, menu items and bindings by scanning each list from the front, so
 * the first of any duplicates wins.
 */
#include "window_template.h"

#include <algorithm>

namespace lz::ui {

const ControlTemplate* WindowTemplate::control(std::string_view controlName) const {
    auto it = std::find_if(controls.begin(), controls.end(),
                           [&](const ControlTemplate& c) { return c.name == controlName; });
    // Points into the vector itself, so it dangles once controls reallocates or the template goes.
    return it == controls.end() ? nullptr : &*it;
}

const MenuItemTemplate* WindowTemplate::menuItem(std::string_view itemName) const {
    auto it = std::find_if(menu.begin(), menu.end(),
                           [&](const MenuItemTemplate& m) { return m.name == itemName; });
    return it == menu.end() ? nullptr : &*it;
}

const Binding* WindowTemplate::binding(std::string_view source, Event event) const {
    // Both must match; an empty source finds the window's own bindings, such as CanClose.
    auto it = std::find_if(bindings.begin(), bindings.end(), [&](const Binding& b) {
        return b.source == source && b.event == event;
    });
    return it == bindings.end() ? nullptr : &*it;
}

}  // namespace lz::ui
