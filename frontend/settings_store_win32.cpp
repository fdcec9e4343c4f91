// The settings file on Windows: its bytes read and written whole through the W entry points and
// parsed by the portable profile format, so that it holds code page 932 on every system; the
// user's own folder for it; and the readable-file test.
#include <windows.h>
#include <shlobj.h>

#include "profile_text.h"
#include "settings_store.h"
#include "shared_names.h"
#include "wide_text_win32.h"

namespace {

// The rest of an open file.
std::string readWholeFile(HANDLE file) {
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    return bytes;
}

// Names longer than 128 bytes are cut to their first 128, as the system's profile calls do.
std::string cutName(const std::string& name) { return name.substr(0, 128); }

}  // namespace

std::string GetIni(const std::string& section, const std::string& key, const std::wstring& file) {
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return "";
    const std::string bytes = readWholeFile(handle);
    CloseHandle(handle);
    return profileValue(bytes, section, key);
}

bool WriteIni(const std::string& section, const std::string& key, const std::string& value,
              const std::wstring& file) {
    // Others may read while it is rewritten, never write; a file held without sharing, a folder,
    // a read-only file or one in a folder the user may not write cannot be opened.
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const std::string after = withProfileValue(readWholeFile(handle), cutName(section), cutName(key), value);
    DWORD written = 0;
    SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
    const bool whole = WriteFile(handle, after.data(), DWORD(after.size()), &written, nullptr) &&
                       written == after.size() && SetEndOfFile(handle);
    CloseHandle(handle);
    return whole;
}

std::wstring userSettingsFolder() {
    wchar_t appData[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData) != S_OK || !appData[0])
        return L"";
    return std::wstring(appData) + L"\\" TESSELLARIUM_WIDE(TESSELLARIUM_USER_FOLDER_NAME);
}

bool copySettingsFile(const std::wstring& from, const std::wstring& to) {
    std::string bytes;
    HANDLE source = CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (source != INVALID_HANDLE_VALUE) {
        bytes = readWholeFile(source);
        CloseHandle(source);
    }
    const std::wstring folder = to.substr(0, to.find_last_of(L'\\'));
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    HANDLE target = CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (target == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
    DWORD written = 0;
    const bool whole = WriteFile(target, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(target);
    return whole;
}

bool FileExists(const std::wstring& path) {
    // Without backup semantics a folder cannot be opened; a file locked against reading fails too.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    bool opened = file != INVALID_HANDLE_VALUE;
    if (opened) CloseHandle(file);
    SetLastError(0);  // no error is left over for the caller
    return opened;
}

bool FileExists(const std::string& path) { return FileExists(wideFromCp932(withoutTrailingBackslash(path))); }
