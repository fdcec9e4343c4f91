// The renderer on two monitors (the second left of the primary, at negative coordinates): every
// monitor covered and animated, the primary's picture the single-monitor one, input anywhere
// ends the run, and a monitor that goes or comes is covered again.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "harness.h"
#include "scene_window.h"

using namespace harness;

namespace {

constexpr int kLitLevel = 3;            // of 255: about 1 % grey
constexpr DesktopRect kPrimary = {0, 0, 1280, 720};
constexpr DesktopRect kSecond = {-1024, 0, 0, 768};
constexpr DesktopRect kDesktop = {-1024, 0, 1280, 768};

bool sameRect(const DesktopRect& a, const DesktopRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string describe(const DesktopRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

DesktopRect windowArea(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right, r.bottom};
}

// Fraction of pixels whose red, green and blue `pick(r, g, b)` picks.
template <typename Pick>
double fractionOfPixels(const Picture& picture, Pick pick) {
    long picked = 0;
    for (size_t i = 0; i < picture.rgb.size(); i += 3)
        picked += pick(picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]);
    return double(picked) / double(picture.width * picture.height);
}

// Fraction of pixels with any channel at kLitLevel or more.
double litFraction(const Picture& picture) {
    return fractionOfPixels(picture, [](auto r, auto g, auto b) { return std::max({r, g, b}) >= kLitLevel; });
}

// Fraction of pixels whose channels differ by kLitLevel or more between two pictures.
double changedFraction(const Picture& a, const Picture& b) {
    long changed = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])) >= kLitLevel) {
                ++changed;
                break;
            }
    return double(changed) / double(a.width * a.height);
}

// Starts a Unix program (xrandr) on the test's display. Wine runs it outside its own processes
// and hands back no handle that tells when it ends: the caller waits for what it does.
bool startUnixCommand(const std::string& commandLine) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    if (info.hThread) CloseHandle(info.hThread);
    if (info.hProcess) CloseHandle(info.hProcess);
    return true;
}

