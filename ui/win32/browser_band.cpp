#include "browser_band.h"

#include <commctrl.h>
#include <exdisp.h>
#include <oleauto.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "colour_source.h"
#include "ole_site.h"

namespace lz::ui::win32 {
namespace {

constexpr UINT_PTR kBandSubclassId = 0x4c42;  // "LB"
constexpr UINT_PTR kLinkSubclassId = 0x4c4c;  // "LL"
// Text size on the browser's scale from 0 (smallest) to 4 (largest).
constexpr LONG kTextSize = 2;
// The HTML document class of the system's page engine (CLSID_HTMLDocument,
// which the import library does not hold).
constexpr CLSID kHtmlDocumentClass = {
    0x25336920, 0x03f9, 0x11cf, {0x8f, 0xd0, 0x00, 0xaa, 0x00, 0x68, 0x6f, 0x13}};

template <class Interface>
void release(Interface*& pointer) {
    if (pointer) pointer->Release();
    pointer = nullptr;
}

// One browser control in one place, from its activation to its closing.
class BrowserBand {
public:
    BrowserBand(HWND place, IOleObject* control);
    ~BrowserBand();
    BrowserBand(const BrowserBand&) = delete;
    BrowserBand& operator=(const BrowserBand&) = delete;

    // Activates the control in place, applies its settings and starts the
    // navigation; false when any step the band cannot do without fails.
    bool open(std::wstring_view address);
    // Makes the control UI-active, which gives it the keyboard focus.
    void focus();
    // The place has a new size (another display resolution): the page follows.
    void fitToPlace();
    bool holds(HWND hwnd) const { return hwnd && (hwnd == place_ || IsChild(place_, hwnd)); }
    IOleInPlaceActiveObject* activeObject() const {
        return site_ ? site_->activeObject() : nullptr;
    }

private:
    void close();
    RECT placeRect() const;

    HWND place_;
    IOleObject* control_;
    OleSite* site_ = nullptr;
    IOleInPlaceObject* inPlace_ = nullptr;
    IWebBrowser2* browser_ = nullptr;
};

// The bands of the thread's windows, for the message loop.
std::vector<BrowserBand*>& liveBands() {
    static std::vector<BrowserBand*> bands;
    return bands;
}

BrowserBand::BrowserBand(HWND place, IOleObject* control) : place_(place), control_(control) {
    liveBands().push_back(this);
}

BrowserBand::~BrowserBand() {
    close();
    auto& bands = liveBands();
    bands.erase(std::remove(bands.begin(), bands.end(), this), bands.end());
}

RECT BrowserBand::placeRect() const {
    RECT rect{};
    GetClientRect(place_, &rect);
    return rect;
}

bool BrowserBand::open(std::wstring_view address) {
    site_ = OleSite::create(place_);
    if (FAILED(control_->SetClientSite(site_))) return false;
    RECT rect = placeRect();
    if (FAILED(control_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_, 0, place_, &rect)))
        return false;
    if (SUCCEEDED(
            control_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace_)))) {
        site_->setInPlaceObject(inPlace_);
        inPlace_->SetObjectRects(&rect, &rect);
    }
    if (FAILED(control_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser_))))
        return false;

    browser_->put_Offline(VARIANT_FALSE);
    browser_->put_Silent(VARIANT_FALSE);
    VARIANT size;
    VariantInit(&size);
    V_VT(&size) = VT_I4;
    V_I4(&size) = kTextSize;
    // Not every page or engine has a text size; the page shows all the same.
    browser_->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &size, nullptr);

    BSTR url = SysAllocStringLen(address.data(), static_cast<UINT>(address.size()));
    if (!url) return false;
    VARIANT none;
    VariantInit(&none);
    const HRESULT navigated = browser_->Navigate(url, &none, &none, &none, &none);
    SysFreeString(url);
    return SUCCEEDED(navigated);
}

void BrowserBand::fitToPlace() {
    if (!inPlace_) return;
    const RECT rect = placeRect();
    inPlace_->SetObjectRects(&rect, &rect);
}

void BrowserBand::focus() {
    if (!control_ || !site_) return;
    RECT rect = placeRect();
    control_->DoVerb(OLEIVERB_UIACTIVATE, nullptr, site_, 0, place_, &rect);
}

