// The front end's start and preview run inside a test program: faults that cannot be brought
// about from outside the process (a window that cannot be made, a still with no bytes).
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "preview_win32.h"
#include "startup_win32.h"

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
    std::string commandLine = ownFolder() + kFrontEndFileName + " /s";
    runFrontEnd(commandLine.c_str());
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
