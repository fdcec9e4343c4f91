// The display's power as the system reports it, and whether the saver rests.
#include "display_state.h"

std::optional<DisplayPower> displayPowerOf(const unsigned char* data, size_t length) {
    if (!data || length != 4) return std::nullopt;
    // The value is assembled little-endian byte by byte, so the host's byte order does not matter.
    const uint32_t value = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                           uint32_t(data[3]) << 24;
    if (value > uint32_t(DisplayPower::kDimmed)) return std::nullopt;
    return DisplayPower(value);
}

bool displayIsOff(const DisplayWatch& watch) {
    // Once the session has reported, the console's reading is ignored, even when it says off.
    if (watch.sessionHeard) return watch.session == DisplayPower::kOff;
    return watch.consoleHeard && watch.console == DisplayPower::kOff;
}

bool noteDisplayPower(DisplayWatch& watch, DisplaySource source, DisplayPower power) {
    // This compares before and after: a console off noted after a session on changes nothing and
    // returns false.
    const bool wasOff = displayIsOff(watch);
    if (source == DisplaySource::kSession) {
        watch.sessionHeard = true;
        watch.session = power;
    } else {
        watch.consoleHeard = true;
        watch.console = power;
    }
    return displayIsOff(watch) != wasOff;
}
