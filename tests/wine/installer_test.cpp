// The installer and uninstaller run silently in a prefix of their own (Installer), and the
// dialog's Set from a folder the user may not write, run as an ordinary Unix user (UserSettings).
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <set>

#include "harness.h"
#include "settings_files_win32.h"
#include "settings_store.h"
#include "wide_text_win32.h"

using namespace harness;

namespace {

const std::wstring kProgramTitle = TESSELLARIUM_WIDE(TESSELLARIUM_PROGRAM_TITLE);
const std::wstring kFrontEnd = TESSELLARIUM_WIDE(TESSELLARIUM_FRONT_END_FILE_NAME);
const std::wstring kRenderer = TESSELLARIUM_WIDE(TESSELLARIUM_RENDERER_FILE_NAME);
const std::wstring kSettingsFile = TESSELLARIUM_WIDE(TESSELLARIUM_SETTINGS_FILE_NAME);
const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tessellarium";
const wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr DWORD kInstallTimeout = 60000;  // ms

std::wstring systemFolder() {
    wchar_t path[MAX_PATH] = {};
    GetSystemDirectoryW(path, MAX_PATH);
    return path;
}

std::wstring programFilesFolder() {
    wchar_t path[MAX_PATH] = {};
    GetEnvironmentVariableW(L"ProgramW6432", path, MAX_PATH);
    return std::wstring(path) + L"\\Tessellarium";
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A registry text, or nothing when the value is missing.
std::optional<std::wstring> registryText(HKEY root, const wchar_t* key, const wchar_t* name) {
    wchar_t value[1024] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(root, key, name, RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value);
}

std::optional<DWORD> registryNumber(HKEY root, const wchar_t* key, const wchar_t* name) {
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(root, key, name, RRF_RT_REG_DWORD | RRF_SUBKEY_WOW6464KEY, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool keyExists(HKEY root, const wchar_t* key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key, 0, KEY_READ | KEY_WOW64_64KEY, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

std::string narrow(const std::optional<std::wstring>& text) { return text ? cp932FromWideLossy(*text) : "(none)"; }

// Runs a program with its whole command line and waits for it; its exit code, or -1.
long run(const std::wstring& commandLine, DWORD milliseconds) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return -1;
    CloseHandle(info.hThread);
    DWORD exitCode = DWORD(-1);
    if (WaitForSingleObject(info.hProcess, milliseconds) == WAIT_OBJECT_0) GetExitCodeProcess(info.hProcess, &exitCode);
    CloseHandle(info.hProcess);
    return long(exitCode);
}

// Waits up to `milliseconds` until nothing is at `path`.
bool waitUntilGone(const std::wstring& path, DWORD milliseconds) {
    for (DWORD waited = 0; exists(path); waited += 100) {
        if (waited >= milliseconds) return false;
        Sleep(100);
    }
    return true;
}

// The ids of every process now running.
std::set<DWORD> runningProcesses() {
    std::set<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        ids.insert(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}

// Waits until every process not in `before` has ended: the uninstaller's copy of itself,
// which goes on working after the program that started it returned.
bool waitForProcessesStartedSince(const std::set<DWORD>& before, DWORD milliseconds) {
    for (DWORD waited = 0;; waited += 100) {
        bool newOnes = false;
        for (DWORD id : runningProcesses()) newOnes |= !before.count(id);
        if (!newOnes) return true;
        if (waited >= milliseconds) return false;
        Sleep(100);
    }
}

// ---- the installer, silently, in a prefix of its own ----

struct InstallCase {
    const char* name;
    bool makeCurrent;      // /CURRENT: this saver becomes the user's current one
    bool removeSettings;   // the uninstaller is asked to remove the settings files too
};
void PrintTo(const InstallCase& c, std::ostream* out) { *out << c.name; }

class Installer : public testing::TestWithParam<InstallCase> {
protected:
    const std::wstring installer_ = ownFolderWide() + L"installer\\" + TESSELLARIUM_WIDE(TESSELLARIUM_INSTALLER_FILE);
    const std::wstring frontEnd_ = systemFolder() + L"\\" + kFrontEnd;
    const std::wstring renderer_ = systemFolder() + L"\\" + kRenderer;
    const std::wstring besideIni_ = systemFolder() + L"\\" + kSettingsFile;
    const std::wstring ownIni_ = userSettingsFilePath();
    const std::wstring otherSaver_ = systemFolder() + L"\\other.scr";

    void SetUp() override {
        // What an earlier run may have left: the test starts from a system without the saver.
        if (std::optional<std::wstring> quiet = registryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"QuietUninstallString"))
            run(*quiet, kInstallTimeout);
        waitUntilGone(programFilesFolder(), 30000);
        for (const std::wstring& path : {frontEnd_, renderer_, besideIni_, ownIni_}) DeleteFileW(path.c_str());
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"SCRNSAVE.EXE");
        ASSERT_FALSE(exists(frontEnd_));
        ASSERT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    }
    void TearDown() override { endLeftoverFrontEnds(); }

    long install() { return run(L"\"" + installer_ + L"\" /S" + (GetParam().makeCurrent ? L" /CURRENT" : L""), kInstallTimeout); }
};

TEST_P(Installer, InstallsRunsReinstallsAndUninstallsWithoutATrace) {
    const InstallCase& c = GetParam();
    ASSERT_TRUE(exists(installer_)) << "no installer at " << cp932FromWideLossy(installer_);
    // A user who had chosen another saver keeps it unless asked.
    if (!c.makeCurrent)
        RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"SCRNSAVE.EXE", REG_SZ, otherSaver_.c_str(),
                        DWORD((otherSaver_.size() + 1) * sizeof(wchar_t)));

    ASSERT_EQ(install(), 0);
    // The real 64-bit system folder, the programs as built and stripped for the package.
    EXPECT_EQ(readWholeFile(frontEnd_), readWholeFile(ownFolderWide() + L"installer\\frontend.scr"));
    EXPECT_EQ(readWholeFile(renderer_), readWholeFile(ownFolderWide() + L"installer\\renderer.exe"));
    EXPECT_TRUE(exists(programFilesFolder() + L"\\README.txt"));

    // The installed-programs list.
    EXPECT_EQ(narrow(registryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayName")), cp932FromWideLossy(kProgramTitle));
    EXPECT_EQ(narrow(registryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"Publisher")), "Tessellarium developers");
    EXPECT_EQ(narrow(registryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion")), "1.0.0");
    EXPECT_EQ(narrow(registryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayIcon")), cp932FromWideLossy(frontEnd_ + L",0"));
    const std::wstring uninstaller = L"\"" + programFilesFolder() + L"\\uninstall.exe\"";
    EXPECT_EQ(narrow(registryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"UninstallString")), cp932FromWideLossy(uninstaller));
    EXPECT_EQ(narrow(registryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"QuietUninstallString")),
              cp932FromWideLossy(uninstaller + L" /S"));
    const DWORD programsKb = DWORD((readWholeFile(frontEnd_).size() + readWholeFile(renderer_).size()) / 1024);
    const std::optional<DWORD> size = registryNumber(HKEY_LOCAL_MACHINE, kUninstallKey, L"EstimatedSize");
    ASSERT_TRUE(size.has_value());
    EXPECT_GE(*size, programsKb) << "KB";
    EXPECT_LE(*size, programsKb + 200) << "KB";

    // The current-saver setting, and the saver run from it as the system starts it.
    const std::optional<std::wstring> current = registryText(HKEY_CURRENT_USER, kDesktopKey, L"SCRNSAVE.EXE");
    if (!c.makeCurrent) {
        EXPECT_EQ(narrow(current), cp932FromWideLossy(otherSaver_));
    } else {
        ASSERT_TRUE(current.has_value());
        // The short path itself, as stored: compared as it stands, not expanded.
        wchar_t shortPath[MAX_PATH] = {};
        ASSERT_GT(GetShortPathNameW(frontEnd_.c_str(), shortPath, MAX_PATH), 0u);
        EXPECT_EQ(narrow(current), cp932FromWideLossy(shortPath)) << "not the short path";
        wchar_t longPath[MAX_PATH] = {};
        GetLongPathNameW(current->c_str(), longPath, MAX_PATH);
        EXPECT_EQ(lstrcmpiW(longPath, frontEnd_.c_str()), 0) << cp932FromWideLossy(*current);
        EXPECT_EQ(narrow(registryText(HKEY_CURRENT_USER, kDesktopKey, L"ScreenSaveActive")), "1");

        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info = {};
        std::wstring line = L"\"" + *current + L"\" /s";
        ASSERT_TRUE(CreateProcessW(current->c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &info));
        CloseHandle(info.hThread);
        HWND saver = waitForWindowTitled(kRunningTitle, 15000);
        EXPECT_NE(saver, nullptr) << "the installed saver did not start its renderer";
        for (int i = 0; saver && i < 100 && GetForegroundWindow() != saver; ++i) Sleep(50);
        settle(1000);
        pressKey(VK_SPACE);
        EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0) << "the saver did not end on a key";
        CloseHandle(info.hProcess);
        EXPECT_TRUE(waitForNoWindowTitled(kRunningTitle, 10000));
    }

    // Installing over it keeps both settings files and leaves one entry.
    const std::string administrators = settingsText(" 1", " 3", ""), users = settingsText(" 0", " 5", "");
    ASSERT_TRUE(writeWholeFile(besideIni_, administrators));
    CreateDirectoryW(userSettingsFolder().c_str(), nullptr);
    ASSERT_TRUE(writeWholeFile(ownIni_, users));
    ASSERT_EQ(install(), 0);
    EXPECT_EQ(readWholeFile(besideIni_), administrators);
    EXPECT_EQ(readWholeFile(ownIni_), users);
    EXPECT_TRUE(exists(frontEnd_) && exists(renderer_));

    // The uninstaller copies itself elsewhere and returns at once: its work is done when that
    // copy has ended.
    std::wstring quiet = *registryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"QuietUninstallString");
    if (c.removeSettings) quiet += L" /REMOVESETTINGS";
    const std::set<DWORD> before = runningProcesses();
    ASSERT_EQ(run(quiet, kInstallTimeout), 0);
    EXPECT_TRUE(waitForProcessesStartedSince(before, 30000)) << "the uninstaller's copy goes on running";
    EXPECT_FALSE(exists(programFilesFolder())) << "the uninstaller's folder stays";
    EXPECT_FALSE(exists(frontEnd_));
    EXPECT_FALSE(exists(renderer_));
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_EQ(narrow(registryText(HKEY_CURRENT_USER, kDesktopKey, L"SCRNSAVE.EXE")),
              c.makeCurrent ? "(none)" : cp932FromWideLossy(otherSaver_));
    if (c.removeSettings) {
        EXPECT_FALSE(exists(besideIni_));
        EXPECT_FALSE(exists(userSettingsFolder())) << "the user's settings folder stays";
    } else {
        EXPECT_EQ(readWholeFile(besideIni_), administrators) << "the settings stay unless asked";
        EXPECT_EQ(readWholeFile(ownIni_), users) << "the settings stay unless asked";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Installer,
                         testing::Values(InstallCase{"made_current_settings_kept", true, false},
                                         InstallCase{"another_saver_kept_settings_removed", false, true}),
                         [](const testing::TestParamInfo<InstallCase>& info) { return std::string(info.param.name); });

// The installer asks for administrator rights: its manifest requires them.
TEST(InstallerFile, AsksForAdministratorRights) {
    const std::wstring installer = ownFolderWide() + L"installer\\" + TESSELLARIUM_WIDE(TESSELLARIUM_INSTALLER_FILE);
    HMODULE image = LoadLibraryExW(installer.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(image, nullptr) << "cannot read " << cp932FromWideLossy(installer);
    std::string manifest;
    if (HRSRC resource = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {  // RT_MANIFEST
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(image, resource)));
        if (bytes) manifest.assign(bytes, SizeofResource(image, resource));
    }
    FreeLibrary(image);
    ASSERT_FALSE(manifest.empty()) << "the installer has no manifest";
    EXPECT_NE(manifest.find("requestedExecutionLevel level=\"requireAdministrator\""), std::string::npos) << manifest;
}

// ---- Set from a folder the user may not write (an ordinary Unix user; tools/wine-run-as-user) ----

class UserSettings : public testing::Test {
protected:
    void SetUp() override {
        const char* folder = std::getenv("TESSELLARIUM_UNWRITABLE_FOLDER");
        if (!folder) GTEST_SKIP() << "run by installer_user_test as an ordinary user";
        folder_ = std::string(folder) + "\\";
        folderWide_ = wideFromCp932(folder);
        DeleteFileW(userSettingsFilePath().c_str());
        RemoveDirectoryW(userSettingsFolder().c_str());
        // The whole point: this process may not write there.
        HANDLE probe = CreateFileW((folderWide_ + L"\\probe.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe != INVALID_HANDLE_VALUE) {
            CloseHandle(probe);
            DeleteFileW((folderWide_ + L"\\probe.txt").c_str());
            FAIL() << folder_ << " is writable: this test must run as an ordinary user (tools/wine-run-as-user)";
        }
    }
    void TearDown() override {
        endLeftoverFrontEnds();
        DeleteFileW(userSettingsFilePath().c_str());
        RemoveDirectoryW(userSettingsFolder().c_str());
    }

    // Opens the dialog from the folder, clicks one music source's label and Set; the front end's exit code.
    long setSource(int source) {
        Process frontEnd;
        if (!startFrontEnd(frontEnd, folder_, "/c")) return -2;
        HWND dialog = waitForWindowTitled(kSettingsDialogTitle, 15000);
        if (!dialog) return -3;
        settle(800);
        HWND panel = FindWindowExA(dialog, nullptr, "TessellariumPanel", nullptr);
        // The labels' rectangles in twips, 15 a pixel: "無し" and "音楽CD".
        const RECT labels[] = {{540, 1140, 540 + 345, 1140 + 195}, {540, 840, 540 + 645, 840 + 195}};
        POINT label = {(labels[source].left + labels[source].right) / 30, (labels[source].top + labels[source].bottom) / 30};
        ClientToScreen(panel, &label);
        moveCursorTo(label.x, label.y);
        clickButton(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        clickCentreOf(GetDlgItem(dialog, 102));  // Set
        return frontEnd.waitForExit(15000);
    }

    std::string folder_;
    std::wstring folderWide_;
};

// The administrator's file beside the program (tests/wine/administrator-settings.ini): the CD,
// track 3, and a section of the administrator's own.
const std::string kAdministratorNote = "[Administrator]\r\nNote=placed by the administrator\r\n";

TEST_F(UserSettings, SetWritesTheUsersOwnFileWithTheSameBytesAndItIsReadFirst) {
    const std::wstring beside = folderWide_ + L"\\\u30C6\u30BB\u30E9\u30EA\u30A6\u30E0.ini", own = userSettingsFilePath();
    WindowsSettingsFiles files;
    const SettingsStore store(files, utf16Of(folderWide_));
    const std::string administrators = readWholeFile(beside);
    ASSERT_EQ(administrators, settingsText(" 1", " 3", "") + kAdministratorNote);

    // With no file of their own, the user starts from the administrator's.
    MusicSettings loaded{};
    store.LoadSettings(loaded);
    EXPECT_EQ(loaded.bgmType, 1);
    EXPECT_EQ(loaded.bgmRepeatTrack, 3);
    EXPECT_FALSE(exists(own)) << "reading wrote a file";

    // None: what a writable folder's file would have become, byte for byte, in the user's own.
    ASSERT_EQ(setSource(0), 0) << "Set did not close the dialog";
    EXPECT_EQ(readWholeFile(own), settingsText(" 0", " 3", "") + kAdministratorNote);
    EXPECT_EQ(readWholeFile(beside), administrators);
    store.LoadSettings(loaded);
    EXPECT_EQ(loaded.bgmType, 0);

    // The user's own file is read first: with another track in it than the administrator's,
    // that track is loaded, and the next Set keeps it and goes to the same file.
    ASSERT_TRUE(writeWholeFile(own, settingsText(" 0", " 7", "") + kAdministratorNote));
    store.LoadSettings(loaded);
    EXPECT_EQ(loaded.bgmType, 0);
    EXPECT_EQ(loaded.bgmRepeatTrack, 7);
    ASSERT_EQ(setSource(1), 0);
    EXPECT_EQ(readWholeFile(own), settingsText(" 1", " 7", "") + kAdministratorNote);
    EXPECT_EQ(readWholeFile(beside), administrators);
}

}  // namespace
