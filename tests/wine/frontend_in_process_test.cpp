// The front end's start and preview run inside a test program: faults that cannot be brought
// about from outside the process (a window that cannot be made, a still with no bytes).
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "harness.h"
#include "preview_win32.h"
#include "settings_dialog_win32.h"
#include "settings_files_win32.h"
#include "settings_store.h"
#include "startup_win32.h"
#include "wide_text_win32.h"

using namespace harness;

namespace {

// Refuses every window this thread tries to make, as a system out of window resources would.
LRESULT CALLBACK refuseWindows(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// Runs in a child process of this test program, in its bin folder beside the real renderer.
int runChildRole(const char* role) {
    if (std::string(role) != "saver-run-without-windows") return 2;
    SetWindowsHookExA(WH_CBT, refuseWindows, nullptr, GetCurrentThreadId());
    const std::wstring commandLine = ownFolderWide() + TESSELLARIUM_WIDE(TESSELLARIUM_FRONT_END_FILE_NAME) L" /s";
    runFrontEnd(reinterpret_cast<const char16_t*>(commandLine.c_str()));
    return 3;  // the saver run ends the process itself
}

// Without its run form nothing would watch the renderer or ever end the program: it would stay,
// invisible, with the cursor hidden.
TEST(FrontEndStart, ASaverRunWhoseRunFormCannotBeMadeEnds) {
    endLeftoverFrontEnds();
    ASSERT_EQ(FindWindowA(nullptr, kRunFormTitle), nullptr);
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string commandLine = std::string("\"") + self + "\" --child saver-run-without-windows";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    Process child;
    child.started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &child.info) != 0;
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.waitForExit(10000), 0) << "the front end did not end (-1: still running)";
    EXPECT_EQ(FindWindowA(nullptr, kRunningTitle), nullptr) << "a renderer was started";
}

// Every way a still can fail to decode leaves nothing allocated behind. A copy kept on each
// failure would use up the process's movable memory handles long before its memory.
TEST(PreviewStill, AFailedDecodeKeepsNoCopy) {
    OleInitialize(nullptr);
    const std::string garbage(64, 'x');  // no picture
    for (int i = 0; i < 70000; ++i) {
        ASSERT_EQ(pictureFromJpeg(nullptr, garbage.size()), nullptr);  // the resource's bytes missing
        ASSERT_EQ(pictureFromJpeg(garbage.data(), 0), nullptr);
    }
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(pictureFromJpeg(garbage.data(), garbage.size()), nullptr);
    HGLOBAL probe = GlobalAlloc(GMEM_MOVEABLE, 16);
    EXPECT_NE(probe, nullptr) << "no movable memory handle left";
    if (probe) GlobalFree(probe);
    OleUninitialize();
}

namespace {

// The same file: the volume and the file's index agree.
bool sameFile(const std::wstring& a, const std::wstring& b) {
    auto identity = [](const std::wstring& path) {
        BY_HANDLE_FILE_INFORMATION info = {};
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return std::string("<cannot open>");
        GetFileInformationByHandle(file, &info);
        CloseHandle(file);
        return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) + ":" +
               std::to_string(info.nFileIndexLow);
    };
    return identity(a) != "<cannot open>" && identity(a) == identity(b);
}

}  // namespace

// A chosen sound file is stored as code page 932 bytes that open the same file, or not at all:
// never as question marks.
TEST(StoredSoundPath, OpensTheSameFileOrIsNotStored) {
    const std::wstring folder = ownFolderWide() + L"stored-path\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring japanese = folder + L"\u66F2.mp3";                        // 曲.mp3
    const std::wstring korean = folder + L"\uC74C\uC545 \U0001F3B5.mp3";         // 음악 🎵.mp3
    // Over 255 bytes in code page 932, each name within what the Unix side allows (255 bytes of UTF-8).
    const std::wstring deepFolder = folder + std::wstring(80, L'\u97F3');  // 音 80 times
    CreateDirectoryW(deepFolder.c_str(), nullptr);
    const std::wstring deep = deepFolder + L"\\" + std::wstring(80, L'\u66F2') + L".mp3";  // 曲 80 times
    for (const std::wstring& path : {japanese, korean, deep}) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }

    WindowsSettingsFiles files;
    const SettingsStore store(files, utf16Of(folder));
    EXPECT_EQ(store.storableSoundPath(utf16Of(japanese)), utf16Of(japanese)) << "a path code page 932 holds is itself";
    ASSERT_GT(cp932FromWide(deep)->size(), 255u);
    for (const std::wstring& path : {korean, deep}) {
        std::optional<std::u16string> stored = store.storableSoundPath(utf16Of(path));
        ASSERT_TRUE(stored) << "Wine keeps short names for every file";
        const std::optional<std::string> bytes = cp932FromWide(wideOf(*stored));
        ASSERT_TRUE(bytes) << "the settings file holds it";
        EXPECT_LE(bytes->size(), 255u);
        EXPECT_TRUE(sameFile(wideOf(*stored), path)) << *bytes;
    }
    EXPECT_EQ(store.storableSoundPath(utf16Of(folder + L"\uC5C6\uC74C.mp3")), std::nullopt)  // 없음: no such file, no short form
        << "a path that cannot be stored leaves the setting as it was";
}

