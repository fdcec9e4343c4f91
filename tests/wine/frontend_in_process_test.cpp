// The front end's start and preview run inside a test program: faults that cannot be brought
// about from outside the process (a window that cannot be made, a still with no bytes, a system
// without OpenGL), and the preview's animation in a pane of this process, where Wine shows it.
#include <windows.h>
#include <ole2.h>
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "preview_win32.h"
#include "preview_animation_win32.h"
#include "scene_window.h"
#include "settings_dialog_win32.h"
#include "settings_files_win32.h"
#include "settings_store.h"
#include "startup_win32.h"
#include "wide_text_win32.h"

using namespace harness;

namespace {

// Refuses every window this thread tries to make, as a system out of window resources would.
LRESULT CALLBACK refuseWindows(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// Runs in a child process of this test program, in its bin folder beside the real renderer.
int runChildRole(const char* role) {
    if (std::string(role) != "saver-run-without-windows") return 2;
    SetWindowsHookExA(WH_CBT, refuseWindows, nullptr, GetCurrentThreadId());
    const std::wstring commandLine = ownFolderWide() + TESSELLARIUM_WIDE(TESSELLARIUM_FRONT_END_FILE_NAME) L" /s";
    runFrontEnd(reinterpret_cast<const char16_t*>(commandLine.c_str()));
    return 3;  // the saver run ends the process itself
}

// Without its run form nothing would watch the renderer or ever end the program: it would stay,
// invisible, with the cursor hidden.
TEST(FrontEndStart, ASaverRunWhoseRunFormCannotBeMadeEnds) {
    endLeftoverFrontEnds();
    ASSERT_EQ(FindWindowA(nullptr, kRunFormTitle), nullptr);
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string commandLine = std::string("\"") + self + "\" --child saver-run-without-windows";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    Process child;
    child.started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &child.info) != 0;
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.waitForExit(10000), 0) << "the front end did not end (-1: still running)";
    EXPECT_EQ(FindWindowA(nullptr, kRunningTitle), nullptr) << "a renderer was started";
}

// Every way a still can fail to decode leaves nothing allocated behind. A copy kept on each
// failure would use up the process's movable memory handles long before its memory: the test
// takes all of them but a few first, so that a few hundred failed decodes would use those up.
TEST(PreviewStill, AFailedDecodeKeepsNoCopy) {
    OleInitialize(nullptr);
    constexpr size_t kLeftFree = 100;  // fewer than the decodes below
    std::vector<HGLOBAL> taken;
    for (HGLOBAL handle; taken.size() < 1000000 && (handle = GlobalAlloc(GMEM_MOVEABLE, 16));) taken.push_back(handle);
    ASSERT_LT(taken.size(), 1000000u) << "the movable handles never ran out: the leak cannot be reached";
    RecordProperty("movableHandles", int(taken.size()));
    for (size_t i = 0; i < kLeftFree; ++i) {
        GlobalFree(taken.back());
        taken.pop_back();
    }
    const std::string garbage(64, 'x');  // no picture
    std::string failures;
    for (int i = 0; i < 1000 && failures.empty(); ++i) {
        if (pictureFromJpeg(nullptr, garbage.size())) failures = "no bytes gave a picture";  // the resource missing
        if (pictureFromJpeg(garbage.data(), 0)) failures = "no length gave a picture";
        if (pictureFromJpeg(garbage.data(), garbage.size())) failures = "garbage gave a picture";
    }
    std::vector<HGLOBAL> probes;  // as many as were left free: every one is back
    for (HGLOBAL probe; probes.size() < kLeftFree && (probe = GlobalAlloc(GMEM_MOVEABLE, 16));) probes.push_back(probe);
    for (HGLOBAL handle : probes) GlobalFree(handle);
    for (HGLOBAL handle : taken) GlobalFree(handle);
    EXPECT_EQ(failures, "");
    EXPECT_EQ(probes.size(), kLeftFree) << "failed decodes kept " << kLeftFree - probes.size() << " movable handles";
    OleUninitialize();
}

