// The saver on whatever code page the system has: the same program runs under code page 932 and
// 1252 (tools/wine-run with TESSELLARIUM_LOCALE), and everything here crosses to Windows through
// the W entry points, as a user's shell would start and watch the programs. Saver folders with
// Japanese names, spaces, and characters code page 932 cannot hold.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "shared_names.h"
#include "sound_recording.h"
#include "wide_text_win32.h"

using harness::Process;
using harness::ownFolderWide;
using harness::kWindowTimeoutMs;
using harness::kFrontEndEndTimeoutMs;

namespace {

const std::wstring kRendererTitle = TESSELLARIUM_WIDE(TESSELLARIUM_RENDERER_TITLE);
const std::wstring kDialogTitle = TESSELLARIUM_WIDE(TESSELLARIUM_SETTINGS_DIALOG_TITLE);
const std::wstring kFrontEndName = TESSELLARIUM_WIDE(TESSELLARIUM_FRONT_END_FILE_NAME);
const std::wstring kRendererName = TESSELLARIUM_WIDE(TESSELLARIUM_RENDERER_FILE_NAME);
const std::wstring kSettingsName = L"\u30C6\u30BB\u30E9\u30EA\u30A6\u30E0.ini";  // テセラリウム.ini

// A fresh folder below this program's, with the front end and the real renderer in it; its
// path with a trailing backslash.
std::wstring makeSaverFolder(const std::wstring& relative) {
    std::wstring folder = ownFolderWide() + L"code-page\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    for (size_t slash = 0; (slash = relative.find(L'\\', slash)) != std::wstring::npos; ++slash)
        CreateDirectoryW((folder + relative.substr(0, slash)).c_str(), nullptr);
    folder += relative + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    DeleteFileW((folder + kSettingsName).c_str());
    for (const std::wstring& name : {kFrontEndName, kRendererName})
        EXPECT_TRUE(CopyFileW((ownFolderWide() + name).c_str(), (folder + name).c_str(), FALSE));
    return folder;
}

bool start(Process& process, const std::wstring& program, const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    std::wstring folder = program.substr(0, program.find_last_of(L'\\') + 1);
    process.started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                     folder.c_str(), &startup, &process.info) != 0;
    return process.started;
}

HWND waitForWindow(const std::wstring& title, DWORD milliseconds) {
    for (DWORD start = GetTickCount();; Sleep(50)) {
        if (HWND window = FindWindowW(nullptr, title.c_str())) return window;
        if (GetTickCount() - start > milliseconds) return nullptr;
    }
}

std::wstring titleOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Pixels of the screen's middle third that are not black: the trails are there.
int litPixels() {
    HDC screen = GetDC(nullptr);
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN), lit = 0;
    for (int y = height / 3; y < 2 * height / 3; y += 8)
        for (int x = width / 3; x < 2 * width / 3; x += 8)
            if ((GetPixel(screen, x, y) & 0xFFFFFF) != 0) ++lit;
    ReleaseDC(nullptr, screen);
    return lit;
}

// The user's return: a key press, once the renderer's window is the active one (a key pressed
// before that goes to whichever window was active).
void pressAKeyOn(HWND renderer) {
    for (DWORD begin = GetTickCount(); GetForegroundWindow() != renderer && GetTickCount() - begin < 5000; Sleep(50))
        SetForegroundWindow(renderer);
    EXPECT_EQ(GetForegroundWindow(), renderer) << "the renderer's window never became active";
    harness::pressKey(VK_SPACE);
}

void endLeftovers() {
    for (const std::wstring& title : {kRendererTitle, kDialogTitle, std::wstring(L"Tessellarium_Main")})
        while (HWND window = FindWindowW(nullptr, title.c_str())) {
            DWORD id = 0;
            GetWindowThreadProcessId(window, &id);
            HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
            if (!process) break;
            TerminateProcess(process, 1);
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
}

class CodePage : public testing::Test {
protected:
    void TearDown() override { endLeftovers(); }

    // A saver run from `folder`: the renderer's window comes, draws, and a key ends both programs.
    void runSaverFrom(const std::wstring& folder) {
        Process frontEnd;
        ASSERT_TRUE(start(frontEnd, folder + kFrontEndName, L"/s"));
        HWND renderer = waitForWindow(kRendererTitle, kWindowTimeoutMs);
        ASSERT_NE(renderer, nullptr) << "no renderer window";
        Sleep(1500);  // the trails fill in
        EXPECT_GT(litPixels(), 10) << "the renderer draws nothing";
        pressAKeyOn(renderer);
        EXPECT_EQ(frontEnd.waitForExit(kFrontEndEndTimeoutMs), 0) << "the front end did not end after the key";
        EXPECT_EQ(FindWindowW(nullptr, kRendererTitle.c_str()), nullptr) << "the renderer is still there";
    }
};

}  // namespace

