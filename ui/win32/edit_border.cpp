#include "edit_border.h"

#include "colour_source.h"

namespace lz::ui::win32 {

EditBorder editBorder(HWND edit) {
    const LONG exStyle = GetWindowLongW(edit, GWL_EXSTYLE);
    if (exStyle & WS_EX_CLIENTEDGE) return EditBorder::Sunken;
    if (exStyle & WS_EX_STATICEDGE) return EditBorder::Flat;
    return EditBorder::None;
}

HBRUSH editBackground(HWND edit, HDC dc) {
    const bool editable = IsWindowEnabled(edit) && !(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY);
    HWND parent = GetParent(edit);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(parent ? parent : edit, editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
    // Only when the parent gives none: the field's ground of the current colours.
    return brush ? brush : fieldBrush();
}

}  // namespace lz::ui::win32
