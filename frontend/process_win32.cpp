// The front end's process services: its folder, its one message box, starting
// a program, ending.
#include "process_win32.h"

#include <windows.h>

#include <vector>

#include "wide_text_win32.h"

void endProgram() { ExitProcess(0); }

std::u16string programFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    // A path longer than the buffer comes back cut: grow until it fits (32,767 at most).
    while (GetModuleFileNameW(nullptr, path.data(), DWORD(path.size())) >= path.size() && path.size() < 32768)
        path.resize(path.size() * 2);
    const std::u16string folder = utf16Of(path.data());
    return folder.substr(0, folder.find_last_of(u'\\'));
}

void showMessage(const std::wstring& text, const std::wstring& caption) {
    MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK);
}

void showWarning(const std::wstring& text, const std::wstring& caption) {
    MessageBoxW(GetActiveWindow(), text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

bool startProgram(const std::wstring& path, int showMode) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = WORD(showMode);
    PROCESS_INFORMATION process = {};
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
