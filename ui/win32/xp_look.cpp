#include "xp_look.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include <commctrl.h>

#include "colour.h"
#include "display_dpi.h"
#include "edit_border.h"
#include "ui/model/display_scale.h"
#include "ui/model/xp_scheme.h"
#include "wide_text.h"

namespace lz::ui::win32 {
namespace {

// How a control is painted, decided once in take and then carried as the subclass's reference
// data. None means that the window is left alone; a button whose style changes to another type
// later keeps its first kind.
enum class Kind {
    None,
    PushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    Edit,
    PickList,
    OpenedList,
    Spinner
};

constexpr UINT_PTR kSubclassId = 0x4c5a;  // "LZ"
// Side of the check box and the radio button in pixels, before it is scaled to the window's
// resolution.
constexpr int kIndicator = 13;

// Also the switch's state: null means that the look is off.
HHOOK g_hook = nullptr;
// The subclassed windows, each at most once, since take looks here before it adds one.
std::vector<HWND> g_painted;

Kind kindOf(HWND hwnd) {
    wchar_t name[32] = {};
    if (!GetClassNameW(hwnd, name, 32)) return Kind::None;
    if (_wcsicmp(name, WC_BUTTONW) == 0) {
        // The button types are numbers in the low bits of the style, not separate flags, so they
        // are masked out and compared whole. Types not named here, such as owner-drawn buttons,
        // keep their own drawing.
        switch (GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK) {
            case BS_PUSHBUTTON:
            case BS_DEFPUSHBUTTON: return Kind::PushButton;
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX:
            case BS_3STATE:
            case BS_AUTO3STATE: return Kind::CheckBox;
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON: return Kind::RadioButton;
            case BS_GROUPBOX: return Kind::GroupBox;
            default: return Kind::None;
        }
    }
    if (_wcsicmp(name, WC_EDITW) == 0) return Kind::Edit;
    if (_wcsicmp(name, WC_COMBOBOXW) == 0) return Kind::PickList;
    // The opened list of a combo box is a window of its own, with this class.
    if (_wcsicmp(name, L"ComboLBox") == 0) return Kind::OpenedList;
    if (_wcsicmp(name, UPDOWN_CLASSW) == 0) return Kind::Spinner;
    return Kind::None;
}

// --- Pieces -------------------------------------------------------------------

// A one-pixel frame just inside `r`; rounded leaves out the four corner pixels.
void frame(HDC dc, RECT r, bool rounded) {
    HPEN pen = CreatePen(PS_SOLID, 1, gdiColour(xp::kFrame));
    HGDIOBJ old = SelectObject(dc, pen);
    const int c = rounded ? 1 : 0;
    // The right and bottom of a RECT lie one past its last pixel. For 0 to 20 the last column is
    // 19, and a rounded top line covers 1 to 18.
    const int right = r.right - 1, bottom = r.bottom - 1;
    // LineTo leaves out its end point, hence the + 1.
    MoveToEx(dc, r.left + c, r.top, nullptr);
    LineTo(dc, right - c + 1, r.top);
    MoveToEx(dc, r.left + c, bottom, nullptr);
    LineTo(dc, right - c + 1, bottom);
    MoveToEx(dc, r.left, r.top + c, nullptr);
    LineTo(dc, r.left, bottom - c + 1);
    MoveToEx(dc, right, r.top + c, nullptr);
    LineTo(dc, right, bottom - c + 1);
    // GDI does not delete a pen that is still selected, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The keyboard focus: every other pixel of the edge of `r` in the scheme's
// focus colour. Drawn, not inverted as DrawFocusRect does, so that painting a
// control twice shows it all the same.
void focusRect(HDC dc, RECT r) {
    // Callers pass rectangles shrunk by a few pixels, which may have nothing left in a very small
    // control.
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
    const COLORREF c = gdiColour(xp::kFocus);
    for (LONG x = r.left; x < r.right; x += 2) {
        SetPixel(dc, x, r.top, c);
        SetPixel(dc, x, r.bottom - 1, c);
    }
    for (LONG y = r.top; y < r.bottom; y += 2) {
        SetPixel(dc, r.left, y, c);
        SetPixel(dc, r.right - 1, y, c);
    }
}

bool hasFocus(HWND hwnd) { return GetFocus() == hwnd; }

void fillSolid(HDC dc, RECT r, COLORREF c) {
    HBRUSH brush = CreateSolidBrush(c);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void fillVertical(HDC dc, RECT r, Rgb top, Rgb bottom) {
    auto vertex = [](LONG x, LONG y, Rgb c) {
        // GradientFill takes 16 bits for each channel, hence the shift: 0xFF becomes 0xFF00.
        return TRIVERTEX{x, y, COLOR16(c.r << 8), COLOR16(c.g << 8), COLOR16(c.b << 8), 0};
    };
    // Two opposite corners describe the rectangle, and GRADIENT_RECT names them by their index in
    // this array. In the vertical mode the colour changes from the first corner's top to the
    // second one's bottom.
    TRIVERTEX corners[2] = {vertex(r.left, r.top, top), vertex(r.right, r.bottom, bottom)};
    GRADIENT_RECT whole{0, 1};
    GradientFill(dc, corners, 2, &whole, 1, GRADIENT_FILL_RECT_V);
}

void buttonFace(HDC dc, RECT r, bool enabled, bool pressed) {
    // The fill stops one pixel short on each side, where frame draws its line.
    RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (!enabled) {
        fillSolid(dc, inner, gdiColour(xp::kDisabledFace));
    } else if (pressed) {
        fillVertical(dc, inner, xp::kPressedTop, xp::kPressedBottom);
    } else {
        fillVertical(dc, inner, xp::kFaceTop, xp::kFaceBottom);
    }
    // Corners are rounded only when both sides exceed 8 pixels. The four corner pixels are then
    // not drawn at all and show what the caller filled in before.
    frame(dc, r, r.right - r.left > 8 && r.bottom - r.top > 8);
}

void triangle(HDC dc, POINT centre, bool up, bool enabled) {
    const COLORREF c = gdiColour(enabled ? xp::kGlyph : xp::kDisabledMark);
    HPEN pen = CreatePen(PS_SOLID, 1, c);
    HBRUSH brush = CreateSolidBrush(c);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // Flips the shape. Around (10, 10) the downward triangle has its base at y = 9 and its tip at
    // y = 12, the upward one its base at y = 11 and its tip at y = 8; both bases run from x = 7 to
    // 13.
    const int s = up ? -1 : 1;
    POINT points[3] = {
        {centre.x - 3, centre.y - s}, {centre.x + 3, centre.y - s}, {centre.x, centre.y + 2 * s}};
    Polygon(dc, points, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// The background and text colour the parent gives the control, as for its
// normal drawing.
HBRUSH parentBrush(HWND hwnd, HDC dc) {
    HWND parent = GetParent(hwnd);
    // The reply is a brush, but the handler may also set colours in the device context, and
    // paintCheckable reads the text colour from there afterwards. A window without a parent is
    // asked itself.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(parent ? parent : hwnd, WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(hwnd)));
    // Whichever brush is returned, it does not belong to the caller and must not be deleted.
    return brush ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

// Selects the control's font and transparent text for one scope and puts back what was there
// before. The device context has to outlive the object, which holds here because the paint
// functions end before xpProc releases it.
class Painting {
public:
    explicit Painting(HWND hwnd, HDC dc) : dc_(dc) {
        font_ = SelectObject(dc_, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
        mode_ = SetBkMode(dc_, TRANSPARENT);
    }
    ~Painting() {
        SelectObject(dc_, font_);
        SetBkMode(dc_, mode_);
    }
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;

private:
    HDC dc_;
    HGDIOBJ font_;
    int mode_;
};

// --- Kinds --------------------------------------------------------------------

void paintPushButton(HWND hwnd, HDC dc) {
    Painting painting(hwnd, dc);
    RECT r;
    GetClientRect(hwnd, &r);
    const bool enabled = IsWindowEnabled(hwnd);
    const bool pressed = SendMessageW(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED;
    // Fills the corner pixels that a rounded face leaves out; WM_ERASEBKGND does nothing for this
    // kind.
    fillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
    buttonFace(dc, r, enabled, pressed);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    std::wstring text = wideWindowText(hwnd);
    RECT t = r;
    // The text moves down and right by a pixel with the pressed face.
    if (pressed) OffsetRect(&t, 1, 1);
    DrawTextW(dc, text.c_str(), -1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (hasFocus(hwnd)) focusRect(dc, RECT{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
}

// Around the text of a focused check box or radio button, one pixel out,
// within the control.
void paintTextFocus(HDC dc, const std::wstring& text, RECT room, bool multiline) {
    // DT_CALCRECT changes only the extent of the rectangle and leaves its top where it was, so the
    // height is centred by hand below. In a room 20 high, a text 12 high starts 4 pixels down. A
    // wrapped text that fills the room or exceeds it stays at the top, as paintCheckable draws it.
    RECT around = room;
    DrawTextW(dc, text.c_str(), -1, &around,
              DT_CALCRECT | (multiline ? DT_WORDBREAK : DT_SINGLELINE));
    const LONG height = around.bottom - around.top;
    if (!multiline || height < room.bottom - room.top) {
        around.top = room.top + (room.bottom - room.top - height) / 2;
        around.bottom = around.top + height;
    }
    RECT f{around.left - 2, around.top - 1, around.right + 2, around.bottom + 1};
    // On the left the rectangle may reach two pixels out of the room, into the gap between box and
    // text; the other sides are held within it.
    f.left = std::max(f.left, room.left - 2);
    f.right = std::min(f.right, room.right);
    f.top = std::max(f.top, room.top);
    f.bottom = std::min(f.bottom, room.bottom);
    focusRect(dc, f);
}

void paintCheckable(HWND hwnd, HDC dc, bool radio) {
    RECT r;
    GetClientRect(hwnd, &r);
    const bool enabled = IsWindowEnabled(hwnd);
    const bool checked = SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
    FillRect(dc, &r, parentBrush(hwnd, dc));
    // Read only after parentBrush has let the parent set its colour; it is used again for the
    // enabled text below.
    const COLORREF textColour = GetTextColor(dc);
    Painting painting(hwnd, dc);

    // The box grows with the display's resolution, as the text beside it does.
    const int dpi = windowDpi(hwnd);
    const int indicator = scaled(kIndicator, dpi);
    // Centres the box: a control 21 high with a box of 13 has it in rows 4 to 16.
    const int top = r.top + (r.bottom - r.top - indicator) / 2;
    const RECT box{r.left, top, r.left + indicator, top + indicator};
    const COLORREF mark = gdiColour(enabled ? xp::kMark : xp::kDisabledMark);
    if (radio) {
        HPEN pen = CreatePen(PS_SOLID, 1, gdiColour(xp::kFrame));
        HBRUSH face = CreateSolidBrush(enabled ? RGB(255, 255, 255) : gdiColour(xp::kDisabledFace));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, face);
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        if (checked) {
            HBRUSH dot = CreateSolidBrush(mark);
            HPEN dotPen = CreatePen(PS_SOLID, 1, mark);
            SelectObject(dc, dot);
            SelectObject(dc, dotPen);
            // An inset of 4 on each side of a box of 13 leaves a dot 5 pixels across.
            const int inset = scaled(4, dpi);
            Ellipse(dc, box.left + inset, box.top + inset, box.right - inset, box.bottom - inset);
            SelectObject(dc, pen);
            DeleteObject(dot);
            DeleteObject(dotPen);
        }
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(face);
    } else {
        const RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
        if (enabled) {
            fillVertical(dc, inner, xp::kBoxTop, xp::kFaceTop);
        } else {
            fillSolid(dc, inner, gdiColour(xp::kDisabledFace));
        }
        frame(dc, box, false);
        if (checked) {
            // A tick three pixels thick.
            HPEN pen = CreatePen(PS_SOLID, 1, mark);
            HGDIOBJ old = SelectObject(dc, pen);
            // In a box of 13 the tick starts at (3, 5), goes down to (5, 7) and up towards (10,
            // 2). LineTo omits the end point, so the last pixel is (9, 3). The box grows with the
            // resolution, while the tick keeps its size and is only placed anew.
            const POINT o{box.left + (indicator - 7) / 2, box.top + indicator / 2 - 1};
            for (int dy = 0; dy < 3; ++dy) {
                MoveToEx(dc, o.x, o.y + dy, nullptr);
                LineTo(dc, o.x + 2, o.y + dy + 2);
                LineTo(dc, o.x + 7, o.y + dy - 3);
            }
            SelectObject(dc, old);
            DeleteObject(pen);
        }
    }

    SetTextColor(dc, enabled ? textColour : GetSysColor(COLOR_GRAYTEXT));
    const std::wstring text = wideWindowText(hwnd);
    RECT t{r.left + indicator + scaled(4, dpi), r.top, r.right, r.bottom};
    const bool multiline = GetWindowLongW(hwnd, GWL_STYLE) & BS_MULTILINE;
    if (multiline) {
        // DT_VCENTER works for single lines only, so a wrapped text is measured first and moved
        // down by half the space left over. One taller than the control starts at the top.
        RECT measure = t;
        DrawTextW(dc, text.c_str(), -1, &measure, DT_WORDBREAK | DT_CALCRECT);
        const int height = measure.bottom - measure.top;
        if (height < t.bottom - t.top) t.top += (t.bottom - t.top - height) / 2;
        DrawTextW(dc, text.c_str(), -1, &t, DT_WORDBREAK);
    } else {
        DrawTextW(dc, text.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER);
    }
    if (hasFocus(hwnd)) paintTextFocus(dc, text, t, multiline);
}

void paintGroupBox(HWND hwnd, HDC dc) {
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH background = parentBrush(hwnd, dc);
    FillRect(dc, &r, background);
    Painting painting(hwnd, dc);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT box = r;
    // The top line runs through the middle of the caption: with a text height of 16 it lies 8
    // pixels down.
    box.top += metrics.tmHeight / 2;
    frame(dc, box, true);
    const std::wstring text = wideWindowText(hwnd);
    // Without a caption the top line stays unbroken.
    if (text.empty()) return;
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    RECT caption{r.left + 8, r.top, r.left + 8 + size.cx, r.top + metrics.tmHeight};
    // Clears the frame behind the caption and two pixels to either side, so it must come after
    // frame and before the text.
    RECT gap{caption.left - 2, caption.top, caption.right + 2, caption.bottom};
    FillRect(dc, &gap, background);
    SetTextColor(dc, IsWindowEnabled(hwnd) ? gdiColour(xp::kCaption) : GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, text.c_str(), -1, &caption, DT_LEFT | DT_SINGLELINE);
}

void paintSpinner(HWND hwnd, HDC dc) {
    RECT r;
    GetClientRect(hwnd, &r);
    fillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
    const bool enabled = IsWindowEnabled(hwnd);
    // With an odd height the lower half gets the extra pixel: 21 is split into 10 and 11.
    const int middle = r.top + (r.bottom - r.top) / 2;
    const RECT upper{r.left, r.top, r.right, middle};
    const RECT lower{r.left, middle, r.right, r.bottom};
    // The spinner is asked for no state: it counts as pressed while it holds the mouse capture
    // with the left button down, and the present cursor position decides which half is shown so.
    const bool pressed = GetCapture() == hwnd && (GetKeyState(VK_LBUTTON) & 0x8000);
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(hwnd, &cursor);
    buttonFace(dc, upper, enabled, pressed && cursor.y < middle);
    buttonFace(dc, lower, enabled, pressed && cursor.y >= middle);
    triangle(dc, {(r.left + r.right) / 2, (upper.top + upper.bottom) / 2}, true, enabled);
    // Moved up by one, the downward triangle covers the same rows around its centre as the upward
    // one: two above it and one below.
    triangle(dc, {(r.left + r.right) / 2, (lower.top + lower.bottom) / 2 - 1}, false, enabled);
}

// The frame of the non-client border, one blue line outside; for a sunken
// border the edit's own background inside it, where the second line was.
void paintBorder(HWND hwnd) {
    const EditBorder border = editBorder(hwnd);
    if (border == EditBorder::None) return;
    // The window's device context includes the border and has its origin at the window's top left
    // corner, so the screen rectangle is moved to (0, 0).
    HDC dc = GetWindowDC(hwnd);
    RECT r;
    GetWindowRect(hwnd, &r);
    OffsetRect(&r, -r.left, -r.top);
    frame(dc, r, false);
    if (border == EditBorder::Sunken) {
        RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        FrameRect(dc, &inner, editBackground(hwnd, dc));
    }
    ReleaseDC(hwnd, dc);
}

// Over the list's own drawing: the blue frame and a flat arrow button.
void paintPickListOverlay(HWND hwnd, HDC dc) {
    RECT r;
    GetClientRect(hwnd, &r);
    const bool enabled = IsWindowEnabled(hwnd);
    frame(dc, r, false);
    RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    HBRUSH ring = CreateSolidBrush(enabled ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNFACE));
    FrameRect(dc, &inner, ring);
    DeleteObject(ring);
    COMBOBOXINFO info{};
    // GetComboBoxInfo fails unless the structure's size is filled in.
    info.cbSize = sizeof(info);
    if (!GetComboBoxInfo(hwnd, &info)) return;
    RECT button = info.rcButton;
    // A combo box without a drop-down button has no arrow to paint.
    if (IsRectEmpty(&button)) return;
    const bool pressed = info.stateButton & STATE_SYSTEM_PRESSED;
    buttonFace(dc, button, enabled, pressed);
    triangle(dc, {(button.left + button.right) / 2, (button.top + button.bottom) / 2 - 1}, false,
             enabled);
    // Surrounds the field with the chosen entry and stops short of the arrow button.
    if (hasFocus(hwnd)) focusRect(dc, RECT{r.left + 2, r.top + 2, button.left - 1, r.bottom - 2});
}

// A focused edit box without a sunken frame: the dotted rectangle along the
// edge of its client area, drawn into the edit's own paint.
LRESULT paintEditWithFocus(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // The edit control paints into a device context it is given.
    const LRESULT result = DefSubclassProc(hwnd, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    RECT r;
    GetClientRect(hwnd, &r);
    focusRect(dc, r);
    EndPaint(hwnd, &ps);
    return result;
}

// A focused edit box: its frame in the focus colour, or, without a frame, the
// dotted rectangle along the edge of its client area.
void paintEditFocus(HWND hwnd) {
    if (!hasFocus(hwnd)) return;
    // Recolours the outer line that paintBorder draws, so it has to run after it, as WM_NCPAINT
    // does.
    if (editBorder(hwnd) == EditBorder::Sunken) {
        HDC dc = GetWindowDC(hwnd);
        RECT r;
        GetWindowRect(hwnd, &r);
        OffsetRect(&r, -r.left, -r.top);
        HBRUSH brush = CreateSolidBrush(gdiColour(xp::kFocus));
        FrameRect(dc, &r, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd, dc);
        return;
    }
    HDC dc = GetDC(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    focusRect(dc, r);
    ReleaseDC(hwnd, dc);
}

void paint(HWND hwnd, HDC dc, Kind kind) {
    switch (kind) {
        case Kind::PushButton: paintPushButton(hwnd, dc); break;
        case Kind::CheckBox: paintCheckable(hwnd, dc, false); break;
        case Kind::RadioButton: paintCheckable(hwnd, dc, true); break;
        case Kind::GroupBox: paintGroupBox(hwnd, dc); break;
        case Kind::Spinner: paintSpinner(hwnd, dc); break;
        case Kind::PickList: paintPickListOverlay(hwnd, dc); break;
        // Edit boxes and opened lists have nothing to paint here; xpProc handles their borders on
        // its own.
        default: break;
    }
}

// Painted wholly by this look, rather than over the control's own drawing.
bool paintsWhole(Kind kind) {
    return kind == Kind::PushButton || kind == Kind::CheckBox || kind == Kind::RadioButton ||
           kind == Kind::GroupBox || kind == Kind::Spinner;
}

// Messages after which a control draws itself at once, outside WM_PAINT.
bool redrawsItself(UINT message) {
    switch (message) {
        case BM_SETSTATE:
        case BM_SETCHECK:
        case BM_CLICK:
        case WM_ENABLE:
        case WM_SETTEXT:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_CAPTURECHANGED:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_TIMER:
        case CB_SETCURSEL:
        case CB_SHOWDROPDOWN:
        case WM_UPDATEUISTATE: return true;
        default: return false;
    }
}

void forget(HWND hwnd) {
    g_painted.erase(std::remove(g_painted.begin(), g_painted.end(), hwnd), g_painted.end());
}

LRESULT CALLBACK xpProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                        DWORD_PTR data) {
    const auto kind = static_cast<Kind>(data);
    switch (message) {
        case WM_NCDESTROY:
            forget(hwnd);
            RemoveWindowSubclass(hwnd, xpProc, kSubclassId);
            return DefSubclassProc(hwnd, message, wParam, lParam);
        case WM_ERASEBKGND:
            if (paintsWhole(kind)) return 1;
            break;
        case WM_PAINT:
            if (paintsWhole(kind)) {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(hwnd, &ps);
                paint(hwnd, dc, kind);
                EndPaint(hwnd, &ps);
                return 0;
            }
            if (kind == Kind::Edit && wParam == 0 && editBorder(hwnd) != EditBorder::Sunken &&
                hasFocus(hwnd))
                return paintEditWithFocus(hwnd);
            if (kind == Kind::PickList) {
                const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
                HDC dc = GetDC(hwnd);
                paint(hwnd, dc, kind);
                ReleaseDC(hwnd, dc);
                return result;
            }
            break;
        case WM_NCPAINT:
            if (kind == Kind::Edit || kind == Kind::OpenedList) {
                const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
                paintBorder(hwnd);
                if (kind == Kind::Edit) paintEditFocus(hwnd);
                return result;
            }
            break;
        default: break;
    }
    const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    if (redrawsItself(message) && IsWindow(hwnd) && kind != Kind::Edit &&
        kind != Kind::OpenedList) {
        HDC dc = GetDC(hwnd);
        paint(hwnd, dc, kind);
        ReleaseDC(hwnd, dc);
    }
    if (message == WM_ENABLE && kind == Kind::Edit) paintBorder(hwnd);
    if (kind == Kind::Edit && IsWindow(hwnd)) {
        // The focus comes and goes: the frame again, and the client area for a
        // box without one. The edit paints its text over its own client area,
        // in its paint, where the focus is drawn again (above), and at once as
        // the user types. A new text of the program waits for the paint.
        if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
        } else if (message == WM_CHAR) {
            paintEditFocus(hwnd);
        }
    }
    return result;
}

void take(HWND hwnd) {
    const Kind kind = kindOf(hwnd);
    if (kind == Kind::None) return;
    // A window can be reached both through the hook and through the enumeration; the second time
    // it is skipped.
    if (std::find(g_painted.begin(), g_painted.end(), hwnd) != g_painted.end()) return;
    SetWindowSubclass(hwnd, xpProc, kSubclassId, static_cast<DWORD_PTR>(kind));
    g_painted.push_back(hwnd);
    // Shows the look at once on a control that is already visible; RDW_FRAME includes its border.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
}

LRESULT CALLBACK creationHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The hook runs before the window's own procedure receives WM_CREATE. Class and style are
        // already fixed by then, which is all kindOf needs.
        if (call->message == WM_CREATE) take(call->hwnd);
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

BOOL CALLBACK takeChild(HWND hwnd, LPARAM) {
    take(hwnd);
    // TRUE continues the enumeration; FALSE would end it at this window.
    return TRUE;
}

BOOL CALLBACK takeTopLevel(HWND hwnd, LPARAM) {
    take(hwnd);
    // EnumChildWindows descends to children of children by itself, so takeChild needs no
    // recursion.
    EnumChildWindows(hwnd, takeChild, 0);
    return TRUE;
}

}  // namespace

void switchOnXpLook() {
    if (g_hook) return;
    // The hook is limited to this thread, so its procedure needs no module handle. It is set
    // before the enumeration, so that windows created from here on are caught as well.
    g_hook = SetWindowsHookExW(WH_CALLWNDPROC, creationHook, nullptr, GetCurrentThreadId());
    EnumThreadWindows(GetCurrentThreadId(), takeTopLevel, 0);
}

void switchOffXpLook() {
    if (!g_hook) return;
    // Unhooked first, so that no new window is taken while the list is being emptied.
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
    // The loop runs over a list of its own, which forget cannot change when a window is destroyed
    // meanwhile.
    const std::vector<HWND> painted = std::move(g_painted);
    g_painted.clear();
    for (HWND hwnd : painted) {
        RemoveWindowSubclass(hwnd, xpProc, kSubclassId);
        // With the subclass gone, this repaint is the control's own drawing, border included.
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    }
}

}  // namespace lz::ui::win32