namespace {

// High contrast as the dialog's owner answers it, switched by the test while the dialog is open:
// Wine itself cannot switch the system's setting.
bool gHighContrast = false;
int gContrastStep = 0;

COLORREF screenPixelOf(HWND window, int x, int y) {
    POINT at = {x, y};
    ClientToScreen(window, &at);
    HDC screen = GetDC(nullptr);
    COLORREF colour = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

int gradientAt(int y, int height) {
    return int(std::nearbyint(std::fabs(std::sin(y / (height / 3.142)) * 220.0)));
}

// Runs from the dialog's own message loop: checks the colours, switches high contrast off,
// checks again, closes the dialog.
void CALLBACK checkContrast(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowW(nullptr, TESSELLARIUM_WIDE(TESSELLARIUM_SETTINGS_DIALOG_TITLE));
    HWND panel = dialog ? FindWindowExW(dialog, nullptr, L"TessellariumPanel", nullptr) : nullptr;
    if (!panel) {
        ADD_FAILURE() << "no settings dialog";
        KillTimer(nullptr, timer);
        if (dialog) PostMessageW(dialog, WM_CLOSE, 0, 0);
        return;
    }
    RECT client, panelArea, face;
    GetClientRect(dialog, &client);
    GetClientRect(panel, &panelArea);
    HWND set = GetDlgItem(dialog, 102);
    GetClientRect(set, &face);
    const COLORREF buttonFace = GetSysColor(COLOR_BTNFACE), buttonText = GetSysColor(COLOR_BTNTEXT);
    if (gContrastStep == 0) {
        for (int y : {0, 126, 251})
            EXPECT_EQ(screenPixelOf(dialog, client.right - 4, y), buttonFace) << "dialog row " << y;
        for (int y : {0, 84, int(panelArea.bottom) - 1})
            EXPECT_EQ(screenPixelOf(panel, panelArea.right - 8, y), buttonFace) << "panel row " << y;
        EXPECT_EQ(screenPixelOf(set, face.right / 2, 0), buttonText) << "the button's frame";
        EXPECT_EQ(screenPixelOf(set, 4, face.bottom / 2), buttonFace) << "the button's face, no gradient";
        // The CD's mark (chosen) filled with the text colour, the file's empty; both framed.
        EXPECT_EQ(screenPixelOf(panel, 26, 62), buttonText) << "the chosen mark";
        EXPECT_EQ(screenPixelOf(panel, 26, 102), buttonFace) << "a mark not chosen";
        EXPECT_EQ(screenPixelOf(panel, 20, 102), buttonText) << "a mark's frame";
        gHighContrast = false;
        SendMessageW(dialog, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
        gContrastStep = 1;
        return;
    }
    // Off again while open: the gradients and the faces as ever.
    for (int y : {0, 126}) {
        const int v = gradientAt(y, client.bottom);
        EXPECT_EQ(screenPixelOf(dialog, client.right - 4, y), RGB(v, v, v + 30)) << "dialog row " << y;
    }
    EXPECT_EQ(screenPixelOf(set, face.right / 2, 1), RGB(0x00, 0x3C, 0x74)) << "the Normal frame line";
    KillTimer(nullptr, timer);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
}

}  // namespace

TEST(SettingsDialogColours, HighContrastDrawsInTheSystemsColoursAndSwitchesBackWhileOpen) {
    MusicSettings music = {1, 0, u""};
    gHighContrast = true;
    gContrastStep = 0;
    UINT_PTR timer = SetTimer(nullptr, 0, 1500, checkContrast);
    ASSERT_NE(timer, 0u);
    showSettingsDialog(music, {[](const std::u16string& path) { return std::optional<std::u16string>(path); },
                               [] { return true; }, [] { return gHighContrast; }});
    KillTimer(nullptr, timer);
    EXPECT_EQ(gContrastStep, 1) << "the dialog closed before both checks";
}
