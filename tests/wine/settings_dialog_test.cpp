// The settings dialog of the real front end, driven as a person does: real pointer and key
// input on its controls, results read from the settings file's bytes and from the screen.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <cmath>

#include "harness.h"

using namespace harness;

namespace {

constexpr int kTwipsPerPixel = 15;       // the private display's 96 DPI
// Control numbers the dialog gives its windows.
constexpr int kIdCmdBgm = 101, kIdCmdSet = 102, kIdCmdCan = 103, kIdCmdEtc = 104;

// Twips of the layout, relative to the panel.
struct TwipRect {
    int left, top, width, height;
};
constexpr TwipRect kCdLabel = {540, 840, 645, 195}, kNoneLabel = {540, 1140, 345, 195},
                   kFileMark = {300, 1440, 195, 195}, kCdMark = {300, 840, 195, 195};

void clickAt(POINT screen, DWORD down = MOUSEEVENTF_LEFTDOWN, DWORD up = MOUSEEVENTF_LEFTUP) {
    moveCursorTo(screen.x, screen.y);
    moveCursorBy(1, 0);  // a move over the target itself, so that it sees the pointer arrive
    clickButton(down, up);
}

POINT centreOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class SettingsDialog : public testing::Test {
protected:
    Process frontEnd, secondRun;
    Process* running = &frontEnd;  // the run open() starts and setAndWait() waits for
    std::string folder;
    HWND dialog = nullptr, panel = nullptr, trackBox = nullptr;

    void TearDown() override { endLeftoverFrontEnds(); }

    // A fresh folder for the front end; files a test puts there go in after this.
    void makeFolder() { folder = makeSaverFolder("settings-dialog", RendererKind::kFake); }
    void open(const std::string& settings) {
        if (folder.empty()) makeFolder();
        writeWholeFile(folder + kSettingsFileName, settings);
        ASSERT_TRUE(startFrontEnd(*running, folder, "/c"));
        dialog = waitForWindowTitled(kSettingsDialogTitle, kWindowTimeoutMs);
        ASSERT_NE(dialog, nullptr);
        // Ready once shown with its panel and track box, and all that its start queued handled.
        for (DWORD start = GetTickCount(); GetTickCount() - start < kWindowTimeoutMs; Sleep(20)) {
            panel = FindWindowExA(dialog, nullptr, "TessellariumPanel", nullptr);
            trackBox = panel ? FindWindowExA(panel, nullptr, "ComboBox", nullptr) : nullptr;
            if (IsWindowVisible(dialog) && trackBox && IsWindowVisible(trackBox)) break;
        }
        awaitHandled(dialog);
        RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);  // its first paint, sent now
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(trackBox, nullptr);
    }
    POINT inPanel(const TwipRect& r) const {
        POINT p = {(r.left + r.width / 2) / kTwipsPerPixel, (r.top + r.height / 2) / kTwipsPerPixel};
        ClientToScreen(panel, &p);
        return p;
    }
    HWND button(int id) const { return GetDlgItem(id == kIdCmdBgm ? panel : dialog, id); }
    void click(int id) { clickAt(centreOf(button(id))); }
    // The "..." button's look: row 1 of its face is the frame line, dark blue 003C74 while it
    // is enabled and grey C9C7BA while it is not (the button window itself stays enabled).
    // Asked once what is due has been painted: its paint sent now, and the face awaited on screen.
    bool fileButtonLooksEnabled() const {
        awaitHandled(dialog);
        RedrawWindow(button(kIdCmdBgm), nullptr, nullptr, RDW_UPDATENOW);
        RECT r;
        GetWindowRect(button(kIdCmdBgm), &r);
        COLORREF frame = CLR_INVALID;
        for (DWORD start = GetTickCount(); GetTickCount() - start < 2000; Sleep(20)) {
            HDC screen = GetDC(nullptr);
            frame = GetPixel(screen, (r.left + r.right) / 2, r.top + 1);
            ReleaseDC(nullptr, screen);
            if (frame == RGB(0x00, 0x3C, 0x74) || frame == RGB(0xC9, 0xC7, 0xBA)) break;
        }
        EXPECT_TRUE(frame == RGB(0x00, 0x3C, 0x74) || frame == RGB(0xC9, 0xC7, 0xBA)) << std::hex << frame;
        return frame == RGB(0x00, 0x3C, 0x74);
    }
    std::string settingsFile() const { return readWholeFile(folder + kSettingsFileName); }
    // A line as the program writes it, value and all ("C:\a.mp3").
    static std::string line(const char* key, const std::string& value) {
        return std::string(key) + "=" + value + "\r\n";
    }
    // A number's line: with the one space before a number of 0 or more that the dialog passes
    // and a Japanese system's profile functions keep (" 2", "-1").
    static std::string numberLine(const char* key, const std::string& number) {
        return line(key, number[0] == '-' ? number : " " + number);
    }
    void setAndWait() {
        click(kIdCmdSet);
        ASSERT_EQ(running->waitForExit(8000), 0) << "Set closes the dialog and the program ends";
    }
};

