#pragma once

#include <string_view>
#include <vector>

#include "window_template.h"

namespace lz::ui {

// The entries a popup of `topItem` shows: its visible sub-items in template
// order (a "-" text is a separator). Empty when the template has no such top
// item or it has no sub-items.
std::vector<const MenuItemTemplate*> popupEntries(const WindowTemplate& tmpl,
                                                  std::string_view topItem);

}  // namespace lz::ui
