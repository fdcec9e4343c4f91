// When the run form's renderer watch ends the run. The renderer names its window while the
// window is created, so a watch tick that comes before that must not end the run.
#pragma once
#include <cstdint>

// How long a started renderer may take to show its window before the run gives up on it.
constexpr uint32_t kRendererStartTimeoutMs = 10000;

struct RendererWatch {
    bool started;       // the renderer process could be created
    bool windowSeen;    // its window has been found at least once
    uint32_t loadedAt;  // ms, when the run form loaded
    bool hung;          // the system's hung-window test said so at the last tick
    uint32_t hungSince; // ms, the first tick of the present hang
};

// One tick of the watch at `now` (ms, wrapping) with or without the renderer's window present;
// true when the run is over: the window has gone after being seen, the renderer could not be
// started, or it has not shown its window within the start timeout.
bool rendererWatchEndsRun(RendererWatch& watch, bool windowFound, uint32_t now);

// How long the renderer's window may go on failing the system's hung-window test (which already
// means it has taken no message for 5 s) before the front end ends the renderer: a full-screen,
// top-most window that answers nothing locks the user out.
constexpr uint32_t kRendererHungTimeoutMs = 5000;

// One tick of the hang watch at `now` (ms, wrapping), while the renderer's window is there;
// `windowHung` is the system's verdict. True when the window has been hung on every tick for
// the timeout: then the renderer is to be ended and the run with it. A window that answers
// again starts the count afresh; a slow one (a frame of a second) is never called hung.
bool rendererHangEndsRun(RendererWatch& watch, bool windowHung, uint32_t now);
