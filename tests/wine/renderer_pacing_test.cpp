// The renderer's message loop under Wine, on a window of the test's own with the real scene: at
// most 60 frames a second where frames are cheap, and a key handled at once while it waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <vector>

#include "frame_loop_win32.h"
#include "scene_window.h"

using namespace harness;

namespace {

constexpr uint32_t kSeed = 1;
constexpr int kCheapWidth = 320, kCheapHeight = 240;  // frames of a few milliseconds

double nowMilliseconds() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

void CALLBACK quitLoop(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    PostQuitMessage(0);
}

TEST(PacedLoop, DrawsNoMoreThanSixtyFramesInAnySecond) {
    SceneWindow view(kCheapWidth, kCheapHeight, kSeed);
    ASSERT_NE(view.window(), nullptr);
    std::vector<double> frameTimes;
    SetTimer(nullptr, 0, 4000, quitLoop);  // a thread timer: its message comes to the loop
    const double start = nowMilliseconds();
    runPacedMessageLoop([] { return true; }, [&] {
        frameTimes.push_back(nowMilliseconds());
        view.renderFrame();
    });
    const double seconds = (nowMilliseconds() - start) / 1000.0;

    int most = 0;
    std::deque<double> lastSecond;
    for (double t : frameTimes) {
        lastSecond.push_back(t);
        while (lastSecond.front() <= t - 1000.0) lastSecond.pop_front();
        most = std::max(most, int(lastSecond.size()));
    }
    std::printf("%zu frames in %.2f s (%.1f a second), at most %d in any second\n", frameTimes.size(), seconds,
                frameTimes.size() / seconds, most);
    EXPECT_LE(most, 61);
    // It draws on by itself; the rate it reaches (goal: 60) is tools/benchmark's, a loaded
    // machine's frames being as slow as it makes them.
    EXPECT_GE(frameTimes.size(), 20u) << "the loop hardly drew";
    RecordProperty("framesASecond", int(frameTimes.size() / seconds));
}

// What the loop's window saw of the key: when its WM_KEYDOWN was handled.
double keyHandledAt = -1;
WNDPROC sceneWindowProcedure = nullptr;

LRESULT CALLBACK noteKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && keyHandledAt < 0) {
        keyHandledAt = nowMilliseconds();
        PostQuitMessage(0);
    }
    return CallWindowProcA(sceneWindowProcedure, window, message, wParam, lParam);
}

struct KeyPress {
    HWND window;
    HANDLE frameDrawn;   // set by the loop after the frame the key follows
    double sentAt = -1;  // ms, set just before the key is sent
    std::atomic<bool> queued{false};  // set once SendInput has put the key in the queue
};

// A real key press a few milliseconds after a frame: the loop is then waiting for the next.
DWORD WINAPI pressKeyAfterAFrame(void* parameter) {
    KeyPress& press = *static_cast<KeyPress*>(parameter);
    if (WaitForSingleObject(press.frameDrawn, 10000) != WAIT_OBJECT_0) return 1;
    Sleep(3);
    INPUT key[2] = {};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = VK_SPACE;
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    press.sentAt = nowMilliseconds();
    SendInput(2, key, sizeof(INPUT));
    press.queued = true;
    return 0;
}

TEST(PacedLoop, KeyIsHandledAtOnceWhileTheLoopWaits) {
    SceneWindow view(kCheapWidth, kCheapHeight, kSeed);
    ASSERT_NE(view.window(), nullptr);
    sceneWindowProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(view.window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(noteKey)));
    SetForegroundWindow(view.window());
    SetFocus(view.window());
    view.pumpMessages();

    constexpr int kFrameBeforeKey = 30;  // the loop's pace is settled by then
    KeyPress press{view.window(), CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    HANDLE presser = CreateThread(nullptr, 0, pressKeyAfterAFrame, &press, 0, nullptr);
    SetTimer(nullptr, 0, 10000, quitLoop);  // should the key never come
    int frames = 0, framesWhileTheKeyWaited = 0;
    double keyFrameBegun = -1;
    runPacedMessageLoop([] { return true; }, [&] {
        const double begun = nowMilliseconds();
        // A frame begun after the key was sent and before it was handled: the key waited for it.
        if (press.queued && keyHandledAt < 0) ++framesWhileTheKeyWaited;
        view.renderFrame();
        if (++frames == kFrameBeforeKey) {
            keyFrameBegun = begun;
            SetEvent(press.frameDrawn);
        }
    });
    WaitForSingleObject(presser, 10000);
    CloseHandle(presser);
    CloseHandle(press.frameDrawn);

    ASSERT_GE(press.sentAt, 0) << "no key was sent";
    ASSERT_GE(keyHandledAt, 0) << "the key never reached the window";
    const double nextDue = keyFrameBegun + 1000.0 / 60.0;
    std::printf("key sent %.1f ms after the frame began, handled %.1f ms later; the next frame was due %.1f ms "
                "after the key\n",
                press.sentAt - keyFrameBegun, keyHandledAt - press.sentAt, nextDue - press.sentAt);
    // However late the helper thread sends it (a loaded machine), no frame comes between the key
    // and its handling; the milliseconds are tools/benchmark's.
    EXPECT_EQ(framesWhileTheKeyWaited, 0) << "the key waited for a frame";
    RecordProperty("keyHandledMicroseconds", int((keyHandledAt - press.sentAt) * 1000));
}

}  // namespace
