#include "control_factory.h"

#include <commctrl.h>

#include "accessible_names.h"
#include "browser_band.h"
#include "centred_edit.h"
#include "disabled_edit.h"
#include "wide_text.h"
#include "wrapped_label.h"

namespace lz::ui::win32 {
namespace {

DWORD editStyle(const ControlTemplate& tmpl) {
    return ES_AUTOHSCROLL | (tmpl.align == Align::Center ? ES_CENTER : ES_LEFT);
}

// A single-line border outside the client area. WS_BORDER is no use here: the
// edit control takes it away and draws a grey line of its own inside.
DWORD editExStyle(const ControlTemplate& tmpl) {
    switch (tmpl.border) {
        case Border::Sunken: return WS_EX_CLIENTEDGE;
        case Border::Flat: return WS_EX_STATICEDGE;
        case Border::None: break;
    }
    return 0;
}

DWORD labelStyle(const ControlTemplate& tmpl) {
    // A wrapped label breaks at its right edge and at CR LF, from the top; a
    // one-line label is centred vertically.
    return SS_NOPREFIX | (tmpl.wrap ? SS_LEFT : SS_LEFTNOWORDWRAP | SS_CENTERIMAGE);
}

struct Shape {
    DWORD style = 0;
    DWORD exStyle = 0;
};

Shape shapeOf(const ControlTemplate& tmpl) {
    const DWORD multiline = tmpl.wrap ? BS_MULTILINE : 0;
    switch (tmpl.kind) {
        case ControlKind::Button: return {BS_PUSHBUTTON, 0};
        case ControlKind::EditBox: return {editStyle(tmpl), editExStyle(tmpl)};
        case ControlKind::ComboBox: return {CBS_DROPDOWNLIST | WS_VSCROLL, 0};
        case ControlKind::RadioButton:
            return {BS_AUTORADIOBUTTON | BS_LEFT | BS_VCENTER | multiline, 0};
        case ControlKind::CheckBox: return {BS_AUTOCHECKBOX | BS_LEFT | BS_VCENTER | multiline, 0};
        // No buddy window and the default range: the arrows only report.
        case ControlKind::Spinner: return {0, 0};
        case ControlKind::Label:
        case ControlKind::TransparentLabel: return {labelStyle(tmpl), 0};
        // Controls inside take part in the window's keyboard traversal.
        case ControlKind::GroupBox: return {BS_GROUPBOX, WS_EX_CONTROLPARENT};
        case ControlKind::PictureBox: return {SS_LEFT, WS_EX_CONTROLPARENT};
        // The band's place: a white panel with the address as a link.
        case ControlKind::Browser: return {0, 0};
        case ControlKind::Timer: break;
    }
    return {};
}

void fillPickList(HWND list, const ControlTemplate& tmpl) {
    for (const Item& item : tmpl.items) {
        const std::wstring text = toWide(item.text);
        const LRESULT index =
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (index >= 0) SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(index), item.value);
    }
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(tmpl.selection), 0);
}

std::wstring initialText(const ControlTemplate& tmpl) {
    if (tmpl.kind == ControlKind::Browser) {
        return L"<a href=\"" + toWide(tmpl.address) + L"\">" + toWide(tmpl.address) + L"</a>";
    }
    return toWide(tmpl.text);
}

}  // namespace

// A new font gives the list the platform's heights for it again.
void fitPickList(HWND list, int closedHeight) {
    // Each entry of the opened list one pixel taller than the platform's own.
    const LRESULT itemHeight = SendMessageW(list, CB_GETITEMHEIGHT, 0, 0);
    if (itemHeight > 0) SendMessageW(list, CB_SETITEMHEIGHT, 0, itemHeight + 1);
    // The closed box as high as the table says: its height follows that of
    // the selection field, not always pixel for pixel. What is asked for is
    // counted here, not read back: Wine answers two pixels more than was set.
    LRESULT field = SendMessageW(list, CB_GETITEMHEIGHT, WPARAM(-1), 0);
    for (int attempt = 0; attempt < 4 && field > 0; ++attempt) {
        RECT closed;
        GetWindowRect(list, &closed);
        const LONG grow = closedHeight - (closed.bottom - closed.top);
        if (grow == 0 || field + grow <= 0) break;
        field += grow;
        SendMessageW(list, CB_SETITEMHEIGHT, WPARAM(-1), field);
    }
}

const wchar_t* controlClass(ControlKind kind) {
    switch (kind) {
        case ControlKind::Button:
        case ControlKind::RadioButton:
        case ControlKind::CheckBox:
        case ControlKind::GroupBox: return WC_BUTTONW;
        case ControlKind::EditBox: return WC_EDITW;
        case ControlKind::ComboBox: return WC_COMBOBOXW;
        case ControlKind::Spinner: return UPDOWN_CLASSW;
        case ControlKind::Label:
        case ControlKind::TransparentLabel:
        case ControlKind::PictureBox: return WC_STATICW;
        case ControlKind::Browser: return WC_LINK;
        case ControlKind::Timer: break;
    }
    return nullptr;
}

HWND createControl(const ControlStep& step, HWND parent, int id) {
    const ControlTemplate& tmpl = *step.control;
    const wchar_t* className = controlClass(tmpl.kind);
    if (!className) return nullptr;
    const Shape shape = shapeOf(tmpl);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | shape.style;
    if (tmpl.focusable) style |= WS_TABSTOP;
    if (!tmpl.enabled) style |= WS_DISABLED;
    const Rect& place = step.rect;
    const std::wstring text = initialText(tmpl);
    HWND hwnd = CreateWindowExW(shape.exStyle, className, text.c_str(), style, place.x, place.y,
                                place.width, step.createdHeight, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
    if (!hwnd) return nullptr;
    if (tmpl.kind == ControlKind::ComboBox) fillPickList(hwnd, tmpl);
    if (tmpl.kind == ControlKind::EditBox) {
        centreTextVertically(hwnd);
        paintDisabledTextInParentColours(hwnd);
    }
    if ((tmpl.kind == ControlKind::Label || tmpl.kind == ControlKind::TransparentLabel) &&
        tmpl.wrap) {
        layOutAsWrappedLabel(hwnd, tmpl.font.has_value());
        // Drawn by the program, so that Wine's standard object calls it a
        // plain client: it is read as the static text it is.
        if (tmpl.accessibleName.empty()) readAsStaticText(hwnd);
    }
    // A spinner takes a width of its own choosing when made; the table's holds.
    if (tmpl.kind == ControlKind::Spinner)
        SetWindowPos(hwnd, nullptr, 0, 0, place.width, place.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (tmpl.checked) SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
    if (tmpl.kind == ControlKind::Browser) hostBrowser(hwnd, toWide(tmpl.address));
    nameForScreenReaders(hwnd, tmpl.accessibleName, tmpl.kind == ControlKind::Spinner);
    return hwnd;
}

}  // namespace lz::ui::win32
