// The settings store's file system on Windows: whole files read and written through the W
// entry points, so that any path opens on any system code page.
#include "settings_files_win32.h"

#include <windows.h>
#include <shlobj.h>

#include "wide_text_win32.h"

namespace {

// The rest of an open file; nothing when a read fails before its end.
std::optional<std::string> readToEnd(HANDLE file) {
    return readWhole([file](char* buffer, size_t capacity) -> std::optional<size_t> {
        DWORD got = 0;
        if (!ReadFile(file, buffer, DWORD(capacity), &got, nullptr)) return std::nullopt;
        return got;
    });
}

// Others may read and write meanwhile: the system's own profile calls share a file this way.
HANDLE openForReading(const std::u16string& path) {
    return CreateFileW(wideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

FileBytes WindowsSettingsFiles::readFile(const std::u16string& path) {
    HANDLE file = openForReading(path);
    if (file == INVALID_HANDLE_VALUE) return {FileBytes::Result::kNotOpened, {}};
    std::optional<std::string> bytes = readToEnd(file);
    CloseHandle(file);
    if (!bytes) return {FileBytes::Result::kUnreadable, {}};
    return {FileBytes::Result::kRead, std::move(*bytes)};
}

bool WindowsSettingsFiles::rewriteFile(const std::u16string& path,
                                       const std::function<std::string(const std::string&)>& change) {
    // Others may read while it is rewritten, never write; a file held without sharing, a folder,
    // a read-only file or one in a folder the user may not write cannot be opened.
    HANDLE file = CreateFileW(wideOf(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // A file read only in part would be written back cut short: it stays as it is.
    const std::optional<std::string> before = readToEnd(file);
    bool whole = false;
    if (before) {
        const std::string after = change(*before);
        DWORD written = 0;
        whole = SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 &&
                WriteFile(file, after.data(), DWORD(after.size()), &written, nullptr) && written == after.size() &&
                SetEndOfFile(file);
    }
    CloseHandle(file);
    return whole;
}

bool WindowsSettingsFiles::createFile(const std::u16string& path, const std::string& bytes) {
    const std::wstring wide = wideOf(path);
    const std::wstring folder = wide.substr(0, wide.find_last_of(L'\\'));
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
    DWORD written = 0;
    const bool whole = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return whole;
}

bool WindowsSettingsFiles::canOpen(const std::u16string& path) {
    // Without backup semantics a folder cannot be opened; a file locked against reading fails too.
    HANDLE file = CreateFileW(wideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool opened = file != INVALID_HANDLE_VALUE;
    if (opened) CloseHandle(file);
    SetLastError(0);  // no error is left over for the caller
    return opened;
}

std::u16string WindowsSettingsFiles::applicationDataFolder() {
    wchar_t appData[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData) != S_OK) return u"";
    return utf16Of(appData);
}

std::optional<std::u16string> WindowsSettingsFiles::shortPath(const std::u16string& path) {
    const std::optional<std::wstring> shortForm = shortPathOf(wideOf(path));
    if (!shortForm) return std::nullopt;
    return utf16Of(*shortForm);
}