// Waits up to `milliseconds` until `condition()` holds; whether it did.
template <typename Condition>
bool waitFor(Condition condition, DWORD milliseconds) {
    for (DWORD waited = 0;; waited += 100) {
        if (condition()) return true;
        if (waited >= milliseconds) return false;
        Sleep(100);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
}

TEST(TwoMonitors, TheSystemReportsTheSecondLeftOfThePrimary) {
    std::vector<DesktopMonitor> monitors = desktopMonitors();
    ASSERT_EQ(monitors.size(), 2u) << "the test display should give Wine two monitors";
    std::vector<MonitorViewport> laidOut = layOutMonitors(monitors, desktopBounds(monitors));
    EXPECT_TRUE(sameRect(desktopBounds(monitors), kDesktop)) << describe(desktopBounds(monitors));
    for (const DesktopMonitor& monitor : monitors)
        EXPECT_TRUE(sameRect(monitor.area, monitor.primary ? kPrimary : kSecond)) << describe(monitor.area);
    // What the renderer makes of them: the primary first, rows counted from the window's bottom
    // (the desktop is 768 high, the primary 720, both at its top).
    ASSERT_EQ(laidOut.size(), 2u);
    const Viewport primary = laidOut[0].viewport, second = laidOut[1].viewport;
    EXPECT_TRUE(laidOut[0].primary);
    EXPECT_FALSE(laidOut[1].primary);
    EXPECT_EQ((std::vector<int>{primary.x, primary.y, primary.width, primary.height}),
              (std::vector<int>{1024, 48, 1280, 720}));
    EXPECT_EQ((std::vector<int>{second.x, second.y, second.width, second.height}),
              (std::vector<int>{0, 0, 1024, 768}));
}

// The scenes drawn in-process at a fixed seed, as the saver draws them: the primary's pixels
// against a single-monitor window's, and the second monitor's own animation.
TEST(TwoMonitors, ThePrimaryShowsTheSingleMonitorPictureAndTheSecondItsOwn) {
    constexpr uint32_t kSeed = 1;
    constexpr int kFrames = 150;
    Picture primary, second;
    {
        SceneWindow view(desktopMonitors(), kSeed);
        ASSERT_NE(view.window(), nullptr);
        ASSERT_EQ(view.scenes().size(), 2u);
        for (int frame = 0; frame < kFrames; ++frame) {
            view.renderFrame();
            view.pumpMessages();
        }
        primary = readScreenThroughGdi(kPrimary);
        second = readScreenThroughGdi(kSecond);
    }
    Picture alone;
    {
        SceneWindow view(int(kPrimary.width()), int(kPrimary.height()), kSeed);
        for (int frame = 0; frame < kFrames; ++frame) {
            view.renderFrame();
            view.pumpMessages();
        }
        alone = readScreenThroughGdi(kPrimary);
    }
    int largest = 0;
    long differing = 0;
    for (size_t i = 0; i < alone.rgb.size(); ++i) {
        int difference = std::abs(int(primary.rgb[i]) - int(alone.rgb[i]));
        largest = std::max(largest, difference);
        differing += difference != 0;
    }
    EXPECT_LE(largest, 2) << differing << " of " << alone.rgb.size() << " channels differ";
    EXPECT_GT(litFraction(alone), 0.003);
    EXPECT_GT(litFraction(second), 0.003) << "the second monitor shows no animation";

    // Its own attractors, not the primary's picture again: compare the part both have.
    Picture secondTop = second, primaryLeft = primary;
    secondTop.height = primaryLeft.height = 720;
    secondTop.width = 1024;
    secondTop.rgb.resize(size_t(1024) * 720 * 3);
    primaryLeft = Picture{};
    primaryLeft.width = 1024;
    primaryLeft.height = 720;
    for (int y = 0; y < 720; ++y)
        primaryLeft.rgb.insert(primaryLeft.rgb.end(), primary.at(0, y), primary.at(0, y) + 1024 * 3);
    EXPECT_GT(changedFraction(secondTop, primaryLeft), 0.003);
}

class RendererOnTwoMonitors : public testing::Test {
protected:
    Process renderer;
    HWND window = nullptr;

    static const std::string& rendererFolder() {
        static const std::string folder = copyRendererToNewFolder("renderer-monitors");
        return folder;
    }
    void SetUp() override { endLeftoverFrontEnds(); }
    void TearDown() override {
        if (renderer.waitForExit(0) == kStillRunning) {
            pressKey(VK_SPACE);
            renderer.waitForExit(kRendererEndTimeoutMs);
        }
    }
    // Use as ASSERT_NO_FATAL_FAILURE(start(x, y)): the cursor rests at x, y (desktop pixels).
    void start(int x, int y) {
        ASSERT_FALSE(rendererFolder().empty());
        moveCursorTo(x, y);
        ASSERT_TRUE(startRenderer(renderer, "/s", rendererFolder()));
        window = waitForWindowTitled(kRunningTitle, kWindowTimeoutMs);
        ASSERT_NE(window, nullptr) << "no window titled テセラリウムVC";
        settle(1500);  // its trails fill in
    }
    // Every monitor lit and moving: two pictures half a second apart show it, within 5 s. (A
    // scene whose attractors have drawn together is small and dim for a while.)
    void expectAnimated(const std::vector<DesktopRect>& monitors) {
        for (const DesktopRect& monitor : monitors) {
            double lit = 0, changed = 0;
            Picture before = readScreenThroughGdi(monitor);
            for (int tries = 0; tries < 10 && !(lit > 0.003 && changed > 0.001); ++tries) {
                Sleep(500);
                Picture after = readScreenThroughGdi(monitor);
                lit = std::max(lit, litFraction(after));
                changed = std::max(changed, changedFraction(before, after));
                before = after;
            }
            EXPECT_GT(lit, 0.003) << "monitor at " << describe(monitor) << " not lit";
            EXPECT_GT(changed, 0.001) << "monitor at " << describe(monitor) << " not moving";
        }
    }
};

TEST_F(RendererOnTwoMonitors, OneWindowCoversAndAnimatesEveryMonitor) {
    ASSERT_NO_FATAL_FAILURE(start(600, 300));
    EXPECT_TRUE(sameRect(windowArea(window), kDesktop)) << describe(windowArea(window));
    int titled = 0;
    for (HWND w : topLevelWindowsOf(renderer.info.dwProcessId)) titled += windowTitle(w) == kRunningTitle;
    EXPECT_EQ(titled, 1);
    expectAnimated({kPrimary, kSecond});
}

TEST_F(RendererOnTwoMonitors, AMoveOnTheSecondMonitorEndsTheRun) {
    ASSERT_NO_FATAL_FAILURE(start(-500, 400));
    moveCursorBy(1, 0);  // a move of one pixel marks activity and ends nothing
    Sleep(300);
    EXPECT_EQ(renderer.waitForExit(0), kStillRunning) << "a move of 1 pixel ended the run";
    moveCursorBy(3, 2);
    EXPECT_EQ(renderer.waitForExit(kRendererEndTimeoutMs), 0) << "after a move of 5 pixels on the second monitor";
}

// A white window over the whole desktop, behind what starts after it: what a renderer does not
// cover stays white.
class WhiteBackdrop {
public:
    WhiteBackdrop() {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = "TessellariumWhiteBackdrop";
        RegisterClassA(&windowClass);
        window_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE, windowClass.lpszClassName, "backdrop",
                                  WS_POPUP, int(kDesktop.left), int(kDesktop.top), int(kDesktop.width()),
                                  int(kDesktop.height()), nullptr, nullptr, windowClass.hInstance, nullptr);
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        UpdateWindow(window_);
        waitFor([] { return false; }, 500);  // handles its messages while it shows
    }
    ~WhiteBackdrop() { DestroyWindow(window_); }
    WhiteBackdrop(const WhiteBackdrop&) = delete;
    WhiteBackdrop& operator=(const WhiteBackdrop&) = delete;

private:
    HWND window_ = nullptr;
};

