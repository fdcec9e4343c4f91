// The settings file's names and number format, loading and saving the music settings, and
// their conversion between UTF-16 and the file's code page 932.
#include "settings_store.h"

#include <limits>

#include "cp932_conversion.h"
#include "decimal_number.h"
#include "profile_text.h"
#include "shared_names.h"

namespace {

constexpr size_t kProfileNameLimit = 128;  // bytes of a section or key name the system keeps

// Empty gives 0; a value that is no number in range leaves `field` as it was.
void readNumberInto(int16_t& field, std::u16string_view value) {
    if (value.empty()) {
        field = 0;
        return;
    }
    if (const std::optional<int16_t> number = readSettingNumber(value)) field = *number;
}

std::u16string withoutTrailingBackslash(const std::u16string& path) {
    return !path.empty() && path.back() == u'\\' ? path.substr(0, path.size() - 1) : path;
}

}  // namespace

std::u16string SettingsStore::settingsFilePath() const {
    return programFolder_ + u"\\" TESSELLARIUM_UTF16(TESSELLARIUM_SETTINGS_FILE_NAME);
}

std::u16string SettingsStore::userSettingsFilePath() const {
    const std::u16string appData = files_.applicationDataFolder();
    if (appData.empty()) return u"";
    return appData + u"\\" TESSELLARIUM_UTF16(TESSELLARIUM_USER_FOLDER_NAME) u"\\" TESSELLARIUM_UTF16(
                         TESSELLARIUM_SETTINGS_FILE_NAME);
}

std::u16string SettingsStore::settingsFileToRead() const {
    const std::u16string own = userSettingsFilePath();
    return !own.empty() && files_.canOpen(own) ? own : settingsFilePath();
}

std::u16string SettingsStore::GetIni(std::u16string_view section, std::u16string_view key,
                                     const std::u16string& file) const {
    const std::optional<std::string> sectionBytes = cp932FromUtf16(section), keyBytes = cp932FromUtf16(key);
    if (!sectionBytes || !keyBytes) return u"";
    const FileBytes read = files_.readFile(file);
    if (read.result != FileBytes::Result::kRead) return u"";
    return utf16FromCp932(profileValue(read.bytes, *sectionBytes, *keyBytes));
}

bool SettingsStore::WriteIni(std::u16string_view section, std::u16string_view key, std::u16string_view value,
                             const std::u16string& file) {
    std::optional<std::string> sectionBytes = cp932FromUtf16(section), keyBytes = cp932FromUtf16(key),
                               valueBytes = cp932FromUtf16(value);
    if (!sectionBytes || !keyBytes || !valueBytes) return false;
    // Names longer than 128 bytes are cut to their first 128, as the system's profile calls do.
    sectionBytes->resize(std::min(sectionBytes->size(), kProfileNameLimit));
    keyBytes->resize(std::min(keyBytes->size(), kProfileNameLimit));
    return files_.rewriteFile(file, [&](const std::string& before) {
        return withProfileValue(before, *sectionBytes, *keyBytes, *valueBytes);
    });
}

bool SettingsStore::FileExists(const std::u16string& path) const {
    return files_.canOpen(withoutTrailingBackslash(path));
}

void SettingsStore::LoadSettings(MusicSettings& settings) const {
    const std::u16string file = settingsFileToRead();
    readNumberInto(settings.bgmType, GetIni(kSettingsSection, kBgmTypeKey, file));
    readNumberInto(settings.bgmRepeatTrack, GetIni(kSettingsSection, kBgmRepeatTrackKey, file));

    settings.bgmFile = GetIni(kSettingsSection, kBgmFileKey, file);
    if (!settings.bgmFile.empty() && !FileExists(settings.bgmFile)) settings.bgmFile.clear();
    if (settings.bgmFile.empty() && settings.bgmType == kBgmSoundFile) settings.bgmType = kBgmNone;
}

// The three values in the file's order; false at the first that is not written.
bool SettingsStore::writeSettings(const MusicSettings& settings, const std::u16string& file) {
    return WriteIni(kSettingsSection, kBgmTypeKey, settingNumberText(settings.bgmType), file) &&
           WriteIni(kSettingsSection, kBgmRepeatTrackKey, settingNumberText(settings.bgmRepeatTrack), file) &&
           WriteIni(kSettingsSection, kBgmFileKey, settings.bgmFile, file);
}

// The new file `to` holding the bytes of `from`, or none when `from` cannot be opened; never a
// part of a file that could not be read whole.
bool SettingsStore::copySettingsFile(const std::u16string& from, const std::u16string& to) {
    const FileBytes source = files_.readFile(from);
    if (source.result == FileBytes::Result::kUnreadable) return false;
    return files_.createFile(to, source.result == FileBytes::Result::kRead ? source.bytes : std::string());
}

bool SettingsStore::SaveSettings(const MusicSettings& settings) {
    const std::u16string own = userSettingsFilePath();
    // Once the user has a file of their own it is the one read, so it is the one written.
    if (!own.empty() && files_.canOpen(own)) return writeSettings(settings, own);
    const std::u16string beside = settingsFilePath();
    if (writeSettings(settings, beside)) return true;
    // The copy carries whatever else the file beside the program holds, and any value written
    // there before the failure is written again.
    return !own.empty() && copySettingsFile(beside, own) && writeSettings(settings, own);
}

std::optional<std::u16string> SettingsStore::storableSoundPath(const std::u16string& path) const {
    auto storable = [](const std::u16string& form) {
        const std::optional<std::string> bytes = cp932FromUtf16(form);
        return bytes && bytes->size() <= kProfileValueLimit;  // what a read gives back whole
    };
    if (storable(path)) return path;
    if (std::optional<std::u16string> shortForm = files_.shortPath(path); shortForm && storable(*shortForm))
        return shortForm;
    return std::nullopt;
}

std::optional<int16_t> readSettingNumber(std::u16string_view text) {
    const std::optional<int64_t> value = readWholeDecimal(text, Rounding::kFloor);
    if (!value || *value < std::numeric_limits<int16_t>::min() || *value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(*value);
}

std::u16string settingNumberText(int value) {
    const std::string digits = value >= 0 ? " " + std::to_string(value) : std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}
