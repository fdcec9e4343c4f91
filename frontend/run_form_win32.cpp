// The hidden run form: starts the renderer and the music, keeps the music going, and ends the
// program once the renderer's window has gone.
#include "run_form_win32.h"

#include "process_win32.h"
#include "shared_names.h"
#include "wide_text_win32.h"

namespace {

// Timer1, Timer2 and Timer3 of the form.
enum TimerId { kMp3PollTimer = 1, kCdPollTimer = 2, kRendererWatchTimer = 3 };
constexpr unsigned kMp3PollIntervalMs = 1000, kCdPollIntervalMs = 200, kRendererWatchIntervalMs = 50;

}  // namespace

void endSaverRun(const FrontEnd& frontEnd) {
    if (frontEnd.modeLetter == 'S') ShowCursor(TRUE);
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
        Mp3Poll(music_);
        break;
    case kCdPollTimer:
        CdPoll(music_, frontEnd_.music);
        enableTimer(kCdPollTimer, music_.CdPolling);  // stops by itself without a disc
        break;
    case kRendererWatchTimer:
        if (rendererWatchEndsRun(watch_, FindWindowW(nullptr, TESSELLARIUM_WIDE(TESSELLARIUM_RENDERER_TITLE)) != nullptr,
                                 GetTickCount())) {
            enableTimer(kRendererWatchTimer, false);
            unload();
        }
        break;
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
    endSaverRun(frontEnd_);
}
