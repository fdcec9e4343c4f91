// An accessible object of our own for a window that draws its controls itself: name, role,
// state, value and default action asked of its owner, the rest (place, parent, navigation)
// answered by the system's standard object for the window's client area. Handed out through
// WM_GETOBJECT with LresultFromObject.
#pragma once
#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <string>

// IID_IAccessible, written out so that no import library needs to carry it.
constexpr GUID kAccessibleInterface = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// What the owner tells of itself (child 0, CHILDID_SELF) and of its simple children 1 to
// childCount, which have no windows of their own.
struct AccessibleElement {
    std::wstring name;
    long role = ROLE_SYSTEM_CLIENT;
    long state = 0;
    std::wstring value;
    std::wstring defaultAction;  // empty: none
    RECT screenBox = {};         // children only; screen pixels
};

struct AccessibleOwner {
    std::function<long()> childCount;                      // simple children
    std::function<AccessibleElement(long child)> describe;  // 0 the window itself
    std::function<void(long child)> doDefaultAction;
};

class AccessibleObject;

// The object one window hands out; it lives as long as a screen reader holds it, and answers
// CO_E_OBJNOTCONNECTED once the window's owner has let it go.
class AccessibleLink {
public:
    AccessibleLink() = default;
    ~AccessibleLink();
    AccessibleLink(const AccessibleLink&) = delete;
    AccessibleLink& operator=(const AccessibleLink&) = delete;
    // WM_GETOBJECT's answer for `window`: the object for OBJID_CLIENT, else the system's default.
    LRESULT answer(HWND window, WPARAM wParam, LPARAM lParam, const AccessibleOwner& owner);
    // Forgets the owner: called before the window goes.
    void disconnect();

private:
    AccessibleObject* object_ = nullptr;
};
