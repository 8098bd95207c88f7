#include "menu_entries.h"

namespace lz::ui {

std::vector<const MenuItemSpec*> popupEntries(const WindowSpec& spec, std::string_view topItem) {
    std::vector<const MenuItemSpec*> entries;
    bool inside = false;
    for (const MenuItemSpec& item : spec.menu) {
        if (item.level == 0) {
            inside = item.name == topItem;
            continue;
        }
        if (inside && item.visible) entries.push_back(&item);
    }
    return entries;
}

}  // namespace lz::ui
