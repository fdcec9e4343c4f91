// The display's power told to a program's window through display_power_hook.dll.
#include "display_power_request.h"

#include <string>

#include "harness.h"

namespace harness {

namespace {
// Must match the property name the hook's displayPowerMessageHook increments, or tell() never sees
// a change.
constexpr wchar_t kSentProperty[] = L"TessellariumDisplayPowerSent";

// A window without the property reads as 0, so the count starts at zero.
uintptr_t notificationsSent(HWND window) { return reinterpret_cast<uintptr_t>(GetPropW(window, kSentProperty)); }
}  // namespace

DisplayPowerHook::DisplayPowerHook(HWND window) : window_(window) {
    module_ = LoadLibraryW((ownFolderWide() + L"display_power_hook.dll").c_str());
    if (!module_) return;
    auto procedure = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module_, "displayPowerMessageHook")));
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    // The hook is set on the window's thread only when both the export and the thread are found;
    // otherwise hook_ stays null and installed() is false.
    if (procedure && thread) hook_ = SetWindowsHookExW(WH_GETMESSAGE, procedure, module_, thread);
}

DisplayPowerHook::~DisplayPowerHook() {
    if (hook_) UnhookWindowsHookEx(hook_);
    if (module_) FreeLibrary(module_);
}

bool DisplayPowerHook::tell(DisplayNote state, int notification) {
    if (!hook_) return false;
    static const UINT request = RegisterWindowMessageW(kDisplayPowerRequestName);
    // Read before posting, so any later change means the hook handled this request.
    const uintptr_t before = notificationsSent(window_);
    if (!PostMessageW(window_, request, WPARAM(state), LPARAM(notification))) return false;
    // 100 polls of 20 ms: about 2 s before giving up.
    for (int i = 0; i < 100; ++i) {  // the target's loop takes it within a frame or a timer tick
        if (notificationsSent(window_) != before) return true;
        Sleep(20);
    }
    return false;
}

}  // namespace harness
