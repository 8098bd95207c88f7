/*
 * Stands in for the web browser control in tests: an OLE object that hands its calls as text to
 * record() and returns canned results, so a host's conversation with the control can be compared
 * as strings. A host first gives its site through SetClientSite, then DoVerb activates the object
 * in place, which queries that site and creates a plain child window as the page. site_ lasts
 * across activations, while inPlaceSite_, frame_, window_ and uiActive_ belong to one activation
 * and are undone together by deactivate(). Methods that a host is not expected to need go through
 * unused(), setters with a logged value through accepted().
 */
#include "fake_browser.h"

#include <cstdio>

namespace lz::test {
namespace {

// Gives the edges in the order left, top, right, bottom, not a width and height: a 100 by 50
// rectangle at 10, 20 reads "10 20 110 70". Four 32-bit numbers with signs and spaces take at most
// 47 characters, so 64 is enough.
std::string rectText(LPCRECT rect) {
    if (!rect) return "null";
    char text[64];
    std::snprintf(text, sizeof text, "%ld %ld %ld %ld", rect->left, rect->top, rect->right,
                  rect->bottom);
    return text;
}

// Verbs without a case here appear as their signed number, so OLEIVERB_HIDE reads "-3".
std::string verbName(LONG verb) {
    switch (verb) {
        case OLEIVERB_INPLACEACTIVATE: return "INPLACEACTIVATE";
        case OLEIVERB_UIACTIVATE: return "UIACTIVATE";
        case OLEIVERB_SHOW: return "SHOW";
        default: return std::to_string(verb);
    }
}

// VARIANT_TRUE is -1, so a caller that passes a C++ true by mistake is logged as "1" and not as
// "true".
std::string boolText(VARIANT_BOOL value) {
    return value == VARIANT_FALSE  ? "false"
           : value == VARIANT_TRUE ? "true"
                                   : std::to_string(value);
}

// Keeps a null pointer ("null") apart from a variant that holds nothing ("empty"). Only VT_I4
// shows its value; other types show their type number, so a BSTR reads "VT 8".
std::string variantText(const VARIANT* value) {
    if (!value) return "null";
    switch (V_VT(value)) {
        case VT_EMPTY: return "empty";
        case VT_I4: return "I4 " + std::to_string(V_I4(value));
        default: return "VT " + std::to_string(V_VT(value));
    }
}

// With length -1 the count includes the terminator: "abc" gives n = 4 and a string of 3
// characters, and the second call writes the final zero onto the string's own terminator. Empty
// text gives n = 1 and needs no second call.
std::string utf8(const wchar_t* text) {
    if (!text) return "null";
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

// Takes the pointer by reference and clears it, so releasing the same member twice does nothing
// the second time.
template <class Interface>
void release(Interface*& pointer) {
    if (pointer) pointer->Release();
    pointer = nullptr;
}

}  // namespace

// Outside the unnamed namespace, unlike the helpers above, so other files can link to it. DoVerb
// writes its parent window in this form; an expected log line has to use the same format to match.
std::string handleText(HWND window) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<void*>(window));
    return text;
}

// deactivate() comes first because it still notifies the host through the in-place site and
// destroys the page window; the client site is let go last.
FakeBrowser::~FakeBrowser() {
    deactivate();
    release(site_);
}

// Logs the name with empty parentheses, whatever arguments came, and leaves output parameters
// untouched. E_NOTIMPL tells the host that the call had no effect.
HRESULT FakeBrowser::unused(const char* name) {
    record(std::string(name) + "()");
    return E_NOTIMPL;
}

// Logs the value and reports success, but stores nothing: a later getter does not return it.
HRESULT FakeBrowser::accepted(const char* name, const std::string& value) {
    record(std::string(name) + "(" + value + ")");
    return S_OK;
}

// --- IUnknown ---------------------------------------------------------------

