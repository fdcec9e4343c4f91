// The renderer watch: a late renderer keeps the run, a missing or vanished one ends it.
#include <gtest/gtest.h>

#include "renderer_watch.h"

namespace {

// One timer tick: its time after load, whether the renderer's window was found, and the verdict
// expected.
struct Tick {
    uint32_t at;  // ms after load
    bool windowFound;
    bool endsRun;
};

struct WatchCase {
    const char* name;
    bool started;
    std::vector<Tick> ticks;
};

// Lets gtest name a failing case by its name field.
void PrintTo(const WatchCase& c, std::ostream* out) { *out << c.name; }

class RendererWatchTest : public testing::TestWithParam<WatchCase> {};

TEST_P(RendererWatchTest, EndsTheRunOnlyWhenItShould) {
    const WatchCase& c = GetParam();
    // 0xFFFFF000 is 4096 ms before the count wraps, so every tick from 4096 ms on, 10000 among
    // them, wraps past zero. The verdicts hold only if the elapsed time is taken with unsigned
    // wraparound.
    const uint32_t loadedAt = 0xFFFFF000u;  // the tick count wraps during the run
    RendererWatch watch{c.started, false, loadedAt, false, 0};
    // All of a case's ticks go in order to the same watch, so what earlier ticks saw carries over.
    for (const Tick& tick : c.ticks)
        EXPECT_EQ(rendererWatchEndsRun(watch, tick.windowFound, loadedAt + tick.at), tick.endsRun)
            << "at " << tick.at << " ms";
}

// The timeout sits between 9999 and 10000 ms: a renderer never seen ends the run at 10000, while a
// window found at 10000 keeps it. A seen window that is gone ends the run on the next tick.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererWatchTest,
    testing::Values(
        WatchCase{"LateWindowKeepsTheRun", true,
                  {{50, false, false}, {4000, false, false}, {9950, false, false}, {10000, true, false},
                   {10050, true, false}}},
        WatchCase{"WindowGoneAfterBeingSeenEndsAtOnce", true,
                  {{50, true, false}, {100, true, false}, {150, false, true}}},
        WatchCase{"NeverShownEndsAtTheTimeout", true, {{50, false, false}, {9999, false, false}, {10000, false, true}}},
        WatchCase{"NotStartedEndsAtTheFirstTick", false, {{50, false, true}}},
        WatchCase{"AnotherRenderersWindowKeepsItGoing", false, {{50, true, false}, {100, true, false}}}),
    [](const testing::TestParamInfo<WatchCase>& info) { return info.param.name; });

// The hang watch: ticks every 50 ms while the window is there, the system's verdict each time.
struct HangTick {
    uint32_t at;  // ms
    bool hung;
    bool endsRun;
};

// The cases use the verdicts the system gives at each tick.
TEST(RendererHangWatch, EndsTheRunOnlyAfterFiveSecondsOfHangOnEveryTick) {
    struct Case {
        const char* what;
        std::vector<HangTick> ticks;
    };
    // The run ends once a hung verdict has held for 5000 ms. From 1000 ms that is 6000, and 5999
    // is one short. Across the wrap, 0xFFFFFF00 + 5000 wraps to 4744 and must still count as 5000
    // ms.
    const Case cases[] = {
        {"answering throughout", {{50, false, false}, {60000, false, false}}},
        {"hung from 1 s on: ends at 6 s", {{950, false, false}, {1000, true, false}, {5999, true, false},
                                          {6000, true, true}}},
        {"answers again at 5.9 s: the count starts afresh",
         {{1000, true, false}, {5900, false, false}, {5950, true, false}, {10900, true, false},
          {10950, true, true}}},
        // The tick count wraps during the hang.
        {"hung across the wrap", {{0xFFFFFF00u, true, false}, {0xFFFFFF00u + 4999, true, false},
                                  {0xFFFFFF00u + 5000, true, true}}},
    };
    for (const Case& c : cases) {
        // A fresh watch for each case, so one case's hang count cannot leak into the next.
        RendererWatch watch{true, true, 0, false, 0};
        for (const HangTick& tick : c.ticks)
            EXPECT_EQ(rendererHangEndsRun(watch, tick.hung, tick.at), tick.endsRun) << c.what << " at " << tick.at;
    }
}

}  // namespace
