// The system runs a password-protected saver on a desktop of its own: the front end started
// there starts its renderer there too, never on another desktop.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "wide_text_win32.h"

using namespace harness;

namespace {

struct Search {
    const char* title;
    HWND found;
};

// A top-level window with this title on `desktop`; null if none.
HWND windowOnDesktop(HDESK desktop, const char* title) {
    Search search{title, nullptr};
    EnumDesktopWindows(
        desktop,
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (windowTitle(window) != s->title) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(SaverDesktop, TheRendererRunsOnTheFrontEndsOwnDesktop) {
    HDESK desktop = CreateDesktopW(L"TessellariumSaverDesktop", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    ASSERT_NE(desktop, nullptr);
    const std::string folder = makeSaverFolder("saver-desktop", RendererKind::kFake);

    std::wstring desktopName = L"WinSta0\\TessellariumSaverDesktop";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktopName.data();
    PROCESS_INFORMATION frontEnd = {};
    std::wstring path = wideFromCp932(folder) + TESSELLARIUM_WIDE(TESSELLARIUM_FRONT_END_FILE_NAME);
    std::wstring commandLine = L"\"" + path + L"\" /s";
    ASSERT_TRUE(CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &frontEnd));

    HWND renderer = nullptr;
    for (int i = 0; i < 150 && !renderer; ++i, Sleep(100)) renderer = windowOnDesktop(desktop, kRunningTitle);
    EXPECT_NE(renderer, nullptr) << "no renderer window on the saver's desktop";
    EXPECT_NE(windowOnDesktop(desktop, kRunFormTitle), nullptr);
    EXPECT_EQ(FindWindowA(nullptr, kRunningTitle), nullptr) << "a renderer on the test's own desktop";

    // The run's end: the front end killed, its renderer gone with it.
    TerminateProcess(frontEnd.hProcess, 1);
    WaitForSingleObject(frontEnd.hProcess, 5000);
    bool gone = false;
    for (int i = 0; i < 20 && !gone; ++i, Sleep(100)) gone = !windowOnDesktop(desktop, kRunningTitle);
    EXPECT_TRUE(gone);
    CloseHandle(frontEnd.hThread);
    CloseHandle(frontEnd.hProcess);
    CloseDesktop(desktop);
}

}  // namespace
