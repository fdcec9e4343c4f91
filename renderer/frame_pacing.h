// When the next frame is due: at most 60 frames a second, without catching up after a slow frame.
#pragma once
#include <cstdint>

// The animation steps once a frame, and its speed was made for a display refreshed this often.
constexpr int kFramesPerSecond = 60;
constexpr int64_t kMicrosecondsPerSecond = 1000000;
// The longest gap between two due times: they fall on whole microseconds, 16,666 or 16,667 apart.
constexpr int64_t kFramePeriodMicroseconds =
    (kMicrosecondsPerSecond + kFramesPerSecond - 1) / kFramesPerSecond;  // 16,667

// A schedule of frames a 60th of a second apart, on the caller's clock (microseconds).
// Zero-initialised: no frame drawn yet, the first is due at once.
struct FramePacing {
    bool started;
    int64_t anchor;            // µs: when frame 0 of this schedule was due
    int64_t framesSinceAnchor; // frames begun on this schedule; the next is due at anchor + this/60 s
};

// When the next frame is due, µs; exact to the microsecond over any number of frames.
int64_t nextFrameDue(const FramePacing& pacing);

// Microseconds from `now` until the next frame is due: 0 when it is due or overdue. Never more
// than one frame period: a clock set back starts a new schedule whose next frame is one period
// from `now`.
int64_t microsecondsUntilNextFrame(FramePacing& pacing, int64_t now);

// A frame begins at `now`. The next is due one period after this one was; but when this one
// begins a whole period or more late (a slow frame, the clock set forward, a pause), the
// schedule starts afresh at `now`, so missed frames are never drawn back to back to catch up.
void noteFrameBegun(FramePacing& pacing, int64_t now);
