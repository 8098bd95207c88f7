/*
 * Gives an embedded OLE control its container: a client site, an in-place site and, through the
 * nested Frame, the surrounding frame window. Site and frame count references together and live
 * and die as one object. The control is held to the client area of the place window, and menus,
 * toolbars and status text are politely declined. After detach the object may still be referenced,
 * but calls that need the window fail.
 */
#include "ole_site.h"

namespace lz::ui::win32 {

OleSite* OleSite::create(HWND place) { return new OleSite(place); }

OleSite::~OleSite() { detach(); }

// Clearing the place makes GetWindow and GetWindowContext fail and CanInPlaceActivate answer
// S_FALSE, so late calls from the control do not reach a window that is gone.
void OleSite::detach() {
    setActiveObject(nullptr);
    inPlace_ = nullptr;
    place_ = nullptr;
}

// In the place window's own client coordinates; empty once detached.
RECT OleSite::placeRect() const {
    RECT rect{};
    if (place_) GetClientRect(place_, &rect);
    return rect;
}

void OleSite::setActiveObject(IOleInPlaceActiveObject* object) {
    // The new object is counted before the old one is released, so setting the same object twice
    // cannot free it in between.
    if (object) object->AddRef();
    if (active_) active_->Release();
    active_ = object;
}

// --- IUnknown ---------------------------------------------------------------

HRESULT OleSite::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // COM identity requires one pointer for IUnknown however it is asked for, so it is always the
    // client site's. IOleWindow is a base of both the site and the frame; the site answers for it.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
        *out = static_cast<IOleClientSite*>(this);
    } else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) {
        *out = static_cast<IOleInPlaceSite*>(this);
    } else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) {
        *out = static_cast<IOleInPlaceFrame*>(&frame_);
    } else {
        // No document host handler, command target, service provider or
        // ambient properties: the control keeps its own defaults.
        return E_NOINTERFACE;
    }
    // One count covers the frame pointer as well, since the frame forwards to this object.
    AddRef();
    return S_OK;
}

ULONG OleSite::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG OleSite::Release() {
    const LONG left = InterlockedDecrement(&references_);
    // The count is returned from a local, as no member may be touched after the delete.
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

// --- IOleClientSite ---------------------------------------------------------

// Nothing of the control is ever saved: it is made anew with every window.
HRESULT OleSite::SaveObject() { return E_NOTIMPL; }

HRESULT OleSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    // Out pointers are cleared even on failure, so the caller never reads a stale one.
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT OleSite::GetContainer(IOleContainer** container) {
    if (container) *container = nullptr;
    return E_NOINTERFACE;
}

HRESULT OleSite::ShowObject() { return S_OK; }
HRESULT OleSite::OnShowWindow(BOOL) { return S_OK; }
HRESULT OleSite::RequestNewObjectLayout() { return E_NOTIMPL; }

// --- IOleInPlaceSite --------------------------------------------------------

HRESULT OleSite::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = place_;
    return place_ ? S_OK : E_FAIL;
}

HRESULT OleSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// S_FALSE refuses activation when there is no place window.
HRESULT OleSite::CanInPlaceActivate() { return place_ ? S_OK : S_FALSE; }
HRESULT OleSite::OnInPlaceActivate() { return S_OK; }
HRESULT OleSite::OnUIActivate() { return S_OK; }

HRESULT OleSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                  LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
    // Both are cleared before the arguments are checked, so a refused call leaves no stray
    // pointers.
    if (frame) *frame = nullptr;
    if (document) *document = nullptr;  // the frame is the document window too
    if (!frame || !document || !position || !clip || !info || !place_) return E_INVALIDARG;
    *frame = &frame_;
    // The caller owns this reference and gives it back through the frame's Release, which counts
    // on the site.
    frame_.AddRef();
    *position = placeRect();
    *clip = *position;
    // The control filled in cb; everything else is the frame's.
    info->fMDIApp = FALSE;
    // The frame is the top-level window around the place, not the place itself.
    info->hwndFrame = GetAncestor(place_, GA_ROOT);
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

HRESULT OleSite::Scroll(SIZE) { return E_NOTIMPL; }
HRESULT OleSite::OnUIDeactivate(BOOL) { return S_OK; }

HRESULT OleSite::OnInPlaceDeactivate() {
    // Otherwise the reference would be held until detach or the next active object.
    setActiveObject(nullptr);
    return S_OK;
}

HRESULT OleSite::DiscardUndoState() { return E_NOTIMPL; }
HRESULT OleSite::DeactivateAndUndo() { return E_NOTIMPL; }

// The place does not move or grow for the control: it stays where it is.
HRESULT OleSite::OnPosRectChange(LPCRECT) {
    // There is no object to resize before one is set, or after detach.
    if (!inPlace_) return E_UNEXPECTED;
    const RECT rect = placeRect();
    // The rectangle the control asked for is ignored; its position and clip are both the whole
    // place.
    return inPlace_->SetObjectRects(&rect, &rect);
}

// --- IOleInPlaceFrame -------------------------------------------------------

HRESULT OleSite::Frame::QueryInterface(REFIID iid, void** out) {
    // Forwarding all three IUnknown methods makes frame and site one COM object with one lifetime.
    return site_.QueryInterface(iid, out);
}
ULONG OleSite::Frame::AddRef() { return site_.AddRef(); }
ULONG OleSite::Frame::Release() { return site_.Release(); }

HRESULT OleSite::Frame::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = site_.place_ ? GetAncestor(site_.place_, GA_ROOT) : nullptr;
    return *window ? S_OK : E_FAIL;
}

HRESULT OleSite::Frame::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// The window has no toolbars of its own and makes room for none.
HRESULT OleSite::Frame::GetBorder(LPRECT border) {
    if (border) SetRectEmpty(border);
    return INPLACE_E_NOTOOLSPACE;
}

HRESULT OleSite::Frame::RequestBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }

HRESULT OleSite::Frame::SetBorderSpace(LPCBORDERWIDTHS widths) {
    // Null or four zero widths ask for no space and are accepted; a toolbar wanting, say, 24
    // pixels at the top is refused.
    if (!widths) return S_OK;
    const bool none =
        widths->left == 0 && widths->top == 0 && widths->right == 0 && widths->bottom == 0;
    return none ? S_OK : OLE_E_INVALIDRECT;
}

HRESULT OleSite::Frame::SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) {
    // Null is passed on too and just drops the object held so far.
    site_.setActiveObject(object);
    return S_OK;
}

// No menu bar to share.
HRESULT OleSite::Frame::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS widths) {
    if (widths) {
        // Zero widths tell the control that the container put no menu groups into the shared menu.
        for (LONG& width : widths->width) width = 0;
    }
    return S_OK;
}

// Menu, status text and modeless calls are acknowledged without effect, so the control carries on
// as usual.
HRESULT OleSite::Frame::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
HRESULT OleSite::Frame::RemoveMenus(HMENU) { return S_OK; }
HRESULT OleSite::Frame::SetStatusText(LPCOLESTR) { return S_OK; }
HRESULT OleSite::Frame::EnableModeless(BOOL) { return S_OK; }
// The frame has no accelerators of its own.
HRESULT OleSite::Frame::TranslateAccelerator(LPMSG, WORD) { return S_FALSE; }

}  // namespace lz::ui::win32