// ---- the source and the track ----

TEST_F(SettingsDialog, RightButtonOnTheCdLabelSelectsTheCd) {
    open(settingsText(" 0", " 0", ""));
    EXPECT_FALSE(IsWindowEnabled(trackBox));
    clickAt(inPanel(kCdLabel), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    EXPECT_TRUE(IsWindowEnabled(trackBox)) << "the track box belongs to the CD source";
    EXPECT_FALSE(fileButtonLooksEnabled());
    setAndWait();
    EXPECT_NE(settingsFile().find(numberLine(kBgmTypeKey, "1")), std::string::npos) << settingsFile();
}

struct TrackCase {
    const char* typed;
    const char* stored;
};
void PrintTo(const TrackCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class TrackBoxTyping : public SettingsDialog, public testing::WithParamInterface<TrackCase> {};

TEST_P(TrackBoxTyping, StoresTheRoundedNumber) {
    open(settingsText(" 1", " 7", ""));
    char shown[32] = {};  // asked of the box itself: another process's text is not kept in its window
    SendMessageA(trackBox, WM_GETTEXT, sizeof shown, LPARAM(shown));
    EXPECT_STREQ(shown, "7") << "the track as loaded";
    EXPECT_EQ(SendMessageA(trackBox, CB_GETCOUNT, 0, 0), 31) << "an empty entry, then 1 to 30";
    clickAt(centreOf(trackBox));
    pressKey(VK_END);
    for (int i = 0; i < 4; ++i) pressKey(VK_BACK);
    typeText(GetParam().typed);
    setAndWait();
    std::string file = settingsFile();
    EXPECT_NE(file.find(numberLine(kBgmRepeatTrackKey, GetParam().stored)), std::string::npos)
        << "typed \"" << GetParam().typed << "\": " << file;
    // The three keys, in their order.
    size_t type = file.find(kBgmTypeKey), track = file.find(kBgmRepeatTrackKey), path = file.find(kBgmFileKey);
    EXPECT_LT(type, track);
    EXPECT_LT(track, path);
}

INSTANTIATE_TEST_SUITE_P(Typed, TrackBoxTyping,
                         testing::Values(TrackCase{"2.5", "2"}, TrackCase{"3.5", "4"}, TrackCase{"abc", "0"},
                                         TrackCase{"-1", "-1"}, TrackCase{"", "0"}, TrackCase{"99999", "0"}));

struct SourceCase {
    const char* bgmType;
    bool trackBoxEnabled, fileButtonEnabled;
};

class SourceControls : public SettingsDialog, public testing::WithParamInterface<SourceCase> {};

TEST_P(SourceControls, EnableOnlyWhatTheSourceNeeds) {
    makeFolder();
    std::string song = folder + "song.mp3";
    writeWholeFile(song, "not really music");
    open(settingsText(GetParam().bgmType, " 0", song));
    EXPECT_EQ(bool(IsWindowEnabled(trackBox)), GetParam().trackBoxEnabled);
    EXPECT_EQ(fileButtonLooksEnabled(), GetParam().fileButtonEnabled);
}

INSTANTIATE_TEST_SUITE_P(Types, SourceControls,
                         testing::Values(SourceCase{" 0", false, false}, SourceCase{" 1", true, false},
                                         SourceCase{" 2", false, true}, SourceCase{" 7", false, false}));

// The keyboard focus of the dialog's thread, asked of the system (it belongs to another process).
HWND focusOf(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

TEST_F(SettingsDialog, TabGoesThroughTheRowsTheTrackBoxAndTheButtonsInOrder) {
    open(settingsText(" 1", " 0", ""));  // the track box is enabled for the CD
    clickAt(centreOf(trackBox));          // start in the track box
    std::vector<HWND> expected = {button(kIdCmdBgm), button(kIdCmdSet), button(kIdCmdCan), button(kIdCmdEtc)};
    for (HWND next : expected) {
        pressKey(VK_TAB);
        EXPECT_EQ(focusOf(dialog), next) << "control " << GetDlgCtrlID(next);
    }
    pressKey(VK_TAB);  // round again to the music source's rows, then the track box's edit field
    EXPECT_EQ(windowClassName(focusOf(dialog)), "TessellariumSourceChoice");
    EXPECT_EQ(GetParent(focusOf(dialog)), panel);
    pressKey(VK_TAB);
    HWND focus = focusOf(dialog);
    EXPECT_TRUE(focus == trackBox || GetParent(focus) == trackBox)
        << windowClassName(focus) << " " << GetDlgCtrlID(focus) << " in " << windowClassName(GetParent(focus));
}

// ---- leaving without saving ----

TEST_F(SettingsDialog, CancelLeavesTheFileAsItWas) {
    const std::string before = settingsText(" 1", " 3", "");
    open(before);
    clickAt(inPanel(kNoneLabel));  // a change in memory only
    click(kIdCmdCan);
    EXPECT_EQ(frontEnd.waitForExit(8000), 0);
    EXPECT_EQ(settingsFile(), before);
}

TEST_F(SettingsDialog, ClosingTheWindowLeavesTheFileAsItWas) {
    const std::string before = settingsText(" 1", " 3", "");
    open(before);
    clickAt(inPanel(kNoneLabel));
    pressKeyWith(VK_MENU, VK_F4);  // the title bar's close
    EXPECT_EQ(frontEnd.waitForExit(8000), 0);
    EXPECT_EQ(settingsFile(), before);
}

// ---- the sound file ----

TEST_F(SettingsDialog, FilePickerTakesATypedPathAndSetWritesIt) {
    open(settingsText(" 0", " 0", ""));
    clickAt(inPanel(kFileMark));
    ASSERT_TRUE(fileButtonLooksEnabled());
    click(kIdCmdBgm);
    HWND picker = waitForWindowTitled("ﾌｧｲﾙを開く", kWindowTimeoutMs);
    ASSERT_NE(picker, nullptr) << "no file-open dialog titled ﾌｧｲﾙを開く";
    settle(500);
    const std::string chosen = "Z:\\no\\such\\tune.mp3";  // need not exist
    typeText(chosen);
    pressKey(VK_RETURN);
    ASSERT_TRUE(waitForNoWindowTitled("ﾌｧｲﾙを開く", 5000));
    setAndWait();
    EXPECT_NE(settingsFile().find(line(kBgmFileKey, chosen)), std::string::npos) << settingsFile();
    EXPECT_NE(settingsFile().find(numberLine(kBgmTypeKey, "2")), std::string::npos);
}

TEST_F(SettingsDialog, CancellingThePickerKeepsTheOldPath) {
    makeFolder();
    std::string song = folder + "old song.wav";
    writeWholeFile(song, "RIFF");
    open(settingsText(" 2", " 0", song));
    click(kIdCmdBgm);
    ASSERT_NE(waitForWindowTitled("ﾌｧｲﾙを開く", kWindowTimeoutMs), nullptr);
    settle(500);
    pressKey(VK_ESCAPE);
    ASSERT_TRUE(waitForNoWindowTitled("ﾌｧｲﾙを開く", 5000));
    setAndWait();
    EXPECT_NE(settingsFile().find(line(kBgmFileKey, song)), std::string::npos) << settingsFile();
}

// ---- what it looks like ----

// Half a sine wave over the height, divisor 3.142, halves to even.
int level(int y, int height) { return int(std::nearbyint(std::fabs(std::sin(y / (height / 3.142)) * 220.0))); }

TEST_F(SettingsDialog, GradientsFollowTheirFormulaAndStayAcrossRepaints) {
    open(settingsText(" 0", " 0", ""));
    RECT client, panelRect;
    GetClientRect(dialog, &client);
    GetClientRect(panel, &panelRect);
    // Cover the dialog with another window and take it away again: the backgrounds come back.
    HWND cover = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 720, nullptr,
                                 nullptr, nullptr, nullptr);
    settle(300);
    DestroyWindow(cover);
    settle(800);

    HDC screen = GetDC(nullptr);
    for (int y : {0, 40, 126, 200, 251}) {
        POINT at = {client.right - 4, y};  // right of the panel: nothing but the background
        ClientToScreen(dialog, &at);
        int v = level(y, client.bottom);
        EXPECT_EQ(GetPixel(screen, at.x, at.y), RGB(v, v, v + 30)) << "dialog row " << y;
    }
    for (int y : {0, 30, 84, 140, int(panelRect.bottom) - 1}) {
        POINT at = {panelRect.right - 8, y};
        ClientToScreen(panel, &at);
        int v = level(y, panelRect.bottom) + 30;
        EXPECT_EQ(GetPixel(screen, at.x, at.y), RGB(v, v, v)) << "panel row " << y;
    }
    ReleaseDC(nullptr, screen);
}

// ---- the keyboard ----

void keyDown(WORD key) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    SendInput(1, &input, sizeof input);
    awaitInputHandled();
}

void keyUp(WORD key) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
    awaitInputHandled();
}