namespace {

// The same file: the volume and the file's index agree.
bool sameFile(const std::wstring& a, const std::wstring& b) {
    auto identity = [](const std::wstring& path) {
        BY_HANDLE_FILE_INFORMATION info = {};
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return std::string("<cannot open>");
        GetFileInformationByHandle(file, &info);
        CloseHandle(file);
        return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) + ":" +
               std::to_string(info.nFileIndexLow);
    };
    return identity(a) != "<cannot open>" && identity(a) == identity(b);
}

}  // namespace

// A chosen sound file is stored as code page 932 bytes that open the same file, or not at all:
// never as question marks.
TEST(StoredSoundPath, OpensTheSameFileOrIsNotStored) {
    const std::wstring folder = ownFolderWide() + L"stored-path\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring japanese = folder + L"\u66F2.mp3";                        // 曲.mp3
    const std::wstring korean = folder + L"\uC74C\uC545 \U0001F3B5.mp3";         // 음악 🎵.mp3
    // Over 255 bytes in code page 932, each name within what the Unix side allows (255 bytes of UTF-8).
    const std::wstring deepFolder = folder + std::wstring(80, L'\u97F3');  // 音 80 times
    CreateDirectoryW(deepFolder.c_str(), nullptr);
    const std::wstring deep = deepFolder + L"\\" + std::wstring(80, L'\u66F2') + L".mp3";  // 曲 80 times
    for (const std::wstring& path : {japanese, korean, deep}) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }

    WindowsSettingsFiles files;
    const SettingsStore store(files, utf16Of(folder));
    EXPECT_EQ(store.storableSoundPath(utf16Of(japanese)), utf16Of(japanese)) << "a path code page 932 holds is itself";
    ASSERT_GT(cp932FromWide(deep)->size(), 255u);
    for (const std::wstring& path : {korean, deep}) {
        std::optional<std::u16string> stored = store.storableSoundPath(utf16Of(path));
        ASSERT_TRUE(stored) << "Wine keeps short names for every file";
        const std::optional<std::string> bytes = cp932FromWide(wideOf(*stored));
        ASSERT_TRUE(bytes) << "the settings file holds it";
        EXPECT_LE(bytes->size(), 255u);
        EXPECT_TRUE(sameFile(wideOf(*stored), path)) << *bytes;
    }
    EXPECT_EQ(store.storableSoundPath(utf16Of(folder + L"\uC5C6\uC74C.mp3")), std::nullopt)  // 없음: no such file, no short form
        << "a path that cannot be stored leaves the setting as it was";
}

// ---- the preview in a pane of this process ----

namespace {

// A dialog with its preview pane, both windows of this process: Wine shows a child's drawing
// only when its top-level window is of the same process (the preview of the real dialog draws
// in a pane of another process; that case is the front end process test's).
class DialogWithPane {
public:
    // Screen pixels, clear of the saver window a test draws at the top left.
    static constexpr int kLeft = 700, kTop = 300, kPaneOffset = 20;

    DialogWithPane(int paneWidth, int paneHeight) : width_(paneWidth), height_(paneHeight) {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        windowClass.lpszClassName = L"TestDialogWithPane";
        RegisterClassW(&windowClass);
        dialog = CreateWindowExW(WS_EX_TOPMOST, L"TestDialogWithPane", L"dialog", WS_POPUP | WS_VISIBLE,
                                 kLeft, kTop, paneWidth + 2 * kPaneOffset, paneHeight + 2 * kPaneOffset,
                                 nullptr, nullptr, windowClass.hInstance, nullptr);
        pane = CreateWindowExW(0, L"TestDialogWithPane", L"pane", WS_CHILD | WS_VISIBLE, kPaneOffset, kPaneOffset,
                               paneWidth, paneHeight, dialog, nullptr, windowClass.hInstance, nullptr);
    }
    ~DialogWithPane() {
        if (IsWindow(dialog)) DestroyWindow(dialog);
        pump(100);  // the preview's unload posts a quit message; it is taken here
    }
    int32_t paneNumber() const { return int32_t(reinterpret_cast<intptr_t>(pane)); }
    // What the screen shows where the pane is.
    Picture panePicture() const {
        const long left = kLeft + kPaneOffset, top = kTop + kPaneOffset;
        return readScreenThroughGdi(DesktopRect{left, top, left + width_, top + height_});
    }
    // Handles this thread's messages (the preview's frame timer among them) for `milliseconds`.
    static void pump(DWORD milliseconds) {
        const DWORD start = GetTickCount();
        do {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
            Sleep(5);
        } while (GetTickCount() - start < milliseconds);
    }