HRESULT FakeBrowser::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // IUnknown has to give the same pointer each time, since COM compares objects by it, so it
    // shares the IOleObject branch. IOleWindow is a base of both in-place interfaces; the cast to
    // IOleInPlaceObject settles which one is handed out.
    if (iid == IID_IUnknown || iid == IID_IOleObject) {
        *out = static_cast<IOleObject*>(this);
    } else if (iid == IID_IOleInPlaceObject || iid == IID_IOleWindow) {
        *out = static_cast<IOleInPlaceObject*>(this);
    } else if (iid == IID_IOleInPlaceActiveObject) {
        *out = static_cast<IOleInPlaceActiveObject*>(this);
    } else if (offersWebBrowser && (iid == IID_IWebBrowser2 || iid == IID_IWebBrowserApp ||
                                    iid == IID_IWebBrowser || iid == IID_IDispatch)) {
        *out = static_cast<IWebBrowser2*>(this);
    } else {
        // The four web browser interfaces also end here when offersWebBrowser is false, which lets
        // a host meet an OLE object that is no browser. The output pointer is already null by
        // then.
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG FakeBrowser::AddRef() { return static_cast<ULONG>(++references_); }
// Reaching zero does not delete the object: the count is only kept, and the lifetime stays with
// whoever created it.
ULONG FakeBrowser::Release() { return static_cast<ULONG>(--references_); }

// --- In place ---------------------------------------------------------------

// As a control does it: may it, where, and in which frame; then its window.
HRESULT FakeBrowser::activateInPlace(HWND parent) {
    // An existing window means the object is already in place, so a repeated verb does not put the
    // questions to the site again.
    if (window_) return S_OK;
    if (!site_ ||
        FAILED(site_->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlaceSite_))))
        return E_UNEXPECTED;
    // CanInPlaceActivate says no with S_FALSE, which is a success code, so the answer is compared
    // with S_OK instead of being tested with FAILED.
    context.canActivate = inPlaceSite_->CanInPlaceActivate();
    if (context.canActivate != S_OK) return E_FAIL;
    inPlaceSite_->OnInPlaceActivate();
    inPlaceSite_->GetWindow(&context.siteWindow);
    IOleInPlaceUIWindow* document = nullptr;
    // The caller states the structure's size before GetWindowContext fills in the rest.
    context.info.cb = sizeof(context.info);
    if (FAILED(inPlaceSite_->GetWindowContext(&frame_, &document, &context.position, &context.clip,
                                              &context.info)))
        return E_FAIL;
    // Only whether the host gave a document window is kept, so its reference is dropped at once.
    // The frame's reference stays in frame_ for SetActiveObject until deactivate().
    context.documentWindow = document != nullptr;
    release(document);
    if (frame_) frame_->GetWindow(&context.frameWindow);
    const RECT& at = context.position;
    // The position is in the parent's client coordinates, with right and bottom turned into a
    // size: 10 20 110 70 makes a window of 100 by 50. The parent passed to DoVerb is used only if
    // the site named no window.
    window_ = CreateWindowExW(0, L"STATIC", L"page", WS_CHILD | WS_VISIBLE | WS_TABSTOP, at.left,
                              at.top, at.right - at.left, at.bottom - at.top,
                              context.siteWindow ? context.siteWindow : parent, nullptr, nullptr,
                              nullptr);
    return window_ ? S_OK : E_FAIL;
}

// Undoes activation in reverse: the UI state first, then the window, then the references. Each
// part checks its own state, so Close, InPlaceDeactivate and the destructor may follow one another
// without notifying the host twice. uiActive_ is cleared before the calls out, so a host that
// calls back in does not start that part again.
void FakeBrowser::deactivate() {
    if (uiActive_) {
        uiActive_ = false;
        if (frame_) frame_->SetActiveObject(nullptr, nullptr);
        if (inPlaceSite_) inPlaceSite_->OnUIDeactivate(FALSE);
    }
    if (window_) {
        DestroyWindow(window_);
        window_ = nullptr;
        if (inPlaceSite_) inPlaceSite_->OnInPlaceDeactivate();
    }
    release(frame_);
    release(inPlaceSite_);
}

