// The front end's start and preview run inside a test program: faults that cannot be brought
// about from outside the process (a window that cannot be made, a still with no bytes).
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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
// failure would use up the process's movable memory handles long before its memory: the test
// takes all of them but a few first, so that a few hundred failed decodes would use those up.
TEST(PreviewStill, AFailedDecodeKeepsNoCopy) {
    OleInitialize(nullptr);
    constexpr size_t kLeftFree = 100;  // fewer than the decodes below
    std::vector<HGLOBAL> taken;
    for (HGLOBAL handle; taken.size() < 1000000 && (handle = GlobalAlloc(GMEM_MOVEABLE, 16));) taken.push_back(handle);
    ASSERT_LT(taken.size(), 1000000u) << "the movable handles never ran out: the leak cannot be reached";
    RecordProperty("movableHandles", int(taken.size()));
    for (size_t i = 0; i < kLeftFree; ++i) {
        GlobalFree(taken.back());
        taken.pop_back();
    }
    const std::string garbage(64, 'x');  // no picture
    std::string failures;
    for (int i = 0; i < 1000 && failures.empty(); ++i) {
        if (pictureFromJpeg(nullptr, garbage.size())) failures = "no bytes gave a picture";  // the resource missing
        if (pictureFromJpeg(garbage.data(), 0)) failures = "no length gave a picture";
        if (pictureFromJpeg(garbage.data(), garbage.size())) failures = "garbage gave a picture";
    }
    std::vector<HGLOBAL> probes;  // as many as were left free: every one is back
    for (HGLOBAL probe; probes.size() < kLeftFree && (probe = GlobalAlloc(GMEM_MOVEABLE, 16));) probes.push_back(probe);
    for (HGLOBAL handle : probes) GlobalFree(handle);
    for (HGLOBAL handle : taken) GlobalFree(handle);
    EXPECT_EQ(failures, "");
    EXPECT_EQ(probes.size(), kLeftFree) << "failed decodes kept " << kLeftFree - probes.size() << " movable handles";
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
