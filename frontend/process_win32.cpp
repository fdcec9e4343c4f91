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

namespace {

// Made with the first program started; closed only by the system, when this process ends.
HANDLE startedProgramsJob() {
    static const HANDLE job = [] {
        HANDLE made = CreateJobObjectW(nullptr, nullptr);
        if (!made) return made;
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (!SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            CloseHandle(made);
            return HANDLE(nullptr);
        }
        return made;
    }();
    return job;
}

}  // namespace

bool startProgram(const std::wstring& path, int showMode) {
    STARTUPINFOW startup = {};  // lpDesktop null: this program's own desktop, whichever it is
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = WORD(showMode);
    PROCESS_INFORMATION process = {};
    std::wstring commandLine = L"\"" + path + L"\"";
    // Suspended until it is in the job, so that nothing it starts can escape it.
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        nullptr, &startup, &process))
        return false;
    // Where the system refuses (a job of our own that allows no nested one, before Windows 8),
    // the program runs without: as it always did.
    if (HANDLE job = startedProgramsJob()) AssignProcessToJobObject(job, process.hProcess);
    ResumeThread(process.hThread);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool awaitStartedPrograms(unsigned milliseconds) {
    HANDLE job = startedProgramsJob();
    if (!job) return true;
    const DWORD start = GetTickCount();
    for (;;) {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting = {};
        if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting, sizeof accounting,
                                       nullptr) ||
            accounting.ActiveProcesses == 0)
            return true;
        if (GetTickCount() - start >= milliseconds) return false;
        Sleep(10);
    }
}

void endStartedPrograms(unsigned exitCode) {
    if (HANDLE job = startedProgramsJob()) TerminateJobObject(job, exitCode);
}

bool endProcessOf(HWND window, unsigned exitCode) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (!processId || processId == GetCurrentProcessId()) return false;
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, processId);
    if (!process) return false;
    const bool ended = TerminateProcess(process, exitCode);
    CloseHandle(process);
    return ended;
}
