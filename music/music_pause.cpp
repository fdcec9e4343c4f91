// The music while the display is off: pause and resume of each source.
#include "music_pause.h"

namespace {

// A command whose reply nobody looks at; 0 or the MCI code.
uint32_t send(MusicPlayer& player, const std::u16string& command) {
    return player.platform.sendMciString(command, nullptr, 0);
}

}  // namespace

void CdPause(MusicPlayer& player) { send(player, u"pause cdaudio"); }

void CdResume(MusicPlayer& player) {
    if (send(player, u"resume cdaudio") != 0) send(player, u"play cdaudio");
}

void Mp3Pause(MusicPlayer& player) { send(player, u"pause MP3Play"); }

void Mp3Resume(MusicPlayer& player) {
    if (send(player, u"resume MP3Play") != 0) send(player, u"play MP3Play");
}

void MusicPause(MusicPlayer& player, RunMusic music) {
    switch (music) {
    case RunMusic::kCd:
        CdPause(player);
        break;
    case RunMusic::kWav:
        WavStop(player);
        break;
    case RunMusic::kMp3:
        Mp3Pause(player);
        break;
    case RunMusic::kNone:
        break;
    }
}

void MusicResume(MusicPlayer& player, const MusicSettings& settings, RunMusic music) {
    switch (music) {
    case RunMusic::kCd:
        CdResume(player);
        break;
    case RunMusic::kWav:
        WavPlay(player, settings);
        break;
    case RunMusic::kMp3:
        Mp3Resume(player);
        break;
    case RunMusic::kNone:
        break;
    }
}
