// A plain top-level window with the renderer's scene set up on it, and picture read-back.
#include "scene_window.h"

#include <GL/gl.h>

#include <cstdio>

#include "frame_win32.h"

namespace harness {

namespace {

constexpr char kClassName[] = "TessellariumSceneWindow";

// Registers the one window class every SceneWindow in the process shares. The flag is set only
// when RegisterClassA succeeds, so a failed registration is tried again on the next construction.
void registerClassOnce() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSA windowClass = {};
    windowClass.style = CS_OWNDC;  // the scene keeps one device context for its whole life
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kClassName;
    registered = RegisterClassA(&windowClass) != 0;
}

}  // namespace

int screenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int screenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

SceneWindow::SceneWindow(int width, int height, uint32_t seed)
    : SceneWindow(std::vector<DesktopMonitor>{{{0, 0, width, height}, true}}, seed) {}

// The window covers the bounding box of all the monitors, so its origin is that box's top left,
// which is not always (0,0).
SceneWindow::SceneWindow(const std::vector<DesktopMonitor>& monitors, uint32_t seed) {
    const DesktopRect area = desktopBounds(monitors);
    width_ = int(area.width());
    height_ = int(area.height());
    registerClassOnce();
    // Shown without activation: on Xvfb there is no window manager to answer an activation.
    window_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kClassName, "scene",
                              WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, int(area.left),
                              int(area.top), width_, height_, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    // If creation fails, the window handle stays null and no surface or scenes are set up; the
    // destructor checks the same null before tearing anything down.
    if (!window_) return;
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    // Handles the messages the show produces before the GL surface is set up on the window.
    pumpMessages();
    setUpSurface(surface_, window_, kSceneParameters);
    layOutScenes(scenes_, layOutMonitors(monitors, area), kSceneParameters, seed);
    useSceneView(scenes_.front());  // for frames drawn piece by piece
}

// Tears down in the reverse order of construction: scenes first, then the surface, then the window
// the surface was set up on.
SceneWindow::~SceneWindow() {
    if (!window_) return;
    tearDownScenes(scenes_);
    tearDownSurface(surface_, window_);
    DestroyWindow(window_);
    pumpMessages();
}

void SceneWindow::renderFrame() { ::renderFrame(scenes_, surface_); }

// Each scene is drawn into its own view, then the whole window is presented once.
void SceneWindow::renderFrameSpriteBySprite() {
    for (Scene& scene : scenes_) drawFrameSpriteBySprite(scene);
    presentFrame(surface_);
}

void drawFrameSpriteBySprite(Scene& scene) {
    useSceneView(scene);
    drawFadeQuad(scene);  // texturing on, as the scene's set-up leaves it

    // Additive blending, so each trail sprite's colour adds to the pixels already under it.
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    stepFrameSprites(scene.simulation, scene.cameraAngle, scene.brightnessStep, drawTrailSprite);
}

void SceneWindow::pumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

Picture readScreenThroughGdi(int width, int height) { return readScreenThroughGdi(DesktopRect{0, 0, width, height}); }

Picture readScreenThroughGdi(const DesktopRect& area) {
    const int width = int(area.width()), height = int(area.height());
    Picture picture;
    picture.width = width;
    picture.height = height;
    // The size is computed in size_t, so width times height times 3 is not done in int.
    picture.rgb.resize(size_t(width) * height * 3);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, int(area.left), int(area.top), SRCCOPY);
    // The bitmap is taken out of the memory DC before GetDIBits reads it, because GetDIBits needs
    // a bitmap that is not selected into a DC.
    SelectObject(memory, previous);

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint8_t> bgrx(size_t(width) * height * 4);
    GetDIBits(memory, bitmap, 0, height, bgrx.data(), &info, DIB_RGB_COLORS);
    // A 32-bit BI_RGB DIB stores each pixel as blue, green, red, unused. The loop reorders this to
    // RGB and drops the fourth byte: bytes {10,20,30,0} become {30,20,10}.
    for (size_t i = 0, n = size_t(width) * height; i < n; ++i) {
        picture.rgb[i * 3 + 0] = bgrx[i * 4 + 2];
        picture.rgb[i * 3 + 1] = bgrx[i * 4 + 1];
        picture.rgb[i * 3 + 2] = bgrx[i * 4 + 0];
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return picture;
}

// Writes the header "P6", then the width and height, then 255, followed by the raw RGB rows. The
// file is always closed, and the result is false if the write came up short or the close failed.
bool savePpm(const Picture& picture, const char* path) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", picture.width, picture.height);
    bool written = std::fwrite(picture.rgb.data(), 1, picture.rgb.size(), file) == picture.rgb.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace harness
