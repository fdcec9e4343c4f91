// The front end at 100, 125, 150 and 200 % scaling: the settings dialog read back from the
// screen (captions whole and centred in their faces, nothing overlapping, the marks and boxes
// sized with it) and the preview filling its pane. The scaling is the prefix's LogPixels,
// which a program reads when it starts: the test sets it, then starts the front end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "harness.h"

using namespace harness;

namespace {

constexpr int kIdCmdBgm = 101, kIdCmdSet = 102, kIdCmdCan = 103, kIdCmdEtc = 104;

// ---- the scaling ----

// Twips to the pixels of a screen at `dpi`, rounded down, as the front end lays them out.
int pixels(int twips, int dpi) { return twips * dpi / 1440; }

// ---- pixels read from the screen ----

int red(uint32_t c) { return int(c >> 16 & 0xFF); }
int green(uint32_t c) { return int(c >> 8 & 0xFF); }
int blue(uint32_t c) { return int(c & 0xFF); }

// A window's client area as the screen shows it.
Image clientOnScreen(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    return imageDrawnBy(client.right, client.bottom, [&](HDC memory) {
        HDC screen = GetDC(nullptr);
        BitBlt(memory, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
        ReleaseDC(nullptr, screen);
    });
}

// The smallest rectangle holding every pixel of `area` that `inkAt(x, y)` picks; empty if none
// does.
template <typename InkAt>
RECT inkBoundsAt(const Image& image, RECT area, InkAt inkAt) {
    RECT bounds = {area.right, area.bottom, area.left, area.top};
    for (int y = std::max(0L, area.top); y < std::min(long(image.height), area.bottom); ++y)
        for (int x = std::max(0L, area.left); x < std::min(long(image.width), area.right); ++x)
            if (inkAt(x, y)) {
                bounds.left = std::min(bounds.left, long(x));
                bounds.top = std::min(bounds.top, long(y));
                bounds.right = std::max(bounds.right, long(x) + 1);
                bounds.bottom = std::max(bounds.bottom, long(y) + 1);
            }
    return bounds;
}

// The same for an ink told by its colour alone.
template <typename Ink>
RECT inkBounds(const Image& image, RECT area, Ink ink) {
    return inkBoundsAt(image, area, [&](int x, int y) { return ink(image.at(x, y)); });
}
bool isEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
bool dark(uint32_t c) { return red(c) + green(c) + blue(c) < 240; }
bool white(uint32_t c) { return red(c) > 235 && green(c) > 235 && blue(c) > 235; }
bool markBlue(uint32_t c) { return blue(c) > red(c) + 60 && blue(c) > green(c) + 30; }

// The ink of `text` in the dialog's font at `dpi`, drawn by the test itself: its full height.
int referenceInkHeight(const char* text, int dpi) {
    HFONT font = CreateFontA(-int(std::lround(9.75 * dpi / 72)), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, "ＭＳ Ｐゴシック");
    Image image = imageDrawnBy(400, 100, [&](HDC memory) {
        RECT all = {0, 0, 400, 100};
        FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        HGDIOBJ previous = SelectObject(memory, font);
        SetBkMode(memory, TRANSPARENT);
        SetTextColor(memory, RGB(0, 0, 0));
        TextOutA(memory, 10, 10, text, int(strlen(text)));
        SelectObject(memory, previous);
    });
    DeleteObject(font);
    RECT ink = inkBounds(image, RECT{0, 0, 400, 100}, dark);
    return isEmpty(ink) ? 0 : int(ink.bottom - ink.top);
}

std::string describe(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// A child's rectangle in its parent's client area.
RECT placeIn(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// ---- the settings dialog ----

class DialogAtScaling : public testing::TestWithParam<int> {
protected:
    void TearDown() override { endLeftoverFrontEnds(); }
};

TEST_P(DialogAtScaling, CaptionsWholeAndCentredNothingOverlapping) {
    const int dpi = GetParam();
    ScreenScaling scaling{DWORD(dpi)};
    ASSERT_TRUE(scaling.set());
    Process frontEnd;
    std::string folder = makeSaverFolder("scaling-" + std::to_string(dpi), RendererKind::kFake);
    // A path far wider than its box: it must stay inside.
    const std::string songFolder = folder + "a folder whose name is far too long for the box of the settings dialog\\";
    ASSERT_TRUE(CreateDirectoryA(songFolder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    writeWholeFile(songFolder + "song.mp3", "not really music");
    writeWholeFile(folder + kSettingsFileName, settingsText(" 2", " 0", songFolder + "song.mp3"));  // "..." enabled
    ASSERT_TRUE(startFrontEnd(frontEnd, folder, "/c"));
    HWND dialog = waitForWindowTitled(kSettingsDialogTitle, kWindowTimeoutMs);
    ASSERT_NE(dialog, nullptr);
    settle(1200);
    HWND panel = FindWindowExA(dialog, nullptr, "TessellariumPanel", nullptr);
    ASSERT_NE(panel, nullptr);
    HWND trackBox = FindWindowExA(panel, nullptr, "ComboBox", nullptr);
    ASSERT_NE(trackBox, nullptr);

    // The layout, 7185 x 3780 twips, at the screen's resolution.
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, pixels(7185, dpi));
    EXPECT_EQ(client.bottom, pixels(3780, dpi));
    const Image dialogImage = clientOnScreen(dialog), panelImage = clientOnScreen(panel);

    // Each caption whole (as tall as the test draws it in the same font) and centred in the
    // face inside its frame (4 pixels at 96 DPI).
    const int frame = dpi / 24;
    struct Button {
        int id;
        const char* caption;
    } buttons[] = {{kIdCmdSet, "設定"}, {kIdCmdCan, "ｷｬﾝｾﾙ"}, {kIdCmdEtc, "その他の作品"}, {kIdCmdBgm, "..."}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.caption);
        HWND button = GetDlgItem(b.id == kIdCmdBgm ? panel : dialog, b.id);
        ASSERT_NE(button, nullptr);
        RECT face = placeIn(button);
        const Image& host = b.id == kIdCmdBgm ? panelImage : dialogImage;
        RECT inside = {face.left + frame, face.top + frame, face.right - frame, face.bottom - frame};
        RECT ink = inkBounds(host, inside, dark);
        if (isEmpty(ink)) {
            ADD_FAILURE() << "no caption in the face " << describe(face);
            continue;
        }
        EXPECT_EQ(ink.bottom - ink.top, referenceInkHeight(b.caption, dpi)) << "cut? ink " << describe(ink);
        long above = ink.top - inside.top, below = inside.bottom - ink.bottom;
        long before = ink.left - inside.left, after = inside.right - ink.right;
        if (b.id != kIdCmdBgm) {  // the dots sit on the line: their ink is not the caption's middle
            EXPECT_LE(std::abs(above - below), 1 + dpi / 48) << "ink " << describe(ink) << " in " << describe(inside);
        }
        EXPECT_LE(std::abs(before - after), 2) << "ink " << describe(ink) << " in " << describe(inside);
    }

    // The buttons below the panel, apart from each other and from the credit line.
    RECT home = placeIn(GetDlgItem(dialog, kIdCmdEtc)), set = placeIn(GetDlgItem(dialog, kIdCmdSet)),
         cancel = placeIn(GetDlgItem(dialog, kIdCmdCan)), panelPlace = placeIn(panel);
    EXPECT_LT(home.right, set.left);
    EXPECT_LT(set.right, cancel.left);
    EXPECT_LT(panelPlace.bottom, home.top);
    RECT creditArea = {0, panelPlace.bottom + 1, home.left, client.bottom};
    RECT credit = inkBounds(dialogImage, creditArea, white);
    ASSERT_FALSE(isEmpty(credit)) << "no credit line";
    EXPECT_LT(credit.right, home.left) << "the credit line runs into the buttons: " << describe(credit);
    EXPECT_GT(credit.right - credit.left, pixels(2100, dpi)) << "the credit line is cut: " << describe(credit);

    // The panel's rows: the selected mark at the size drawn for this scaling, the CD label
    // left of the track box and its label right of it, the file name box as laid out.
    const int mark = 12 * dpi / 96, line = std::max(1, int(std::lround(mark / 12.0)));
    RECT fileMark = {pixels(300, dpi), pixels(1440, dpi), pixels(300, dpi) + mark + 2, pixels(1440, dpi) + mark + 2};
    RECT fill = inkBounds(panelImage, fileMark, markBlue);
    EXPECT_NEAR(fill.right - fill.left, mark - 4 * line, 1) << "selected mark's fill " << describe(fill);
    EXPECT_NEAR(fill.bottom - fill.top, mark - 4 * line, 1) << "selected mark's fill " << describe(fill);

    RECT track = placeIn(trackBox);
    EXPECT_EQ(track.left, pixels(1380, dpi));
    EXPECT_EQ(track.right, pixels(1380 + 615, dpi));
    EXPECT_GE(track.bottom - track.top, int(std::lround(9.75 * dpi / 72)) + 4) << "the track box's text fits";
    RECT cdRow = {pixels(540, dpi), pixels(840, dpi), track.left + 1, pixels(840 + 195, dpi)};
    RECT cdLabel = inkBounds(panelImage, cdRow, dark);
    EXPECT_LT(cdLabel.right, track.left) << "音楽CD " << describe(cdLabel) << " track box " << describe(track);
    RECT repeatRow = {track.right, pixels(840, dpi), panelImage.width, pixels(840 + 195, dpi)};
    RECT repeatLabel = inkBounds(panelImage, repeatRow, dark);
    EXPECT_GT(repeatLabel.left, track.right) << "曲目をﾘﾋﾟｰﾄ " << describe(repeatLabel);

    const int fileTop = pixels(1740 + 400, dpi);  // a row near the box's bottom, below its text
    auto blackAt = [&](int x) { return panelImage.at(x, fileTop) == 0; };
    EXPECT_TRUE(blackAt(pixels(1020, dpi))) << "the file name box's left edge";
    EXPECT_TRUE(blackAt(pixels(1020 + 5355, dpi) - 1)) << "the file name box's right edge";
    EXPECT_FALSE(blackAt(pixels(1020 + 5355, dpi) + 1));

    // The path's text inside its box: right of the box the panel shows its gradient alone, one
    // colour a row, as at the panel's right edge.
    auto unlikeGradient = [&](RECT area) {
        return inkBoundsAt(panelImage, area, [&](int x, int y) {
            return panelImage.at(x, y) != panelImage.at(panelImage.width - 1, y);
        });
    };
    const int boxRight = pixels(1020 + 5355, dpi), boxTop = pixels(1740, dpi), boxBottom = pixels(1740 + 435, dpi);
    RECT beyond = unlikeGradient(RECT{boxRight + 1, boxTop, panelImage.width, boxBottom});
    EXPECT_TRUE(isEmpty(beyond)) << "the path runs out of its box: " << describe(beyond);
    RECT path = unlikeGradient(RECT{pixels(1020, dpi) + 2, boxTop + 2, boxRight - 2, boxBottom - 2});
    EXPECT_GT(path.right - path.left, pixels(5355, dpi) / 2) << "the path in its box: " << describe(path);
}

INSTANTIATE_TEST_SUITE_P(LogPixels, DialogAtScaling, testing::Values(96, 120, 144, 192),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

// ---- the preview ----

class Pane {
public:
    Pane(int width, int height) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "ScalingTestPane";
        RegisterClassA(&windowClass);
        window = CreateWindowExA(0, "ScalingTestPane", "pane", WS_POPUP | WS_VISIBLE, 40, 40, width, height, nullptr,
                                 nullptr, windowClass.hInstance, nullptr);
    }
    ~Pane() {
        if (IsWindow(window)) DestroyWindow(window);
    }
    HWND waitForPreview(DWORD milliseconds) {
        DWORD start = GetTickCount();
        for (;;) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
            if (HWND preview = FindWindowExA(window, nullptr, nullptr, "Preview Window")) return preview;
            if (GetTickCount() - start > milliseconds) return nullptr;
            Sleep(20);
        }
    }
    HWND window;
};

class PreviewAtScaling : public testing::TestWithParam<SIZE> {
protected:
    void TearDown() override { endLeftoverFrontEnds(); }
};

// At 150 % the animation still covers the whole pane. Wine draws nothing of a child whose parent
// belongs to another process, so the picture is read after the preview is moved out.
TEST_P(PreviewAtScaling, FillsThePaneAt150Percent) {
    ScreenScaling scaling(144);
    ASSERT_TRUE(scaling.set());
    const SIZE size = GetParam();
    Pane pane(size.cx, size.cy);
    Process frontEnd;
    std::string folder = makeSaverFolder("scaling-preview", RendererKind::kNone);
    ASSERT_TRUE(startFrontEnd(frontEnd, folder, "/p " + std::to_string(reinterpret_cast<intptr_t>(pane.window))));
    HWND preview = pane.waitForPreview(kWindowTimeoutMs);
    ASSERT_NE(preview, nullptr);
    settle(500);
    RECT place = placeIn(preview);
    EXPECT_EQ(describe(place), describe(RECT{0, 0, size.cx, size.cy}));

    SetParent(preview, nullptr);
    SetWindowLongA(preview, GWL_STYLE, (GetWindowLongA(preview, GWL_STYLE) & ~WS_CHILD) | WS_POPUP);
    SetWindowPos(preview, HWND_TOPMOST, 300, 200, place.right - place.left, place.bottom - place.top,
                 SWP_SHOWWINDOW);
    InvalidateRect(preview, nullptr, TRUE);
    // Light in the top half and in the right half, where a frame laid out for fewer pixels than
    // the pane has would first leave it dark (OpenGL draws from the bottom left). The trails
    // radiate from the middle and turn with the camera; a scene can be dim for a while, so they
    // are looked for over 8 s. (A scene's reach depends on its seed, the time: the frame's exact
    // size is checked in-process, where the seed is fixed.)
    bool litQuarter[4] = {};  // top left, top right, bottom left, bottom right
    int width = 0, height = 0;
    auto topAndRightLit = [&] { return (litQuarter[0] || litQuarter[1]) && (litQuarter[1] || litQuarter[3]); };
    for (int look = 0; look < 16 && !topAndRightLit(); ++look) {
        settle(500);
        Image picture = clientOnScreen(preview);
        width = picture.width;
        height = picture.height;
        for (int quarter = 0; quarter < 4; ++quarter) {
            RECT area = {quarter % 2 * picture.width / 2, quarter / 2 * picture.height / 2,
                         (quarter % 2 + 1) * picture.width / 2, (quarter / 2 + 1) * picture.height / 2};
            RECT lit = inkBounds(picture, area, [](uint32_t c) { return red(c) + green(c) + blue(c) > 150; });
            litQuarter[quarter] = litQuarter[quarter] || !isEmpty(lit);
        }
    }
    EXPECT_TRUE(litQuarter[0] || litQuarter[1]) << "the top half of " << width << "x" << height << " stays dark";
    EXPECT_TRUE(litQuarter[1] || litQuarter[3]) << "the right half of " << width << "x" << height << " stays dark";
}

INSTANTIATE_TEST_SUITE_P(Panes, PreviewAtScaling, testing::Values(SIZE{152, 112}, SIZE{300, 200}),
                         [](const testing::TestParamInfo<SIZE>& info) {
                             return std::to_string(info.param.cx) + "x" + std::to_string(info.param.cy);
                         });

}  // namespace
