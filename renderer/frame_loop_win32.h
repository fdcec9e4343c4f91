// The saver's message loop: messages at once, frames when due, a wait without the processor between.
#pragma once
#include <functional>

// Handles every waiting message, then draws a frame through `drawAndPresentFrame` when one is due
// and `mayDrawFrame` allows it: at most 60 a second (frame_pacing.h), back to back when frames
// take longer. Until the next is due it waits without using the processor; any message ends the
// wait at once. Returns WM_QUIT's exit code.
int runPacedMessageLoop(const std::function<bool()>& mayDrawFrame,
                        const std::function<void()>& drawAndPresentFrame);
