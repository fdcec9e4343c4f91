// Tests of the frame schedule: 60 frames a second at most, no catching up, clock jumps either way.
#include "frame_pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace {

constexpr int64_t kPeriod = kFramePeriodMicroseconds;  // 16,667 µs
constexpr int64_t kFirstGap = 16666;                    // frame 0 to frame 1

// Begins a frame at `now` and returns how long the loop would then wait, measured at `now`.
int64_t beginAt(FramePacing& pacing, int64_t now) {
    noteFrameBegun(pacing, now);
    return microsecondsUntilNextFrame(pacing, now);
}

TEST(FramePacing, FirstFrameIsDueAtOnceAndTheNextAPeriodLater) {
    FramePacing pacing{};
    EXPECT_EQ(microsecondsUntilNextFrame(pacing, 123456789), 0);
    EXPECT_EQ(beginAt(pacing, 123456789), kFirstGap);
    EXPECT_EQ(microsecondsUntilNextFrame(pacing, 123456789 + 10000), kFirstGap - 10000);
    EXPECT_EQ(microsecondsUntilNextFrame(pacing, 123456789 + kFirstGap), 0);
    EXPECT_EQ(microsecondsUntilNextFrame(pacing, 123456789 + kPeriod + 5000), 0);  // overdue: at once
}

// Frames begun as soon as they are due come exactly 60 a second, the 60th at exactly 1 s.
TEST(FramePacing, FramesOnTimeComeSixtyASecondWithoutDrift) {
    FramePacing pacing{};
    int64_t now = -500000;  // any clock origin, negative too
    noteFrameBegun(pacing, now);
    const int64_t first = now;
    for (int frame = 1; frame <= 600; ++frame) {
        now += microsecondsUntilNextFrame(pacing, now);
        noteFrameBegun(pacing, now);
        if (frame % 60 == 0) {
            EXPECT_EQ(now - first, frame / 60 * kMicrosecondsPerSecond) << frame;
        }
    }
}

// What the schedule does after a frame begins late by various amounts.
TEST(FramePacing, ALateFrameKeepsTheScheduleAWholePeriodLateStartsANewOne) {
    struct Case {
        const char* what;
        int64_t lateness;      // µs past the frame's due time when it begins
        int64_t expectedWait;  // measured at that moment
    };
    const Case cases[] = {
        {"on time", 0, kPeriod},
        {"a little late: the schedule holds", 5000, kPeriod - 5000},
        {"just under a period late", kPeriod - 1, 1},
        {"a period late: a slow frame, afresh from now", kPeriod, kFirstGap},
        {"three periods late", 3 * kPeriod + 7, kFirstGap},
        {"clock set an hour forward", int64_t(3600) * kMicrosecondsPerSecond, kFirstGap},
    };
    for (const Case& c : cases) {
        FramePacing pacing{};
        noteFrameBegun(pacing, 0);
        const int64_t due = nextFrameDue(pacing);
        ASSERT_EQ(microsecondsUntilNextFrame(pacing, due + c.lateness), 0) << c.what;
        EXPECT_EQ(beginAt(pacing, due + c.lateness), c.expectedWait) << c.what;
    }
}

TEST(FramePacing, ClockSetBackWaitsOnePeriodThenGoesOn) {
    FramePacing pacing{};
    noteFrameBegun(pacing, 50 * kMicrosecondsPerSecond);
    const int64_t back = 10 * kMicrosecondsPerSecond;  // 40 s earlier than the frame just begun
    EXPECT_EQ(microsecondsUntilNextFrame(pacing, back), kFirstGap);
    EXPECT_EQ(microsecondsUntilNextFrame(pacing, back + 1000), kFirstGap - 1000);
    EXPECT_EQ(microsecondsUntilNextFrame(pacing, back + kFirstGap), 0);
    EXPECT_EQ(beginAt(pacing, back + kFirstGap), kPeriod);
}

// A run on a simulated clock: the loop waits as told, draws when due, and each frame takes
// `frameCost` µs. How many frames in 10 s, and the most in any second.
struct SimulatedRun {
    int frames = 0;
    int mostInOneSecond = 0;
    int64_t longestWait = 0;
};

SimulatedRun simulateRun(int64_t frameCost, int64_t stallAt = -1, int64_t stallLength = 0) {
    FramePacing pacing{};
    SimulatedRun run;
    std::deque<int64_t> lastSecond;  // beginnings of the frames in the second up to now
    for (int64_t now = 0; now < 10 * kMicrosecondsPerSecond;) {
        const int64_t wait = microsecondsUntilNextFrame(pacing, now);
        if (wait > 0) {
            run.longestWait = std::max(run.longestWait, wait);
            now += wait;
            continue;
        }
        noteFrameBegun(pacing, now);
        ++run.frames;
        lastSecond.push_back(now);
        while (lastSecond.front() <= now - kMicrosecondsPerSecond) lastSecond.pop_front();
        run.mostInOneSecond = std::max(run.mostInOneSecond, int(lastSecond.size()));
        now += frameCost;
        if (stallAt >= 0 && now >= stallAt) {  // a message handler that takes long, once
            now += stallLength;
            stallAt = -1;
        }
    }
    return run;
}

TEST(FramePacing, CheapFramesComeSixtyASecondAndSlowOnesBackToBack) {
    struct Case {
        const char* what;
        int64_t frameCost, stallAt, stallLength;
        int frames, mostInOneSecond;
        bool waits;
    };
    const Case cases[] = {
        {"cheap frames", 2000, -1, 0, 600, 60, true},
        {"frames just under a period", kPeriod - 100, -1, 0, 600, 60, true},
        {"frames of 25 ms follow each other", 25000, -1, 0, 400, 40, false},
        {"cheap frames after a 200 ms stall: no burst", 2000, 3 * kMicrosecondsPerSecond, 200000, 588, 60,
         true},
    };
    for (const Case& c : cases) {
        SimulatedRun run = simulateRun(c.frameCost, c.stallAt, c.stallLength);
        EXPECT_NEAR(run.frames, c.frames, 1) << c.what;
        EXPECT_LE(run.mostInOneSecond, c.mostInOneSecond) << c.what;
        EXPECT_EQ(run.longestWait > 0, c.waits) << c.what;
        EXPECT_LE(run.longestWait, kPeriod) << c.what;
    }
}

}  // namespace
