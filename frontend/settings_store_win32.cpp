// The settings file on Windows: its bytes read and written whole through the W entry points and
// parsed by the portable profile format, so that it holds code page 932 on every system; and
// the readable-file test.
#include <windows.h>

#include "profile_text.h"
#include "settings_store.h"
#include "settings_store_win32.h"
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

void WriteIni(const std::string& section, const std::string& key, const std::string& value,
              const std::wstring& file) {
    // Others may read while it is rewritten, never write; a file held without sharing, a folder
    // or a read-only file cannot be opened, and the write is skipped.
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    const std::string after = withProfileValue(readWholeFile(handle), cutName(section), cutName(key), value);
    DWORD written = 0;
    SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
    if (WriteFile(handle, after.data(), DWORD(after.size()), &written, nullptr) && written == after.size())
        SetEndOfFile(handle);
    CloseHandle(handle);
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
