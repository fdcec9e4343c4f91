// When the saver draws and when it rests: frames only while the scene is ready, no password
// dialog is up and the display is not off. Portable; the shell's message loop asks it.
#pragma once
#include "display_state.h"
#include "saver_input.h"

// While this is false the loop draws nothing and only waits for messages. Dimmed is not off:
// the user may still be looking, so the saver keeps drawing.
inline bool drawsFrames(const SaverInputState& input, const DisplayWatch& display) {
    return mayDrawFrame(input) && !displayIsOff(display);
}
