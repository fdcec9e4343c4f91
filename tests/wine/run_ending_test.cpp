// However a run ends, nothing of it stays behind and nothing locks the user out: the renderer
// goes with a front end that is killed (from Windows or from the Unix side), a renderer that
// stops answering is ended and the run with it, a merely slow one is left alone, and in a
// normal run the renderer ends by itself before the front end does.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

using namespace harness;

namespace {

class RunEnding : public testing::Test {
protected:
    void TearDown() override {
        if (renderer) CloseHandle(renderer);
        endLeftoverFrontEnds();
    }

    // Starts a run from a fresh folder and keeps a handle of its renderer's process.
    void startRun(const std::string& name, RendererKind kind, const std::string& fakeSettings = "") {
        folder = makeSaverFolder(name, kind);
        if (!fakeSettings.empty()) writeWholeFile(folder + "fake-renderer.txt", fakeSettings);
        moveCursorTo(100, 100);
        ASSERT_TRUE(startFrontEnd(frontEnd, folder, "/s"));
        rendererWindow = waitForWindowTitled(kRunningTitle, kWindowTimeoutMs);
        ASSERT_NE(rendererWindow, nullptr) << "no renderer window";
        DWORD processId = 0;
        GetWindowThreadProcessId(rendererWindow, &processId);
        renderer = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
        ASSERT_NE(renderer, nullptr);
    }

    bool rendererEndsWithin(DWORD milliseconds) { return WaitForSingleObject(renderer, milliseconds) == WAIT_OBJECT_0; }

    Process frontEnd;
    std::string folder;
    HWND rendererWindow = nullptr;
    HANDLE renderer = nullptr;
};

// `kill -9` of the front end's Wine process, found by its command line (its folder is this
// test's alone); Wine starts a Unix program named by its Unix path. The pattern's first letter
// in brackets keeps it from matching the shell's own command line, which holds it.
bool killFromUnix(const std::string& folderName) {
    std::string command = "/bin/sh -c \"kill -9 $(pgrep -f '[" + folderName.substr(0, 1) + "]" + folderName.substr(1) +
                          ".*scr')\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

TEST_F(RunEnding, TheRendererGoesWithAFrontEndKilledFromWindows) {
    ASSERT_NO_FATAL_FAILURE(startRun("ending-terminated", RendererKind::kReal));
    settle(1000);
    HANDLE frontEndProcess = frontEnd.info.hProcess;
    ASSERT_TRUE(TerminateProcess(frontEndProcess, 9));
    ASSERT_EQ(WaitForSingleObject(frontEndProcess, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(rendererEndsWithin(1000)) << "the renderer outlived its front end";
    EXPECT_TRUE(waitForNoWindowTitled(kRunningTitle, 1000));
}

TEST_F(RunEnding, TheRendererGoesWithAFrontEndKilledFromTheUnixSide) {
    ASSERT_NO_FATAL_FAILURE(startRun("ending-kill-9", RendererKind::kReal));
    settle(1000);
    ASSERT_TRUE(killFromUnix("ending-kill-9"));
    ASSERT_NE(frontEnd.waitForExit(5000), -1) << "the front end was not killed";
    EXPECT_TRUE(rendererEndsWithin(1000)) << "the renderer outlived its front end";
    EXPECT_TRUE(waitForNoWindowTitled(kRunningTitle, 1000));
}

// A stand-in that shows its window and then takes no message: the system calls it hung after
// 5 s, and 5 s later the front end ends it and the run.
TEST_F(RunEnding, ARendererThatStopsAnsweringIsEndedWithTheRun) {
    ASSERT_NO_FATAL_FAILURE(startRun("ending-hung", RendererKind::kFake, "hang\n"));
    const DWORD start = GetTickCount();
    EXPECT_NE(frontEnd.waitForExit(15000), -1) << "the hung renderer kept the run going";
    const DWORD took = GetTickCount() - start;
    RecordProperty("endedAfterMs", int(took));
    EXPECT_GE(took, 9000u) << "ended before the renderer had been hung for long";
    EXPECT_EQ(frontEnd.waitForExit(0), 0);
    EXPECT_TRUE(rendererEndsWithin(1000)) << "the hung renderer is still there";
    EXPECT_EQ(FindWindowA(nullptr, kRunningTitle), nullptr);
}

// A frame of a second is slow, not hung: the run goes on.
TEST_F(RunEnding, ASlowRendererIsNotHung) {
    ASSERT_NO_FATAL_FAILURE(startRun("ending-slow", RendererKind::kFake, "slow 1000\n"));
    EXPECT_EQ(frontEnd.waitForExit(15000), -1) << "a slow renderer ended the run";
    EXPECT_FALSE(rendererEndsWithin(0));
    PostMessageA(rendererWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(frontEnd.waitForExit(8000), 0);
}

// A renderer still on its way out when its window has gone ends by itself, with 0, before the
// front end ends (which would end it).
TEST_F(RunEnding, InANormalRunTheRendererEndsByItselfFirst) {
    ASSERT_NO_FATAL_FAILURE(startRun("ending-normal", RendererKind::kFake, "slow-exit 1500\n"));
    PostMessageA(rendererWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(frontEnd.waitForExit(10000), 0);
    ASSERT_TRUE(rendererEndsWithin(0)) << "the renderer outlived the front end";
    DWORD code = 1;
    GetExitCodeProcess(renderer, &code);
    EXPECT_EQ(code, 0u);
    EXPECT_NE(GetFileAttributesA((folder + "fake-renderer-ended.txt").c_str()), INVALID_FILE_ATTRIBUTES)
        << "the renderer was ended before it had finished";
}

}  // namespace
