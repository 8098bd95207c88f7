#include "accessible_names.h"

#include <commctrl.h>
#include <oleacc.h>

#include <string>
#include <utility>

#include "ui/model/spinner_arrow_names.h"
#include "wide_text.h"

namespace lz::ui::win32 {
namespace {

// Together with namedProc this identifies the subclass, so installing and removing must use the
// same pair.
constexpr UINT_PTR kSubclassId = 0x4c5a41;  // "LZA"

// The interface's identity from its declaration: the import library of oleacc
// also has a symbol IID_IAccessible, its import stub, which the linker may take
// instead of the GUID.
const IID kAccessible = __uuidof(IAccessible);

struct Names {
    std::wstring own;
    bool spinner = false;
    LONG role = 0;  // the standard object's when 0
};

// MSAA addresses the object itself as a VT_I4 variant holding CHILDID_SELF; other integers mean
// simple elements inside it, such as a spinner's arrow.
bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

bool isPickList(HWND hwnd) {
    wchar_t name[16] = {};
    return GetClassNameW(hwnd, name, 16) > 0 && _wcsicmp(name, WC_COMBOBOXW) == 0;
}

// The system's standard object for the control, with the control's own name
// (the standard one when empty) and role (the standard one when 0).
// Everything else is the standard object's answer.
class NamedAccessible final : public IAccessible {
public:
    NamedAccessible(IAccessible* standard, HWND hwnd, Names names)
        : standard_(standard), hwnd_(hwnd), names_(std::move(names)) {
        // The wrapper holds its own reference, so the creator still has to release the one it got.
        standard_->AddRef();
    }

    // IUnknown. Interfaces other than these are the standard object's.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        // These three must lead to the wrapper: a client that got the standard object for them
        // would read the standard name. One pointer serves all three, since IAccessible derives
        // from IDispatch and that from IUnknown.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return standard_->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the object, and references_ with it, may be gone by
        // the return.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* error,
                                     UINT* wrong) override {
        return standard_->Invoke(id, iid, locale, flags, params, result, error, wrong);
    }

    // IAccessible: the name is this program's.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!name) return E_POINTER;
        if (isSelf(child) && !names_.own.empty()) return answer(names_.own, name);
        if (names_.spinner && child.vt == VT_I4) {
            LONG x = 0, y = 0, width = 0, height = 0;
            RECT whole{};
            if (SUCCEEDED(standard_->accLocation(&x, &y, &width, &height, child)) &&
                GetWindowRect(hwnd_, &whole)) {
                // The upper arrow adds, the lower one takes away.
                const bool upper = y + height / 2 < (whole.top + whole.bottom) / 2;
                return answer(toWide(upper ? kSpinnerUpName : kSpinnerDownName), name);
            }
        }
        return standard_->get_accName(child, name);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return standard_->get_accChild(child, out);
    }
    // A drop-down list's value is its current item, as Windows gives it;
    // Wine's standard object gives none.
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (!value) return E_POINTER;
        if (isSelf(child) && isPickList(hwnd_)) {
            const LRESULT current = SendMessageW(hwnd_, CB_GETCURSEL, 0, 0);
            const LRESULT length =
                current == CB_ERR ? CB_ERR : SendMessageW(hwnd_, CB_GETLBTEXTLEN, current, 0);
            if (length != CB_ERR) {
                std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
                SendMessageW(hwnd_, CB_GETLBTEXT, current, reinterpret_cast<LPARAM>(item.data()));
                item.resize(static_cast<std::size_t>(length));
                return answer(item, value);
            }
        }
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return standard_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        if (isSelf(child) && names_.role != 0) {
            role->vt = VT_I4;
            role->lVal = names_.role;
            return S_OK;
        }
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return standard_->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(x, y, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    // Private, so that the object can only be created with new and ended by Release.
    ~NamedAccessible() { standard_->Release(); }

    // The caller owns the returned BSTR. An empty text still gives a non-null BSTR, so null here
    // means that memory ran out.
    static HRESULT answer(const std::wstring& text, BSTR* out) {
        *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    // Starts at one for the creator, which namedProc gives up once the object has been handed
    // over.
    LONG references_ = 1;
    IAccessible* standard_;
    // Not owned. Once the window is gone GetWindowRect fails, and get_accName falls back to the
    // standard object for the arrows.
    HWND hwnd_;
    Names names_;  // a copy: a screen reader may keep the object past the control
};

LRESULT CALLBACK namedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) {
    auto* names = reinterpret_cast<Names*>(data);
    // OBJID_CLIENT is a negative 32-bit value. Cutting lParam to LONG makes the comparison hold in
    // a 64-bit process whether the upper half was sign-extended or zero.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        IAccessible* standard = nullptr;
        // On failure the message goes on to DefSubclassProc, and the control answers as it would
        // without a name.
        if (SUCCEEDED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, kAccessible,
                                                reinterpret_cast<void**>(&standard)))) {
            auto* named = new NamedAccessible(standard, hwnd, *names);
            // Packs the object into a result that must be returned unchanged from the window
            // procedure. It takes what references it needs, so both local ones are released
            // afterwards; the standard object then lives on through the wrapper's reference.
            const LRESULT result = LresultFromObject(kAccessible, wParam, named);
            named->Release();
            standard->Release();
            return result;
        }
    }
    // The window's last message. The subclass is removed before its record is deleted, so no later
    // call can receive the dangling pointer; DefSubclassProc below needs only the window handle.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, namedProc, kSubclassId);
        delete names;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

void nameForScreenReaders(HWND control, const Text& name, bool spinner) {
    if (!control || name.empty()) return;
    auto* names = new Names{toWide(name), spinner, 0};
    if (!SetWindowSubclass(control, namedProc, kSubclassId, reinterpret_cast<DWORD_PTR>(names)))
        delete names;
}

void readAsStaticText(HWND label) {
    if (!label) return;
    auto* names = new Names{L"", false, ROLE_SYSTEM_STATICTEXT};
    if (!SetWindowSubclass(label, namedProc, kSubclassId, reinterpret_cast<DWORD_PTR>(names)))
        delete names;
}

void readAsAlert(HWND window, const Text& name) {
    if (!window) return;
    auto* names = new Names{toWide(name), false, ROLE_SYSTEM_ALERT};
    if (!SetWindowSubclass(window, namedProc, kSubclassId, reinterpret_cast<DWORD_PTR>(names)))
        delete names;
}

void announceAlert(HWND window) {
    NotifyWinEvent(EVENT_SYSTEM_ALERT, window, OBJID_CLIENT, CHILDID_SELF);
}

void announceValueChange(HWND control) {
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace lz::ui::win32
