/*
 * Collects the visible sub-items that follow one top item in the flat menu list, as pointers into
 * the template.
 */
#include "menu_entries.h"

namespace lz::ui {

std::vector<const MenuItemTemplate*> popupEntries(const WindowTemplate& tmpl,
                                                  std::string_view topItem) {
    std::vector<const MenuItemTemplate*> entries;
    bool inside = false;
    for (const MenuItemTemplate& item : tmpl.menu) {
        if (item.level == 0) {
            // The top item's own visibility is not tested; the tray menu's is false.
            inside = item.name == topItem;
            continue;
        }
        if (inside && item.visible) entries.push_back(&item);
    }
    return entries;
}

}  // namespace lz::ui
