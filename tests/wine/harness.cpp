// Test-side helpers for driving the real programs under Wine.
#include "harness.h"

#include <shlobj.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include <gtest/gtest.h>

namespace harness {

std::string ownFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::wstring ownFolderWide() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

Process::~Process() {
    if (!started) return;
    if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(info.hProcess, 99);
        WaitForSingleObject(info.hProcess, 5000);
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
}

ExitCode Process::waitForExit(DWORD milliseconds) {
    // The handle's state says whether it ended: an exit code of STILL_ACTIVE or 0xFFFFFFFF is a code.
    if (!started || WaitForSingleObject(info.hProcess, milliseconds) != WAIT_OBJECT_0) return kStillRunning;
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    return ExitCode(code);
}

namespace {
bool isWholeImage(const std::string& bytes);

bool startProgram(Process& process, const std::string& path, const std::string& arguments,
                  const std::string& folder) {
    std::string commandLine = path;
    if (!arguments.empty()) commandLine += " " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    process.started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                     folder.c_str(), &startup, &process.info) != 0;
    if (!process.started) {
        DWORD error = GetLastError();
        std::string bytes = readWholeFile(path);
        std::fprintf(stderr, "harness: could not start %s (error %lu); the file %s\n", path.c_str(), error,
                     bytes == kNoFile ? "cannot be opened" : isWholeImage(bytes) ? "is a whole program" : "is not whole");
    }
    return process.started;
}
}  // namespace

bool startRenderer(Process& process, const std::string& arguments, const std::string& folder) {
    return startProgram(process, folder + kRendererFileName, arguments, folder);
}

bool startFrontEnd(Process& process, const std::string& folder, const std::string& arguments) {
    return startProgram(process, folder + kFrontEndFileName, arguments, folder);
}

HWND waitForWindowTitled(const char* title, DWORD milliseconds) {
    DWORD start = GetTickCount();
    for (;;) {
        if (HWND window = FindWindowA(nullptr, title)) return window;
        if (GetTickCount() - start > milliseconds) return nullptr;
        Sleep(20);
    }
}

void settle(DWORD milliseconds) { Sleep(milliseconds); }

void awaitHandled(HWND window) {
    if (!window) return;
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        return;
    }
    // A thread takes a sent message before the posted and input messages behind it and then
    // handles one of those: a few round trips pass the input and what it posted (a close).
    for (int trip = 0; trip < 8; ++trip) {
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result)) return;  // gone
    }
}

void awaitInputHandled() {
    POINT cursor = {};
    GetCursorPos(&cursor);
    HWND underCursor = WindowFromPoint(cursor), foreground = GetForegroundWindow();
    awaitHandled(underCursor);
    if (foreground != underCursor) awaitHandled(foreground);
}

namespace {
// The X server's pointer follows Wine's cursor a moment later and can report a move once more:
// a move is over once the cursor has stayed put for 100 ms, all it brought handled meanwhile.
void awaitCursorSettled() {
    POINT last = {};
    GetCursorPos(&last);
    for (DWORD start = GetTickCount(), still = start; GetTickCount() - start < 2000;) {
        awaitInputHandled();
        Sleep(20);
        POINT now = {};
        GetCursorPos(&now);
        if (now.x != last.x || now.y != last.y) {
            last = now;
            still = GetTickCount();
        } else if (GetTickCount() - still >= 100) {
            return;
        }
    }
}
}  // namespace

void moveCursorTo(int x, int y) {
    real_input::moveTo(x, y);
    awaitCursorSettled();
}

void moveCursorBy(int dx, int dy) {
    real_input::moveBy(dx, dy);
    awaitCursorSettled();
}

void pressKey(WORD virtualKey) {
    real_input::key(virtualKey);
    awaitInputHandled();
}

void pressKeyWith(WORD modifier, WORD virtualKey) {
    real_input::keyWith(modifier, virtualKey);
    awaitInputHandled();
}

void typeText(const std::string& characters) {
    real_input::text(characters);
    awaitInputHandled();
}

void clickButton(DWORD downFlag, DWORD upFlag, DWORD data) {
    real_input::buttons(downFlag, upFlag, data);
    awaitInputHandled();
}

void turnWheel(int delta) {
    real_input::wheel(delta);
    awaitInputHandled();
}

