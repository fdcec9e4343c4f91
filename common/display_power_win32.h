// The display-state notifications on Win32: asking a window to receive them, and reading one
// out of WM_POWERBROADCAST. Both programs' windows use it; what a reading means is
// display_state.h.
#pragma once
#include <windows.h>

#include <optional>
#include <utility>

#include "display_state.h"

namespace display_power {

// Written out rather than taken from an import library: the console's display, and the display
// of this program's session (both sent since Windows 8).
constexpr GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
constexpr GUID kSessionDisplayStatus = {0x2b84c20e, 0xad23, 0x4ddf, {0x93, 0xdb, 0x05, 0xff, 0xbd, 0x7e, 0xfc, 0xa5}};

// A window's two registrations; null where the system refused or has no such notification.
struct Registrations {
    HPOWERNOTIFY console = nullptr;
    HPOWERNOTIFY session = nullptr;
};

// Found at run time: systems before Vista have neither function, and the programs still start there.
inline Registrations registerWindow(HWND window) {
    using Register = HPOWERNOTIFY(WINAPI*)(HANDLE, LPCGUID, DWORD);
    auto registerFor = reinterpret_cast<Register>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "RegisterPowerSettingNotification")));
    Registrations registrations;
    if (!registerFor) return registrations;
    registrations.console = registerFor(window, &kConsoleDisplayState, DEVICE_NOTIFY_WINDOW_HANDLE);
    registrations.session = registerFor(window, &kSessionDisplayStatus, DEVICE_NOTIFY_WINDOW_HANDLE);
    return registrations;
}

inline void unregisterWindow(Registrations& registrations) {
    using Unregister = BOOL(WINAPI*)(HPOWERNOTIFY);
    auto unregisterFrom = reinterpret_cast<Unregister>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "UnregisterPowerSettingNotification")));
    for (HPOWERNOTIFY* notification : {&registrations.console, &registrations.session}) {
        if (*notification && unregisterFrom) unregisterFrom(*notification);
        *notification = nullptr;
    }
}

// The display reading a WM_POWERBROADCAST carries; nothing for any other power event or setting.
inline std::optional<std::pair<DisplaySource, DisplayPower>> readingOf(WPARAM event, LPARAM data) {
    if (event != PBT_POWERSETTINGCHANGE || !data) return std::nullopt;
    const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(data);
    DisplaySource source;
    if (IsEqualGUID(setting->PowerSetting, kConsoleDisplayState))
        source = DisplaySource::kConsole;
    else if (IsEqualGUID(setting->PowerSetting, kSessionDisplayStatus))
        source = DisplaySource::kSession;
    else
        return std::nullopt;
    const std::optional<DisplayPower> power = displayPowerOf(setting->Data, setting->DataLength);
    if (!power) return std::nullopt;
    return std::make_pair(source, *power);
}

}  // namespace display_power
