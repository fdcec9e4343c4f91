// The front end's forms on Win32: loading, showing, unloading, timers, painting.
#include "form_win32.h"

#include "window_bridge_win32.h"

namespace {
constexpr wchar_t kFormClassName[] = L"TessellariumForm";

// The atom is kept in a static, so only the first call's procedure is registered. A failed
// registration leaves 0, and the next call tries again.
ATOM registerFormClass(WNDPROC procedure) {  // once per program
    static ATOM atom = 0;
    if (atom) return atom;
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kFormClassName;
    atom = RegisterClassW(&windowClass);
    return atom;
}
}  // namespace

Form::~Form() {
    if (window_) DestroyWindow(window_);
}

bool Form::load(const wchar_t* caption, DWORD style, DWORD extendedStyle, RECT bounds, HWND parent) {
    registerFormClass(&window_bridge::procedure<Form, &Form::handle>);
    // WS_VISIBLE is stripped so the form stays hidden until showModeless or showModal. `this` goes
    // in as the creation parameter.
    window_ = CreateWindowExW(extendedStyle, kFormClassName, caption, style & ~WS_VISIBLE, bounds.left,
                              bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                              nullptr, GetModuleHandleW(nullptr), this);
    if (!window_) return false;
    onLoad();
    return true;
}

void Form::showModeless() {
    if (window_) ShowWindow(window_, SW_SHOW);
}

void Form::showModal() {
    if (!window_) return;
    ShowWindow(window_, SW_SHOW);
    MSG message;
    // The loop ends once WM_NCDESTROY has cleared window_, or when GetMessageW returns 0 for the
    // quit message or -1 for an error.
    while (window_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
        // IsDialogMessageW handles keyboard navigation among child controls, and any message it
        // takes is not dispatched a second time.
        if (!IsDialogMessageW(window_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void Form::unload() {
    // unloading_ stops re-entry from onUnload or from the WM_DESTROY this call causes, so onUnload
    // runs once.
    if (!window_ || unloading_) return;
    unloading_ = true;
    onUnload();
    // The window is checked again because onUnload may have destroyed it already.
    if (window_) DestroyWindow(window_);  // WM_NCDESTROY clears window_
    unloading_ = false;
}

void Form::addTimer(int id, unsigned intervalMilliseconds, bool enabled) {
    // The timer is stored disabled, so enableTimer below records the state that actually holds.
    // Before load, enableTimer returns early and the timer stays off.
    timers_[id] = {intervalMilliseconds, false};
    enableTimer(id, enabled);
}

void Form::enableTimer(int id, bool enabled) {
    auto timer = timers_.find(id);
    if (timer == timers_.end() || !window_) return;
    // SetTimer on an existing id replaces its interval and restarts its count.
    if (enabled)
        SetTimer(window_, UINT_PTR(id), timer->second.interval, nullptr);
    else
        KillTimer(window_, UINT_PTR(id));
    timer->second.enabled = enabled;
}

bool Form::timerEnabled(int id) const {
    auto timer = timers_.find(id);
    return timer != timers_.end() && timer->second.enabled;
}

LRESULT Form::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    switch (message) {
    case WM_NCCREATE:
        window_ = window;  // before CreateWindowEx returns: load's handlers may use it
        break;
    case WM_TIMER:
        // A tick already queued before KillTimer can still arrive; it is dropped here.
        if (timerEnabled(int(wParam))) onTimer(int(wParam));
        return 0;
    case WM_CLOSE:
        unload();
        return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT:  // also a transparent child showing what the form paints behind it
        window_bridge::paintOn(window, message, wParam, [this](HDC dc) { onPaint(dc); });
        return 0;
    case WM_DESTROY:
        // Destroyed from outside (with a parent window, say): the unload handler still runs.
        if (!unloading_) {
            // An unload() called from onUnload sees the flag and returns.
            unloading_ = true;
            onUnload();
            unloading_ = false;
        }
        break;
    case WM_NCDESTROY:
        window_ = nullptr;
        // Window timers end with the window, so their records go too; a later load starts with
        // none.
        timers_.clear();
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Messages from the cases that break, such as WM_NCCREATE and WM_DESTROY, also reach
    // onMessage.
    if (onMessage(message, wParam, lParam, result)) return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

int runMessageLoop() {
    MSG message = {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}

ScreenResolution readScreenResolution() {
    HDC screen = GetDC(nullptr);
    int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A device that reports 0 pixels per inch gives 96 instead.
    return {dpiX > 0 ? dpiX : 96, dpiY > 0 ? dpiY : 96};
}
