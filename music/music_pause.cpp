// The music while the display is off: pause and resume of each source.
#include "music_pause.h"

#include "mci_platform.h"

MusicSource musicSourceOf(const MusicSettings& settings) {
    if (settings.bgmType == kBgmCdAudio) return MusicSource::kCd;
    if (settings.bgmType != kBgmSoundFile) return MusicSource::kNone;
    switch (soundFileKind(settings.bgmFile)) {
    case SoundFileKind::kWav:
        return MusicSource::kWav;
    case SoundFileKind::kMp3:
        return MusicSource::kMp3;
    case SoundFileKind::kOther:
        break;
    }
    return MusicSource::kNone;
}

void CdPause(MusicPlayer&) { sendMciString("pause cdaudio", nullptr, 0); }

void CdResume(MusicPlayer&) {
    if (sendMciString("resume cdaudio", nullptr, 0) != 0) sendMciString("play cdaudio", nullptr, 0);
}

void Mp3Pause(MusicPlayer&) { sendMciString("pause MP3Play", nullptr, 0); }

void Mp3Resume(MusicPlayer&) {
    if (sendMciString("resume MP3Play", nullptr, 0) != 0) sendMciString("play MP3Play", nullptr, 0);
}

void MusicPause(MusicPlayer& player, MusicSource source) {
    switch (source) {
    case MusicSource::kCd:
        CdPause(player);
        break;
    case MusicSource::kWav:
        WavStop(player);
        break;
    case MusicSource::kMp3:
        Mp3Pause(player);
        break;
    case MusicSource::kNone:
        break;
    }
}

void MusicResume(MusicPlayer& player, const MusicSettings& settings, MusicSource source) {
    switch (source) {
    case MusicSource::kCd:
        CdResume(player);
        break;
    case MusicSource::kWav:
        WavPlay(player, settings);
        break;
    case MusicSource::kMp3:
        Mp3Resume(player);
        break;
    case MusicSource::kNone:
        break;
    }
}