    HWND dialog = nullptr, pane = nullptr;

private:
    int width_, height_;
};

// Where an animation stands: the camera's turn and the newest point of the first trail.
struct AnimationMoment {
    float cameraAngle = -1;  // degrees
    TrailPoint newest = {};
};

AnimationMoment momentOf(const Scene& scene) {
    const Particle& particle = scene.simulation.attractors.front().particles.front();
    return {scene.cameraAngle, particle.trail[size_t(particle.head)]};
}

// The preview's frames of the numbers asked for (1 the first), each read from the back buffer
// before it is presented: Wine 8 on Xvfb shows nothing of OpenGL drawn in a child window on its
// screen, even with the pane in this process, so the screen would only ever show black there.
class FrameReader {
public:
    explicit FrameReader(std::vector<long> numbers) : pictures_(numbers.size()), moments_(numbers.size()) {
        watchPreviewFrames([this, numbers](const Scene& scene) {
            const auto wanted = std::find(numbers.begin(), numbers.end(), ++drawn_);
            if (wanted == numbers.end()) return;
            Picture& picture = pictures_[size_t(wanted - numbers.begin())];
            moments_[size_t(wanted - numbers.begin())] = momentOf(scene);
            const Viewport& v = scene.viewport;
            std::vector<uint8_t> rows(size_t(v.width) * v.height * 3);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadBuffer(GL_BACK);
            glReadPixels(v.x, v.y, v.width, v.height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
            picture.width = v.width;
            picture.height = v.height;
            picture.rgb.resize(rows.size());
            const size_t rowBytes = size_t(v.width) * 3;
            for (int y = 0; y < v.height; ++y)  // OpenGL's rows run bottom first
                std::copy_n(&rows[size_t(v.height - 1 - y) * rowBytes], rowBytes, &picture.rgb[size_t(y) * rowBytes]);
        });
    }
    ~FrameReader() { watchPreviewFrames(nullptr); }
    // The frame of the index-th number asked for; empty until it has been drawn.
    const Picture& frame(size_t index) const { return pictures_[index]; }
    const AnimationMoment& moment(size_t index) const { return moments_[index]; }

private:
    long drawn_ = 0;
    std::vector<Picture> pictures_;
    std::vector<AnimationMoment> moments_;
};

// A system without OpenGL for the window: no pixel format is set, so no context can be made.
void setNoPixelFormat(HDC) {}

struct Census {
    long pixels = 0, nearBlack = 0, lit = 0;
    long hues[6] = {};  // clearly coloured pixels in 60-degree bins, red at 0
    int huesPresent(long atLeast) const {
        return int(std::count_if(std::begin(hues), std::end(hues), [&](long n) { return n >= atLeast; }));
    }
    std::string describe() const {
        char text[160];
        std::snprintf(text, sizeof text, "%ld pixels: near-black %ld, lit %ld, hues %ld %ld %ld %ld %ld %ld", pixels,
                      nearBlack, lit, hues[0], hues[1], hues[2], hues[3], hues[4], hues[5]);
        return text;
    }
};

Census takeCensus(const Picture& picture) {
    Census census;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.at(x, y);
            const int high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
            ++census.pixels;
            if (high <= 8) ++census.nearBlack;
            if (p[0] + p[1] + p[2] > 150) ++census.lit;
            const int chroma = high - low;
            if (high < 24 || chroma * 3 < high) continue;
            float sector;
            if (high == p[0]) sector = float(p[1] - p[2]) / chroma + 6.0f;
            else if (high == p[1]) sector = float(p[2] - p[0]) / chroma + 2.0f;
            else sector = float(p[0] - p[1]) / chroma + 4.0f;
            ++census.hues[int(sector) % 6];
        }
    return census;
}

long pixelsDiffering(const Picture& a, const Picture& b) {
    long differing = 0;
    for (size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3)
        if (std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) + std::abs(a.rgb[i + 2] - b.rgb[i + 2]) > 24)
            ++differing;
    return differing;
}

