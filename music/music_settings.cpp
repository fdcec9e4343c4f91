// The sound-file kind of a music setting: WAV, MP3 or neither, by the end of the path.
#include "music_settings.h"

#include "cp932_text.h"

SoundFileKind soundFileKind(const std::string& bgmFile) {
    // The path is code page 932: count characters, not bytes, so that a trail byte that happens
    // to be 'W' or 'M' (as in "ジ", 83 57) never counts as part of the ending.
    const std::optional<size_t> start = lastCharactersStart(bgmFile, 3);
    if (!start || bgmFile.size() - *start != 3) return SoundFileKind::kOther;
    const std::string ending = asciiUpperCase(bgmFile.substr(*start));
    if (ending == "WAV") return SoundFileKind::kWav;
    if (ending == "MP3") return SoundFileKind::kMp3;
    return SoundFileKind::kOther;
}
