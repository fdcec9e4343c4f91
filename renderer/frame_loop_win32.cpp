// The saver's message loop: messages at once, frames when due, a wait without the processor between.
#include "frame_loop_win32.h"

#include <windows.h>

#include <mmsystem.h>

#include "frame_pacing.h"

namespace {

// Microseconds on a clock that never goes back while the system runs: the performance counter,
// or the millisecond timer where there is none.
int64_t clockMicroseconds() {
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f = {};
        return QueryPerformanceFrequency(&f) ? f.QuadPart : 0;
    }();
    LARGE_INTEGER counter = {};
    if (frequency <= 0 || !QueryPerformanceCounter(&counter)) return int64_t(timeGetTime()) * 1000;
    // Whole seconds and the rest apart, so that the product stays far inside 64 bits.
    const LONGLONG seconds = counter.QuadPart / frequency, rest = counter.QuadPart % frequency;
    return seconds * kMicrosecondsPerSecond + rest * kMicrosecondsPerSecond / frequency;
}

// Waits are in whole milliseconds and timers tick every 15.6 ms unless asked for finer; held
// while frames are drawn so that a frame is not late by most of a tick, and let go while the
// loop rests (a finer tick keeps the system's timer busy, on older systems for every program).
class FineTimerResolution {
public:
    FineTimerResolution() { hold(); }
    ~FineTimerResolution() { release(); }
    void hold() {
        if (!granted_) granted_ = timeBeginPeriod(1) == TIMERR_NOERROR;
    }
    void release() {
        if (granted_) timeEndPeriod(1);
        granted_ = false;
    }
    FineTimerResolution(const FineTimerResolution&) = delete;
    FineTimerResolution& operator=(const FineTimerResolution&) = delete;

private:
    bool granted_ = false;
};

}  // namespace

int runPacedMessageLoop(const std::function<bool()>& mayDrawFrame,
                        const std::function<void()>& drawAndPresentFrame) {
    FineTimerResolution timerResolution;
    FramePacing pacing = {};
    MSG message = {};
    for (;;) {
        // Every message first: the queue is empty whenever the loop waits, so any message that
        // arrives is a new one and ends the wait.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return int(message.wParam);
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (!mayDrawFrame()) {
            timerResolution.release();
            WaitMessage();
            continue;
        }
        timerResolution.hold();
        const int64_t now = clockMicroseconds();
        const int64_t wait = microsecondsUntilNextFrame(pacing, now);
        if (wait > 0) {
            const DWORD milliseconds = DWORD((wait + 999) / 1000);  // never wake before it is due
            MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT);
            continue;
        }
        noteFrameBegun(pacing, now);
        drawAndPresentFrame();
        Sleep(0);  // any other ready thread first, as between frames that follow each other
    }
}
