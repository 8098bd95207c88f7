/*
 * Maps a template's icon file name to a resource in the program's own module and loads it.
 */
#include "icon_resources.h"

#include "resource_names.h"

namespace lz::ui::win32 {

HICON loadIcon(std::string_view iconFile, int size) {
    const wchar_t* name = iconResourceName(iconFile);
    if (!name) return nullptr;
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace lz::ui::win32
