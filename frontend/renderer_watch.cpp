// When the run form's renderer watch ends the run.
#include "renderer_watch.h"

// A found window only marks it seen and never ends the run, so the start timeout applies only
// while the window has never appeared.
bool rendererWatchEndsRun(RendererWatch& watch, bool windowFound, uint32_t now) {
    if (windowFound) {
        watch.windowSeen = true;
        return false;
    }
    if (watch.windowSeen || !watch.started) return true;
    // Unsigned subtraction survives the tick count wrapping: loadedAt 0xFFFFFF00 and now 0x2610
    // differ by 10000, which ends the run.
    return now - watch.loadedAt >= kRendererStartTimeoutMs;
}

bool rendererHangEndsRun(RendererWatch& watch, bool windowHung, uint32_t now) {
    if (!windowHung) {
        watch.hung = false;
        return false;
    }
    // Only the first hung tick of a streak records its start; a responsive tick above clears the
    // flag, so the next hang starts afresh.
    if (!watch.hung) {
        watch.hung = true;
        watch.hungSince = now;
    }
    return now - watch.hungSince >= kRendererHungTimeoutMs;
}
