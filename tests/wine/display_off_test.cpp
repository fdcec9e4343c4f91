// A saver run while the display goes off and comes back, told to the real programs as the
// system tells them (display_power_request.h): the renderer draws no frame while it is off and
// goes on when it is back or dimmed, a key still ends the run, and the music is silent on the
// sink while it is off and plays again after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display_power_request.h"
#include "harness.h"
#include "sound_recording.h"

using namespace harness;

namespace {

// The middle of the screen as it is now.
Image screenMiddle() {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    return imageDrawnBy(width / 2, height / 2, [&](HDC memory) {
        HDC screen = GetDC(nullptr);
        BitBlt(memory, 0, 0, width / 2, height / 2, screen, width / 4, height / 4, SRCCOPY);
        ReleaseDC(nullptr, screen);
    });
}

// How many pixels of the screen's middle change over `milliseconds`: none while nothing draws.
int pixelsChangedOver(DWORD milliseconds) {
    Image before = screenMiddle();
    Sleep(milliseconds);
    Image after = screenMiddle();
    int changed = 0;
    for (size_t i = 0; i < before.pixels.size() && i < after.pixels.size(); ++i) changed += before.pixels[i] != after.pixels[i];
    return changed;
}

class DisplayOff : public testing::Test {
protected:
    void TearDown() override { endLeftoverFrontEnds(); }

    // Starts a run from a fresh folder; the renderer's window and the run form, or a failure.
    void startRun(const std::string& name, RendererKind renderer, const std::string& settings = "") {
        folder = makeSaverFolder(name, renderer);
        if (!settings.empty()) writeWholeFile(folder + kSettingsFileName, settings);
        moveCursorTo(100, 100);
        ASSERT_TRUE(startFrontEnd(frontEnd, folder, "/s"));
        rendererWindow = waitForWindowTitled(kRunningTitle, kWindowTimeoutMs);
        ASSERT_NE(rendererWindow, nullptr) << "no renderer window";
        runForm = FindWindowA(nullptr, kRunFormTitle);
        ASSERT_NE(runForm, nullptr);
    }

    Process frontEnd;
    std::string folder;
    HWND rendererWindow = nullptr, runForm = nullptr;
};

// ---- the renderer ----

TEST_F(DisplayOff, TheRendererDrawsNothingWhileOffAndGoesOnWhenBackOrDimmed) {
    ASSERT_NO_FATAL_FAILURE(startRun("display-off-renderer", RendererKind::kReal));
    settle(1500);  // the trails fill in
    ASSERT_GT(pixelsChangedOver(300), 100) << "the scene is not moving before the display goes off";

    DisplayPowerHook hook(rendererWindow);
    ASSERT_TRUE(hook.installed());
    struct Step {
        const char* what;
        DisplayNote state;
        int notification;  // 0 the console's display, 1 the session's
        bool draws;
    };
    const Step steps[] = {
        {"console display off", DisplayNote::kOff, 0, false},
        {"back on", DisplayNote::kOn, 0, true},
        {"dimmed: still looked at", DisplayNote::kDimmed, 0, true},
        {"off again, from dimmed", DisplayNote::kOff, 0, false},
        // The session's display decides once it is heard of: a remote session still shows.
        {"this session's display on while the console's is off", DisplayNote::kOn, 1, true},
        {"this session's display off", DisplayNote::kOff, 1, false},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(hook.tell(step.state, step.notification)) << step.what << ": the notification was not sent";
        settle(300);  // a frame under way is finished
        const int changed = pixelsChangedOver(1500);
        if (step.draws)
            EXPECT_GT(changed, 100) << step.what;
        else
            EXPECT_EQ(changed, 0) << step.what;
        EXPECT_EQ(frontEnd.waitForExit(0), -1) << step.what << ": the run ended";
    }

    // Still off: a key ends the run at once, both programs.
    pressKey(VK_SPACE);
    EXPECT_TRUE(waitForNoWindowTitled(kRunningTitle, kFrontEndEndTimeoutMs)) << "the key did not end the renderer";
    EXPECT_EQ(frontEnd.waitForExit(kFrontEndEndTimeoutMs), 0);
}

// ---- the music ----

struct MusicCase {
    const char* name;
    const char* sound;
    double toneWhenBack;  // seconds of tone at least in the 3 s after the display is back
};

void PrintTo(const MusicCase& c, std::ostream* out) { *out << c.name; }

class DisplayOffMusic : public DisplayOff, public testing::WithParamInterface<MusicCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(recording.present()) << "run under tools/wine-run with TESSELLARIUM_SOUND=null-sink";
        ASSERT_TRUE(recording.waitFor(recording.size() + kBlockBytes, 15000)) << "the sink is not being recorded";
    }
    // The first block from `from` on that holds the tone; 0 if none within `seconds`.
    uint64_t waitForTone(uint64_t from, double seconds) {
        for (uint64_t at = from; at < from + bytesFor(seconds); at += kBlockBytes) {
            if (!recording.waitFor(at + kBlockBytes, 5000)) return 0;
            std::vector<double> levels = recording.blockLevels(at, at + kBlockBytes);
            if (!levels.empty() && levels[0] >= kToneLevel) return at;
        }
        return 0;
    }
    // The picture and seconds of tone in [from, from + seconds), once recorded.
    std::pair<std::string, double> heard(uint64_t from, double seconds) {
        const uint64_t to = from + bytesFor(seconds);
        EXPECT_TRUE(recording.waitFor(to, 15000)) << "the recorder stalled";
        double tone = 0;
        for (double level : recording.blockLevels(from, to)) tone += level >= kToneLevel ? 0.1 : 0;
        return {recording.picture(from, to), tone};
    }
    Recording recording;
};

