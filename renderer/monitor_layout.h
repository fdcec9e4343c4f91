// Where each monitor's animation goes in the saver window, which covers the whole desktop.
// Portable; the shell gives it the monitors the system reports.
#pragma once
#include <cstdint>
#include <vector>

// A rectangle in desktop pixels: the primary monitor's top left is 0,0, and a monitor left of
// or above it has negative coordinates.
struct DesktopRect {
    long left, top, right, bottom;
    long width() const { return right - left; }
    long height() const { return bottom - top; }
};

// One monitor as the system reports it: where it lies on the desktop, and whether it is the
// primary one.
struct DesktopMonitor {
    DesktopRect area;
    bool primary;
};

// A monitor's part of the window in OpenGL window coordinates (origin at the bottom left),
// pixels.
struct Viewport {
    int x, y, width, height;
};

struct MonitorViewport {
    Viewport viewport;
    float aspectRatio;  // width / height; 1 for an empty area
    bool primary;
};

// Whether two lists name the same monitors, in the same places, in the same order.
bool sameMonitors(const std::vector<DesktopMonitor>& a, const std::vector<DesktopMonitor>& b);

// The smallest rectangle holding every monitor: what the saver window covers.
DesktopRect desktopBounds(const std::vector<DesktopMonitor>& monitors);

// One viewport a monitor, primary first, then the others in the order given, inside a window
// that covers `window`. Monitors with no area are left out; with none primary, the first one
// counts as the primary.
std::vector<MonitorViewport> layOutMonitors(const std::vector<DesktopMonitor>& monitors,
                                            const DesktopRect& window);

// The seed of the scene on monitor `index` (0 = the primary): the primary's is `seed` itself,
// so its animation is the single-monitor one; the others' are spread apart from it.
uint32_t monitorSeed(uint32_t seed, int index);
