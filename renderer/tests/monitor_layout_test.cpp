// The saver window's monitor layout: bounds, viewports in OpenGL's bottom-up rows, primary first.
#include "monitor_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// One desktop arrangement, with the bounds and viewports expected from it.
struct LayoutCase {
    const char* name;
    std::vector<DesktopMonitor> monitors;
    DesktopRect bounds;
    std::vector<Viewport> viewports;  // primary first
};

// Gives the comparison used by EXPECT_TRUE below, field by field.
bool operator==(const Viewport& a, const Viewport& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Viewport x is the monitor's left minus the bounds' left, and y is the bounds' bottom minus the
// monitor's bottom. In the "second monitor left" case that gives 768 - 720 = 48 for the primary.
// Monitors with zero width or height add nothing to the bounds or viewports.
const LayoutCase kLayouts[] = {
    {"one monitor", {{{0, 0, 1280, 720}, true}}, {0, 0, 1280, 720}, {{0, 0, 1280, 720}}},
    // A taller second monitor left of the primary: the window starts at -1024, and the
    // primary's rows start 48 up from the window's bottom.
    {"second monitor left",
     {{{0, 0, 1280, 720}, true}, {{-1024, 0, 0, 768}, false}},
     {-1024, 0, 1280, 768},
     {{1024, 48, 1280, 720}, {0, 0, 1024, 768}}},
    {"second monitor above, listed first",
     {{{0, -1080, 1920, 0}, false}, {{0, 0, 1280, 720}, true}},
     {0, -1080, 1920, 720},
     {{0, 0, 1280, 720}, {0, 720, 1920, 1080}}},
    {"monitors with no area left out",
     {{{0, 0, 0, 0}, false}, {{0, 0, 800, 600}, true}, {{800, 0, 800, 900}, false}},
     {0, 0, 800, 600},
     {{0, 0, 800, 600}}},
};

TEST(MonitorLayout, BoundsAndViewportsPrimaryFirst) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        DesktopRect bounds = desktopBounds(c.monitors);
        EXPECT_EQ(bounds.left, c.bounds.left);
        EXPECT_EQ(bounds.top, c.bounds.top);
        EXPECT_EQ(bounds.right, c.bounds.right);
        EXPECT_EQ(bounds.bottom, c.bounds.bottom);
        std::vector<MonitorViewport> laidOut = layOutMonitors(c.monitors, bounds);
        ASSERT_EQ(laidOut.size(), c.viewports.size());
        for (size_t i = 0; i < laidOut.size(); ++i) {
            EXPECT_TRUE(laidOut[i].viewport == c.viewports[i]) << "viewport " << i;
            // Only the first entry is marked primary, and each aspect ratio is its viewport's
            // width over its height.
            EXPECT_EQ(laidOut[i].primary, i == 0);
            EXPECT_FLOAT_EQ(laidOut[i].aspectRatio,
                            float(c.viewports[i].width) / float(c.viewports[i].height));
        }
    }
}

// When no monitor is flagged primary, the first in the list takes that place.
TEST(MonitorLayout, WithoutAPrimaryTheFirstMonitorIsIt) {
    std::vector<DesktopMonitor> monitors = {{{0, 0, 640, 480}, false}, {{640, 0, 1280, 480}, false}};
    std::vector<MonitorViewport> laidOut = layOutMonitors(monitors, desktopBounds(monitors));
    ASSERT_EQ(laidOut.size(), 2u);
    EXPECT_TRUE(laidOut[0].primary);
    EXPECT_EQ(laidOut[0].viewport.x, 0);
    EXPECT_FALSE(laidOut[1].primary);
}

TEST(MonitorLayout, ThePrimaryKeepsTheSeedAndTheOthersGetTheirOwn) {
    // Seeds at both ends of the range are included. Index 0 returns the seed unchanged, and
    // sixteen indices must give sixteen distinct seeds.
    for (uint32_t seed : {0u, 1u, 1765000000u, 0xFFFFFFFFu}) {
        EXPECT_EQ(monitorSeed(seed, 0), seed);
        std::set<uint32_t> seeds;
        for (int index = 0; index < 16; ++index) seeds.insert(monitorSeed(seed, index));
        EXPECT_EQ(seeds.size(), 16u) << seed;
    }
}

}  // namespace
