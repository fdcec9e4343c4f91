// The preview's animation: the saver's own scene drawn in the preview window, paced for a small
// window, and drawn only while the pane can be seen.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "scene_win32.h"

// Frames a second in the preview, and simulation steps a frame: the saver steps once a frame at
// 60 a second, so the preview steps four times at 15 and moves at the saver's speed (the trails,
// the camera's turn and the fade all keep the saver's pace). A frame costs llvmpipe about 2 ms
// in a pane whatever its steps (presenting a child window's frame is most of it), so 15 frames
// a second keep the preview near 3 % of a core, where 30 would take 6 %. Each frame fades once
// for all its steps and draws the trails once, as points: a sprite is about a pixel wide in the
// pane, and its two triangles cost llvmpipe 4.7 ms a step against well under one for points.
constexpr int kPreviewFramesPerSecond = 15;
constexpr unsigned kPreviewFrameInterval = 1000 / kPreviewFramesPerSecond;  // ms
constexpr int kPreviewStepsPerFrame = 60 / kPreviewFramesPerSecond;
// While the pane cannot be seen no frame is drawn; it is looked at again this often, ms.
constexpr unsigned kPreviewHiddenCheckInterval = 250;

// One trail point as the preview draws it: a pixel in the sprite's place, of its colour.
struct PointVertex {
    float x, y, z;  // scene units, turned by the camera
    float red, green, blue;
};

struct PreviewAnimation {
    GlSurface surface;
    Scene scene;
    bool running;      // OpenGL started and the scene set up
    long framesShown;  // presented since the start
    std::vector<PointVertex> points;  // this frame's
    // Called with each frame drawn, before it is presented, the context current: a test reads the
    // back buffer there (Wine does not show OpenGL drawn in a child window on its screen).
    std::function<void(const Scene&)> beforePresent;
};

// Starts OpenGL on `window` with one scene laid out for its client area and seeded with `seed`
// (the saver seeds its primary monitor with the time). False, with nothing left set up, where
// OpenGL cannot start: no pixel format, no context, or it cannot be made current.
bool startPreviewAnimation(PreviewAnimation& animation, HWND window, uint32_t seed,
                           PixelFormatSelection choosePixelFormat = selectPixelFormat);
// kPreviewStepsPerFrame of the saver's steps: the fade of them all, the trails after the last,
// presented.
void drawPreviewFrame(PreviewAnimation& animation);
void stopPreviewAnimation(PreviewAnimation& animation, HWND window);

// Whether anything of `preview` can be seen: it and every window above it shown, and its
// top-level window (the pane's dialog) not minimised.
bool previewCanBeSeen(HWND preview);
