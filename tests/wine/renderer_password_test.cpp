// The password path of the real renderer, in a prefix that reports Windows 98, with a stand-in
// PASSWORD.CPL beside it that refuses or accepts as the test says.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

using namespace harness;

namespace {


int countLines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

class PasswordRun : public testing::Test {
protected:
    std::string folder;
    Process renderer;
    HWND window = nullptr;

    // A folder holding the renderer and the stand-in library, answering `answers` in turn.
    void start(const char* folderName, const std::string& answers) {
        folder = copyRendererToNewFolder(folderName);
        ASSERT_TRUE(CopyFileA((ownFolder() + "password-stub\\PASSWORD.CPL").c_str(),
                              (folder + "PASSWORD.CPL").c_str(), FALSE));
        DeleteFileA((folder + "password-calls.txt").c_str());
        ASSERT_TRUE(writeWholeFile(folder + "password-answers.txt", answers + "\n"));
        moveCursorTo(300, 300);
        ASSERT_TRUE(startRenderer(renderer, "", folder));
        window = waitForWindowTitled(kRunningTitle, kWindowTimeoutMs);
        ASSERT_NE(window, nullptr);
        // Input goes to the foreground window: the saver's must be it before any key is pressed
        // (under load the window of the case before can still hold the activation).
        for (DWORD start = GetTickCount(); GetForegroundWindow() != window && GetTickCount() - start < kWindowTimeoutMs;)
            Sleep(20);
        ASSERT_EQ(GetForegroundWindow(), window) << "the saver window never came to the front";
        settle(500);
    }
    std::string calls() { return readWholeFile(folder + "password-calls.txt"); }
    // Once the renderer has handled what came before, its window tells whether a close got through.
    void expectStillRunning(const char* after) {
        awaitHandled(window);
        EXPECT_TRUE(IsWindow(window) && IsWindowVisible(window)) << "closed after " << after;
        EXPECT_EQ(renderer.waitForExit(0), kStillRunning) << "ended after " << after;
    }
};

TEST(Windows98Prefix, ReportsTheWindows95Platform) {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    ASSERT_TRUE(GetVersionExA(&version));
    EXPECT_EQ(version.dwPlatformId, DWORD(VER_PLATFORM_WIN32_WINDOWS));
}

TEST_F(PasswordRun, RefusedKeepsRunningAndRereadsTheCursorThenAcceptedEnds) {
    start("password-refused-then-accepted", "01");
    moveCursorBy(2, 1);              // activity, within the threshold
    moveCursorBy(30, 20);            // beyond it: the password is asked, and refused
    expectStillRunning("a refused password");
    EXPECT_EQ(countLines(calls()), 1);
    const std::string saverWindow = std::to_string(reinterpret_cast<intptr_t>(window));
    EXPECT_EQ(calls().rfind("parent=" + saverWindow + " ", 0), 0u) << "the dialog's parent is not the saver window "
                                                                   << saverWindow << ": " << calls();

    // The reference is where the cursor was at the refusal: 4 pixels from there do not ask.
    moveCursorBy(-2, -2);
    expectStillRunning("4 pixels after the refusal");
    EXPECT_EQ(countLines(calls()), 1) << calls();

    pressKey(VK_SPACE);              // asks again, and this time it is accepted
    EXPECT_EQ(renderer.waitForExit(kRendererEndTimeoutMs), 0);
    EXPECT_EQ(countLines(calls()), 2) << calls();
}

TEST_F(PasswordRun, RefusedAgainAndAgainNeverEnds) {
    start("password-always-refused", "0");
    pressKey('A');
    clickButton(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    expectStillRunning("two refused passwords");
    EXPECT_EQ(countLines(calls()), 2) << calls();
}

TEST_F(PasswordRun, CloseRequestBeforeInputAsksNothing) {
    start("password-before-input", "1");
    SendMessageA(window, WM_CLOSE, 0, 0);  // handled when it returns
    expectStillRunning("a close request before input");
    EXPECT_EQ(calls(), kNoFile);
}

}  // namespace