TEST_P(DisplayOffMusic, IsSilentWhileOffAndPlaysWhenBack) {
    const MusicCase& c = GetParam();
    const std::string name = std::string("display-off-") + c.name;
    const std::string sound = ownFolder() + name + "-" + c.sound;
    ASSERT_TRUE(CopyFileA((ownFolder() + "sounds\\" + c.sound).c_str(), sound.c_str(), FALSE));
    const uint64_t launched = recording.size();
    ASSERT_NO_FATAL_FAILURE(startRun(name, RendererKind::kFake, settingsText(" 2", " 0", sound)));
    ASSERT_NE(waitForTone(launched, 10.0), 0u) << "no music within 10 s";

    DisplayPowerHook hook(runForm);
    ASSERT_TRUE(hook.installed());
    ASSERT_TRUE(hook.tell(DisplayNote::kOff));
    // Sound already in the sink's pipes may come out in the first 0.5 s. Over 4 s, a 1 s MP3
    // restarted by its poll (every second) would be heard again.
    auto [offPicture, offTone] = heard(recording.size() + bytesFor(0.5), 4.0);
    RecordProperty("off", offPicture);
    EXPECT_EQ(offTone, 0) << "music while the display is off: " << offPicture;

    ASSERT_TRUE(hook.tell(DisplayNote::kOn));
    auto [backPicture, backTone] = heard(recording.size(), 3.0);
    RecordProperty("back", backPicture);
    EXPECT_GE(backTone, c.toneWhenBack) << "the music did not come back: " << backPicture;
    EXPECT_EQ(frontEnd.waitForExit(0), -1) << "the run ended";

    PostMessageA(rendererWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(frontEnd.waitForExit(kFrontEndEndTimeoutMs), 0);
}

INSTANTIATE_TEST_SUITE_P(Sources, DisplayOffMusic,
                         testing::Values(
                             // The rest of the 1 s file, then restarted by the poll.
                             MusicCase{"mp3", "tone.mp3", 1.0},
                             // A 0.5 s file looping all the time.
                             MusicCase{"wav", "tone.wav", 2.0}),
                         [](const testing::TestParamInfo<MusicCase>& info) { return std::string(info.param.name); });

}  // namespace