// Fraction of pixels that are white.
double whiteFraction(const Picture& picture) {
    return fractionOfPixels(picture, [](auto r, auto g, auto b) { return r == 255 && g == 255 && b == 255; });
}

// At 150 % the renderer, aware of each monitor's scaling, still covers every monitor's pixels:
// unaware, it gets two thirds of them (Wine then draws into the top left two thirds and leaves
// the rest as it was; Windows would stretch it, blurred). Wine answers the window's awareness as
// per-monitor either way, so the pixels tell: a white desktop behind it turns black.
TEST_F(RendererOnTwoMonitors, AtOneAndAHalfTimesScalingCoversEveryMonitorsOwnPixels) {
    ScreenScaling scaling(144);
    ASSERT_TRUE(scaling.set());
    WhiteBackdrop backdrop;
    ASSERT_GT(whiteFraction(readScreenThroughGdi(kPrimary)), 0.99) << "the backdrop does not show";
    ASSERT_NO_FATAL_FAILURE(start(600, 300));
    EXPECT_TRUE(sameRect(windowArea(window), kDesktop)) << describe(windowArea(window));
    // The bottom right third of each monitor, which an unaware renderer would leave white.
    for (const DesktopRect& monitor : {kPrimary, kSecond}) {
        DesktopRect corner = {monitor.left + monitor.width() * 2 / 3, monitor.top + monitor.height() * 2 / 3,
                              monitor.right, monitor.bottom};
        EXPECT_LT(whiteFraction(readScreenThroughGdi(corner)), 0.1) << "not covered at " << describe(corner);
    }
}

// The second monitor's resolution changed during a run, and changed back: each time the window
// covers the desktop as it is, and every monitor animates. (Switching a monitor off under Wine
// also moves the cursor, as Wine's desktop moves under it; whether the saver sees the new
// monitors before that move is a race, so the test changes a resolution.)
TEST_F(RendererOnTwoMonitors, LaysOutAgainWhenAMonitorChangesItsResolution) {
    ASSERT_NO_FATAL_FAILURE(start(600, 300));
    const DesktopRect smallerSecond = {-1024, 0, -224, 600};
    ASSERT_TRUE(startUnixCommand("Z:\\usr\\bin\\xrandr --output DUMMY1 --mode 800x600"));
    ASSERT_TRUE(waitFor([&] {
        std::vector<DesktopMonitor> monitors = desktopMonitors();
        return monitors.size() == 2 && !sameRect(monitors[0].area, kSecond) && !sameRect(monitors[1].area, kSecond);
    }, 10000)) << "the resolution stayed";
    for (const DesktopMonitor& monitor : desktopMonitors()) {
        if (!monitor.primary) {
            EXPECT_TRUE(sameRect(monitor.area, smallerSecond)) << describe(monitor.area);
        }
    }
    const DesktopRect desktop = desktopBounds(desktopMonitors());
    EXPECT_TRUE(waitFor([&] { return sameRect(windowArea(window), desktop); }, 10000))
        << "the window is at " << describe(windowArea(window)) << ", the desktop at " << describe(desktop);
    settle(1000);
    expectAnimated({kPrimary, smallerSecond});

    ASSERT_TRUE(startUnixCommand("Z:\\usr\\bin\\xrandr --output DUMMY1 --mode 1024x768"));
    EXPECT_TRUE(waitFor([&] { return sameRect(windowArea(window), kDesktop); }, 10000))
        << "with the resolution back the window is at " << describe(windowArea(window));
    settle(1000);
    expectAnimated({kPrimary, kSecond});
    EXPECT_EQ(renderer.waitForExit(0), kStillRunning) << "the renderer ended on a change of resolution";
    // The user's first move after the changes is the user's: 10 pixels end the run.
    moveCursorBy(10, 0);
    EXPECT_EQ(renderer.waitForExit(kRendererEndTimeoutMs), 0) << "a move of 10 pixels after the changes did not end the run";
}

}  // namespace
