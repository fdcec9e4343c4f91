// Stand-ins for the platform's profile and file calls: files held in memory, writes recorded.
#include "fake_profile.h"

#include <cstdio>
#include <map>
#include <set>

#include "settings_store.h"

namespace {

using Section = std::map<std::string, std::string>;
using IniFile = std::map<std::string, Section>;

// Each settings file by path, then section, then key to value. GetIni, WriteIni and
// copySettingsFile read and change it, and the wide FileExists sees only the paths held here.
std::map<std::wstring, IniFile> files;
// Checked only by the narrow FileExists, so a path can be readable there without being a settings
// file.
std::set<std::string> readablePaths;
// Holds only the writes that succeeded, in call order; a write refused by unwritable leaves no
// entry.
std::vector<IniWrite> recordedWrites;
std::wstring userFolder;
// Targets that WriteIni and copySettingsFile both refuse.
std::set<std::wstring> unwritable;

// The platform's 256-character buffer leaves room for 255 bytes and the NUL.
constexpr size_t kMaxValueBytes = 255;

// Non-ASCII bytes as \xNN, so that code page 932 keys read in a failure message.
std::string escaped(const std::string& text) {
    // Bytes from 0x20 to 0x7E are kept; any other byte becomes a backslash, "x" and two upper-case
    // hex digits, so 0x0A prints as \x0A. hex[5] holds those four characters and the NUL.
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// A path's characters beyond ASCII as \u{N}.
std::string escaped(const std::wstring& path) {
    std::string out;
    for (wchar_t c : path) {
        if (c >= 0x20 && c < 0x7F) out += static_cast<char>(c);
        else out += "\\u{" + std::to_string(static_cast<unsigned long>(c)) + "}";
    }
    return out;
}

}  // namespace

// Gives gtest a readable {[section] key="value" in file} for each write that differs from what a
// test expects.
std::ostream& operator<<(std::ostream& out, const IniWrite& write) {
    return out << "{[" << escaped(write.section) << "] " << escaped(write.key) << "=\""
               << escaped(write.value) << "\" in " << escaped(write.file) << "}";
}

namespace fake_profile {

// All of this state lives at namespace scope and outlives a test, so each test must call this
// first.
void reset() {
    files.clear();
    readablePaths.clear();
    recordedWrites.clear();
    userFolder.clear();
    unwritable.clear();
}

void setValue(const std::wstring& file, const std::string& section, const std::string& key,
              const std::string& value) {
    // Makes the file and section as needed and overwrites a key already there; this is not
    // recorded as a write.
    files[file][section][key] = value;
}

void addReadableFile(const std::string& path) { readablePaths.insert(path); }

void setUserFolder(const std::wstring& folder) { userFolder = folder; }

void makeUnwritable(const std::wstring& file) { unwritable.insert(file); }

const std::vector<IniWrite>& writes() { return recordedWrites; }

}  // namespace fake_profile

// A missing file, section or key each gives ""; a found value is cut to its first 255 bytes,
// counted in bytes.
std::string GetIni(const std::string& section, const std::string& key, const std::wstring& file) {
    const auto f = files.find(file);
    if (f == files.end()) return "";
    const auto s = f->second.find(section);
    if (s == f->second.end()) return "";
    const auto k = s->second.find(key);
    if (k == s->second.end()) return "";
    return k->second.substr(0, kMaxValueBytes);
}

bool WriteIni(const std::string& section, const std::string& key, const std::string& value,
              const std::wstring& file) {
    if (unwritable.count(file)) return false;
    recordedWrites.push_back({section, key, value, file});
    files[file][section][key] = value;
    return true;
}

// True only for a path that setValue, WriteIni or copySettingsFile has put into files;
// addReadableFile does not count here.
bool FileExists(const std::wstring& path) { return files.count(path) != 0; }

std::wstring userSettingsFolder() { return userFolder; }

// The checks run in this order: an unwritable target fails; a target already held counts as copied
// and keeps its contents; otherwise the target takes the source's sections, or starts empty when
// there is no source.
bool copySettingsFile(const std::wstring& from, const std::wstring& to) {
    if (unwritable.count(to)) return false;
    if (files.count(to)) return true;
    const auto source = files.find(from);
    files[to] = source == files.end() ? IniFile{} : source->second;
    return true;
}

// Only the asked path goes through withoutTrailingBackslash; registered paths are compared exactly
// as added.
bool FileExists(const std::string& path) {
    return readablePaths.count(withoutTrailingBackslash(path)) != 0;
}
