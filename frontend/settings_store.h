// The settings file beside the front end and the user's own copy of it: which file is read and
// written, the three music settings in it, and the one place where their UTF-16 text becomes
// the file's code page 932 bytes and back. The file system is passed in (SettingsFiles).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "music_settings.h"
#include "settings_files.h"

// The section and keys, stored in code page 932: "Section", "BGM区分", "BGMﾘﾋﾟｰﾄ", "BGMﾌｧｲﾙ".
inline constexpr char16_t kSettingsSection[] = u"Section";
inline constexpr char16_t kBgmTypeKey[] = u"BGM区分";
inline constexpr char16_t kBgmRepeatTrackKey[] = u"BGMﾘﾋﾟｰﾄ";
inline constexpr char16_t kBgmFileKey[] = u"BGMﾌｧｲﾙ";

class SettingsStore {
public:
    // `programFolder` without a trailing backslash.
    SettingsStore(SettingsFiles& files, std::u16string programFolder)
        : files_(files), programFolder_(std::move(programFolder)) {}

    // The program folder followed by "\テセラリウム.ini".
    std::u16string settingsFilePath() const;
    // The user's own settings file, %APPDATA%\Tessellarium\テセラリウム.ini; "" when the system
    // names no application-data folder.
    std::u16string userSettingsFilePath() const;
    // The file the settings are read from: the user's own once it exists, else the one beside
    // the program (a portable copy's, or the default an administrator put beside an installed one).
    std::u16string settingsFileToRead() const;

    // One value, "" when the file, the section or the key is missing or the file cannot be read;
    // at most 255 bytes of the file's text, cut between characters.
    std::u16string GetIni(std::u16string_view section, std::u16string_view key, const std::u16string& file) const;
    // Writes one value; false when the file could not be read and written whole, or when code
    // page 932 cannot hold the text (then nothing is written).
    bool WriteIni(std::u16string_view section, std::u16string_view key, std::u16string_view value,
                  const std::u16string& file);
    // True when the file at `path` can be opened for reading (a folder cannot); one trailing
    // "\" is dropped first.
    bool FileExists(const std::u16string& path) const;

    // Fills the three music settings from settingsFileToRead(), skipping what cannot be read;
    // never writes a file. A sound file that cannot be opened is dropped, and with it a
    // sound-file source.
    void LoadSettings(MusicSettings& settings) const;
    // Writes the three settings in the file's order, as the settings dialog's Set does: into the
    // user's own file once it exists; else beside the program, and when that fails into a new
    // user's own file that starts as a copy of the one beside the program, so that it ends with
    // the same bytes. False when no file took all three.
    bool SaveSettings(const MusicSettings& settings);

    // How a chosen sound file's path is stored: the path itself when the file can hold it whole
    // (code page 932, at most 255 bytes, what a read gives back), else its short form when that
    // fits; nothing when neither does, and the setting then stays as it was.
    std::optional<std::u16string> storableSoundPath(const std::u16string& path) const;

private:
    bool writeSettings(const MusicSettings& settings, const std::u16string& file);
    bool copySettingsFile(const std::u16string& from, const std::u16string& to);

    SettingsFiles& files_;
    std::u16string programFolder_;
};

// A stored number: the whole text (blanks around it allowed) must be a decimal number, which
// is rounded down; nothing when it is not a number or does not fit in 16 signed bits.
std::optional<int16_t> readSettingNumber(std::u16string_view text);

// A number as the file stores it: one space before it when 0 or more (" 2"), else "-1".
std::u16string settingNumberText(int value);
