// An accessible object of our own over the system's standard one (see accessible_object_win32.h).
#include "accessible_object_win32.h"

#include <new>

namespace {
// A BSTR of exactly the string's length, embedded NULs included; null when the allocation fails.
BSTR copyOf(const std::wstring& text) { return SysAllocStringLen(text.data(), UINT(text.size())); }

// Only a VT_I4 variant names a child; every other kind is treated as unknown.
bool isChild(const VARIANT& child) { return child.vt == VT_I4; }
}  // namespace

// Answers names, values, roles, states, locations, default actions and hit tests from the owner's
// callbacks, and passes parent, focus and navigation to the system's standard object for the
// client area. Child ids run from 0, the window itself, to childCount().
class AccessibleObject final : public IAccessible {
public:
    AccessibleObject(HWND window, const AccessibleOwner& owner) : owner_(owner) {
        // When creation fails, standard_ stays null and each method that hands a question on
        // returns E_FAIL.
        CreateStdAccessibleObject(window, OBJID_CLIENT, kAccessibleInterface, reinterpret_cast<void**>(&standard_));
    }
    // After this, every method that asks the owner returns CO_E_OBJNOTCONNECTED, and owner_ is
    // cleared so no callback into the owner is kept. Clients still holding references may go on
    // calling.
    void disconnect() {
        connected_ = false;
        owner_ = {};
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override {
        if (!result) return E_POINTER;
        // IAccessible derives from IDispatch, so that pointer also answers IUnknown and IDispatch.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, kAccessibleInterface)) {
            *result = static_cast<IAccessible*>(this);
            // The caller gets its own reference, to be released by it.
            AddRef();
            return S_OK;
        }
        *result = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        LONG left = InterlockedDecrement(&references_);
        // The destructor is private, so the object is freed only here, when the last reference
        // goes.
        if (left == 0) delete this;
        return ULONG(left);
    }

