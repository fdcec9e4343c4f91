// The hidden run form: starts the renderer and the music, keeps the music going, and ends the
// program once the renderer's window has gone.
#pragma once
#include "display_power_win32.h"
#include "form_win32.h"
#include "front_end.h"
#include "music_pause.h"
#include "music_platform_win32.h"
#include "music_player.h"
#include "renderer_watch.h"

class RunForm : public Form {
public:
    explicit RunForm(FrontEnd& frontEnd) : frontEnd_(frontEnd) {}
    // Loads the form hidden, titled "Tessellarium_Main"; its load step starts the run.
    bool loadHidden();

protected:
    void onLoad() override;
    void onUnload() override;
    void onTimer(int id) override;
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    FrontEnd& frontEnd_;
    WinmmMusicPlatform musicPlatform_;
    MusicPlayer music_{musicPlatform_};
    RendererWatch watch_{};

    // The display's power: the music rests while it is off.
    void onPowerBroadcast(WPARAM event, LPARAM data);
    bool musicPollsRun() const { return !displayIsOff(display_); }
    bool cdWatchRuns() const;
    // The renderer's window, hung past the timeout, is ended with its renderer; true when so.
    bool endHungRenderer(HWND rendererWindow);
    DisplayWatch display_{};
    display_power::Registrations displayNotifications_{};
};

// The cursor comes back in mode 'S', where start-up hid it: hidden, it would stay hidden.
void giveCursorBack(const FrontEnd& frontEnd);
// The end of a saver run: the cursor back, then the program ends.
[[noreturn]] void endSaverRun(const FrontEnd& frontEnd);