// Lets a test play the page asking for another rectangle. Nothing moves here; the window follows
// only if the host answers with SetObjectRects. Without an in-place site the result is
// E_UNEXPECTED.
HRESULT FakeBrowser::askForPlace(const RECT& wanted) {
    return inPlaceSite_ ? inPlaceSite_->OnPosRectChange(&wanted) : E_UNEXPECTED;
}

// --- IOleObject -------------------------------------------------------------

HRESULT FakeBrowser::SetClientSite(IOleClientSite* site) {
    record(std::string("SetClientSite(") + (site ? "site" : "null") + ")");
    // The new site is referenced before the old one is released, so setting the same site again
    // cannot drop its last reference in between. Null simply gives up the current site.
    if (site) site->AddRef();
    release(site_);
    site_ = site;
    return S_OK;
}

HRESULT FakeBrowser::GetClientSite(IOleClientSite**) { return unused("GetClientSite"); }
HRESULT FakeBrowser::SetHostNames(LPCOLESTR, LPCOLESTR) { return unused("SetHostNames"); }

HRESULT FakeBrowser::Close(DWORD option) {
    record(option == OLECLOSE_NOSAVE ? "Close(NOSAVE)" : "Close(" + std::to_string(option) + ")");
    // Takes the object out of place but keeps site_, which goes only with SetClientSite(null) or
    // the destructor.
    deactivate();
    return S_OK;
}

HRESULT FakeBrowser::SetMoniker(DWORD, IMoniker*) { return unused("SetMoniker"); }
HRESULT FakeBrowser::GetMoniker(DWORD, DWORD, IMoniker**) { return unused("GetMoniker"); }
HRESULT FakeBrowser::InitFromData(IDataObject*, BOOL, DWORD) { return unused("InitFromData"); }
HRESULT FakeBrowser::GetClipboardData(DWORD, IDataObject**) { return unused("GetClipboardData"); }

HRESULT FakeBrowser::DoVerb(LONG verb, LPMSG message, IOleClientSite* site, LONG index, HWND parent,
                            LPCRECT position) {
    // Logged before anything can fail, so refused verbs show up too. The site is compared by
    // pointer with the one from SetClientSite.
    record("DoVerb(" + verbName(verb) + ", " + (message ? "message" : "null") + ", " +
           (site == site_ ? "its site"
            : site        ? "other site"
                          : "null") +
           ", " + std::to_string(index) + ", " + handleText(parent) + ", " + rectText(position) +
           ")");
    // Only a failing doVerbResult is returned as it stands; with a success value the verb really
    // runs and its own outcome counts.
    if (FAILED(doVerbResult)) return doVerbResult;
    // OLEOBJ_S_INVALIDVERB is a success code, so OLEIVERB_SHOW, for one, does nothing here and yet
    // passes a FAILED test.
    if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_UIACTIVATE)
        return OLEOBJ_S_INVALIDVERB;
    const HRESULT placed = activateInPlace(parent);
    if (FAILED(placed) || verb == OLEIVERB_INPLACEACTIVATE) return placed;
    // inPlaceSite_ is set here, because activateInPlace succeeds only with a window, and the
    // window and the site are cleared together. The host hears of UI activation once, while the
    // focus below moves on each UIACTIVATE.
    if (!uiActive_) {
        uiActive_ = true;
        inPlaceSite_->OnUIActivate();
        if (frame_) frame_->SetActiveObject(this, L"page");
    }
    SetFocus(window_);
    return S_OK;
}

HRESULT FakeBrowser::EnumVerbs(IEnumOLEVERB**) { return unused("EnumVerbs"); }
HRESULT FakeBrowser::Update() { return unused("Update"); }
HRESULT FakeBrowser::IsUpToDate() { return unused("IsUpToDate"); }
HRESULT FakeBrowser::GetUserClassID(CLSID*) { return unused("GetUserClassID"); }
HRESULT FakeBrowser::GetUserType(DWORD, LPOLESTR*) { return unused("GetUserType"); }
HRESULT FakeBrowser::SetExtent(DWORD, SIZEL*) { return unused("SetExtent"); }
HRESULT FakeBrowser::GetExtent(DWORD, SIZEL*) { return unused("GetExtent"); }
HRESULT FakeBrowser::Advise(IAdviseSink*, DWORD*) { return unused("Advise"); }
HRESULT FakeBrowser::Unadvise(DWORD) { return unused("Unadvise"); }
HRESULT FakeBrowser::EnumAdvise(IEnumSTATDATA**) { return unused("EnumAdvise"); }
HRESULT FakeBrowser::GetMiscStatus(DWORD, DWORD*) { return unused("GetMiscStatus"); }
HRESULT FakeBrowser::SetColorScheme(LOGPALETTE*) { return unused("SetColorScheme"); }

