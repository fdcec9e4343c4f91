// The one bridge from a window to the object that owns it: the creation data stored when the
// window is made, found again for every later message, forgotten when the window is gone; and
// the one way its paint routine is reached.
#pragma once
#include <windows.h>

#include <functional>

namespace window_bridge {

// The owner a window was made with (the last argument of CreateWindowEx), or null before
// WM_NCCREATE and after WM_NCDESTROY.
template <typename OwnerClass>
OwnerClass* ownerOf(HWND window) {
    return reinterpret_cast<OwnerClass*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// A window procedure for a class registered with the W entry points, that hands every message
// from WM_NCCREATE to WM_NCDESTROY to `Handler`, called as Handler(owner, window, message,
// wParam, lParam): a member function of OwnerClass or a function taking OwnerClass&. Messages
// before WM_NCCREATE get the default handling.
template <typename OwnerClass, auto Handler>
LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    OwnerClass* owner = ownerOf<OwnerClass>(window);
    if (!owner) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return std::invoke(Handler, *owner, window, message, wParam, lParam);
}

// One paint routine for every path that paints: WM_PAINT paints the invalid part of the window,
// WM_PRINTCLIENT into the device context it brings (a transparent child showing what lies
// behind it). True when `message` was one of the two, which is then handled.
template <typename PaintFunction>
bool paintOn(HWND window, UINT message, WPARAM wParam, PaintFunction&& paint) {
    if (message == WM_PRINTCLIENT) {
        paint(reinterpret_cast<HDC>(wParam));
        return true;
    }
    if (message != WM_PAINT) return false;
    PAINTSTRUCT painting;
    HDC deviceContext = BeginPaint(window, &painting);
    paint(deviceContext);
    EndPaint(window, &painting);
    return true;
}

}  // namespace window_bridge