struct PaneSize {
    int width, height;
};

class PreviewFrames : public testing::TestWithParam<PaneSize> {};

}  // namespace

// The saver's light trails on black in the pane, moving: two frames a second apart differ, both
// have the renderer's look (a black background, glow in several hues), and the first shows the
// trails of the saver's own picture of the same scene at that size and moment.
TEST_P(PreviewFrames, ShowsTheSaversMovingTrailsInThePane) {
    const PaneSize size = GetParam();
    constexpr uint32_t kSeed = 1;  // trails across several hues by the saver's frame 150
    // Preview frames: 2.5 s and 3.5 s into the animation.
    constexpr long kFirst = 5 * kPreviewFramesPerSecond / 2, kLater = kFirst + kPreviewFramesPerSecond;
    Picture first, later;
    AnimationMoment previewMoment;
    {
        DialogWithPane dialog(size.width, size.height);
        FrameReader frames({kFirst, kLater});
        PreviewOptions options;
        options.seed = kSeed;
        ASSERT_TRUE(showPreview(dialog.paneNumber(), options));
        ASSERT_TRUE(previewAnimating()) << "OpenGL did not start in the preview";
        for (int wait = 0; wait < 100 && previewFramesShown() < kLater; ++wait) DialogWithPane::pump(100);
        ASSERT_GE(previewFramesShown(), kLater);
        first = frames.frame(0);
        later = frames.frame(1);
        previewMoment = frames.moment(0);
    }  // the preview ends with its dialog, before the saver's window draws
    ASSERT_EQ(first.width, size.width) << "the frame does not fill the pane";
    ASSERT_EQ(first.height, size.height) << "the frame does not fill the pane";

    // The saver's picture of the same scene in a window of the pane's size, at the same moment
    // of the animation: the preview moves at the saver's speed, 60 of its frames a second. Its
    // camera has turned as far, its trails have come as far, and they are in the same places.
    constexpr long kSaverFramesPerPreviewFrame = 60 / kPreviewFramesPerSecond;
    Picture saver;
    AnimationMoment saverMoment;
    {
        SceneWindow view(size.width, size.height, kSeed);
        for (long frame = 0; frame < kSaverFramesPerPreviewFrame * kFirst; ++frame) {
            view.renderFrame();
            view.pumpMessages();
        }
        saver = readScreenThroughGdi(size.width, size.height);
        saverMoment = momentOf(view.scene());
    }
    const AnimationMoment& moment = previewMoment;
    EXPECT_EQ(moment.cameraAngle, saverMoment.cameraAngle) << "the camera turns at another speed";
    EXPECT_EQ(moment.newest.x, saverMoment.newest.x) << "the trails move at another speed";
    EXPECT_EQ(moment.newest.y, saverMoment.newest.y);
    EXPECT_EQ(moment.newest.z, saverMoment.newest.z);
    // Each trail point is one pixel where the saver draws a sprite about a pixel wide: many of the
    // pixels lit in either picture are lit in both (measured 16 % at 152x112, against 2 % for a
    // preview at a quarter of the saver's speed).
    long litInBoth = 0, litInEither = 0;
    for (size_t i = 0; i + 2 < first.rgb.size() && i + 2 < saver.rgb.size(); i += 3) {
        const bool inPreview = first.rgb[i] + first.rgb[i + 1] + first.rgb[i + 2] > 150;
        const bool inSaver = saver.rgb[i] + saver.rgb[i + 1] + saver.rgb[i + 2] > 150;
        litInBoth += inPreview && inSaver;
        litInEither += inPreview || inSaver;
    }
    EXPECT_GT(litInBoth * 10, litInEither) << "not the saver's trails: lit in both " << litInBoth << " of " << litInEither;

    const long pixels = long(size.width) * size.height;
    for (const Picture* picture : {&first, &later}) {
        const Census census = takeCensus(*picture);
        EXPECT_GT(census.nearBlack, pixels / 2) << "the background is not black: " << census.describe();
        EXPECT_GT(census.lit, pixels / 500) << "hardly anything lit: " << census.describe();
        EXPECT_GE(census.huesPresent(5), 2) << "too few hues: " << census.describe();
    }
    EXPECT_GT(pixelsDiffering(first, later), pixels / 100) << "the picture does not move";
}

