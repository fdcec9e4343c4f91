// The real renderer under Wine: its window, what ends it and what does not, its exit code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "harness.h"

using namespace harness;

namespace {


// Every start is from one copy, taken when the first test starts: the renderer beside this
// program is the build's output, which a build running meanwhile deletes and writes afresh,
// and a start in that moment fails (c0000135, the file is not there). "" if no whole copy came.
const std::string& rendererFolder() {
    static const std::string folder = [] {
        std::string folder = ownFolder() + "renderer-process\\";
        CreateDirectoryA(folder.c_str(), nullptr);
        return copyProgram(ownFolder() + kRendererFileName, folder + kRendererFileName) ? folder : std::string();
    }();
    return folder;
}

class RendererRun : public testing::Test {
protected:
    Process renderer;
    HWND window = nullptr;

    // Use as ASSERT_NO_FATAL_FAILURE(start()): a failed start ends the test there.
    void start(const std::string& arguments = "") {
        ASSERT_FALSE(rendererFolder().empty()) << "no whole copy of the renderer to start";
        moveCursorTo(200, 200);
        ASSERT_TRUE(startRenderer(renderer, arguments, rendererFolder()));
        window = waitForWindowTitled(kRunningTitle, kWindowTimeoutMs);
        ASSERT_NE(window, nullptr) << "no window titled テセラリウムVC";
        settle(500);  // it draws its first frames
    }
    // Small moves set activity (any move message after the first does) without closing.
    void markActivityWithoutClosing() {
        moveCursorBy(1, 0);
        moveCursorBy(1, 1);
    }
    // An accepted close destroys the window at once (the process itself takes about 2 s more
    // under Wine on Xvfb, waiting for a window manager that is not there): once the renderer has
    // handled what came before, its window tells.
    void expectStillRunning(const char* after) {
        awaitHandled(window);
        EXPECT_TRUE(IsWindow(window) && IsWindowVisible(window)) << "the renderer closed after " << after;
        EXPECT_EQ(renderer.waitForExit(0), kStillRunning) << "the renderer ended after " << after;
    }
    void expectEndsWithCode0(const char* after) {
        EXPECT_EQ(renderer.waitForExit(kRendererEndTimeoutMs), 0) << "after " << after;
    }
};

TEST_F(RendererRun, RunningTitleIsTheCodePage932Bytes) {
    ASSERT_NO_FATAL_FAILURE(start());
    char title[64] = {};
    GetWindowTextA(window, title, sizeof title);
    const unsigned char expected[] = {0x83, 0x65, 0x83, 0x5A, 0x83, 0x89, 0x83, 0x8A,
                                      0x83, 0x45, 0x83, 0x80, 0x56, 0x43, 0x00};
    EXPECT_EQ(std::memcmp(title, expected, sizeof expected), 0);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    EXPECT_STREQ(className, "WindowsScreenSaverClass");
}

class AnyCommandLine : public RendererRun, public testing::WithParamInterface<const char*> {};

TEST_P(AnyCommandLine, GivesTheSameFullScreenRun) {
    ASSERT_NO_FATAL_FAILURE(start(GetParam()));
    RECT rect = {};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetParent(window), nullptr);
    pressKey(VK_SPACE);
    expectEndsWithCode0("a key");
}

INSTANTIATE_TEST_SUITE_P(Switches, AnyCommandLine,
                         testing::Values("", "/s", "/S", "/c", "/c:1234", "/p 1234", "/a", "anything at all"));

// The system sends a mouse-move message when the saver window appears under the cursor; that
// first message must not end the run, though nothing has moved. (Which message comes first is
// decided natively over the rule itself: the window cannot be made to miss this one.)
TEST_F(RendererRun, FirstMouseMoveMessageDoesNotEndItButTheNextFarMoveDoes) {
    ASSERT_NO_FATAL_FAILURE(start());
    settle(1000);
    expectStillRunning("the window appeared under the cursor");
    moveCursorBy(3, 2);
    EXPECT_EQ(renderer.waitForExit(kRendererEndTimeoutMs), 0) << "after a move of 5 pixels";
}

TEST_F(RendererRun, ExactlyFourPixelsDoesNotEndItAndCreepingNeverDoes) {
    ASSERT_NO_FATAL_FAILURE(start());
    moveCursorBy(2, 1);  // within the threshold: the reference follows the cursor
    moveCursorBy(2, 2);
    expectStillRunning("a move of exactly 4 pixels");
    for (int step = 0; step < 12; ++step) moveCursorBy(step % 2 ? 4 : 0, step % 2 ? 0 : -4);
    expectStillRunning("creeping by 4 pixels at a time");
    moveCursorBy(-5, 0);
    expectEndsWithCode0("a move of 5 pixels");
}

struct InputCase {
    const char* name;
    void (*give)();
};

class EndingInput : public RendererRun, public testing::WithParamInterface<InputCase> {};

