// A plain top-level window with the renderer's scene set up on it, for drawing frames in-process.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "scene_win32.h"

namespace harness {

// A visible popup window of its own class with its own device context (as the saver's), with
// a scene per monitor laid out as the saver lays them out, set up on creation and torn down on
// destruction.
class SceneWindow {
public:
    // At the screen's top left, one scene over the whole window: the saver on one monitor.
    SceneWindow(int width, int height, uint32_t seed);
    // Over all of `monitors` (desktop pixels), a scene on each, the primary's seeded with `seed`.
    SceneWindow(const std::vector<DesktopMonitor>& monitors, uint32_t seed);
    ~SceneWindow();
    SceneWindow(const SceneWindow&) = delete;
    SceneWindow& operator=(const SceneWindow&) = delete;

    HWND window() const { return window_; }
    Scene& scene() { return scenes_.front(); }  // the primary's
    std::vector<Scene>& scenes() { return scenes_; }
    const GlSurface& surface() const { return surface_; }

    // One frame of every scene, presented: what the saver draws.
    void renderFrame();
    // The same frame drawn the straightforward way, presented: each scene's fade textured, each
    // sprite its own push, translation, scale, display-list call and pop. The yardstick for the
    // picture and the frame's cost.
    void renderFrameSpriteBySprite();
    int width() const { return width_; }
    int height() const { return height_; }

    // Handles whatever messages are waiting, as the saver does between frames.
    void pumpMessages();

private:
    HWND window_ = nullptr;
    GlSurface surface_{};
    std::vector<Scene> scenes_;
    int width_, height_;
};

// The frame drawn the straightforward way, in the scene's viewport, presenting nothing.
void drawFrameSpriteBySprite(Scene& scene);

// The whole screen's size in pixels.
int screenWidth();
int screenHeight();

// An RGB picture, rows top first, 3 bytes a pixel.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

// What the screen shows, copied through GDI from the desktop's device context: the area
// `width` x `height` from the primary monitor's top left, or `area` of the desktop. (Under Wine on
// llvmpipe, glReadPixels of GL_FRONT reads a buffer that swaps never update; the screen is
// what the swap presents.)
Picture readScreenThroughGdi(int width, int height);
Picture readScreenThroughGdi(const DesktopRect& area);

// Writes a binary PPM (P6); false when the file cannot be written.
bool savePpm(const Picture& picture, const char* path);

}  // namespace harness