// --- IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject ------------------

HRESULT FakeBrowser::GetWindow(HWND* window) {
    // Not logged, unlike most of the interface. Before activation and after deactivate() the host
    // gets a null handle and E_FAIL.
    if (!window) return E_POINTER;
    *window = window_;
    return window_ ? S_OK : E_FAIL;
}

HRESULT FakeBrowser::ContextSensitiveHelp(BOOL) { return unused("ContextSensitiveHelp"); }

HRESULT FakeBrowser::InPlaceDeactivate() {
    record("InPlaceDeactivate()");
    deactivate();
    return S_OK;
}

HRESULT FakeBrowser::UIDeactivate() { return unused("UIDeactivate"); }

HRESULT FakeBrowser::SetObjectRects(LPCRECT position, LPCRECT clip) {
    record("SetObjectRects(" + rectText(position) + ", " + rectText(clip) + ")");
    // Before activation the rectangles are only logged. The clip rectangle is never applied to the
    // window.
    if (window_ && position)
        MoveWindow(window_, position->left, position->top, position->right - position->left,
                   position->bottom - position->top, TRUE);
    return S_OK;
}

HRESULT FakeBrowser::ReactivateAndUndo() { return unused("ReactivateAndUndo"); }

HRESULT FakeBrowser::TranslateAccelerator(LPMSG message) {
    // Message and key appear as decimal numbers: Tab pressed (WM_KEYDOWN is 256, VK_TAB is 9)
    // reads "TranslateAccelerator(256, 9)". The message is never acted on; acceleratorResult alone
    // tells the host whether the key was taken.
    record(message ? "TranslateAccelerator(" + std::to_string(message->message) + ", " +
                         std::to_string(message->wParam) + ")"
                   : "TranslateAccelerator(null)");
    return acceleratorResult;
}

HRESULT FakeBrowser::OnFrameWindowActivate(BOOL) { return unused("OnFrameWindowActivate"); }
HRESULT FakeBrowser::OnDocWindowActivate(BOOL) { return unused("OnDocWindowActivate"); }
HRESULT FakeBrowser::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) {
    return unused("ResizeBorder");
}
HRESULT FakeBrowser::EnableModeless(BOOL) { return unused("EnableModeless"); }

// --- IDispatch --------------------------------------------------------------

HRESULT FakeBrowser::GetTypeInfoCount(UINT*) { return unused("GetTypeInfoCount"); }
HRESULT FakeBrowser::GetTypeInfo(UINT, LCID, ITypeInfo**) { return unused("GetTypeInfo"); }
HRESULT FakeBrowser::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return unused("GetIDsOfNames");
}
HRESULT FakeBrowser::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return unused("Invoke");
}

// --- IWebBrowser ------------------------------------------------------------

HRESULT FakeBrowser::GoBack() { return unused("GoBack"); }
HRESULT FakeBrowser::GoForward() { return unused("GoForward"); }
HRESULT FakeBrowser::GoHome() { return unused("GoHome"); }
HRESULT FakeBrowser::GoSearch() { return unused("GoSearch"); }

