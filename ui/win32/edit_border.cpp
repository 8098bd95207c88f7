/*
 * Reads an edit box's border from its extended style and asks its parent for the background brush.
 */
#include "edit_border.h"

namespace lz::ui::win32 {

EditBorder editBorder(HWND edit) {
    const LONG exStyle = GetWindowLongW(edit, GWL_EXSTYLE);
    if (exStyle & WS_EX_CLIENTEDGE) return EditBorder::Sunken;
    if (exStyle & WS_EX_STATICEDGE) return EditBorder::Flat;
    return EditBorder::None;
}

HBRUSH editBackground(HWND edit, HDC dc) {
    // A disabled or read-only box asks with WM_CTLCOLORSTATIC, as edit controls themselves do.
    const bool editable = IsWindowEnabled(edit) && !(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY);
    HWND parent = GetParent(edit);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(parent ? parent : edit, editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
    // System colour brushes belong to the system; callers must not delete them.
    return brush ? brush : GetSysColorBrush(COLOR_WINDOW);
}

}  // namespace lz::ui::win32