INSTANTIATE_TEST_SUITE_P(Panes, PreviewFrames, testing::Values(PaneSize{152, 112}, PaneSize{304, 224}));

namespace {

// Ways the pane can go out of sight: the pane hidden, or its dialog minimised.
struct HiddenCase {
    const char* name;
    void (*hide)(const DialogWithPane&);
    void (*show)(const DialogWithPane&);
};

}  // namespace

class PreviewOutOfSight : public testing::TestWithParam<HiddenCase> {};

TEST_P(PreviewOutOfSight, DrawsNoFramesUntilSeenAgain) {
    DialogWithPane dialog(152, 112);
    ASSERT_TRUE(showPreview(dialog.paneNumber()));
    ASSERT_TRUE(previewAnimating());
    DialogWithPane::pump(500);
    GetParam().hide(dialog);
    DialogWithPane::pump(400);  // a tick begun before may still draw
    const long hiddenAt = previewFramesShown();
    DialogWithPane::pump(1500);
    EXPECT_EQ(previewFramesShown(), hiddenAt) << "frames drawn out of sight";
    GetParam().show(dialog);
    DialogWithPane::pump(1000);
    EXPECT_GT(previewFramesShown(), hiddenAt + 5) << "no frames once seen again";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PreviewOutOfSight,
    testing::Values(HiddenCase{"PaneHidden", [](const DialogWithPane& d) { ShowWindow(d.pane, SW_HIDE); },
                               [](const DialogWithPane& d) { ShowWindow(d.pane, SW_SHOWNA); }},
                    HiddenCase{"DialogMinimised", [](const DialogWithPane& d) { ShowWindow(d.dialog, SW_MINIMIZE); },
                               [](const DialogWithPane& d) { ShowWindow(d.dialog, SW_RESTORE); }}),
    [](const testing::TestParamInfo<HiddenCase>& info) { return std::string(info.param.name); });

// Where OpenGL cannot start, the still shows exactly as before: streaks of green, cyan and violet
// light on black, and nothing moves.
TEST(PreviewWithoutOpenGl, ShowsTheStill) {
    DialogWithPane dialog(152, 112);
    PreviewOptions options;
    options.choosePixelFormat = setNoPixelFormat;
    ASSERT_TRUE(showPreview(dialog.paneNumber(), options));
    EXPECT_FALSE(previewAnimating());
    DialogWithPane::pump(500);
    const Picture first = dialog.panePicture();
    DialogWithPane::pump(500);
    const Picture later = dialog.panePicture();

    int lit = 0, green = 0, violet = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x) {
            const uint8_t* p = first.at(x, y);
            const int r = p[0], g = p[1], b = p[2];
            if (r + g + b > 150) ++lit;
            if (g > 100 && g > r + 30) ++green;
            if (b > 100 && r > 60 && g < r) ++violet;
        }
    const int pixels = 152 * 112;
    EXPECT_GT(lit, pixels / 50) << "the still is dark";
    EXPECT_LT(lit, pixels / 2) << "the still is not light trails on black";
    EXPECT_GT(green, 20) << "no green streaks";
    EXPECT_GT(violet, 20) << "no violet streaks";
    EXPECT_EQ(pixelsDiffering(first, later), 0) << "the still moves";
}

