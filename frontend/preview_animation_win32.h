// The preview's animation: the saver's own scene drawn in the preview window, paced for a small
// window, and drawn only while the pane can be seen.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>

#include "scene_win32.h"

// Frames a second in the preview, and simulation steps a frame: the saver steps once a frame at
// 60 a second, so the preview steps twice at 30 and moves at the saver's speed, each frame the
// very picture the saver shows every other frame (its fade and trails included). Half the
// presents of the saver, a quarter of the cost of 60 at double speed.
constexpr unsigned kPreviewFrameInterval = 33;     // ms, about 30 frames a second
constexpr int kPreviewStepsPerFrame = 2;
// While the pane cannot be seen no frame is drawn; it is looked at again this often, ms.
constexpr unsigned kPreviewHiddenCheckInterval = 250;

struct PreviewAnimation {
    GlSurface surface;
    Scene scene;
    bool running;      // OpenGL started and the scene set up
    long framesShown;  // presented since the start
    // Called with each frame drawn, before it is presented, the context current: a test reads the
    // back buffer there (Wine does not show OpenGL drawn in a child window on its screen).
    std::function<void(const Scene&)> beforePresent;
};

// Starts OpenGL on `window` with one scene laid out for its client area and seeded with `seed`
// (the saver seeds its primary monitor with the time). False, with nothing left set up, where
// OpenGL cannot start: no pixel format, no context, or it cannot be made current.
bool startPreviewAnimation(PreviewAnimation& animation, HWND window, uint32_t seed,
                           PixelFormatSelection choosePixelFormat = selectPixelFormat);
// kPreviewStepsPerFrame of the saver's frames drawn, the last one presented.
void drawPreviewFrame(PreviewAnimation& animation);
void stopPreviewAnimation(PreviewAnimation& animation, HWND window);

// Whether anything of `preview` can be seen: it and every window above it shown, and its
// top-level window (the pane's dialog) not minimised.
bool previewCanBeSeen(HWND preview);