namespace {
// True if `bytes` hold a whole PE image: the headers, and every section's data within them.
bool isWholeImage(const std::string& bytes) {
    if (bytes.size() < sizeof(IMAGE_DOS_HEADER) || bytes.compare(0, 2, "MZ") != 0) return false;
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
    size_t ntAt = size_t(dos->e_lfanew);
    if (ntAt + sizeof(IMAGE_NT_HEADERS) > bytes.size() || bytes.compare(ntAt, 4, std::string("PE\0\0", 4)) != 0)
        return false;
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(bytes.data() + ntAt);
    size_t sectionsAt = ntAt + offsetof(IMAGE_NT_HEADERS, OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader;
    size_t count = nt->FileHeader.NumberOfSections;
    if (sectionsAt + count * sizeof(IMAGE_SECTION_HEADER) > bytes.size()) return false;
    auto sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(bytes.data() + sectionsAt);
    for (size_t i = 0; i < count; ++i)
        if (size_t(sections[i].PointerToRawData) + sections[i].SizeOfRawData > bytes.size()) return false;
    return true;
}

// Milliseconds since the file was last written; -1 if it cannot be read.
long long millisecondsSinceWritten(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    auto ticks = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return (long long)(ticks(now) - ticks(data.ftLastWriteTime)) / 10000;  // 100 ns ticks
}
}  // namespace

// A build can rewrite a program beside the tests at any moment: the linker deletes it and writes
// it afresh, and a start or a copy in between finds no file or half of one. So a copy is taken
// only of a whole image that nothing has written for a second and that reads the same twice.
bool copyProgram(const std::string& from, const std::string& to) {
    for (int attempt = 0; attempt < 200; ++attempt) {  // 100 ms apart: 20 s
        std::string bytes = readWholeFile(from);
        if (millisecondsSinceWritten(from) >= 1000 && isWholeImage(bytes) && readWholeFile(from) == bytes) {
            if (writeWholeFile(to, bytes) && readWholeFile(to) == bytes) return true;
            std::fprintf(stderr, "harness: could not write %s (error %lu); trying again\n", to.c_str(), GetLastError());
        }
        Sleep(100);
    }
    std::fprintf(stderr, "harness: no whole copy of %s to %s after 20 s\n", from.c_str(), to.c_str());
    return false;
}

// Where a test's own folders go: beside the test program, or where TESSELLARIUM_WORK_FOLDER
// says (a test run as an ordinary user, who may not write beside the programs).
std::string workFolder() {
    char given[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA("TESSELLARIUM_WORK_FOLDER", given, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return ownFolder();
    CreateDirectoryA(given, nullptr);
    return std::string(given) + "\\";
}

std::string copyRendererToNewFolder(const std::string& name) {
    std::string folder = workFolder() + name + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    copyProgram(ownFolder() + kRendererFileName, folder + kRendererFileName);
    return folder;
}

std::string makeSaverFolder(const std::string& name, RendererKind renderer) {
    // A folder of each test case's own: one case's program, or Wine's hold on its file, may
    // outlast the case by a moment, and emptying the folder under it lets the next case's copy
    // go with it (a case then found no program to start).
    // Numbered by the case (short: paths in settings files have a limit).
    static std::vector<std::string> cases;
    std::string folder = workFolder() + name;
    if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info()) {
        std::string caseName = std::string(test->test_suite_name()) + "." + test->name();
        auto found = std::find(cases.begin(), cases.end(), caseName);
        if (found == cases.end()) found = cases.insert(cases.end(), caseName);
        folder += "-" + std::to_string(found - cases.begin() + 1);
    }
    folder += "\\";
    // Start from nothing: whatever an earlier run left there goes.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !DeleteFileA((folder + found.cFileName).c_str()))
                std::fprintf(stderr, "harness: could not delete %s%s (error %lu)\n", folder.c_str(), found.cFileName,
                             GetLastError());
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    CreateDirectoryA(folder.c_str(), nullptr);
    copyProgram(ownFolder() + kFrontEndFileName, folder + kFrontEndFileName);
    switch (renderer) {
    case RendererKind::kReal:
        copyProgram(ownFolder() + kRendererFileName, folder + kRendererFileName);
        break;
    case RendererKind::kFake:
        copyProgram(ownFolder() + "fake_renderer.exe", folder + kRendererFileName);
        break;
    case RendererKind::kNotAProgram:
        writeWholeFile(folder + kRendererFileName, "not a program\r\n");
        break;
    case RendererKind::kNone:
        break;
    }
    return folder;
}

namespace {
std::wstring widened(const std::string& text, UINT codePage);
}

std::string readWholeFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return kNoFile;
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

std::string readWholeFile(const std::string& path) { return readWholeFile(widened(path, CP_ACP)); }

bool writeWholeFile(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool whole = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return whole;
}

bool writeWholeFile(const std::string& path, const std::string& bytes) {
    return writeWholeFile(widened(path, CP_ACP), bytes);
}

bool waitForNoWindowTitled(const char* title, DWORD milliseconds) {
    DWORD start = GetTickCount();
    while (FindWindowA(nullptr, title)) {
        if (GetTickCount() - start > milliseconds) return false;
        Sleep(5);
    }
    return true;
}

std::wstring userSettingsFolder() {
    wchar_t appData[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData) != S_OK) return L"";
    return std::wstring(appData) + L"\\Tessellarium";
}

std::wstring userSettingsFilePath() {
    const std::wstring folder = userSettingsFolder();
    return folder.empty() ? folder : folder + L"\\\u30C6\u30BB\u30E9\u30EA\u30A6\u30E0.ini";  // テセラリウム.ini
}

std::string settingsText(const std::string& bgmType, const std::string& repeatTrack,
                         const std::string& bgmFile) {
    return std::string("[") + kSettingsSection + "]\r\n" + kBgmTypeKey + "=" + bgmType + "\r\n" +
           kBgmRepeatTrackKey + "=" + repeatTrack + "\r\n" + kBgmFileKey + "=" + bgmFile + "\r\n";
}

std::vector<HWND> topLevelWindowsOf(DWORD processId) {
    struct Search {
        DWORD processId;
        std::vector<HWND> found;
    } search{processId, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == search.processId) search.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string windowTitle(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string windowClassName(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool killProcessOf(HWND window, UINT exitCode) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HANDLE handle = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process);
    if (!handle) return false;
    TerminateProcess(handle, exitCode);
    WaitForSingleObject(handle, 5000);
    CloseHandle(handle);
    return true;
}

void endLeftoverFrontEnds() {
    for (const char* title : {kRunningTitle, kRunFormTitle, kSettingsDialogTitle})
        while (HWND window = FindWindowA(nullptr, title))
            if (!killProcessOf(window, 1)) break;
}

void clickCentreOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    moveCursorTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    moveCursorBy(1, 0);  // a move over the target itself, so that it sees the pointer arrive
    clickButton(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
}

namespace {
std::wstring widened(const std::string& text, UINT codePage) {
    int length = MultiByteToWideChar(codePage, 0, text.c_str(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.c_str(), int(text.size()), &wide[0], length);
    return wide;
}
}  // namespace

bool removeBehindWine(const std::string& path) {
    // Wine's own export: the Unix name (UTF-8) of a Windows path, on the process heap.
    using UnixFileName = char*(CDECL*)(const WCHAR*);
    auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixFileName) return false;
    char* unixName = unixFileName(widened(path, CP_ACP).c_str());
    if (!unixName) return false;
    // Wine starts a Unix program named by its Unix path, its arguments passed on as UTF-8.
    std::wstring commandLine = L"/bin/rm -f -- \"" + widened(unixName, CP_UTF8) + L"\"";
    HeapFree(GetProcessHeap(), 0, unixName);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int i = 0; i < 100 && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; ++i) Sleep(50);
    return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

namespace {

bool writeLogPixels(DWORD dpi) {
    const std::pair<HKEY, const char*> keys[] = {
        {HKEY_CURRENT_USER, "Control Panel\\Desktop"},
        {HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"}};
    bool written = true;
    for (auto [root, path] : keys) {
        HKEY key;
        if (RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
            written = false;
            continue;
        }
        written &= RegSetValueExA(key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
                   ERROR_SUCCESS;
        RegCloseKey(key);
    }
    return written;
}

}  // namespace

ScreenScaling::ScreenScaling(DWORD dpi) { set_ = writeLogPixels(dpi); }
ScreenScaling::~ScreenScaling() { writeLogPixels(96); }

namespace {
// Every test program that uses the harness starts from the prefix's plain state, whatever a
// program killed before it left behind: 96 pixels an inch and no settings file of the user's own.
class PlainPrefix : public testing::Environment {
    void SetUp() override {
        if (!writeLogPixels(96)) std::fprintf(stderr, "harness: could not set the prefix's LogPixels to 96\n");
        const std::wstring own = userSettingsFilePath();
        if (!own.empty()) DeleteFileW(own.c_str());
    }
};
[[maybe_unused]] testing::Environment* const plainPrefix = testing::AddGlobalTestEnvironment(new PlainPrefix);
}  // namespace

}  // namespace harness
