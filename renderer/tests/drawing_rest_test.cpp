// Tests of drawing and resting: which states draw, and a run on a simulated clock through a
// display that goes off and comes back, and through a sleep of the machine.
#include "drawing_rest.h"
#include "frame_pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

namespace {

TEST(DrawingRest, DrawsOnlyWithTheSceneReadyNoPasswordDialogAndTheDisplayNotOff) {
    struct Case {
        const char* what;
        bool sceneReady, passwordDialogUp;
        std::vector<DisplayPower> consoleReadings;
        bool draws;
    };
    const Case cases[] = {
        {"running, nothing heard of the display", true, false, {}, true},
        {"display on", true, false, {DisplayPower::kOn}, true},
        {"display dimmed", true, false, {DisplayPower::kDimmed}, true},
        {"display off", true, false, {DisplayPower::kOff}, false},
        {"display off, then on again", true, false, {DisplayPower::kOff, DisplayPower::kOn}, true},
        {"display off, then dimmed", true, false, {DisplayPower::kOff, DisplayPower::kDimmed}, true},
        {"scene not ready", false, false, {DisplayPower::kOn}, false},
        {"password dialog up", true, true, {DisplayPower::kOn}, false},
    };
    for (const Case& c : cases) {
        SaverInputState input{};
        input.sceneReady = c.sceneReady;
        input.passwordDialogUp = c.passwordDialogUp;
        DisplayWatch display{};
        for (DisplayPower power : c.consoleReadings) noteDisplayPower(display, DisplaySource::kConsole, power);
        EXPECT_EQ(drawsFrames(input, display), c.draws) << c.what;
    }
}

constexpr int64_t kSecond = kMicrosecondsPerSecond;

// The saver's loop on a simulated clock, as frame_loop_win32.cpp runs it: while it may not draw
// it waits for the next message (here: the next event); otherwise it waits until the next
// frame is due and draws it, each frame taking 2 ms. Events change the display's state, or move
// the clock forward at once (a sleep of the machine: the clock jumps, the loop notices nothing).
struct Event {
    int64_t at;  // µs
    enum { kDisplay, kClockJump } kind;
    DisplayPower power;  // kDisplay
    int64_t jump;        // kClockJump, µs
};

struct Frames {
    std::vector<int64_t> begun;  // when each frame began, µs

    int between(int64_t from, int64_t to) const {
        return int(std::count_if(begun.begin(), begun.end(), [&](int64_t t) { return t >= from && t < to; }));
    }
    int mostInOneSecond() const {
        int most = 0;
        std::deque<int64_t> window;
        for (int64_t t : begun) {
            window.push_back(t);
            while (window.front() <= t - kSecond) window.pop_front();
            most = std::max(most, int(window.size()));
        }
        return most;
    }
    int64_t firstFrom(int64_t from) const {
        for (int64_t t : begun)
            if (t >= from) return t;
        return -1;
    }
};

Frames simulate(std::vector<Event> events, int64_t until) {
    SaverInputState input{};
    input.sceneReady = true;
    DisplayWatch display{};
    FramePacing pacing{};
    Frames frames;
    size_t next = 0;
    int64_t now = 0;
    auto handleEventsDue = [&] {
        while (next < events.size() && events[next].at <= now) {
            const Event& e = events[next++];
            if (e.kind == Event::kDisplay)
                noteDisplayPower(display, DisplaySource::kConsole, e.power);
            else
                now += e.jump;
        }
    };
    while (now < until) {
        handleEventsDue();
        if (!drawsFrames(input, display)) {
            if (next == events.size()) break;
            now = std::max(now, events[next].at);  // only a message ends the wait
            continue;
        }
        const int64_t wait = microsecondsUntilNextFrame(pacing, now);
        if (wait > 0) {
            now += next < events.size() ? std::min(wait, std::max<int64_t>(events[next].at - now, 1)) : wait;
            continue;
        }
        noteFrameBegun(pacing, now);
        frames.begun.push_back(now);
        now += 2000;
    }
    return frames;
}

TEST(DrawingRest, DisplayOffDrawsNothingAndItsReturnBringsNoBurst) {
    const int64_t off = 3 * kSecond, on = off + 600 * kSecond;  // ten minutes dark
    Frames frames = simulate({{off, Event::kDisplay, DisplayPower::kOff, 0},
                              {on, Event::kDisplay, DisplayPower::kOn, 0}},
                             on + 5 * kSecond);
    EXPECT_NEAR(frames.between(0, off), 180, 1);
    EXPECT_EQ(frames.between(off, on), 0);
    // Back at once, then 60 a second: never the ten minutes' frames made up.
    EXPECT_LT(frames.firstFrom(on) - on, kFramePeriodMicroseconds);
    EXPECT_NEAR(frames.between(on, on + 5 * kSecond), 300, 1);
    EXPECT_LE(frames.mostInOneSecond(), 60);
}

TEST(DrawingRest, DimmedGoesOnDrawingAtSixtyASecond) {
    Frames frames = simulate({{kSecond, Event::kDisplay, DisplayPower::kDimmed, 0}}, 4 * kSecond);
    EXPECT_NEAR(frames.between(kSecond, 4 * kSecond), 180, 1);
}

// The machine sleeps and wakes: the clock jumps hours forward between two frames. The scene
// goes on at 60 frames a second with no burst, whether the display was on or off meanwhile.
TEST(DrawingRest, ASleepOfTheMachineBringsNoBurst) {
    const int64_t sleepAt = 2 * kSecond, hours = int64_t(5) * 3600 * kSecond;
    struct Case {
        const char* what;
        std::vector<Event> events;
    };
    const Case cases[] = {
        {"slept while drawing", {{sleepAt, Event::kClockJump, DisplayPower::kOn, hours}}},
        {"display off, slept, woke with the display on",
         {{sleepAt, Event::kDisplay, DisplayPower::kOff, 0},
          {sleepAt + 1, Event::kClockJump, DisplayPower::kOn, hours},
          {sleepAt + hours + kSecond, Event::kDisplay, DisplayPower::kOn, 0}}},
    };
    for (const Case& c : cases) {
        Frames frames = simulate(c.events, sleepAt + hours + 5 * kSecond);
        EXPECT_LE(frames.mostInOneSecond(), 60) << c.what;
        const int64_t back = frames.firstFrom(sleepAt + hours);
        ASSERT_GE(back, 0) << c.what;
        EXPECT_NEAR(frames.between(back, back + 3 * kSecond), 180, 1) << c.what;
    }
}

}  // namespace