// Out of place first (the control's windows go), then closed without saving
// and cut from its site, so that neither keeps the other alive.
void BrowserBand::close() {
    if (inPlace_) inPlace_->InPlaceDeactivate();
    if (site_) site_->setInPlaceObject(nullptr);
    release(inPlace_);
    release(browser_);
    if (control_) {
        control_->Close(OLECLOSE_NOSAVE);
        control_->SetClientSite(nullptr);
    }
    release(control_);
    if (site_) site_->detach();
    release(site_);
}

LRESULT CALLBACK placeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) {
    auto* band = reinterpret_cast<BrowserBand*>(data);
    switch (message) {
        case WM_SETFOCUS: band->focus(); return 0;
        case WM_SIZE: band->fitToPlace(); break;
        case WM_DESTROY:
            // Before the control's windows, children of the place, are destroyed.
            RemoveWindowSubclass(hwnd, placeProc, kBandSubclassId);
            delete band;
            break;
        default: break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The panel without a browser. Its link would sit at the panel's top, behind
// the labels that frame the band; a white margin outside its client area, above
// the text, puts the line in the panel's middle, inside the band.
LRESULT CALLBACK linkPanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    switch (message) {
        case WM_NCCALCSIZE: {
            const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
            RECT& client = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                                  : *reinterpret_cast<RECT*>(lParam);
            const auto line = static_cast<LONG>(SendMessageW(hwnd, LM_GETIDEALHEIGHT, 0, 0));
            const LONG margin = (client.bottom - client.top - line) / 2;
            if (line > 0 && margin > 0) client.top += margin;
            return result;
        }
        case WM_NCPAINT: {
            DefSubclassProc(hwnd, message, wParam, lParam);
            RECT window{}, client{};
            GetWindowRect(hwnd, &window);
            GetClientRect(hwnd, &client);
            MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
            const RECT margin{0, 0, window.right - window.left, client.top - window.top};
            if (HDC dc = GetWindowDC(hwnd)) {
                FillRect(dc, &margin, fieldBrush());
                ReleaseDC(hwnd, dc);
            }
            return 0;
        }
        case WM_SETFONT: {
            // The line's height comes with the font.
            const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
            SetWindowPos(
                hwnd, nullptr, 0, 0, 0, 0,
                SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return result;
        }
        case WM_NCDESTROY: RemoveWindowSubclass(hwnd, linkPanelProc, kLinkSubclassId); break;
        default: break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void showLinkInBand(HWND place) {
    if (!SetWindowSubclass(place, linkPanelProc, kLinkSubclassId, 0)) return;
    SetWindowPos(place, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The browser in the place, or false.
bool hostIn(HWND place, std::wstring_view address, const BrowserMaker& make) {
    IOleObject* control = nullptr;
    if (!make || FAILED(make(&control)) || !control) return false;
    auto band = std::make_unique<BrowserBand>(place, control);
    if (!band->open(address)) return false;
    if (!SetWindowSubclass(place, placeProc, kBandSubclassId,
                           reinterpret_cast<DWORD_PTR>(band.get())))
        return false;
    band.release();
    // The page covers the panel; its link is neither shown nor reached by keys.
    SetWindowTextW(place, L"");
    SetWindowLongPtrW(place, GWL_STYLE, GetWindowLongPtrW(place, GWL_STYLE) | WS_CLIPCHILDREN);
    return true;
}

}  // namespace

HRESULT makeSystemBrowser(IOleObject** made) {
    if (!made) return E_POINTER;
    *made = nullptr;
    // A control without its page engine (Wine without a browser engine)
    // accepts the address and then shows nothing, never failing: ask for an
    // HTML document first.
    IUnknown* document = nullptr;
    const HRESULT engine = CoCreateInstance(kHtmlDocumentClass, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_IUnknown, reinterpret_cast<void**>(&document));
    if (FAILED(engine)) return engine;
    document->Release();
    return CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                            reinterpret_cast<void**>(made));
}

bool hostBrowser(HWND place, std::wstring_view address, const BrowserMaker& make) {
    if (!place) return false;
    if (hostIn(place, address, make)) return true;
    showLinkInBand(place);
    return false;
}

bool translateBrowserKey(MSG& message) {
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
    for (BrowserBand* band : liveBands()) {
        if (!band->holds(message.hwnd)) continue;
        IOleInPlaceActiveObject* active = band->activeObject();
        if (!active) return false;
        // The page may close its window while it handles the key.
        active->AddRef();
        const bool taken = active->TranslateAccelerator(&message) == S_OK;
        active->Release();
        return taken;
    }
    return false;
}

}  // namespace lz::ui::win32
