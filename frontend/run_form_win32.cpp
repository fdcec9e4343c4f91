// The hidden run form: starts the renderer and the music, keeps the music going (resting while
// the display is off), and ends the program once the renderer's window has gone or hung.
#include "run_form_win32.h"

#include "process_win32.h"
#include "shared_names.h"
#include "wide_text_win32.h"

namespace {

// Timer1, Timer2 and Timer3 of the form.
enum TimerId { kMp3PollTimer = 1, kCdPollTimer = 2, kRendererWatchTimer = 3 };
constexpr unsigned kMp3PollIntervalMs = 1000, kCdPollIntervalMs = 200, kRendererWatchIntervalMs = 50;
// How long the close sequence waits for the renderer's process to end once its window is gone.
constexpr unsigned kRendererExitWaitMs = 5000;
// The exit code of a renderer ended for hanging (the system's own for a hung program).
constexpr unsigned kHungRendererExitCode = 0xCFFFFFFF;

}  // namespace

void giveCursorBack(const FrontEnd& frontEnd) {
    if (frontEnd.modeLetter == 'S') ShowCursor(TRUE);
}

void endSaverRun(const FrontEnd& frontEnd) {
    giveCursorBack(frontEnd);
    endProgram();
}

bool RunForm::loadHidden() {
    return load(TESSELLARIUM_WIDE(TESSELLARIUM_RUN_FORM_TITLE), WS_POPUP, WS_EX_TOOLWINDOW, RECT{0, 0, 1, 1});
}

void RunForm::onLoad() {
    // The renderer watch runs from the moment the form is loaded.
    addTimer(kRendererWatchTimer, kRendererWatchIntervalMs, true);
    addTimer(kMp3PollTimer, kMp3PollIntervalMs, false);
    addTimer(kCdPollTimer, kCdPollIntervalMs, false);

    displayNotifications_ = display_power::registerWindow(window());
    watch_.loadedAt = GetTickCount();
    watch_.started = startProgram(wideOf(rendererPath(frontEnd_)), SW_SHOWNORMAL);

    switch (runMusicOf(frontEnd_.music)) {
    case RunMusic::kCd:
        CdOpen(music_);
        enableTimer(kCdPollTimer, true);
        break;
    case RunMusic::kWav:
        WavPlay(music_, frontEnd_.music);
        break;
    case RunMusic::kMp3:
        Mp3Open(music_, frontEnd_.music);
        enableTimer(kMp3PollTimer, true);
        break;
    case RunMusic::kNone:
        break;
    }
}

void RunForm::onTimer(int id) {
    switch (id) {
    case kMp3PollTimer:
        if (musicPollsRun()) Mp3Poll(music_);
        break;
    case kCdPollTimer:
        if (!musicPollsRun()) break;
        CdPoll(music_, frontEnd_.music);
        enableTimer(kCdPollTimer, music_.CdPolling);  // stops by itself without a disc
        break;
    case kRendererWatchTimer: {
        HWND rendererWindow = FindWindowW(nullptr, TESSELLARIUM_WIDE(TESSELLARIUM_RENDERER_TITLE));
        if (rendererWatchEndsRun(watch_, rendererWindow != nullptr, GetTickCount()) || endHungRenderer(rendererWindow)) {
            enableTimer(kRendererWatchTimer, false);
            unload();
        }
        break;
    }
    }
}

// The close sequence: stop the music, give the cursor back, end the program.
void RunForm::onUnload() {
    switch (runMusicOf(frontEnd_.music)) {
    case RunMusic::kCd:
        // A poll that found no disc has closed nothing and needs nothing closed.
        if (timerEnabled(kCdPollTimer)) {
            enableTimer(kCdPollTimer, false);
            CdClose(music_);
        }
        break;
    case RunMusic::kWav:
        WavStop(music_);
        break;
    case RunMusic::kMp3:
        Mp3Close(music_);
        break;
    case RunMusic::kNone:
        break;
    }
    giveCursorBack(frontEnd_);
    display_power::unregisterWindow(displayNotifications_);
    // A renderer that has closed its window is on its way out: it ends by itself before this
    // program does (else the started-programs job would end it). One that never showed a window
    // is not waited for.
    if (watch_.windowSeen) awaitStartedPrograms(kRendererExitWaitMs);
    endProgram();
}

bool RunForm::cdWatchRuns() const { return timerEnabled(kCdPollTimer); }

// The music rests while the display is off, and a renderer whose window has stopped answering
// is ended, so that it never locks the user out.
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
