// The settings dialog where the display language is not Japanese (tools/wine-run with
// TESSELLARIUM_LOCALE=en_US.UTF-8, code page 1252): English captions, labels and file picker,
// the window's title and the settings file's names as ever, the English texts inside their
// boxes at every scaling. Everything crosses to Windows through the W entry points.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "shared_names.h"

using harness::Process;
using harness::ownFolderWide;

namespace {

constexpr DWORD kWindowTimeout = 15000;  // ms
const std::wstring kDialogTitle = TESSELLARIUM_WIDE(TESSELLARIUM_SETTINGS_DIALOG_TITLE);
const std::wstring kFrontEndName = TESSELLARIUM_WIDE(TESSELLARIUM_FRONT_END_FILE_NAME);
const std::wstring kRendererName = TESSELLARIUM_WIDE(TESSELLARIUM_RENDERER_FILE_NAME);
const std::wstring kSettingsName = L"\u30C6\u30BB\u30E9\u30EA\u30A6\u30E0.ini";  // テセラリウム.ini
// IID_IAccessible, written out as the front end writes it.
constexpr GUID kAccessibleInterface = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
constexpr int kIdCmdBgm = 101, kIdCmdSet = 102, kIdCmdCan = 103, kIdCmdEtc = 104;

std::wstring makeSaverFolder() {
    const std::wstring folder = ownFolderWide() + L"settings-english\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    DeleteFileW((folder + kSettingsName).c_str());
    for (const std::wstring& name : {kFrontEndName, kRendererName})
        EXPECT_TRUE(CopyFileW((ownFolderWide() + name).c_str(), (folder + name).c_str(), FALSE));
    return folder;
}

std::string fileBytes(const std::wstring& path) {
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

void writeFile(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

bool startSettings(Process& process, const std::wstring& folder) {
    const std::wstring program = folder + kFrontEndName;
    std::wstring commandLine = L"\"" + program + L"\" /c";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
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

// The name a screen reader reads of a window's part (CHILDID_SELF the window itself).
std::wstring accessibleName(HWND window, long child) {
    IAccessible* object = nullptr;
    if (AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), kAccessibleInterface,
                                   reinterpret_cast<void**>(&object)) != S_OK)
        return L"<no object>";
    VARIANT id = {};
    id.vt = VT_I4;
    id.lVal = child;
    BSTR name = nullptr;
    std::wstring text = object->get_accName(id, &name) == S_OK && name ? name : L"";
    SysFreeString(name);
    object->Release();
    return text;
}

// A settings file: [Section] and the three keys (code page 932 names) with these values.
std::string settingsText(const std::string& type, const std::string& track, const std::string& file) {
    return "[Section]\r\nBGM\x8B\xE6\x95\xAA=" + type + "\r\nBGM\xD8\xCB\xDF\xB0\xC4=" + track +
           "\r\nBGM\xCC\xA7\xB2\xD9=" + file + "\r\n";
}

class EnglishSettingsDialog : public testing::Test {
protected:
    Process frontEnd;
    std::wstring folder;
    HWND dialog = nullptr, panel = nullptr;

    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override {
        if (frontEnd.waitForExit(0) == -1) TerminateProcess(frontEnd.info.hProcess, 1);
        frontEnd.waitForExit(5000);
        CoUninitialize();
    }
    void open(const std::string& settings) {
        folder = makeSaverFolder();
        writeFile(folder + kSettingsName, settings);
        ASSERT_TRUE(startSettings(frontEnd, folder));
        dialog = waitForWindow(kDialogTitle, kWindowTimeout);
        ASSERT_NE(dialog, nullptr) << "the dialog keeps its title in every language";
        harness::settle(800);
        panel = FindWindowExW(dialog, nullptr, L"TessellariumPanel", nullptr);
        ASSERT_NE(panel, nullptr);
    }
    HWND button(int id) const { return GetDlgItem(id == kIdCmdBgm ? panel : dialog, id); }
};

TEST_F(EnglishSettingsDialog, SpeaksEnglishAndWritesTheSameFile) {
    ASSERT_NE(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_JAPANESE) << "a display language other than Japanese";
    open(settingsText(" 0", " 0", ""));
    const struct {
        int id;
        const wchar_t* caption;
    } buttons[] = {{kIdCmdEtc, L"Other works"}, {kIdCmdSet, L"Set"}, {kIdCmdCan, L"Cancel"}, {kIdCmdBgm, L"..."}};
    for (const auto& b : buttons) EXPECT_EQ(accessibleName(button(b.id), CHILDID_SELF), b.caption);
    const wchar_t* rows[] = {L"CD", L"None", L"MP3, WAV"};
    for (long row = 0; row < 3; ++row) EXPECT_EQ(accessibleName(panel, row + 1), rows[row]);

    // The file picker from the keyboard, under its English title.
    harness::pressKey(VK_TAB);
    harness::pressKey(VK_DOWN);  // from None to the file row
    harness::pressKey(VK_TAB);   // "..."
    harness::pressKey(VK_SPACE);
    HWND picker = waitForWindow(L"Open File", kWindowTimeout);
    ASSERT_NE(picker, nullptr) << "a file picker titled Open File";
    harness::settle(500);
    harness::pressKey(VK_ESCAPE);
    harness::settle(500);
    harness::pressKey(VK_TAB);     // from "...", where the focus came back, to Set
    harness::pressKey(VK_RETURN);
    ASSERT_EQ(frontEnd.waitForExit(8000), 0);
    EXPECT_EQ(fileBytes(folder + kSettingsName), settingsText(" 2", " 0", "")) << "section and keys as ever";
}

// While it lives the prefix lacks the harness's stand-in for the dialog's face, as a Windows
// without the Japanese fonts does: programs started meanwhile look for the face and find none.
class WithoutTheDialogsFace {
public:
    WithoutTheDialogsFace() {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kFace);
    }
    ~WithoutTheDialogsFace() {
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kFace, REG_SZ, kStandIn, DWORD(sizeof kStandIn));
    }

private:
    static constexpr wchar_t kKey[] = L"Software\\Wine\\Fonts\\Replacements";
    static constexpr wchar_t kFace[] = L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";  // ＭＳ Ｐゴシック
    static constexpr wchar_t kStandIn[] = L"IPAPGothic";
};

