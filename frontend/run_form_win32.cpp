// The hidden run form: starts the renderer and the music, keeps the music going, and ends the
// program once the renderer's window has gone.
#include "run_form_win32.h"

#include "process_win32.h"
#include "shared_names.h"

namespace {

constexpr wchar_t kRendererFileName[] = TESSELLARIUM_WIDE("\\" TESSELLARIUM_RENDERER_FILE_NAME);

// Timer1, Timer2 and Timer3 of the form.
enum TimerId { kMp3PollTimer = 1, kCdPollTimer = 2, kRendererWatchTimer = 3 };
constexpr unsigned kMp3PollInterval = 1000, kCdPollInterval = 200, kRendererWatchInterval = 50;  // ms
// How long the close sequence waits for the renderer's process to end once its window is gone, ms.
constexpr unsigned kRendererExitWait = 5000;

}  // namespace

bool RunForm::loadHidden() {
    return load(TESSELLARIUM_WIDE(TESSELLARIUM_RUN_FORM_TITLE), WS_POPUP, WS_EX_TOOLWINDOW, RECT{0, 0, 1, 1});
}

void RunForm::onLoad() {
    // The renderer watch runs from the moment the form is loaded.
    setTimer(kRendererWatchTimer, kRendererWatchInterval, true);
    setTimer(kMp3PollTimer, kMp3PollInterval, false);
    setTimer(kCdPollTimer, kCdPollInterval, false);

    displayNotifications_ = display_power::registerWindow(window());
    watch_.loadedAt = GetTickCount();
    watch_.started = startProgram(frontEnd_.folder + kRendererFileName, SW_SHOWNORMAL);

    const MusicSettings& music = frontEnd_.music;
    if (music.bgmType == kBgmCdAudio) {
        CdOpen(music_);
        enableTimer(kCdPollTimer, true);
    }
    if (music.bgmType == kBgmSoundFile) {
        switch (soundFileKind(music.bgmFile)) {
        case SoundFileKind::kWav:
            WavPlay(music_, music);
            break;
        case SoundFileKind::kMp3:
            Mp3Open(music_, music);
            enableTimer(kMp3PollTimer, true);
            break;
        case SoundFileKind::kOther:
            break;
        }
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
    if (timerEnabled(kCdPollTimer)) {
        enableTimer(kCdPollTimer, false);
        CdClose(music_);
    }
    const MusicSettings& music = frontEnd_.music;
    if (music.bgmType == kBgmSoundFile) {
        switch (soundFileKind(music.bgmFile)) {
        case SoundFileKind::kWav:
            WavStop(music_);
            break;
        case SoundFileKind::kMp3:
            Mp3Close(music_);
            break;
        case SoundFileKind::kOther:
            break;
        }
    }
    if (frontEnd_.modeLetter == 'S') frontEnd_.cursorState = ShowCursor(TRUE);
    display_power::unregisterWindow(displayNotifications_);
    // A renderer that has closed its window is on its way out: it ends by itself before this
    // program does (else the started-programs job would end it). One that never showed a window
    // is not waited for.
    if (watch_.windowSeen) awaitStartedPrograms(kRendererExitWait);
    endProgram();
}

bool RunForm::cdWatchRuns() const { return timerEnabled(kCdPollTimer); }
