// Tests of the display-state readings: what the notification's bytes say, and which display
// decides whether the saver rests.
#include "display_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A state needs exactly four bytes, read little-endian, with the value 0, 1 or 2. A wrong length,
// a set high byte or a big-endian 1 gives nothing.
TEST(DisplayPowerOf, ReadsFourLittleEndianBytesOfZeroOneOrTwo) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        std::optional<DisplayPower> power;
    };
    const Case cases[] = {
        {"off", {0, 0, 0, 0}, DisplayPower::kOff},
        {"on", {1, 0, 0, 0}, DisplayPower::kOn},
        {"dimmed", {2, 0, 0, 0}, DisplayPower::kDimmed},
        {"three is no state", {3, 0, 0, 0}, std::nullopt},
        {"a high byte set: not 1", {1, 0, 0, 1}, std::nullopt},
        {"big-endian 1 is not 1", {0, 0, 0, 1}, std::nullopt},
        {"one byte", {1}, std::nullopt},
        {"eight bytes", {1, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
        {"no data", {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(displayPowerOf(c.bytes.data(), c.bytes.size()), c.power) << c.what;
    // A null pointer with a length of four gives nothing and is not read.
    EXPECT_EQ(displayPowerOf(nullptr, 4), std::nullopt);
}

// One notification: the display it came from and the power it reported, fed to noteDisplayPower in
// order.
struct Reading {
    DisplaySource source;
    DisplayPower power;
};

TEST(DisplayWatch, OnlyOffRestsAndTheSessionDecidesOnceHeard) {
    constexpr auto kConsole = DisplaySource::kConsole, kSession = DisplaySource::kSession;
    constexpr auto kOff = DisplayPower::kOff, kOn = DisplayPower::kOn, kDimmed = DisplayPower::kDimmed;
    struct Case {
        const char* what;
        std::vector<Reading> readings;
        bool off;
    };
    // Until a session reading is heard, the console's reading decides. After it, the session's
    // reading alone decides, whichever of the two came first. Only kOff counts as off; kDimmed
    // does not.
    const Case cases[] = {
        {"nothing heard: on", {}, false},
        {"console off", {{kConsole, kOff}}, true},
        {"console dimmed is not off", {{kConsole, kDimmed}}, false},
        {"console off, then back on", {{kConsole, kOff}, {kConsole, kOn}}, false},
        {"console off, then dimmed", {{kConsole, kOff}, {kConsole, kDimmed}}, false},
        {"session off", {{kSession, kOff}}, true},
        {"a remote session: its display on, the console's off", {{kSession, kOn}, {kConsole, kOff}}, false},
        {"the console's off came first", {{kConsole, kOff}, {kSession, kOn}}, false},
        {"both off", {{kConsole, kOff}, {kSession, kOff}}, true},
        {"session off, console still on", {{kConsole, kOn}, {kSession, kOff}}, true},
    };
    for (const Case& c : cases) {
        // A value-initialised watch has heard nothing, and displayIsOff reads it as on.
        DisplayWatch watch{};
        for (const Reading& r : c.readings) noteDisplayPower(watch, r.source, r.power);
        EXPECT_EQ(displayIsOff(watch), c.off) << c.what;
    }
}

// noteDisplayPower returns true only when displayIsOff's answer changes. On → off changes it; off
// again does not; off → dimmed changes it back, since dimmed is not off; dimmed → on does not.
TEST(DisplayWatch, TellsWhenOffChanged) {
    DisplayWatch watch{};
    EXPECT_FALSE(noteDisplayPower(watch, DisplaySource::kConsole, DisplayPower::kOn));
    EXPECT_TRUE(noteDisplayPower(watch, DisplaySource::kConsole, DisplayPower::kOff));
    EXPECT_FALSE(noteDisplayPower(watch, DisplaySource::kConsole, DisplayPower::kOff));  // said again
    EXPECT_TRUE(noteDisplayPower(watch, DisplaySource::kConsole, DisplayPower::kDimmed));
    EXPECT_FALSE(noteDisplayPower(watch, DisplaySource::kConsole, DisplayPower::kOn));
}

}  // namespace