namespace {

// High contrast as the dialog's owner answers it, switched by the test while the dialog is open:
// Wine itself cannot switch the system's setting.
bool gHighContrast = false;
int gContrastStep = 0;

COLORREF screenPixelOf(HWND window, int x, int y) {
    POINT at = {x, y};
    ClientToScreen(window, &at);
    HDC screen = GetDC(nullptr);
    COLORREF colour = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

int gradientAt(int y, int height) {
    return int(std::nearbyint(std::fabs(std::sin(y / (height / 3.142)) * 220.0)));
}

// Runs from the dialog's own message loop: checks the colours, switches high contrast off,
// checks again, closes the dialog.
void CALLBACK checkContrast(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowW(nullptr, TESSELLARIUM_WIDE(TESSELLARIUM_SETTINGS_DIALOG_TITLE));
    HWND panel = dialog ? FindWindowExW(dialog, nullptr, L"TessellariumPanel", nullptr) : nullptr;
    if (!panel) {
        ADD_FAILURE() << "no settings dialog";
        KillTimer(nullptr, timer);
        if (dialog) PostMessageW(dialog, WM_CLOSE, 0, 0);
        return;
    }
    RECT client, panelArea, face;
    GetClientRect(dialog, &client);
    GetClientRect(panel, &panelArea);
    HWND set = GetDlgItem(dialog, 102);
    GetClientRect(set, &face);
    const COLORREF buttonFace = GetSysColor(COLOR_BTNFACE), buttonText = GetSysColor(COLOR_BTNTEXT);
    if (gContrastStep == 0) {
        for (int y : {0, 126, 251})
            EXPECT_EQ(screenPixelOf(dialog, client.right - 4, y), buttonFace) << "dialog row " << y;
        for (int y : {0, 84, int(panelArea.bottom) - 1})
            EXPECT_EQ(screenPixelOf(panel, panelArea.right - 8, y), buttonFace) << "panel row " << y;
        EXPECT_EQ(screenPixelOf(set, face.right / 2, 0), buttonText) << "the button's frame";
        EXPECT_EQ(screenPixelOf(set, 4, face.bottom / 2), buttonFace) << "the button's face, no gradient";
        // The CD's mark (chosen) filled with the text colour, the file's empty; both framed.
        EXPECT_EQ(screenPixelOf(panel, 26, 62), buttonText) << "the chosen mark";
        EXPECT_EQ(screenPixelOf(panel, 26, 102), buttonFace) << "a mark not chosen";
        EXPECT_EQ(screenPixelOf(panel, 20, 102), buttonText) << "a mark's frame";
        gHighContrast = false;
        SendMessageW(dialog, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
        gContrastStep = 1;
        return;
    }
    // Off again while open: the gradients and the faces as ever.
    for (int y : {0, 126}) {
        const int v = gradientAt(y, client.bottom);
        EXPECT_EQ(screenPixelOf(dialog, client.right - 4, y), RGB(v, v, v + 30)) << "dialog row " << y;
    }
    EXPECT_EQ(screenPixelOf(set, face.right / 2, 1), RGB(0x00, 0x3C, 0x74)) << "the Normal frame line";
    KillTimer(nullptr, timer);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
}

}  // namespace

TEST(SettingsDialogColours, HighContrastDrawsInTheSystemsColoursAndSwitchesBackWhileOpen) {
    MusicSettings music = {1, 0, u""};
    gHighContrast = true;
    gContrastStep = 0;
    UINT_PTR timer = SetTimer(nullptr, 0, 1500, checkContrast);
    ASSERT_NE(timer, 0u);
    showSettingsDialog(music, {[](const std::u16string& path) { return std::optional<std::u16string>(path); },
                               [] { return true; }, [] { return gHighContrast; }});
    KillTimer(nullptr, timer);
    EXPECT_EQ(gContrastStep, 1) << "the dialog closed before both checks";
}