// One step of a walk through the dialog, by keyboard or by mouse.
struct Action {
    enum Kind { Key, ShiftKey, Type, ClickCdLabel, ClickNoneLabel, ClickFileMark, ClickTrackBox, ClickButton,
                PickerOpens, PickerCloses } kind;
    int key = 0;            // Key, ShiftKey: the virtual key; ClickButton: the control number
    std::string text = "";  // Type
};
using Walk = std::vector<Action>;
const std::string kTypedPath = "Z:\\no\\such\\tune.mp3";  // need not exist

struct WalkCase {
    const char* name;
    std::string settingsBefore;
    Walk byKeyboard, byMouse;  // each ends with the dialog closed by Set
};
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

class KeyboardWalk : public SettingsDialog, public testing::WithParamInterface<WalkCase> {
protected:
    void take(const Action& action) {
        switch (action.kind) {
        case Action::Key: pressKey(WORD(action.key)); break;
        case Action::ShiftKey: pressKeyWith(VK_SHIFT, WORD(action.key)); break;
        case Action::Type: typeText(action.text); break;
        case Action::ClickCdLabel: clickAt(inPanel(kCdLabel)); break;
        case Action::ClickNoneLabel: clickAt(inPanel(kNoneLabel)); break;
        case Action::ClickFileMark: clickAt(inPanel(kFileMark)); break;
        case Action::ClickTrackBox: clickAt(centreOf(trackBox)); break;
        case Action::ClickButton: click(action.key); break;
        case Action::PickerOpens:
            ASSERT_NE(waitForWindowTitled("ﾌｧｲﾙを開く", kWindowTimeoutMs), nullptr);
            settle(500);
            break;
        case Action::PickerCloses: ASSERT_TRUE(waitForNoWindowTitled("ﾌｧｲﾙを開く", 5000)); break;
        }
    }
    // The settings file after the walk, which must close the dialog and end the program.
    std::string fileAfter(const char* folderName, const Walk& walk) {
        folder = makeSaverFolder(folderName, RendererKind::kFake);
        open(GetParam().settingsBefore);
        if (HasFatalFailure()) return "";
        moveCursorTo(2, 2);  // the pointer away from every button: no hover looks
        settle(300);
        for (const Action& action : walk) {
            take(action);
            if (HasFatalFailure()) return "";
        }
        EXPECT_EQ(running->waitForExit(8000), 0) << folderName << ": the walk ends with the dialog closed";
        return settingsFile();
    }
};

