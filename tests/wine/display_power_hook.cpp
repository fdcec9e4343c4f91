// Loaded into a program's process by a test's WH_GETMESSAGE hook: turns the test's posted request
// into the display-state notification the system sends, with a real POWERBROADCAST_SETTING.
#include <windows.h>

#include <cstring>

#include "display_power_request.h"

namespace {

constexpr GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
constexpr GUID kSessionDisplayStatus = {0x2b84c20e, 0xad23, 0x4ddf, {0x93, 0xdb, 0x05, 0xff, 0xbd, 0x7e, 0xfc, 0xa5}};

}  // namespace

// Sends the notification for each request taken from the queue, and counts them in a property
// of the window that the test reads.
extern "C" __declspec(dllexport) LRESULT CALLBACK displayPowerMessageHook(int code, WPARAM removal, LPARAM data) {
    static const UINT request = RegisterWindowMessageW(harness::kDisplayPowerRequestName);
    auto* message = reinterpret_cast<MSG*>(data);
    if (code == HC_ACTION && removal == PM_REMOVE && message->message == request) {
        alignas(8) unsigned char buffer[sizeof(POWERBROADCAST_SETTING) + sizeof(DWORD)] = {};
        auto* setting = reinterpret_cast<POWERBROADCAST_SETTING*>(buffer);
        setting->PowerSetting = message->lParam == 1 ? kSessionDisplayStatus : kConsoleDisplayState;
        setting->DataLength = sizeof(DWORD);
        const DWORD state = DWORD(message->wParam);
        std::memcpy(setting->Data, &state, sizeof state);
        HWND target = message->hwnd;
        message->message = WM_NULL;  // the window sees the notification only
        SendMessageW(target, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(setting));
        const auto sent = reinterpret_cast<uintptr_t>(GetPropW(target, L"TessellariumDisplayPowerSent"));
        SetPropW(target, L"TessellariumDisplayPowerSent", reinterpret_cast<HANDLE>(sent + 1));
    }
    return CallNextHookEx(nullptr, code, removal, data);
}