TEST_F(CodePage, SaverRunFromAJapaneseFolderWithASpace) {
    runSaverFrom(makeSaverFolder(L"\u30C6\u30B9\u30C8 \u4FDD\u5B58"));  // テスト 保存
}

TEST_F(CodePage, SaverRunFromAFolderCodePage932CannotHold) {
    runSaverFrom(makeSaverFolder(L"J\u00FCrgen \uD55C\uAE00 \U0001F600"));  // Jürgen 한글 😀
}

// With no program name given, the system would try "...\sp\My.exe" before "...\sp\My Saver\...".
TEST_F(CodePage, StartsExactlyTheRendererBesideItWhateverItsPathHolds) {
    std::wstring folder = makeSaverFolder(L"sp\\My Saver");
    std::wstring planted = ownFolderWide() + L"code-page\\sp\\My.exe", mark = ownFolderWide() + L"code-page\\sp\\planted-program-ran.txt";
    ASSERT_TRUE(CopyFileW((ownFolderWide() + L"planted_program.exe").c_str(), planted.c_str(), FALSE));
    DeleteFileW(mark.c_str());
    runSaverFrom(folder);
    EXPECT_EQ(GetFileAttributesW(mark.c_str()), INVALID_FILE_ATTRIBUTES) << "the planted My.exe ran";
}

// The front end speaks Japanese where the display language is Japanese (LANG=ja_JP here), else
// English (LANG=en_US, the code page 1252 run).
static bool japaneseInterface() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE; }