// White text pixels of the credit line in the dialog's client columns [from, to).
int creditPixels(HWND dialog, int from, int to, int top, int bottom) {
    HDC screen = GetDC(nullptr);
    int lit = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = from; x < to; ++x) {
            POINT at = {x, y};
            ClientToScreen(dialog, &at);
            COLORREF c = GetPixel(screen, at.x, at.y);
            if (GetRValue(c) > 230 && GetGValue(c) > 230 && GetBValue(c) > 230) ++lit;
        }
    ReleaseDC(nullptr, screen);
    return lit;
}

class FaceMissing : public EnglishSettingsDialog, public testing::WithParamInterface<int> {};

// The credit line ends before the home page button, and every label before what lies to its
// right, whatever face stands in.
TEST_P(FaceMissing, NoTextRunsOutOfItsBox) {
    WithoutTheDialogsFace missing;
    harness::ScreenScaling scaling{DWORD(GetParam())};
    ASSERT_TRUE(scaling.set());
    open(settingsText(" 0", " 0", ""));
    RECT etc;
    GetWindowRect(button(kIdCmdEtc), &etc);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&etc), 2);
    const int dpi = GetParam();
    const int top = 2940 * dpi / 1440 - 2, bottom = (2940 + 195) * dpi / 1440 + 4;  // the credit line's rows
    const int left = 180 * dpi / 1440;
    EXPECT_GT(creditPixels(dialog, left, left + 40 * dpi / 96, top, bottom), 0) << "the credit line is drawn";
    EXPECT_EQ(creditPixels(dialog, etc.left - 6, etc.left, top, bottom), 0)
        << "the credit line runs on under the home page button";
    harness::pressKey(VK_ESCAPE);
    EXPECT_EQ(frontEnd.waitForExit(8000), 0);
}

INSTANTIATE_TEST_SUITE_P(Scalings, FaceMissing, testing::Values(96, 144));

// The English texts in the dialog's font at each scaling: every label ends before the next
// control to its right, every caption fits inside its button's frame (4 pixels a side).
TEST(EnglishLayout, EveryTextFitsItsBoxAtEveryScaling) {
    struct Box {
        const wchar_t* text;
        int left, width;  // twips: where the text starts, and the room it has up to the next thing
        int frame;        // pixels of frame a side inside the room
    } boxes[] = {
        {L"CD", 540, 1380 - 540, 0},            // up to the track box
        {L"Repeat track", 2040, 6795 - 2040, 0},  // up to the panel's edge
        {L"None", 540, 6795 - 540, 0},
        {L"MP3, WAV", 540, 6795 - 540, 0},
        {L"Other works", 2880, 1875, 4},
        {L"Set", 4800, 1095, 4},
        {L"Cancel", 5940, 1035, 4},
    };
    for (int dpi : {96, 120, 144, 192}) {
        HDC screen = GetDC(nullptr);
        HFONT font = CreateFontW(-MulDiv(975, dpi, 7200), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                 L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF");  // ＭＳ Ｐゴシック
        HGDIOBJ old = SelectObject(screen, font);
        for (const Box& box : boxes) {
            SIZE extent = {};
            GetTextExtentPoint32W(screen, box.text, int(wcslen(box.text)), &extent);
            const int room = box.width * dpi / 1440 - 2 * box.frame;
            EXPECT_LE(extent.cx, room) << "\"" << std::string(box.text, box.text + wcslen(box.text)) << "\" at "
                                       << dpi << " DPI";
        }
        SelectObject(screen, old);
        DeleteObject(font);
        ReleaseDC(nullptr, screen);
    }
}

}  // namespace
