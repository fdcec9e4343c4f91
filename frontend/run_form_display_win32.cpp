// The run form beside the run itself: the music rests while the display is off, and a renderer
// whose window has stopped answering is ended so that it never locks the user out.
#include "process_win32.h"
#include "run_form_win32.h"

namespace {

// The exit code of a renderer ended for hanging (the system's own for a hung program).
constexpr unsigned kHungRendererExitCode = 0xCFFFFFFF;

}  // namespace

bool RunForm::onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_POWERBROADCAST) return false;
    onPowerBroadcast(wParam, lParam);
    result = TRUE;
    return true;
}

// While the display is off the music pauses and its polls skip their ticks (they would start
// it again); when it is back, on or dimmed, the music goes on.
void RunForm::onPowerBroadcast(WPARAM event, LPARAM data) {
    const auto reading = display_power::readingOf(event, data);
    if (!reading || !noteDisplayPower(display_, reading->first, reading->second)) return;
    const RunMusic music = runMusicOf(frontEnd_.music);
    // A CD watch that has stopped itself has found no disc: nothing plays to pause.
    if (music == RunMusic::kCd && !cdWatchRuns()) return;
    if (displayIsOff(display_))
        MusicPause(music_, music);
    else
        MusicResume(music_, frontEnd_.music, music);
}

bool RunForm::endHungRenderer(HWND rendererWindow) {
    if (!rendererWindow || !rendererHangEndsRun(watch_, IsHungAppWindow(rendererWindow), GetTickCount()))
        return false;
    endStartedPrograms(kHungRendererExitCode);
    endProcessOf(rendererWindow, kHungRendererExitCode);  // also one this run did not start
    return true;
}