HRESULT FakeBrowser::Navigate(BSTR url, VARIANT* flags, VARIANT* target, VARIANT* post,
                              VARIANT* headers) {
    // A BSTR knows its length; the control relies on it.
    const std::string length = url ? std::to_string(SysStringLen(url)) : "-";
    // The number in brackets is the BSTR's own length in UTF-16 units, so "about:blank" with null
    // options starts "Navigate(about:blank [11], null". A plain wide string passed as a BSTR would
    // have no valid length in front of it. A null address reads "null [-]". No page is loaded.
    record("Navigate(" + utf8(url) + " [" + length + "], " + variantText(flags) + ", " +
           variantText(target) + ", " + variantText(post) + ", " + variantText(headers) + ")");
    return navigateResult;
}

HRESULT FakeBrowser::Refresh() { return unused("Refresh"); }
HRESULT FakeBrowser::Refresh2(VARIANT*) { return unused("Refresh2"); }
HRESULT FakeBrowser::Stop() { return unused("Stop"); }
HRESULT FakeBrowser::get_Application(IDispatch**) { return unused("get_Application"); }
HRESULT FakeBrowser::get_Parent(IDispatch**) { return unused("get_Parent"); }
HRESULT FakeBrowser::get_Container(IDispatch**) { return unused("get_Container"); }
HRESULT FakeBrowser::get_Document(IDispatch**) { return unused("get_Document"); }
HRESULT FakeBrowser::get_TopLevelContainer(VARIANT_BOOL*) {
    return unused("get_TopLevelContainer");
}
HRESULT FakeBrowser::get_Type(BSTR*) { return unused("get_Type"); }
HRESULT FakeBrowser::get_Left(LONG*) { return unused("get_Left"); }
// The size and place setters only log their value; the page window itself is moved by
// SetObjectRects.
HRESULT FakeBrowser::put_Left(LONG value) { return accepted("put_Left", std::to_string(value)); }
HRESULT FakeBrowser::get_Top(LONG*) { return unused("get_Top"); }
HRESULT FakeBrowser::put_Top(LONG value) { return accepted("put_Top", std::to_string(value)); }
HRESULT FakeBrowser::get_Width(LONG*) { return unused("get_Width"); }
HRESULT FakeBrowser::put_Width(LONG value) { return accepted("put_Width", std::to_string(value)); }
HRESULT FakeBrowser::get_Height(LONG*) { return unused("get_Height"); }
HRESULT FakeBrowser::put_Height(LONG value) {
    return accepted("put_Height", std::to_string(value));
}
HRESULT FakeBrowser::get_LocationName(BSTR*) { return unused("get_LocationName"); }
HRESULT FakeBrowser::get_LocationURL(BSTR*) { return unused("get_LocationURL"); }
HRESULT FakeBrowser::get_Busy(VARIANT_BOOL*) { return unused("get_Busy"); }

// --- IWebBrowserApp ---------------------------------------------------------

HRESULT FakeBrowser::Quit() { return unused("Quit"); }
HRESULT FakeBrowser::ClientToWindow(int*, int*) { return unused("ClientToWindow"); }
HRESULT FakeBrowser::PutProperty(BSTR, VARIANT) { return unused("PutProperty"); }
HRESULT FakeBrowser::GetProperty(BSTR, VARIANT*) { return unused("GetProperty"); }
HRESULT FakeBrowser::get_Name(BSTR*) { return unused("get_Name"); }
HRESULT FakeBrowser::get_HWND(SHANDLE_PTR*) { return unused("get_HWND"); }
HRESULT FakeBrowser::get_FullName(BSTR*) { return unused("get_FullName"); }
HRESULT FakeBrowser::get_Path(BSTR*) { return unused("get_Path"); }
HRESULT FakeBrowser::get_Visible(VARIANT_BOOL*) { return unused("get_Visible"); }
// Logged only: the page window is created visible and is not shown or hidden by this.
HRESULT FakeBrowser::put_Visible(VARIANT_BOOL value) {
    return accepted("put_Visible", boolText(value));
}
HRESULT FakeBrowser::get_StatusBar(VARIANT_BOOL*) { return unused("get_StatusBar"); }
HRESULT FakeBrowser::put_StatusBar(VARIANT_BOOL) { return unused("put_StatusBar"); }
HRESULT FakeBrowser::get_StatusText(BSTR*) { return unused("get_StatusText"); }
HRESULT FakeBrowser::put_StatusText(BSTR) { return unused("put_StatusText"); }
HRESULT FakeBrowser::get_ToolBar(int*) { return unused("get_ToolBar"); }
HRESULT FakeBrowser::put_ToolBar(int) { return unused("put_ToolBar"); }
HRESULT FakeBrowser::get_MenuBar(VARIANT_BOOL*) { return unused("get_MenuBar"); }
HRESULT FakeBrowser::put_MenuBar(VARIANT_BOOL) { return unused("put_MenuBar"); }
HRESULT FakeBrowser::get_FullScreen(VARIANT_BOOL*) { return unused("get_FullScreen"); }
HRESULT FakeBrowser::put_FullScreen(VARIANT_BOOL) { return unused("put_FullScreen"); }