TEST_P(KeyboardWalk, WritesTheBytesTheMouseWrites) {
    const std::string byMouse = fileAfter("settings-by-mouse", GetParam().byMouse);
    running = &secondRun;
    const std::string byKeyboard = fileAfter("settings-by-keyboard", GetParam().byKeyboard);
    EXPECT_NE(byMouse, GetParam().settingsBefore) << "the walk changes the settings";
    EXPECT_EQ(byKeyboard, byMouse);
}

// From the dialog's first Tab: the source rows, the track box (while the CD is chosen), "...",
// Set, Cancel, the home page.
INSTANTIATE_TEST_SUITE_P(
    Walks, KeyboardWalk,
    testing::Values(
        WalkCase{"CdRepeatingATrackSetBySpace", settingsText(" 0", " 0", ""),
                 {{Action::Key, VK_TAB}, {Action::Key, VK_UP}, {Action::Key, VK_TAB}, {Action::Type, 0, "5"},
                  {Action::Key, VK_TAB}, {Action::Key, VK_TAB}, {Action::Key, VK_SPACE}},
                 {{Action::ClickCdLabel}, {Action::ClickTrackBox}, {Action::Type, 0, "5"},
                  {Action::ClickButton, kIdCmdSet}}},
        WalkCase{"NoneSetByEnterOnTheRows", settingsText(" 1", " 3", ""),
                 {{Action::Key, VK_TAB}, {Action::Key, VK_DOWN}, {Action::Key, VK_RETURN}},
                 {{Action::ClickNoneLabel}, {Action::ClickButton, kIdCmdSet}}},
        WalkCase{"FileThroughThePickerSetByEnter", settingsText(" 0", " 0", ""),
                 {{Action::Key, VK_TAB}, {Action::Key, VK_DOWN}, {Action::Key, VK_TAB}, {Action::Key, VK_SPACE},
                  {Action::PickerOpens}, {Action::Type, 0, kTypedPath}, {Action::Key, VK_RETURN},
                  {Action::PickerCloses}, {Action::Key, VK_TAB}, {Action::Key, VK_RETURN}},
                 {{Action::ClickFileMark}, {Action::ClickButton, kIdCmdBgm}, {Action::PickerOpens},
                  {Action::Type, 0, kTypedPath}, {Action::Key, VK_RETURN}, {Action::PickerCloses},
                  {Action::ClickButton, kIdCmdSet}}},
        // Down from the last row goes round to the first; Shift+Tab walks the buttons backwards.
        WalkCase{"CdRoundFromTheLastRowSetBackwards", settingsText(" 0", " 0", ""),
                 {{Action::Key, VK_TAB}, {Action::Key, VK_DOWN}, {Action::Key, VK_DOWN}, {Action::ShiftKey, VK_TAB},
                  {Action::ShiftKey, VK_TAB}, {Action::ShiftKey, VK_TAB}, {Action::Key, VK_RETURN}},
                 {{Action::ClickCdLabel}, {Action::ClickButton, kIdCmdSet}}},
        // Space on the focused row chooses it when the file named no source.
        WalkCase{"SpaceChoosesTheFocusedRow", settingsText(" 7", " 0", ""),
                 {{Action::Key, VK_TAB}, {Action::Key, VK_SPACE}, {Action::Key, VK_RETURN}},
                 {{Action::ClickCdLabel}, {Action::ClickButton, kIdCmdSet}}}),
    [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

struct LeavingCase {
    const char* name;
    Walk walk;
};


TEST_F(SettingsDialog, KeysThatLeaveWithoutSetWriteNothing) {
    const LeavingCase cases[] = {
        {"Esc on the rows", {{Action::Key, VK_TAB}, {Action::Key, VK_DOWN}, {Action::Key, VK_ESCAPE}}},
        {"Esc in the track box", {{Action::Key, VK_TAB}, {Action::Key, VK_TAB}, {Action::Type, 0, "9"},
                                  {Action::Key, VK_ESCAPE}}},
        // Enter on a focused button presses that button, not Set.
        {"Enter on Cancel", {{Action::Key, VK_TAB}, {Action::Key, VK_DOWN}, {Action::ShiftKey, VK_TAB},
                             {Action::ShiftKey, VK_TAB}, {Action::Key, VK_RETURN}}},
    };
    for (const LeavingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Process run;
        running = &run;
        const std::string before = settingsText(" 1", " 3", "");
        folder = makeSaverFolder("settings-leaving", RendererKind::kFake);
        open(before);
        moveCursorTo(2, 2);
        settle(300);
        for (const Action& action : c.walk) {
            if (action.kind == Action::Key) pressKey(WORD(action.key));
            if (action.kind == Action::ShiftKey) pressKeyWith(VK_SHIFT, WORD(action.key));
            if (action.kind == Action::Type) typeText(action.text);
        }
        EXPECT_EQ(run.waitForExit(8000), 0) << "the dialog closes";
        EXPECT_EQ(settingsFile(), before);
        endLeftoverFrontEnds();
        running = &frontEnd;
    }
}

// What the screen shows at a point of a window's client area.
COLORREF pixelOf(HWND window, int x, int y) {
    POINT at = {x, y};
    ClientToScreen(window, &at);
    HDC screen = GetDC(nullptr);
    COLORREF colour = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

TEST_F(SettingsDialog, TheFocusIsShownOnTheRowsAndTheButtons) {
    open(settingsText(" 1", " 0", ""));
    moveCursorTo(2, 2);
    settle(300);
    // The left side of the focus box round the CD row, two pixels left of its mark: a dotted
    // line, so one of two neighbouring pixels changes.
    const int x = kCdMark.left / kTwipsPerPixel - 2, y = (kCdMark.top + kCdMark.height / 2) / kTwipsPerPixel;
    auto column = [&] { return std::make_pair(pixelOf(panel, x, y), pixelOf(panel, x, y + 1)); };
    const auto unfocused = column();
    pressKey(VK_TAB);
    EXPECT_NE(column(), unfocused) << "the focus round the chosen row";
    pressKey(VK_DOWN);  // the choice and the focus go to 無し
    EXPECT_EQ(column(), unfocused) << "no focus round the CD row once it moved on";
    pressKey(VK_UP);
    EXPECT_NE(column(), unfocused);

    // Set, reached by Tab: the Selected look's light blue band under the frame line; Space held
    // shows Pressed, whose frame line lies a pixel lower.
    pressKey(VK_TAB);  // the track box
    pressKey(VK_TAB);  // "..."
    pressKey(VK_TAB);  // Set
    EXPECT_EQ(column(), unfocused) << "the rows lost the focus";
    HWND set = button(kIdCmdSet);
    RECT face;
    GetClientRect(set, &face);
    EXPECT_EQ(pixelOf(set, face.right / 2, 2), RGB(0xCE, 0xE7, 0xFF)) << "Selected";
    keyDown(VK_SPACE);
    EXPECT_EQ(pixelOf(set, face.right / 2, 2), RGB(0x00, 0x3C, 0x74)) << "Pressed while Space is held";
    EXPECT_EQ(running->waitForExit(0), -1) << "nothing clicked before the release";
    keyUp(VK_SPACE);
    EXPECT_EQ(running->waitForExit(8000), 0) << "the release clicks Set";
    EXPECT_NE(settingsFile().find(numberLine(kBgmTypeKey, "1")), std::string::npos) << settingsFile();
}

// ---- screen readers ----

// IID_IAccessible, written out as the front end writes it.
constexpr GUID kAccessibleInterface = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// What a screen reader in another process reads of one part of a window.
struct ReadPart {
    std::wstring name, action;
    long role = 0, state = 0;
};

struct Accessible {
    IAccessible* object = nullptr;
    explicit Accessible(HWND window) {
        AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), kAccessibleInterface,
                                   reinterpret_cast<void**>(&object));
    }
    ~Accessible() {
        if (object) object->Release();
    }
    ReadPart read(long child) const {
        ReadPart part;
        VARIANT id = {}, role = {}, state = {};
        id.vt = VT_I4;
        id.lVal = child;
        BSTR text = nullptr;
        if (object->get_accName(id, &text) == S_OK && text) part.name = text;
        SysFreeString(text);
        text = nullptr;
        if (object->get_accDefaultAction(id, &text) == S_OK && text) part.action = text;
        SysFreeString(text);
        if (object->get_accRole(id, &role) == S_OK && role.vt == VT_I4) part.role = role.lVal;
        if (object->get_accState(id, &state) == S_OK && state.vt == VT_I4) part.state = state.lVal;
        return part;
    }
};

std::wstring wideOf932(const std::string& bytes) {
    std::wstring text(bytes.size() + 1, L'\0');
    text.resize(size_t(MultiByteToWideChar(932, 0, bytes.c_str(), -1, text.data(), int(text.size()))) - 1);
    return text;
}

TEST_F(SettingsDialog, ScreenReadersReadEveryControl) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    makeFolder();
    const std::string song = folder + "song.mp3";
    writeWholeFile(song, "not really music");
    open(settingsText(" 2", " 0", song));
    moveCursorTo(2, 2);
    {
        Accessible rows(panel);
        ASSERT_NE(rows.object, nullptr) << "the panel answers with an accessible object";
        VARIANT children[8] = {};
        LONG obtained = 0;
        ASSERT_TRUE(SUCCEEDED(AccessibleChildren(rows.object, 0, 8, children, &obtained)));
        ASSERT_EQ(obtained, 4) << "three rows and the file name box";
        for (LONG i = 0; i < obtained; ++i) EXPECT_EQ(children[i].vt, VT_I4);
        const wchar_t* labels[3] = {L"音楽CD", L"無し", L"MP3、WAV"};
        for (long row = 0; row < 3; ++row) {
            const ReadPart part = rows.read(row + 1);
            EXPECT_EQ(part.name, labels[row]);
            EXPECT_EQ(part.role, ROLE_SYSTEM_RADIOBUTTON) << row;
            EXPECT_EQ(bool(part.state & STATE_SYSTEM_CHECKED), row == 2) << "the file is chosen; row " << row;
            EXPECT_FALSE(part.action.empty());
        }
        const ReadPart fileName = rows.read(4);
        EXPECT_EQ(fileName.name, wideOf932(song)) << "the file name box reports the chosen path";
        EXPECT_EQ(fileName.role, ROLE_SYSTEM_STATICTEXT);

        struct ButtonCase {
            int id;
            const wchar_t* caption;
        } buttons[] = {{kIdCmdBgm, L"..."}, {kIdCmdSet, L"設定"}, {kIdCmdCan, L"ｷｬﾝｾﾙ"}, {kIdCmdEtc, L"その他の作品"}};
        for (const ButtonCase& b : buttons) {
            Accessible object(button(b.id));
            ASSERT_NE(object.object, nullptr);
            const ReadPart part = object.read(CHILDID_SELF);
            EXPECT_EQ(part.name, b.caption);
            EXPECT_EQ(part.role, ROLE_SYSTEM_PUSHBUTTON);
            EXPECT_EQ(part.state & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSED), 0) << b.id;
            EXPECT_EQ(part.action, L"Press");
        }
        Accessible track(trackBox);
        ASSERT_NE(track.object, nullptr);
        // The system's own object: a combo box, or a plain client from Wine's standard proxy.
        const long trackRole = track.read(CHILDID_SELF).role;
        EXPECT_TRUE(trackRole == ROLE_SYSTEM_COMBOBOX || trackRole == ROLE_SYSTEM_CLIENT) << trackRole;

        // From the keyboard: the rows take the focus, Up chooses 無し, "..." goes unavailable.
        pressKey(VK_TAB);
        pressKey(VK_UP);
        EXPECT_EQ(rows.read(2).state & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED),
                  STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED);
        EXPECT_EQ(rows.read(3).state & STATE_SYSTEM_CHECKED, 0);
        EXPECT_TRUE(Accessible(button(kIdCmdBgm)).read(CHILDID_SELF).state & STATE_SYSTEM_UNAVAILABLE);
        pressKey(VK_TAB);
        pressKey(VK_TAB);  // Set (the track box is disabled)
        EXPECT_TRUE(Accessible(button(kIdCmdSet)).read(CHILDID_SELF).state & STATE_SYSTEM_FOCUSED);

        // The default action of a row chooses it as a click does.
        VARIANT cd = {};
        cd.vt = VT_I4;
        cd.lVal = 1;
        EXPECT_EQ(rows.object->accDoDefaultAction(cd), S_OK);
        awaitHandled(dialog);
        EXPECT_TRUE(rows.read(1).state & STATE_SYSTEM_CHECKED);
        EXPECT_TRUE(IsWindowEnabled(trackBox)) << "the CD's track box";
        // The default action of Set presses it.
        VARIANT self = {};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        EXPECT_EQ(Accessible(button(kIdCmdSet)).object->accDoDefaultAction(self), S_OK);
    }
    EXPECT_EQ(running->waitForExit(8000), 0) << "Press on Set saves and closes";
    EXPECT_NE(settingsFile().find(numberLine(kBgmTypeKey, "1")), std::string::npos) << settingsFile();
    CoUninitialize();
}

// ---- the home page ----

TEST_F(SettingsDialog, HomePageGoesToTheShellAndTheDialogStays) {
    char log[MAX_PATH] = {};
    ASSERT_TRUE(GetEnvironmentVariableA("TESSELLARIUM_BROWSER_LOG", log, sizeof log)) << "no stand-in browser";
    open(settingsText(" 0", " 0", ""));
    click(kIdCmdEtc);
    std::string calls;
    for (int i = 0; i < 100 && calls.empty(); ++i) {
        Sleep(100);
        calls = readWholeFile(log);
    }
    EXPECT_NE(calls.find("https://tessellarium.example.org/"), std::string::npos) << calls;
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(frontEnd.waitForExit(0), kStillRunning) << "the dialog stays open";
}

}  // namespace
