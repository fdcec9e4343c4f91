// The display's power as the system reports it (off, on, dimmed), from the console's and the
// session's notifications, and whether the saver should rest: portable, both programs use it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

// The values the system sends in a display-state notification.
enum class DisplayPower : uint32_t { kOff = 0, kOn = 1, kDimmed = 2 };

// Which notification a reading came with: the console's display, or the display of the
// session the program runs in (also a remote or disconnected one).
enum class DisplaySource { kConsole, kSession };

// What the system has last said of each. Zero-initialised: nothing heard, which counts as on.
struct DisplayWatch {
    bool consoleHeard;
    DisplayPower console;
    bool sessionHeard;
    DisplayPower session;
};

// The reading in a notification's data: exactly four bytes, a little-endian 0, 1 or 2;
// nothing for any other length or value.
std::optional<DisplayPower> displayPowerOf(const unsigned char* data, size_t length);

// True while the display the saver shows on is off. The session's reading decides once one
// has come (it describes this session's display: a remote session's user still sees the saver
// while the console's monitor sleeps); before that the console's. Dimmed is not off.
bool displayIsOff(const DisplayWatch& watch);

// Notes a reading; true when that changed whether the display is off.
bool noteDisplayPower(DisplayWatch& watch, DisplaySource source, DisplayPower power);
