// The Command button in windows of the test's own under Wine, driven by real mouse and
// keyboard input: its looks read back from the screen, its clicks and property changes
// counted, and a transparent one showing the form behind it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <oleacc.h>

#include "command_win32.h"
#include "form_win32.h"
#include "gdi_image.h"
#include "real_input.h"

namespace {

// ---- the message loop and real input ----

HWND gHost = nullptr;

// Runs the test's message loop, as a dialog does (Tab moves the focus), for a while.
void pump(DWORD milliseconds) {
    DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (gHost && IsDialogMessageA(gHost, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    } while (GetTickCount() - start < milliseconds);
}

// Long enough for the message to arrive and for TmrMouse (100 ms) to tick twice.
constexpr DWORD kSettle = 300;

// Real input, then the test's own loop run while the button's timer ticks.
void moveTo(POINT p) {
    real_input::moveTo(p.x, p.y);
    pump(kSettle);
}

void pressKey(WORD virtualKey) {
    real_input::key(virtualKey);
    pump(kSettle);
}

void pressButtons(DWORD downFlag, DWORD upFlag) {
    real_input::buttons(downFlag, upFlag);
    pump(kSettle);
}

// ---- reading the face from the screen ----

using Face = harness::Image;  // a button's face

// The button's face as `draw(memory, width, height)` puts it into an image of the button's size.
template <typename Draw>
Face faceDrawnBy(HWND button, Draw draw) {
    RECT client;
    GetClientRect(button, &client);
    return harness::imageDrawnBy(client.right, client.bottom, [&](HDC memory) { draw(memory, client.right, client.bottom); });
}

Face faceOnScreen(HWND button) {
    POINT origin = {0, 0};
    ClientToScreen(button, &origin);
    return faceDrawnBy(button, [&](HDC memory, int width, int height) {
        HDC screen = GetDC(nullptr);
        BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
        ReleaseDC(nullptr, screen);
    });
}

// The face as the button paints it at this moment, printed into an image: no wait for the
// screen.
Face printedFace(HWND button) {
    return faceDrawnBy(button, [&](HDC memory, int, int) {
        SendMessageA(button, WM_PRINTCLIENT, WPARAM(memory), PRF_CLIENT);
    });
}

// Rows 1, 2, 3 and 21 across the middle of the frame tell the six pictures apart.
struct Look {
    const char* name;
    uint32_t row1, row2, row3, row21;
};
constexpr Look kNormal{"Normal", 0x003C74, 0xF3F3EE, 0xF3F3EE, 0xE2DFD6};
constexpr Look kHighLight{"HighLight", 0x003C74, 0xFFF0CF, 0xFDD889, 0xF8B330};  // and HighLightSelect
constexpr Look kPressed{"Pressed", 0xE0DCC9, 0x003C74, 0xD1CCC1, 0xF2F1EE};
constexpr Look kSelected{"Selected", 0x003C74, 0xCEE7FF, 0xB1CCF2, 0x6982EE};
constexpr Look kDisable{"Disable", 0xC9C7BA, 0xF5F4EA, 0xF5F4EA, 0xF5F4EA};

std::string hex(uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", unsigned(colour));
    return text;
}

bool matches(const Face& face, const Look& look) {
    int x = face.width / 2;
    return face.at(x, 1) == look.row1 && face.at(x, 2) == look.row2 && face.at(x, 3) == look.row3 &&
           face.at(x, 21) == look.row21;
}

std::string lookOf(const Face& face) {
    for (const Look* look : {&kNormal, &kHighLight, &kPressed, &kSelected, &kDisable})
        if (matches(face, *look)) return look->name;
    return "none";
}

// Waits for the screen to show the look (Wine shows drawing a little later).
testing::AssertionResult shows(HWND button, const Look& look) {
    Face face;
    for (int attempt = 0; attempt < 20; ++attempt) {
        face = faceOnScreen(button);
        if (matches(face, look)) return testing::AssertionSuccess();
        pump(50);
    }
    int x = face.width / 2;
    return testing::AssertionFailure() << "not " << look.name << ": rows 1, 2, 3, 21 are " << hex(face.at(x, 1))
                                       << " " << hex(face.at(x, 2)) << " " << hex(face.at(x, 3)) << " "
                                       << hex(face.at(x, 21));
}

// Waits for the screen to show a face that passes `test`; the last face read.
template <typename Test>
Face faceOnceItShows(HWND button, Test test) {
    Face face;
    for (int attempt = 0; attempt < 20; ++attempt) {
        face = faceOnScreen(button);
        if (test(face)) break;
        pump(50);
    }
    return face;
}

int channel(uint32_t colour, int shift) { return int((colour >> shift) & 0xFF); }

// The gradient in the middle column: light (white) rows near the top edge and lavender grey
// (red C6, green C5, blue D7) near the bottom, or the reverse.
std::string gradient(const Face& face) {
    uint32_t top = face.at(face.width / 2, 4), bottom = face.at(face.width / 2, 20);
    auto white = [](uint32_t c) { return channel(c, 16) >= 0xF0 && channel(c, 8) >= 0xF0 && channel(c, 0) >= 0xF0; };
    auto lavender = [](uint32_t c) {
        return channel(c, 16) >= 0xC6 && channel(c, 16) <= 0xD8 && channel(c, 0) - channel(c, 16) >= 8;
    };
    if (white(top) && lavender(bottom)) return "upright";
    if (lavender(top) && white(bottom)) return "reversed";
    return "neither: " + hex(top) + " over " + hex(bottom);
}

// Caption pixels in the caption box (rows 5 to 17 of a 25-pixel face).
int captionPixels(const Face& face, bool (*test)(uint32_t)) {
    int count = 0;
    for (int y = 5; y <= 17; ++y)
        for (int x = 4; x < face.width - 4; ++x) count += test(face.at(x, y));
    return count;
}
bool dark(uint32_t c) { return channel(c, 16) < 0x60 && channel(c, 8) < 0x60 && channel(c, 0) < 0x60; }
bool grayText(uint32_t c) {
    COLORREF g = GetSysColor(COLOR_GRAYTEXT);
    return c == ((uint32_t(GetRValue(g)) << 16) | (uint32_t(GetGValue(g)) << 8) | GetBValue(g));
}

CaptionFont dialogFont() {
    CaptionFont font;
    font.faceName = "ＭＳ Ｐゴシック";
    font.points = 9.75;
    font.charset = SHIFTJIS_CHARSET;
    return font;
}

// ---- the host: a window with three buttons, as the settings dialog places them ----

enum { kSet, kCancel, kOther, kButtons };

class CommandButtonTest : public testing::Test {
protected:
    static CommandButton* buttons[kButtons];
    static int clicks[kButtons];

    static void SetUpTestSuite() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 30));  // the dialog's navy
        wc.lpszClassName = "CommandButtonTestHost";
        RegisterClassA(&wc);
        gHost = CreateWindowExA(0, wc.lpszClassName, "CommandButtonTest", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                100, 100, 420, 200, nullptr, nullptr, wc.hInstance, nullptr);
        SetForegroundWindow(gHost);
        const CaptionFont font = dialogFont();
        const RECT bounds[kButtons] = {{20, 20, 145, 45}, {170, 20, 243, 45}, {20, 80, 145, 105}};
        const char* captions[kButtons] = {"設定", "ｷｬﾝｾﾙ", "その他の作品"};
        for (int i = 0; i < kButtons; ++i) {
            buttons[i] = new CommandButton;
            buttons[i]->create(gHost, 100 + i, bounds[i], std::string("Caption=") + captions[i] + "\r\n", font);
            buttons[i]->Click = [i] { ++clicks[i]; };
            buttons[i]->Initialize();
        }
        pump(kSettle);
    }

    static void TearDownTestSuite() {
        for (CommandButton*& button : buttons) {
            delete button;
            button = nullptr;
        }
        DestroyWindow(gHost);
        gHost = nullptr;
    }

    // Every test starts with the pointer on the host, the focus on the host, nothing clicked.
    void SetUp() override {
        ASSERT_TRUE(gHost);
        moveTo(neutral());
        SetFocus(gHost);
        pump(kSettle);
        for (int& count : clicks) count = 0;
    }

    static POINT over(int i) {
        RECT r;
        GetWindowRect(buttons[i]->window(), &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static POINT neutral() { return {100 + 350, 100 + 150}; }
    static HWND window(int i) { return buttons[i]->window(); }
};

CommandButton* CommandButtonTest::buttons[kButtons] = {};
int CommandButtonTest::clicks[kButtons] = {};

TEST_F(CommandButtonTest, IdleFaceIsNormalOverAnUprightGradientWithABlackCaption) {
    EXPECT_TRUE(shows(window(kSet), kNormal));
    Face face = faceOnScreen(window(kSet));
    EXPECT_EQ(gradient(face), "upright");
    EXPECT_GT(captionPixels(face, dark), 10);
    EXPECT_EQ(buttons[kSet]->Caption(), "設定");
}

TEST_F(CommandButtonTest, HoverShowsHighLightOverAReversedGradientUntilThePointerLeaves) {
    moveTo(over(kSet));
    EXPECT_TRUE(shows(window(kSet), kHighLight));
    EXPECT_EQ(gradient(faceOnScreen(window(kSet))), "reversed");
    moveTo(neutral());
    EXPECT_TRUE(shows(window(kSet), kNormal));
    EXPECT_EQ(gradient(faceOnScreen(window(kSet))), "upright");
}

TEST_F(CommandButtonTest, PressShowsPressedAndTakesFocusReleaseClicksOnce) {
    moveTo(over(kSet));
    pressButtons(MOUSEEVENTF_LEFTDOWN, 0);
    EXPECT_TRUE(shows(window(kSet), kPressed));
    EXPECT_EQ(GetFocus(), window(kSet));
    EXPECT_EQ(clicks[kSet], 0);
    pressButtons(0, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(clicks[kSet], 1);
    EXPECT_TRUE(shows(window(kSet), kHighLight));  // HighLightSelect
    EXPECT_EQ(clicks[kCancel] + clicks[kOther], 0);
}

TEST_F(CommandButtonTest, DraggingOffBeforeTheReleaseRaisesNoClick) {
    moveTo(over(kSet));
    pressButtons(MOUSEEVENTF_LEFTDOWN, 0);
    moveTo(neutral());
    EXPECT_TRUE(shows(window(kSet), kSelected));
    pressButtons(0, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(clicks[kSet], 0);
    EXPECT_TRUE(shows(window(kSet), kSelected));
    // The release off the button reached it: the button is no longer held, so hovering over
    // the focused button shows HighLightSelect again.
    moveTo(over(kSet));
    EXPECT_TRUE(shows(window(kSet), kHighLight));

    // Off and back on while held: still nothing.
    pressButtons(MOUSEEVENTF_LEFTDOWN, 0);
    moveTo(neutral());
    moveTo(over(kSet));
    pressButtons(0, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(clicks[kSet], 0);
}

TEST_F(CommandButtonTest, RightReleaseOverAHoveredButtonClicks) {
    moveTo(over(kCancel));
    pressButtons(MOUSEEVENTF_RIGHTDOWN, 0);
    EXPECT_TRUE(shows(window(kCancel), kHighLight));  // the press changes nothing
    pressButtons(0, MOUSEEVENTF_RIGHTUP);
    EXPECT_EQ(clicks[kCancel], 1);
    EXPECT_NE(GetFocus(), window(kCancel));
}

TEST_F(CommandButtonTest, TabMovesTheSelectedLookAndSpaceOrEnterClickTheFocusedButton) {
    SetFocus(window(kSet));
    EXPECT_TRUE(shows(window(kSet), kSelected));
    pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), window(kCancel));
    EXPECT_TRUE(shows(window(kCancel), kSelected));
    EXPECT_TRUE(shows(window(kSet), kNormal));
    pressKey(VK_SPACE);
    EXPECT_EQ(clicks[kCancel], 1) << "Space, pressed and released";
    pressKey(VK_RETURN);
    EXPECT_EQ(clicks[kCancel], 2) << "Enter";
    EXPECT_EQ(clicks[kSet], 0);
    EXPECT_TRUE(shows(window(kCancel), kSelected));
}

// ---- screen readers ----

std::wstring wide(const char* cp932) {
    wchar_t text[64] = {};
    MultiByteToWideChar(932, 0, cp932, -1, text, 64);
    return text;
}

// The windows the system announced the focus on, heard in this thread's message loop.
std::vector<HWND> gFocusAnnounced;
void CALLBACK focusAnnounced(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF) gFocusAnnounced.push_back(window);
}

TEST_F(CommandButtonTest, ScreenReadersReadEachButtonAndPressIt) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, focusAnnounced,
                                         GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    gFocusAnnounced.clear();
    SetFocus(window(kCancel));
    pump(kSettle);
    EXPECT_NE(std::find(gFocusAnnounced.begin(), gFocusAnnounced.end(), window(kCancel)), gFocusAnnounced.end())
        << "the focus announced on the button";
    buttons[kOther]->Enabled(false);
    const char* captions[kButtons] = {"設定", "ｷｬﾝｾﾙ", "その他の作品"};
    for (int i = 0; i < kButtons; ++i) {
        SCOPED_TRACE(captions[i]);
        IAccessible* object = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(window(i), DWORD(OBJID_CLIENT), kAccessibleInterface,
                                             reinterpret_cast<void**>(&object)), S_OK);
        VARIANT self = {};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr, action = nullptr;
        EXPECT_EQ(object->get_accName(self, &name), S_OK);
        EXPECT_EQ(std::wstring(name ? name : L""), wide(captions[i]));
        VARIANT role = {}, state = {};
        EXPECT_EQ(object->get_accRole(self, &role), S_OK);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
        EXPECT_EQ(object->get_accState(self, &state), S_OK);
        EXPECT_TRUE(state.lVal & STATE_SYSTEM_FOCUSABLE);
        EXPECT_EQ(bool(state.lVal & STATE_SYSTEM_FOCUSED), i == kCancel);
        EXPECT_EQ(bool(state.lVal & STATE_SYSTEM_UNAVAILABLE), i == kOther);
        EXPECT_EQ(object->get_accDefaultAction(self, &action), S_OK);
        EXPECT_EQ(std::wstring(action ? action : L""), L"Press");
        EXPECT_EQ(object->accDoDefaultAction(self), S_OK);
        pump(kSettle);
        EXPECT_EQ(clicks[i], i == kOther ? 0 : 1) << "the default action clicks an enabled button";
        SysFreeString(name);
        SysFreeString(action);
        object->Release();
    }
    buttons[kOther]->Enabled(true);
    UnhookWinEvent(hook);
    CoUninitialize();
}

