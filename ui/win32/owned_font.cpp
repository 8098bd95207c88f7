/*
 * Copies a font through its LOGFONTW description, and deletes one only while GDI still reports the
 * handle as a font.
 */
#include "owned_font.h"

namespace lz::ui::win32 {

bool deletesItsFont(ControlKind kind) { return kind == ControlKind::Browser; }

HFONT copyOfFont(HFONT font) {
    LOGFONTW logical{};
    if (!font || GetObjectW(font, sizeof logical, &logical) != sizeof logical) return nullptr;
    return CreateFontIndirectW(&logical);
}

void deleteFontIfAlive(HFONT font) {
    if (font && GetObjectType(font) == OBJ_FONT) DeleteObject(font);
}

}  // namespace lz::ui::win32
