// Fuzz target: LoadSettings over any settings file, held in memory and read by the store.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "counted_settings_files.h"
#include "cp932_conversion.h"
#include "fuzz_check.h"
#include "profile_oracle.h"
#include "profile_text.h"
#include "settings_store.h"

namespace {

const std::u16string kFolder = u"C:\\Saver";
// Written out rather than taken from the store.
const std::u16string kIniPath = u"C:\\Saver\\テセラリウム.ini";
const std::string kSection = "Section";
const std::string kTypeKey = "\x42\x47\x4D\x8B\xE6\x95\xAA";       // BGM区分
const std::string kTrackKey = "\x42\x47\x4D\xD8\xCB\xDF\xB0\xC4";  // BGMﾘﾋﾟｰﾄ
const std::string kFileKey = "\x42\x47\x4D\xCC\xA7\xB2\xD9";       // BGMﾌｧｲﾙ

// What a read gives of a value that stands in the file as `bytes`: its characters as the
// system writes them, cut to whole characters of at most kProfileValueLimit bytes.
std::string readGives(const std::string& bytes) {
    return cp932FromUtf16Lossy(utf16FromCp932(bytes), kProfileValueLimit);
}

// A number field after loading: "" gives 0, a number in range is taken, else it stays.
int16_t expectedNumber(int16_t before, const std::string& value) {
    if (value.empty()) return 0;
    return readSettingNumber(utf16FromCp932(readGives(value))).value_or(before);
}

// The path a file check opens: without one trailing backslash.
std::u16string opened(std::u16string path) {
    if (!path.empty() && path.back() == u'\\') path.pop_back();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string fileValue = oracle::valueIn(bytes, kSection, kFileKey);
    const std::u16string file = utf16FromCp932(readGives(fileValue));

    CountedSettingsFiles files;
    files.files[kIniPath] = bytes;
    files.otherReadableFiles = {u"C:\\Music\\song.mp3", u"C:\\Music\\loop.wav", u"C:\\音楽\\表.mp3"};
    // Every other input, whatever sound file the file names opens too, so that any value read
    // goes all the way through.
    const bool valueOpens = size / 12 % 2 == 1;
    if (valueOpens) files.otherReadableFiles.insert(opened(file));
    SettingsStore store(files, kFolder);

    // What was there before: varied by the input's length, so that the file's text stays text.
    const MusicSettings before{static_cast<int16_t>(size % 4), static_cast<int16_t>(size / 4 % 3),
                               u"C:\\Music\\song.mp3"};
    MusicSettings settings = before;
    store.LoadSettings(settings);

    FUZZ_CHECK(files.writeAttempts == 0);
    FUZZ_CHECK(files.reads == std::vector<std::u16string>(3, kIniPath));
    if (settings.bgmType == kBgmSoundFile) FUZZ_CHECK(!settings.bgmFile.empty() && store.FileExists(settings.bgmFile));
    if (!settings.bgmFile.empty()) FUZZ_CHECK(store.FileExists(settings.bgmFile));

    FUZZ_CHECK(settings.bgmFile == (files.canOpen(opened(file)) ? file : u""));
    if (valueOpens) FUZZ_CHECK(settings.bgmFile == file);
    if (!settings.bgmFile.empty()) {
        // The path read can be stored back as the bytes a read gave; the bytes in the file
        // themselves when they are already as the system writes them.
        const std::optional<std::string> stored = cp932FromUtf16(settings.bgmFile);
        FUZZ_CHECK(stored.has_value() && *stored == readGives(fileValue));
        FUZZ_CHECK(store.storableSoundPath(settings.bgmFile) == settings.bgmFile);
        if (fileValue.size() <= kProfileValueLimit && cp932FromUtf16(utf16FromCp932(fileValue)) == fileValue)
            FUZZ_CHECK(*stored == fileValue);
    }

    int16_t type = expectedNumber(before.bgmType, oracle::valueIn(bytes, kSection, kTypeKey));
    if (type == kBgmSoundFile && settings.bgmFile.empty()) type = kBgmNone;
    FUZZ_CHECK(settings.bgmType == type);
    FUZZ_CHECK(settings.bgmRepeatTrack ==
               expectedNumber(before.bgmRepeatTrack, oracle::valueIn(bytes, kSection, kTrackKey)));
    return 0;
}
