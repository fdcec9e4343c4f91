// How the saver window reacts to the user: which input ends the run, the mouse-move rule,
// and which system commands are swallowed. Portable; the window procedure applies it.
#pragma once
#include <cstdint>

struct CursorPoint {
    long x, y;  // screen pixels
};

// A cursor move of more than this (sum of the x and y distances) from the reference ends the run.
constexpr long kMouseMoveThreshold = 4;

struct SaverInputState {
    bool sceneReady;        // frames are drawn only while set
    bool passwordDialogUp;  // the system password dialog is showing
    bool userActivity;      // set by user input, never cleared; close requests count only then
    bool mouseMoveSeen;     // set by the first mouse-move message, never cleared
    bool monitorsChanged;   // the monitors changed; the system may still report its move of the cursor
    CursorPoint lastCursorPos;
};

// The system's request to start the screen saver and the next- and previous-window commands
// are swallowed while the saver runs; the whole wParam is compared, not just the command bits.
bool isSwallowedSysCommand(uintptr_t wParam);

// A key, a mouse button or loss of activation: marks activity; the caller posts a close request.
void noteUserInput(SaverInputState& state);

// A mouse-move message with the cursor now at `cursor`. The first one only marks that a move
// was seen. Returns true when the cursor is beyond the threshold from the reference point (a
// close request is due, the reference stays); otherwise the reference follows the cursor.
bool noteMouseMove(SaverInputState& state, CursorPoint cursor);

// The monitors changed, and the system may have put the cursor elsewhere (Wine moves it even
// when it stays on the primary monitor): the reference is the cursor at `cursor`, and the next
// mouse-move message, if it finds the cursor exactly there, is taken as the system's, not the
// user's. Only that one: a move anywhere else, or any later move, counts as the user's.
void noteMonitorsChanged(SaverInputState& state, CursorPoint cursor);

// A close request is honoured only after user input.
inline bool closeRequestCounts(const SaverInputState& state) { return state.userActivity; }

// Frames are drawn while the scene is ready and no password dialog is up.
inline bool mayDrawFrame(const SaverInputState& state) {
    return state.sceneReady && !state.passwordDialogUp;
}