// --- IWebBrowser2 -----------------------------------------------------------

HRESULT FakeBrowser::Navigate2(VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*) {
    return unused("Navigate2");
}
HRESULT FakeBrowser::QueryStatusWB(OLECMDID, OLECMDF*) { return unused("QueryStatusWB"); }

HRESULT FakeBrowser::ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in, VARIANT* out) {
    // Setting the zoom to 100 without a prompt reads "ExecWB(ZOOM, DONTPROMPTUSER, I4 100, null)".
    // The same zoomResult answers every command, not just zoom, and the output variant is never
    // written.
    const std::string commandText = command == OLECMDID_ZOOM ? "ZOOM" : std::to_string(command);
    const std::string optionText =
        option == OLECMDEXECOPT_DONTPROMPTUSER ? "DONTPROMPTUSER" : std::to_string(option);
    record("ExecWB(" + commandText + ", " + optionText + ", " + variantText(in) + ", " +
           (out ? "out" : "null") + ")");
    return zoomResult;
}

HRESULT FakeBrowser::ShowBrowserBar(VARIANT*, VARIANT*, VARIANT*) {
    return unused("ShowBrowserBar");
}
HRESULT FakeBrowser::get_ReadyState(READYSTATE*) { return unused("get_ReadyState"); }
HRESULT FakeBrowser::get_Offline(VARIANT_BOOL*) { return unused("get_Offline"); }
HRESULT FakeBrowser::put_Offline(VARIANT_BOOL value) {
    return accepted("put_Offline", boolText(value));
}
HRESULT FakeBrowser::get_Silent(VARIANT_BOOL*) { return unused("get_Silent"); }
HRESULT FakeBrowser::put_Silent(VARIANT_BOOL value) {
    return accepted("put_Silent", boolText(value));
}
HRESULT FakeBrowser::get_RegisterAsBrowser(VARIANT_BOOL*) {
    return unused("get_RegisterAsBrowser");
}
// Unlike put_Silent and put_Offline, this setter fails with E_NOTIMPL and its value does not reach
// the log.
HRESULT FakeBrowser::put_RegisterAsBrowser(VARIANT_BOOL) { return unused("put_RegisterAsBrowser"); }
HRESULT FakeBrowser::get_RegisterAsDropTarget(VARIANT_BOOL*) {
    return unused("get_RegisterAsDropTarget");
}
HRESULT FakeBrowser::put_RegisterAsDropTarget(VARIANT_BOOL) {
    return unused("put_RegisterAsDropTarget");
}
HRESULT FakeBrowser::get_TheaterMode(VARIANT_BOOL*) { return unused("get_TheaterMode"); }
HRESULT FakeBrowser::put_TheaterMode(VARIANT_BOOL) { return unused("put_TheaterMode"); }
HRESULT FakeBrowser::get_AddressBar(VARIANT_BOOL*) { return unused("get_AddressBar"); }
HRESULT FakeBrowser::put_AddressBar(VARIANT_BOOL) { return unused("put_AddressBar"); }
HRESULT FakeBrowser::get_Resizable(VARIANT_BOOL*) { return unused("get_Resizable"); }
HRESULT FakeBrowser::put_Resizable(VARIANT_BOOL) { return unused("put_Resizable"); }

}  // namespace lz::test
