// The display's power told to a program's window from outside, as the system would: a hook
// (display_power_hook.dll, WH_GETMESSAGE on the window's thread) turns a posted request into
// WM_POWERBROADCAST with a real POWERBROADCAST_SETTING sent inside that program's process. The
// notification carries a pointer, so it cannot be posted across processes, and Wine never
// sends it by itself.
#pragma once
#include <windows.h>

namespace harness {

// The request the hook looks for: wParam the state (0 off, 1 on, 2 dimmed), lParam the
// notification (0 the console's display state, 1 the session's display status).
constexpr wchar_t kDisplayPowerRequestName[] = L"Tessellarium test: display power";

enum class DisplayNote { kOff = 0, kOn = 1, kDimmed = 2 };

// Hooks the thread of `window` for as long as it lives (a hook ends with the thread that set it).
class DisplayPowerHook {
public:
    explicit DisplayPowerHook(HWND window);
    ~DisplayPowerHook();
    DisplayPowerHook(const DisplayPowerHook&) = delete;
    DisplayPowerHook& operator=(const DisplayPowerHook&) = delete;
    bool installed() const { return hook_ != nullptr; }
    // Tells the window the display is now `state`; true once the hook has sent it (it counts
    // what it sends in a property of the window, which this reads).
    bool tell(DisplayNote state, int notification = 0);

private:
    HWND window_;
    HMODULE module_ = nullptr;
    HHOOK hook_ = nullptr;
};

}  // namespace harness
