#pragma once

// A browser control of the test's own: one COM object with the interfaces a
// host reaches the system's WebBrowser control through (IOleObject,
// IOleInPlaceObject, IOleInPlaceActiveObject, IWebBrowser2). It writes down
// every call it receives with its arguments, and behaves towards its site as an
// in-place control does: it asks the site whether and where it may activate,
// makes a window of its own there, tells the frame its active object when it
// becomes UI-active and lets go of the site when it is closed.

#include <windows.h>

#include <exdisp.h>
#include <ole2.h>

#include <string>
#include <vector>

namespace lz::test {

// A window handle as the fake writes it in its calls.
std::string handleText(HWND window);

class FakeBrowser final : public IOleObject,
                          public IOleInPlaceObject,
                          public IOleInPlaceActiveObject,
                          public IWebBrowser2 {
public:
    // What the fake answers.
    HRESULT doVerbResult = S_OK;
    bool offersWebBrowser = true;
    HRESULT zoomResult = S_OK;
    HRESULT navigateResult = S_OK;
    HRESULT acceleratorResult = S_OK;

    // Every call, in order, as "Name(arguments)".
    std::vector<std::string> calls;

    // What the site told the fake on activation.
    struct Context {
        HRESULT canActivate = E_FAIL;
        HWND siteWindow = nullptr;
        RECT position{};
        RECT clip{};
        bool documentWindow = false;  // a separate document window was offered
        HWND frameWindow = nullptr;   // the frame's IOleWindow
        OLEINPLACEFRAMEINFO info{};
    } context;

    // The window the fake made in place, nullptr when it is not active in place.
    HWND window() const { return window_; }
    // References held on the fake: 0 once the host has let go of it.
    LONG references() const { return references_; }
    // Whether the fake still holds its site (or the site's frame).
    bool holdsSite() const { return site_ || inPlaceSite_ || frame_; }
    // What a control does when it wants another place: asks its site.
    HRESULT askForPlace(const RECT& wanted);

    ~FakeBrowser();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override;
    HRESULT STDMETHODCALLTYPE Close(DWORD option) override;
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override;
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override;
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override;
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG message, IOleClientSite* site, LONG index,
                                     HWND parent, LPCRECT position) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override;
    HRESULT STDMETHODCALLTYPE Update() override;
    HRESULT STDMETHODCALLTYPE IsUpToDate() override;
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID*) override;
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override;
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL*) override;
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override;
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override;
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD*) override;
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override;

    // IOleWindow, for both in-place interfaces
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override;

    // IOleInPlaceObject
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE UIDeactivate() override;
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT position, LPCRECT clip) override;
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override;

    // IOleInPlaceActiveObject
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG message) override;
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override;
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override;
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override;
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override;

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    // IWebBrowser
    HRESULT STDMETHODCALLTYPE GoBack() override;
    HRESULT STDMETHODCALLTYPE GoForward() override;
    HRESULT STDMETHODCALLTYPE GoHome() override;
    HRESULT STDMETHODCALLTYPE GoSearch() override;
    HRESULT STDMETHODCALLTYPE Navigate(BSTR url, VARIANT* flags, VARIANT* target, VARIANT* post,
                                       VARIANT* headers) override;
    HRESULT STDMETHODCALLTYPE Refresh() override;
    HRESULT STDMETHODCALLTYPE Refresh2(VARIANT*) override;
    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE get_Application(IDispatch**) override;
    HRESULT STDMETHODCALLTYPE get_Parent(IDispatch**) override;
    HRESULT STDMETHODCALLTYPE get_Container(IDispatch**) override;
    HRESULT STDMETHODCALLTYPE get_Document(IDispatch**) override;
    HRESULT STDMETHODCALLTYPE get_TopLevelContainer(VARIANT_BOOL*) override;
    HRESULT STDMETHODCALLTYPE get_Type(BSTR*) override;
    HRESULT STDMETHODCALLTYPE get_Left(LONG*) override;
    HRESULT STDMETHODCALLTYPE put_Left(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_Top(LONG*) override;
    HRESULT STDMETHODCALLTYPE put_Top(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_Width(LONG*) override;
    HRESULT STDMETHODCALLTYPE put_Width(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_Height(LONG*) override;
    HRESULT STDMETHODCALLTYPE put_Height(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_LocationName(BSTR*) override;
    HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR*) override;
    HRESULT STDMETHODCALLTYPE get_Busy(VARIANT_BOOL*) override;

    // IWebBrowserApp
    HRESULT STDMETHODCALLTYPE Quit() override;
    HRESULT STDMETHODCALLTYPE ClientToWindow(int*, int*) override;
    HRESULT STDMETHODCALLTYPE PutProperty(BSTR, VARIANT) override;
    HRESULT STDMETHODCALLTYPE GetProperty(BSTR, VARIANT*) override;
    HRESULT STDMETHODCALLTYPE get_Name(BSTR*) override;
    HRESULT STDMETHODCALLTYPE get_HWND(SHANDLE_PTR*) override;
    HRESULT STDMETHODCALLTYPE get_FullName(BSTR*) override;
    HRESULT STDMETHODCALLTYPE get_Path(BSTR*) override;
    HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL*) override;
    HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_StatusBar(VARIANT_BOOL*) override;
    HRESULT STDMETHODCALLTYPE put_StatusBar(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_StatusText(BSTR*) override;
    HRESULT STDMETHODCALLTYPE put_StatusText(BSTR) override;
    HRESULT STDMETHODCALLTYPE get_ToolBar(int*) override;
    HRESULT STDMETHODCALLTYPE put_ToolBar(int value) override;
    HRESULT STDMETHODCALLTYPE get_MenuBar(VARIANT_BOOL*) override;
    HRESULT STDMETHODCALLTYPE put_MenuBar(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_FullScreen(VARIANT_BOOL*) override;
    HRESULT STDMETHODCALLTYPE put_FullScreen(VARIANT_BOOL value) override;

    // IWebBrowser2
    HRESULT STDMETHODCALLTYPE Navigate2(VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override;
    HRESULT STDMETHODCALLTYPE QueryStatusWB(OLECMDID, OLECMDF*) override;
    HRESULT STDMETHODCALLTYPE ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in,
                                     VARIANT* out) override;
    HRESULT STDMETHODCALLTYPE ShowBrowserBar(VARIANT*, VARIANT*, VARIANT*) override;
    HRESULT STDMETHODCALLTYPE get_ReadyState(READYSTATE*) override;
    HRESULT STDMETHODCALLTYPE get_Offline(VARIANT_BOOL*) override;
    HRESULT STDMETHODCALLTYPE put_Offline(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_Silent(VARIANT_BOOL*) override;
    HRESULT STDMETHODCALLTYPE put_Silent(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_RegisterAsBrowser(VARIANT_BOOL*) override;
    HRESULT STDMETHODCALLTYPE put_RegisterAsBrowser(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_RegisterAsDropTarget(VARIANT_BOOL*) override;
    HRESULT STDMETHODCALLTYPE put_RegisterAsDropTarget(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_TheaterMode(VARIANT_BOOL*) override;
    HRESULT STDMETHODCALLTYPE put_TheaterMode(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_AddressBar(VARIANT_BOOL*) override;
    HRESULT STDMETHODCALLTYPE put_AddressBar(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_Resizable(VARIANT_BOOL*) override;
    HRESULT STDMETHODCALLTYPE put_Resizable(VARIANT_BOOL value) override;

private:
    // Writes down a call the host is not meant to make and refuses it.
    HRESULT unused(const char* name);
    // Writes down a property write with its value and accepts it.
    HRESULT accepted(const char* name, const std::string& value);
    void record(std::string call) { calls.push_back(std::move(call)); }
    HRESULT activateInPlace(HWND parent);
    void deactivate();

    LONG references_ = 0;
    IOleClientSite* site_ = nullptr;
    IOleInPlaceSite* inPlaceSite_ = nullptr;
    IOleInPlaceFrame* frame_ = nullptr;
    HWND window_ = nullptr;
    bool uiActive_ = false;
};

}  // namespace lz::test
