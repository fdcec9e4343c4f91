// The settings file beside the front end, the user's own copy of it, and the procedures that
// read and write them. GetIni, WriteIni, FileExists, userSettingsFolder and copySettingsFile go
// to the platform (settings_store_win32.cpp; stand-ins in the native tests); which file is read
// or written, and the values, are portable.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "music_settings.h"

// Section and keys, as code page 932 bytes: "Section", "BGM区分", "BGMﾘﾋﾟｰﾄ", "BGMﾌｧｲﾙ".
extern const char kSettingsSection[];
extern const char kBgmTypeKey[];
extern const char kBgmRepeatTrackKey[];
extern const char kBgmFileKey[];
// "テセラリウム.ini", beside the front end: its code page 932 bytes, and its name.
extern const char kSettingsFileName[];
extern const wchar_t kSettingsFileWideName[];

// Paths of the program's own files are as the system names them (UTF-16 on Windows), since the
// program's folder may hold any character; the settings' texts are code page 932 bytes.

// The program folder followed by "\テセラリウム.ini".
std::wstring settingsFilePath(const std::wstring& programFolder);

// The user's own settings file: userSettingsFolder() followed by "\テセラリウム.ini"; "" when
// the system names no such folder.
std::wstring userSettingsFilePath();

// The file the settings are read from: the user's own once it exists, else the one beside the
// program (a portable copy's, or the default an administrator put beside an installed copy).
std::wstring settingsFileToRead(const std::wstring& programFolder);

// One value, "" when the file, the section or the key is missing; at most 255 bytes.
std::string GetIni(const std::string& section, const std::string& key, const std::wstring& file);
// Writes one value; false when the file could not be written whole.
bool WriteIni(const std::string& section, const std::string& key, const std::string& value,
              const std::wstring& file);
// True when a file at this path can be opened for reading (a folder cannot).
bool FileExists(const std::wstring& path);
// The user's application-data folder followed by "\Tessellarium", not made; "" when unknown.
std::wstring userSettingsFolder();
// Makes the new file `to` (and its folder) holding the bytes of `from`, or no bytes when `from`
// cannot be read; false when `to` cannot be made. A file already at `to` stays as it is.
bool copySettingsFile(const std::wstring& from, const std::wstring& to);
// True when the file at a code page 932 path can be opened for reading (a folder cannot); a
// trailing "\" is dropped.
bool FileExists(const std::string& path);
// The path FileExists opens: without its last character when that is "\" (a code page 932
// trail byte 0x5C, as in "\x95\x5C" 表, is part of its character and stays).
std::string withoutTrailingBackslash(const std::string& path);

// A stored number: the whole text (blanks around it allowed) must be a decimal number, which
// is rounded down; nothing when it is not a number or does not fit in 16 signed bits.
std::optional<int16_t> readSettingNumber(const std::string& text);

// A number as the file stores it: one space before it when 0 or more (" 2"), else "-1".
std::string settingNumberText(int value);

// Fills the three music settings from settingsFileToRead(programFolder), skipping what cannot
// be read; never writes a file. A sound file that cannot be opened is dropped, and with it a
// sound-file source.
void LoadSettings(MusicSettings& settings, const std::wstring& programFolder);

// Writes the three settings in the file's order, as the settings dialog's Set button does: into
// the user's own file once it exists; else beside the program, and when that fails into a new
// user's own file that starts as a copy of the one beside the program, so that it ends with
// the same bytes. False when no file took all three.
bool SaveSettings(const MusicSettings& settings, const std::wstring& programFolder);