    // IDispatch: not offered; screen readers call the interface directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible: what the owner tells.
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (!count) return E_POINTER;
        if (!connected_) return CO_E_OBJNOTCONNECTED;
        *count = owner_.childCount ? owner_.childCount() : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** result) override {
        if (!result) return E_POINTER;
        *result = nullptr;
        // The children are simple elements with no objects of their own, so any known id,
        // CHILDID_SELF included, gives S_FALSE and a null result.
        return known(child) ? S_FALSE : E_INVALIDARG;  // simple children: no objects of their own
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return text(child, name, [](const AccessibleElement& e) { return e.name; });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return text(child, value, [](const AccessibleElement& e) { return e.value; });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return text(child, action, [](const AccessibleElement& e) { return e.defaultAction; });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_POINTER;
        if (!connected_) return CO_E_OBJNOTCONNECTED;
        if (!known(child)) return E_INVALIDARG;
        role->vt = VT_I4;
        // describe is also asked for id 0, so the owner must describe the window itself.
        role->lVal = owner_.describe(child.lVal).role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!state) return E_POINTER;
        if (!connected_) return CO_E_OBJNOTCONNECTED;
        if (!known(child)) return E_INVALIDARG;
        state->vt = VT_I4;
        state->lVal = owner_.describe(child.lVal).state;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!connected_) return CO_E_OBJNOTCONNECTED;
        if (!known(child)) return E_INVALIDARG;
        // An element with an empty default action has none. With an action but no doDefaultAction
        // callback, the call still returns S_OK.
        if (owner_.describe(child.lVal).defaultAction.empty()) return DISP_E_MEMBERNOTFOUND;
        if (owner_.doDefaultAction) owner_.doDefaultAction(child.lVal);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        if (!connected_) return CO_E_OBJNOTCONNECTED;
        // CHILDID_SELF and non-VT_I4 variants get the standard object's location. A child's screen
        // box is turned into left, top, width and height; for example {10,20,110,50} gives 10, 20,
        // 100, 30.
        if (isChild(child) && child.lVal != CHILDID_SELF) {
            if (!known(child)) return E_INVALIDARG;
            const RECT box = owner_.describe(child.lVal).screenBox;
            *left = box.left, *top = box.top, *width = box.right - box.left, *height = box.bottom - box.top;
            return S_OK;
        }
        return standard_ ? standard_->accLocation(left, top, width, height, child) : E_FAIL;
    }

    // The rest as the system's standard object answers it for the window.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_ ? standard_->get_accParent(parent) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* text) override {
        if (text) *text = nullptr;
        // No description, help, help topic or keyboard shortcut is offered: each gives S_FALSE
        // with its outputs nulled.
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* text) override {
        if (text) *text = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* text) override {
        if (text) *text = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return standard_ ? standard_->get_accFocus(focus) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        // Nothing is selectable, so the selection is empty.
        if (selection) selection->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_ ? standard_->accNavigate(direction, start, end) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        if (!child) return E_POINTER;
        if (!connected_) return CO_E_OBJNOTCONNECTED;
        const long count = owner_.childCount ? owner_.childCount() : 0;
        // Children are tried from 1 upward, and the first box that holds the point wins, so where
        // boxes overlap the lower id is chosen. PtInRect leaves out the right and bottom edges. A
        // point in no child gets the standard object's answer.
        for (long i = 1; i <= count; ++i) {
            const RECT box = owner_.describe(i).screenBox;
            if (PtInRect(&box, POINT{x, y})) {
                child->vt = VT_I4;
                child->lVal = i;
                return S_OK;
            }
        }
        return standard_ ? standard_->accHitTest(x, y, child) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~AccessibleObject() {
        if (standard_) standard_->Release();
    }
    bool known(const VARIANT& child) const {
        // Unknown once disconnected. Ids below 0 or above childCount() are rejected.
        if (!isChild(child) || !connected_) return false;
        const long count = owner_.childCount ? owner_.childCount() : 0;
        return child.lVal >= 0 && child.lVal <= count;
    }
    template <typename Field>
    HRESULT text(const VARIANT& child, BSTR* result, Field field) {
        if (!result) return E_POINTER;
        *result = nullptr;
        if (!connected_) return CO_E_OBJNOTCONNECTED;
        if (!known(child)) return E_INVALIDARG;
        const std::wstring value = field(owner_.describe(child.lVal));
        // An empty text gives S_FALSE with a null result rather than an empty BSTR.
        if (value.empty()) return S_FALSE;
        *result = copyOf(value);
        // E_OUTOFMEMORY when the copy cannot be allocated.
        return *result ? S_OK : E_OUTOFMEMORY;
    }

    // The first reference is the one AccessibleLink holds in object_, dropped in its disconnect.
    LONG references_ = 1;
    bool connected_ = true;
    // Set only when the object is made, so the owner given to the first answer call stays in use
    // until disconnect.
    AccessibleOwner owner_;
    IAccessible* standard_ = nullptr;
};

// Destroying the link disconnects the object, so clients still holding it get CO_E_OBJNOTCONNECTED
// instead of reaching an owner that is gone.
AccessibleLink::~AccessibleLink() { disconnect(); }

LRESULT AccessibleLink::answer(HWND window, WPARAM wParam, LPARAM lParam, const AccessibleOwner& owner) {
    // Only client-area requests are answered here; every other object id gets the default
    // handling.
    if (LONG(lParam) != LONG(OBJID_CLIENT)) return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
    // Made on the first request and kept for later ones. An allocation failure returns 0, which
    // gives the client no object.
    if (!object_) object_ = new (std::nothrow) AccessibleObject(window, owner);
    if (!object_) return 0;
    // Hands the object to the requesting client through the system; the link keeps its own
    // reference in object_.
    return LresultFromObject(kAccessibleInterface, wParam, object_);
}

void AccessibleLink::disconnect() {
    // Calling disconnect again is harmless, since object_ is null after the first call.
    if (!object_) return;
    object_->disconnect();
    // Drops only the link's reference, so the object lives on while clients still hold theirs.
    object_->Release();
    object_ = nullptr;
}
