#pragma once

#include <windows.h>

#include <ole2.h>

namespace lz::ui::win32 {

// The container side of one embedded OLE control that lives in a child window
// of ours, its place: one COM object that is the control's client site, its
// in-place site and, through a part of its own, its in-place frame.
//
// It answers what an in-place active control asks of its container: the place
// as the control's parent window and the place's whole client area as its
// position and clip rectangles, the top-level window as the frame (for modal
// state and keys), and no menus, toolbars, border space, status line, storage,
// moniker or container object. The object the control makes UI-active is kept
// so that the message loop can hand it keys first.
//
// Reference counted like any COM object; made with one reference for its maker.
class OleSite final : public IOleClientSite, public IOleInPlaceSite {
public:
    static OleSite* create(HWND place);

    // The control the site holds, for passing position changes on to it; not
    // referenced (the band that owns both outlives this link).
    void setInPlaceObject(IOleInPlaceObject* object) { inPlace_ = object; }
    // The control's UI-active object as the frame was last told, or nullptr.
    IOleInPlaceActiveObject* activeObject() const { return active_; }
    HWND place() const { return place_; }
    // Drops every link to the control and the place once the control is closed.
    void detach();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override;
    HRESULT STDMETHODCALLTYPE ShowObject() override;
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL show) override;
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override;

    // IOleWindow, as the in-place site: the place.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override;

    // IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override;
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override;
    HRESULT STDMETHODCALLTYPE OnUIActivate() override;
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame,
                                               IOleInPlaceUIWindow** document, LPRECT position,
                                               LPRECT clip, LPOLEINPLACEFRAMEINFO info) override;
    HRESULT STDMETHODCALLTYPE Scroll(SIZE extent) override;
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL undoable) override;
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override;
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override;
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT position) override;

private:
    // The frame shares the site's identity and reference count; its window is
    // the place's top-level window.
    class Frame final : public IOleInPlaceFrame {
    public:
        explicit Frame(OleSite& site) : site_(site) {}

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;

        HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
        HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override;

        HRESULT STDMETHODCALLTYPE GetBorder(LPRECT border) override;
        HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS widths) override;
        HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS widths) override;
        HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* object,
                                                  LPCOLESTR name) override;

        HRESULT STDMETHODCALLTYPE InsertMenus(HMENU shared, LPOLEMENUGROUPWIDTHS widths) override;
        HRESULT STDMETHODCALLTYPE SetMenu(HMENU shared, HOLEMENU descriptor, HWND object) override;
        HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU shared) override;
        HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR text) override;
        HRESULT STDMETHODCALLTYPE EnableModeless(BOOL enable) override;
        HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG message, WORD id) override;

    private:
        OleSite& site_;
    };

    explicit OleSite(HWND place) : place_(place), frame_(*this) {}
    ~OleSite();
    RECT placeRect() const;
    void setActiveObject(IOleInPlaceActiveObject* object);

    LONG references_ = 1;
    HWND place_;
    Frame frame_;
    IOleInPlaceObject* inPlace_ = nullptr;
    IOleInPlaceActiveObject* active_ = nullptr;
};

}  // namespace lz::ui::win32