TEST_P(EndingInput, EndsTheRunWithExitCode0) {
    ASSERT_NO_FATAL_FAILURE(start());
    GetParam().give();
    expectEndsWithCode0(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EndingInput,
    testing::Values(InputCase{"Key", [] { pressKey('A'); }},
                    InputCase{"SystemKey", [] { pressKey(VK_MENU); }},
                    InputCase{"LeftButton", [] { clickButton(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }},
                    InputCase{"RightButton", [] { clickButton(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP); }},
                    InputCase{"MiddleButton", [] { clickButton(MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP); }}),
    [](const testing::TestParamInfo<InputCase>& info) { return info.param.name; });

TEST_F(RendererRun, WheelAndButtonReleasesDoNotEndIt) {
    ASSERT_NO_FATAL_FAILURE(start());
    turnWheel(WHEEL_DELTA);
    turnWheel(-WHEEL_DELTA);
    clickButton(0, MOUSEEVENTF_LEFTUP);
    clickButton(0, MOUSEEVENTF_RIGHTUP);
    clickButton(0, MOUSEEVENTF_MIDDLEUP);
    expectStillRunning("the wheel and button releases");
    pressKey(VK_ESCAPE);
    expectEndsWithCode0("a key");
}

TEST_F(RendererRun, LossOfActivationEndsIt) {
    ASSERT_NO_FATAL_FAILURE(start());
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "AnotherApplication";
    RegisterClassA(&windowClass);
    HWND other = CreateWindowExA(WS_EX_TOPMOST, "AnotherApplication", "another", WS_POPUP | WS_VISIBLE,
                                 0, 0, 100, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    SetForegroundWindow(other);
    MSG message;
    for (int i = 0; i < 20 && renderer.waitForExit(0) == kStillRunning; ++i) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(100);
    }
    expectEndsWithCode0("another application became active");
    DestroyWindow(other);
}

TEST_F(RendererRun, CloseRequestBeforeAnyInputIsIgnoredAndHonouredAfter) {
    ASSERT_NO_FATAL_FAILURE(start());
    SendMessageA(window, WM_CLOSE, 0, 0);  // handled when it returns
    expectStillRunning("a close request before any input");
    markActivityWithoutClosing();
    expectStillRunning("two small mouse moves");
    PostMessageA(window, WM_CLOSE, 0, 0);
    expectEndsWithCode0("a close request after input");
}

TEST_F(RendererRun, SwallowsScreenSaveAndWindowCyclingCommands) {
    ASSERT_NO_FATAL_FAILURE(start());
    markActivityWithoutClosing();  // so that a close that got through would end it
    for (WPARAM command : {WPARAM(0xF140), WPARAM(0xF040), WPARAM(0xF050)}) {
        EXPECT_EQ(SendMessageA(window, WM_SYSCOMMAND, command, 0), 0) << std::hex << command;
    }
    expectStillRunning("the swallowed system commands");
    SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);  // goes to the default handling: a close request
    expectEndsWithCode0("the system close command after input");
}

// Stepping aside is told from any other early exit (which also returns 0) by what only it does:
// it brings the other saver window to the front, and makes no window of its own.
TEST_F(RendererRun, StepsAsideForASaverWindowBeingCreated) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "WindowsScreenSaverClass";
    ASSERT_TRUE(RegisterClassA(&windowClass));
    windowClass.lpszClassName = "Bystander";
    ASSERT_TRUE(RegisterClassA(&windowClass));
    HWND bystander = CreateWindowExA(0, "Bystander", "bystander", WS_POPUP | WS_VISIBLE, 100, 100, 50, 50, nullptr,
                                     nullptr, windowClass.hInstance, nullptr);
    HWND earlier = CreateWindowExA(0, "WindowsScreenSaverClass", "Screensaver", WS_POPUP, 0, 0, 50, 50, nullptr,
                                   nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(earlier, nullptr);
    ShowWindow(earlier, SW_SHOWNOACTIVATE);
    SetForegroundWindow(bystander);
    awaitHandled(bystander);
    ASSERT_EQ(GetForegroundWindow(), bystander) << "the control: the other saver window is not in front yet";
    ASSERT_FALSE(rendererFolder().empty()) << "no whole copy of the renderer to start";
    ASSERT_TRUE(startRenderer(renderer, "", rendererFolder()));
    // Its windows, looked at until it ends: a renderer that made one did not step aside.
    std::string itsWindows;
    while (renderer.waitForExit(5) == kStillRunning)
        for (HWND w : topLevelWindowsOf(renderer.info.dwProcessId))
            if (itsWindows.find(windowClassName(w)) == std::string::npos) itsWindows += windowClassName(w) + " ";
    EXPECT_EQ(renderer.waitForExit(kWindowTimeoutMs), 0);
    EXPECT_EQ(itsWindows.find("WindowsScreenSaverClass"), std::string::npos) << "it made a saver window: " << itsWindows;
    awaitHandled(earlier);
    EXPECT_EQ(GetForegroundWindow(), earlier) << "the saver window being created was not brought to the front";
    EXPECT_EQ(FindWindowA(nullptr, kRunningTitle), nullptr);
    DestroyWindow(earlier);
    DestroyWindow(bystander);
    UnregisterClassA("WindowsScreenSaverClass", windowClass.hInstance);
    UnregisterClassA("Bystander", windowClass.hInstance);
}

TEST_F(RendererRun, ASecondRendererRunsBesideTheFirst) {
    ASSERT_NO_FATAL_FAILURE(start());
    Process second;
    ASSERT_TRUE(startRenderer(second, "", rendererFolder()));
    HWND secondWindow = nullptr;
    for (int i = 0; i < 100 && !secondWindow; ++i) {
        Sleep(100);
        for (HWND w = FindWindowA(nullptr, kRunningTitle); w; w = FindWindowExA(nullptr, w, nullptr, kRunningTitle))
            if (w != window) secondWindow = w;
    }
    EXPECT_NE(secondWindow, nullptr) << "the second renderer made no window of its own";
    EXPECT_EQ(second.waitForExit(0), kStillRunning);
}

}  // namespace
