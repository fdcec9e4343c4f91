// When the next frame is due: at most 60 frames a second, without catching up after a slow frame.
#include "frame_pacing.h"

int64_t nextFrameDue(const FramePacing& pacing) {
    return pacing.anchor + pacing.framesSinceAnchor * kMicrosecondsPerSecond / kFramesPerSecond;
}

int64_t microsecondsUntilNextFrame(FramePacing& pacing, int64_t now) {
    if (!pacing.started) return 0;
    const int64_t wait = nextFrameDue(pacing) - now;
    if (wait <= 0) return 0;
    if (wait > kFramePeriodMicroseconds) {  // the clock went back: nothing can be due this far off
        pacing.anchor = now;
        pacing.framesSinceAnchor = 1;
        return nextFrameDue(pacing) - now;
    }
    return wait;
}

void noteFrameBegun(FramePacing& pacing, int64_t now) {
    if (!pacing.started || now - nextFrameDue(pacing) >= kFramePeriodMicroseconds) {
        pacing.started = true;
        pacing.anchor = now;
        pacing.framesSinceAnchor = 0;
    }
    ++pacing.framesSinceAnchor;
}
