// The sound-file kind of a music setting: WAV, MP3 or neither, by the end of the path.
#include "music_settings.h"

namespace {

char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; }

}  // namespace

SoundFileKind soundFileKind(const std::u16string& bgmFile) {
    // Each of W, A, V, M, P, 3 is one UTF-16 unit: the last three units spell an ending exactly
    // when the last three characters do.
    if (bgmFile.size() < 3) return SoundFileKind::kOther;
    const std::u16string ending = bgmFile.substr(bgmFile.size() - 3);
    std::u16string upper;
    for (char16_t c : ending) upper += asciiUpper(c);
    if (upper == u"WAV") return SoundFileKind::kWav;
    if (upper == u"MP3") return SoundFileKind::kMp3;
    return SoundFileKind::kOther;
}

RunMusic runMusicOf(const MusicSettings& settings) {
    if (settings.bgmType == kBgmCdAudio) return RunMusic::kCd;
    if (settings.bgmType != kBgmSoundFile) return RunMusic::kNone;
    switch (soundFileKind(settings.bgmFile)) {
    case SoundFileKind::kWav:
        return RunMusic::kWav;
    case SoundFileKind::kMp3:
        return RunMusic::kMp3;
    case SoundFileKind::kOther:
        break;
    }
    return RunMusic::kNone;
}