// The dialog's title, and Set writing exactly the bytes a Japanese system's profile functions
// write, whatever this system's code page.
TEST_F(CodePage, SettingsDialogSetWritesCodePage932Bytes) {
    std::wstring folder = makeSaverFolder(L"\u8A2D\u5B9A J\u00FCrgen");  // 設定 Jürgen
    harness::writeWholeFile(folder + kSettingsName, harness::settingsText(" 1", " 3", ""));
    Process frontEnd;
    ASSERT_TRUE(start(frontEnd, folder + kFrontEndName, L"/c"));
    HWND dialog = waitForWindow(kDialogTitle, kWindowTimeoutMs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(titleOf(dialog), kDialogTitle);
    HWND set = nullptr;  // the buttons come once the dialog has loaded
    for (DWORD begin = GetTickCount(); !set && GetTickCount() - begin < kWindowTimeoutMs; Sleep(50))
        for (HWND button = FindWindowExW(dialog, nullptr, L"TessellariumCommand", nullptr); button && !set;
             button = FindWindowExW(dialog, button, L"TessellariumCommand", nullptr))
            if (titleOf(button) == (japaneseInterface() ? L"\u8A2D\u5B9A" : L"Set")) set = button;  // 設定
    ASSERT_NE(set, nullptr) << "no Set button";
    RECT r;
    GetWindowRect(set, &r);
    SetForegroundWindow(dialog);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    harness::settle(300);
    harness::clickButton(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_EQ(frontEnd.waitForExit(kFrontEndEndTimeoutMs), 0) << "Set closes the dialog and the program ends";
    const std::string expected = "[Section]\r\n"
                                 "BGM\x8B\xE6\x95\xAA= 1\r\n"          // BGM区分
                                 "BGM\xD8\xCB\xDF\xB0\xC4= 3\r\n"      // BGMﾘﾋﾟｰﾄ
                                 "BGM\xCC\xA7\xB2\xD9=\r\n";           // BGMﾌｧｲﾙ
    EXPECT_EQ(harness::readWholeFile(folder + kSettingsName), expected);
}

// The one message box, when the renderer is missing: its text whole on every code page, in
// Japanese where the display language is Japanese, else in English.
TEST_F(CodePage, MissingRendererMessageReadsWhole) {
    std::wstring folder = makeSaverFolder(L"\u7A7A \uD55C");  // 空 한
    ASSERT_TRUE(DeleteFileW((folder + kRendererName).c_str()));
    Process frontEnd;
    ASSERT_TRUE(start(frontEnd, folder + kFrontEndName, L"/s"));
    HWND box = waitForWindow(TESSELLARIUM_WIDE(TESSELLARIUM_PROGRAM_TITLE), kWindowTimeoutMs);
    ASSERT_NE(box, nullptr) << "no message box";
    const std::wstring expected =
        japaneseInterface()
            ? L"\u30C6\u30BB\u30E9\u30EA\u30A6\u30E0.dll \u304C \u30C6\u30BB\u30E9\u30EA\u30A6\u30E0.scr "
              L"\u3068\u540C\u3058\uFF8C\uFF6B\uFF99\uFF80\uFF9E\u306B\u898B\u3064\u304B\u308A\u307E\u305B\u3093\uFF01"
            : L"\u30C6\u30BB\u30E9\u30EA\u30A6\u30E0.dll was not found in the folder of \u30C6\u30BB\u30E9\u30EA\u30A6\u30E0.scr!";
    std::wstring text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (titleOf(child) == expected) text = titleOf(child);
    EXPECT_EQ(text, expected);
    PostMessageW(box, WM_CLOSE, 0, 0);
    EXPECT_EQ(frontEnd.waitForExit(kFrontEndEndTimeoutMs), 0);
}

// The preview inside a pane of another program, its window a child of the pane.
TEST_F(CodePage, PreviewFillsItsPane) {
    std::wstring folder = makeSaverFolder(L"\u30D7\u30EC\u30D3\u30E5\u30FC \uD55C");  // プレビュー 한
    HWND pane = CreateWindowExW(0, L"STATIC", L"pane", WS_POPUP | WS_VISIBLE, 100, 100, 152, 112, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(pane, nullptr);
    Process frontEnd;
    ASSERT_TRUE(start(frontEnd, folder + kFrontEndName, L"/p " + std::to_wstring(reinterpret_cast<uintptr_t>(pane))));
    HWND preview = nullptr;
    for (DWORD begin = GetTickCount(); !preview && GetTickCount() - begin < kWindowTimeoutMs; Sleep(50)) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        preview = GetWindow(pane, GW_CHILD);
    }
    ASSERT_NE(preview, nullptr) << "no preview in the pane";
    RECT inside;
    GetClientRect(preview, &inside);
    EXPECT_EQ(inside.right, 152);
    EXPECT_EQ(inside.bottom, 112);
    DestroyWindow(pane);
    EXPECT_EQ(frontEnd.waitForExit(kFrontEndEndTimeoutMs), 0) << "the preview ends with its pane";
}

// Music from a path with Japanese characters, and from one code page 932 cannot hold, stored as
// its short form: heard on the private sound sink while the real renderer runs.
class CodePageMusic : public CodePage, public testing::WithParamInterface<const wchar_t*> {};

TEST_P(CodePageMusic, PlaysFromAJapaneseAndAForeignPath) {
    harness::Recording recording;
    if (!recording.present()) GTEST_SKIP() << "run with TESSELLARIUM_SOUND=null-sink";
    ASSERT_TRUE(recording.waitFor(recording.size() + harness::kBlockBytes, 15000)) << "the sink is not recorded";
    const std::wstring sound = GetParam();
    const struct {
        const char* label;
        std::wstring folder;
    } places[] = {{"a Japanese folder", L"\u97F3\u697D"}, {"a Korean folder", L"\uC74C\uC545 \U0001F3B5"}};  // 音楽, 음악 🎵
    for (const auto& place : places) {
        SCOPED_TRACE(place.label);
        const std::wstring& where = place.folder;
        std::wstring folder = makeSaverFolder(L"music " + where);
        std::wstring path = folder + L"\u66F2 " + sound;  // 曲 tone.mp3
        ASSERT_TRUE(CopyFileW((ownFolderWide() + L"sounds\\" + sound).c_str(), path.c_str(), FALSE));
        std::optional<std::string> stored = cp932FromWide(path);
        if (!stored) {
            std::optional<std::wstring> shortForm = shortPathOf(path);
            ASSERT_TRUE(shortForm);
            stored = cp932FromWide(*shortForm);
        }
        ASSERT_TRUE(stored);
        harness::writeWholeFile(folder + kSettingsName, harness::settingsText(" 2", " 0", *stored));

        uint64_t launched = recording.size();
        Process frontEnd;
        ASSERT_TRUE(start(frontEnd, folder + kFrontEndName, L"/s"));
        HWND renderer = waitForWindow(kRendererTitle, kWindowTimeoutMs);
        ASSERT_NE(renderer, nullptr);
        bool heard = false;
        for (uint64_t at = launched; !heard && at < launched + harness::bytesFor(10); at += harness::kBlockBytes) {
            if (!recording.waitFor(at + harness::kBlockBytes, 5000)) break;
            std::vector<double> levels = recording.blockLevels(at, at + harness::kBlockBytes);
            heard = !levels.empty() && levels[0] >= harness::kToneLevel;
        }
        EXPECT_TRUE(heard) << "no music within 10 s";
        pressAKeyOn(renderer);
        EXPECT_EQ(frontEnd.waitForExit(kFrontEndEndTimeoutMs), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CodePageMusic, testing::Values(L"tone.mp3", L"tone.wav"));