// ---- high contrast ----

// A system colour as the faces hold colours (red, green, blue from the top byte down).
uint32_t faceColour(int systemColour) {
    COLORREF c = GetSysColor(systemColour);
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

TEST_F(CommandButtonTest, HighContrastFramesTheFaceInTheSystemsColours) {
    CommandButton& set = *buttons[kSet];
    set.showHighContrast(true);
    Face face = printedFace(window(kSet));
    const int x = face.width / 2;
    EXPECT_EQ(face.at(x, 0), faceColour(COLOR_BTNTEXT)) << "the frame";
    EXPECT_EQ(face.at(x, 1), faceColour(COLOR_BTNFACE)) << "one pixel thick without the focus";
    EXPECT_EQ(face.at(3, face.height / 2), faceColour(COLOR_BTNFACE)) << "no gradient, no picture";
    SetFocus(window(kSet));
    pump(kSettle);
    EXPECT_EQ(printedFace(window(kSet)).at(x, 1), faceColour(COLOR_BTNTEXT)) << "twice as thick with the focus";
    SetFocus(gHost);
    set.Enabled(false);
    EXPECT_EQ(printedFace(window(kSet)).at(x, 0), faceColour(COLOR_GRAYTEXT)) << "disabled";
    set.Enabled(true);
    set.showHighContrast(false);
    EXPECT_TRUE(shows(window(kSet), kNormal)) << "off: the pictures' face again";
}

TEST_F(CommandButtonTest, DisabledShowsDisableWithAGreyCaptionAndIgnoresInput) {
    CommandButton& other = *buttons[kOther];
    other.Enabled(false);
    EXPECT_FALSE(other.Enabled());
    EXPECT_TRUE(shows(window(kOther), kDisable));
    Face face = faceOnScreen(window(kOther));
    EXPECT_EQ(captionPixels(face, dark), 0);
    EXPECT_GT(captionPixels(face, grayText), 10);

    moveTo(over(kOther));
    pressButtons(MOUSEEVENTF_LEFTDOWN, 0);
    pressButtons(0, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(clicks[kOther], 0);
    EXPECT_TRUE(shows(window(kOther), kDisable));

    other.Enabled(true);
    EXPECT_TRUE(shows(window(kOther), kNormal));
    EXPECT_GT(captionPixels(faceOnScreen(window(kOther)), dark), 10);
}

TEST_F(CommandButtonTest, FontIsReadBackAndTheCaptionShownInItAtOnce) {
    CommandButton& set = *buttons[kSet];
    EXPECT_EQ(set.Font(), dialogFont());
    ASSERT_TRUE(shows(window(kSet), kNormal));
    const Face regular = faceOnScreen(window(kSet));
    auto asBefore = [&](const Face& face) { return face.pixels == regular.pixels; };
    CaptionFont bold = dialogFont();
    bold.weight = FW_BOLD;
    set.Font(bold);
    EXPECT_EQ(set.Font(), bold);
    Face inBold = faceOnceItShows(window(kSet), [&](const Face& face) { return !asBefore(face); });
    EXPECT_FALSE(asBefore(inBold));
    EXPECT_TRUE(matches(inBold, kNormal));  // only the caption changed
    EXPECT_GT(captionPixels(inBold, dark), 10);

    set.Font(dialogFont());
    EXPECT_TRUE(asBefore(faceOnceItShows(window(kSet), asBefore)));
}

// The host hears of each property write once, with the face as it stands at that moment:
// Enabled before its new look, Visible and FontColour after theirs. Reading tells nothing.
TEST_F(CommandButtonTest, PropertyWritesTellTheHostAroundTheirLook) {
    CommandButton button;
    ASSERT_TRUE(button.create(gHost, 110, RECT{170, 80, 295, 105}, "Caption=Test\r\n", dialogFont()));
    button.Initialize();
    std::vector<std::string> heard;
    button.propertyChanged = [&](const char* property) {
        heard.push_back(std::string(property) + " over " + lookOf(printedFace(button.window())));
    };
    RECT r;
    GetWindowRect(button.window(), &r);
    const POINT over = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    auto hover = [&] {
        moveTo(neutral());
        moveTo(over);
        ASSERT_TRUE(shows(button.window(), kHighLight));
    };

    hover();
    button.FontColour(RGB(0, 0, 128));  // ResetNormalLook, then the word
    hover();
    button.Enabled(false);  // the word, then the Disable look
    button.Enabled(true);
    hover();
    button.Visible(255);
    button.Caption("Other");
    button.Font(dialogFont());
    button.Enabled();
    button.Visible();
    button.FontColour();
    EXPECT_EQ(heard, (std::vector<std::string>{"FontColour over Normal", "Enabled over HighLight",
                                               "Enabled over Disable", "Visible over Normal", "Caption over Normal",
                                               "Font over Normal"}));
}

// ---- a transparent button on a form that paints stripes ----

// Stripes two pixels wide, red across and green down: a pixel's colour tells its place in the
// form modulo 4 both ways, so drawing moved by any other amount shows. 0xRRGGBB.
uint32_t stripeAt(int x, int y) {
    uint32_t red = (x / 2) % 2 ? 0xF0 : 0xA0, green = (y / 2) % 2 ? 0xF0 : 0xA0;
    return red << 16 | green << 8 | 0x50;
}

// A form whose one paint routine shows the stripes, kept in an image of the form's size.
class StripedForm : public Form {
public:
    ~StripedForm() override {
        if (stripes_) DeleteObject(stripes_);
    }

protected:
    void onLoad() override {
        RECT client;
        GetClientRect(window(), &client);
        width_ = client.right;
        height_ = client.bottom;
        uint32_t* pixels = nullptr;
        stripes_ = harness::newPixelImage(width_, height_, pixels);
        if (!stripes_) return;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) pixels[size_t(y) * width_ + x] = stripeAt(x, y);
    }

    void onPaint(HDC dc) override {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(source, stripes_);
        BitBlt(dc, 0, 0, width_, height_, source, 0, 0, SRCCOPY);
        SelectObject(source, previous);
        DeleteDC(source);
        // A paint routine may leave its DC in any state, as BeginPaint's DC is thrown away
        // after it: clipped to nothing, its origin moved.
        IntersectClipRect(dc, 0, 0, 0, 0);
        SetViewportOrgEx(dc, 7, 3, nullptr);
    }

private:
    HBITMAP stripes_ = nullptr;
    int width_ = 0, height_ = 0;
};

// The first pixel outside the caption box (rows 5 to 17) that is not the stripe of the form
// under it, if any; `origin` is the face's top-left corner in the form.
std::optional<POINT> firstPixelNotStriped(const Face& face, POINT origin) {
    for (int y = 0; y < face.height; ++y) {
        if (y >= 5 && y <= 17) continue;
        for (int x = 0; x < face.width; ++x)
            if (face.at(x, y) != stripeAt(origin.x + x, origin.y + y)) return POINT{x, y};
    }
    return std::nullopt;
}

// Waits for the screen to show the form's stripes through the button.
testing::AssertionResult showsStripesOutsideTheCaption(HWND button) {
    POINT origin = {0, 0};
    MapWindowPoints(button, GetParent(button), &origin, 1);
    Face face;
    std::optional<POINT> wrong;
    for (int attempt = 0; attempt < 20; ++attempt) {
        face = faceOnScreen(button);
        if (!(wrong = firstPixelNotStriped(face, origin))) return testing::AssertionSuccess();
        pump(50);
    }
    return testing::AssertionFailure() << "at " << wrong->x << "," << wrong->y << " the screen shows "
                                       << hex(face.at(wrong->x, wrong->y)) << " over the form's "
                                       << hex(stripeAt(origin.x + wrong->x, origin.y + wrong->y));
}

class TransparentButton : public testing::Test {
protected:
    static StripedForm* form;
    static CommandButton* button;

    static void SetUpTestSuite() {
        form = new StripedForm;
        form->load(L"TransparentButton", WS_POPUP | WS_CLIPCHILDREN, 0, RECT{100, 350, 400, 470});
        // A child of the form's own under the button's left part: only the form's own drawing
        // lies behind the button, never its other windows.
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = CreateSolidBrush(RGB(0, 0, 255));
        wc.lpszClassName = "TransparentButtonFormChild";
        RegisterClassA(&wc);
        HWND formChild = CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 20, 30,
                                         40, 50, form->window(), nullptr, wc.hInstance, nullptr);
        // Placed at 30, 42: two pixels into a stripe both ways.
        button = new CommandButton;
        button->create(form->window(), 200, RECT{30, 42, 155, 67}, "Caption=設定\r\nVisible=0\r\n", dialogFont());
        button->Initialize();
        SetWindowPos(formChild, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ShowWindow(form->window(), SW_SHOWNOACTIVATE);
        pump(kSettle);
    }

    static void TearDownTestSuite() {
        delete button;
        button = nullptr;
        delete form;  // and its child
        form = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(form && form->window() && button->window());
        moveTo({100 + 250, 350 + 100});  // on the form, off the button
    }
};

StripedForm* TransparentButton::form = nullptr;
CommandButton* TransparentButton::button = nullptr;

TEST_F(TransparentButton, ShowsTheFormsDrawingWithTheCaptionOnTop) {
    EXPECT_EQ(button->Visible(), 0);
    EXPECT_TRUE(showsStripesOutsideTheCaption(button->window()));
    EXPECT_GT(captionPixels(faceOnScreen(button->window()), dark), 10);
}

TEST_F(TransparentButton, SwitchingToOpaqueShowsTheFaceAndBackTheForm) {
    button->Visible(255);
    EXPECT_EQ(button->Visible(), 255);
    EXPECT_TRUE(shows(button->window(), kNormal));
    EXPECT_GT(captionPixels(faceOnScreen(button->window()), dark), 10);

    button->Visible(0);
    EXPECT_EQ(button->Visible(), 0);
    EXPECT_TRUE(showsStripesOutsideTheCaption(button->window()));
    EXPECT_GT(captionPixels(faceOnScreen(button->window()), dark), 10);
}

// Printed into a larger image at an offset, as a window printing its children does: the
// form's stripes land on the button's rectangle only, in their places, and nothing else changes.
TEST_F(TransparentButton, PrintedAmongOthersDrawsTheFormOnlyOnItsOwnRectangle) {
    RECT client;
    GetClientRect(button->window(), &client);
    const int width = client.right, height = client.bottom;
    const POINT at = {width, height};  // the button's place in the image
    constexpr uint32_t kUntouched = 0x123456;
    uint32_t* pixels = nullptr;
    HBITMAP dib = harness::newPixelImage(3 * width, 3 * height, pixels);
    ASSERT_TRUE(dib);
    HDC image = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(image, dib);
    std::fill(pixels, pixels + size_t(9) * width * height, kUntouched);
    SetViewportOrgEx(image, at.x, at.y, nullptr);
    SendMessageA(button->window(), WM_PRINTCLIENT, WPARAM(image), PRF_CLIENT);
    GdiFlush();

    POINT origin = {0, 0};
    MapWindowPoints(button->window(), form->window(), &origin, 1);
    Face printed;
    printed.width = width;
    printed.height = height;
    int outside = 0, changedOutside = 0;
    for (int y = 0; y < 3 * height; ++y)
        for (int x = 0; x < 3 * width; ++x) {
            uint32_t pixel = pixels[size_t(y) * 3 * width + x] & 0xFFFFFF;
            if (x >= at.x && x < at.x + width && y >= at.y && y < at.y + height) {
                printed.pixels.push_back(pixel);
            } else {
                ++outside;
                changedOutside += pixel != kUntouched;
            }
        }
    SelectObject(image, previous);
    DeleteObject(dib);
    DeleteDC(image);

    EXPECT_EQ(changedOutside, 0) << "of " << outside;
    std::optional<POINT> wrong = firstPixelNotStriped(printed, origin);
    EXPECT_FALSE(wrong) << "at " << wrong->x << "," << wrong->y;
    EXPECT_GT(captionPixels(printed, dark), 10);
}

}  // namespace
