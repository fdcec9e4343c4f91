// Where each monitor's animation goes in the saver window.
#include "monitor_layout.h"

#include <algorithm>

bool sameMonitors(const std::vector<DesktopMonitor>& a, const std::vector<DesktopMonitor>& b) {
    auto same = [](const DesktopMonitor& x, const DesktopMonitor& y) {
        return x.primary == y.primary && x.area.left == y.area.left && x.area.top == y.area.top &&
               x.area.right == y.area.right && x.area.bottom == y.area.bottom;
    };
    // With four iterators std::equal also compares lengths, so a monitor added or removed counts
    // as a change.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

DesktopRect desktopBounds(const std::vector<DesktopMonitor>& monitors) {
    bool any = false;
    DesktopRect bounds = {0, 0, 0, 0};
    for (const DesktopMonitor& monitor : monitors) {
        const DesktopRect& a = monitor.area;
        // Monitors without area are skipped; with none left, the bounds stay 0, 0, 0, 0.
        if (a.width() <= 0 || a.height() <= 0) continue;
        // The first kept monitor seeds the bounds, so the origin is not pulled in when every
        // monitor lies away from it.
        if (!any) {
            bounds = a;
            any = true;
            continue;
        }
        bounds.left = std::min(bounds.left, a.left);
        bounds.top = std::min(bounds.top, a.top);
        bounds.right = std::max(bounds.right, a.right);
        bounds.bottom = std::max(bounds.bottom, a.bottom);
    }
    return bounds;
}

std::vector<MonitorViewport> layOutMonitors(const std::vector<DesktopMonitor>& monitors,
                                            const DesktopRect& window) {
    std::vector<MonitorViewport> viewports;
    bool primarySeen = false;
    for (const DesktopMonitor& monitor : monitors) {
        const DesktopRect& a = monitor.area;
        if (a.width() <= 0 || a.height() <= 0) continue;
        // OpenGL counts rows from the window's bottom edge.
        Viewport viewport = {int(a.left - window.left), int(window.bottom - a.bottom),
                             int(a.width()), int(a.height())};
        // Only the first monitor marked primary is taken as the primary; any later one is placed
        // among the others.
        bool primary = monitor.primary && !primarySeen;
        primarySeen = primarySeen || primary;
        MonitorViewport placed = {viewport, float(a.width()) / float(a.height()), primary};
        if (primary)
            viewports.insert(viewports.begin(), placed);
        else
            viewports.push_back(placed);
    }
    // With none marked primary, the first kept monitor is promoted.
    if (!primarySeen && !viewports.empty()) viewports.front().primary = true;
    return viewports;
}

// Unsigned arithmetic wraps modulo 2^32, and index 0 gives the seed unchanged.
uint32_t monitorSeed(uint32_t seed, int index) {
    // The golden-ratio step: neighbouring monitors never start from neighbouring states.
    return seed + uint32_t(index) * 0x9E3779B9u;
}
