// The renderer's OpenGL scenes: the saver window's one context with the sprite texture and
// list, and a scene per monitor (its own attractors, camera and viewport). Set up inside
// WM_CREATE, torn down inside WM_DESTROY; frame_win32.h draws them.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "attractors.h"
#include "monitor_layout.h"
#include "scene_parameters.h"
#include "sprite_batch.h"

// The GL names the surface makes: the sprite's texture, and the display list that draws one sprite.
constexpr unsigned kSpriteTextureName = 1;
constexpr unsigned kSpriteListName = 1;

// What every monitor's scene draws through: the window's device context and GL context.
struct GlSurface {
    HDC deviceContext;
    HGLRC glContext;
};

// One monitor's animation.
struct Scene {
    Simulation simulation;
    Viewport viewport;      // the monitor's part of the window
    float brightnessStep;   // 1 / trailLength
    float cameraAngle;      // degrees
    float fadeHalfWidth;    // of the fade quad, wide enough for this monitor's aspect ratio
    std::vector<SpriteVertex> spriteVertices;  // this frame's sprites; room for all from set-up on
};

// Chooses and sets the best scored pixel format, or the system's choice when none fits.
void selectPixelFormat(HDC deviceContext);
// How a surface gets its pixel format: selectPixelFormat, or a test's stand-in.
using PixelFormatSelection = void (*)(HDC deviceContext);

// Makes the context current on `window`, puts the drawing state, the sprite texture and list in
// place, and clears the whole window to black. Swaps wait for the display's refresh where the
// driver offers that (WGL_EXT_swap_control), so frames never tear. False when OpenGL could not
// start there (no pixel format, no context, or it could not be made current): the saver goes on
// with its black window, a caller with something else to show shows that.
bool setUpSurface(GlSurface& surface, HWND window, const SceneParameters& parameters,
                  PixelFormatSelection choosePixelFormat = selectPixelFormat);
void tearDownSurface(GlSurface& surface, HWND window);
// Both buffers of the whole window black again (after the monitors changed).
void clearSurface(const GlSurface& surface);

// Seeds the scene's generator with `seed` (the shell passes the time in seconds for the
// primary monitor) and discards 20 values, places it on `monitor` and builds its attractors.
void setUpScene(Scene& scene, const MonitorViewport& monitor, const SceneParameters& parameters,
                uint32_t seed);
// Moves a running scene to another place or shape; its animation goes on.
void placeScene(Scene& scene, const MonitorViewport& monitor);
void tearDownScene(Scene& scene);

// The monitors of the desktop in desktop pixels, as the system lists them; the primary screen
// alone if it lists none.
std::vector<DesktopMonitor> desktopMonitors();

// Gives each monitor its scene, the primary's first: scenes already running keep their
// animation and move to their monitor's new place, a new monitor gets a new scene (seeded with
// monitorSeed(seed, its index)), and scenes left over end.
void layOutScenes(std::vector<Scene>& scenes, const std::vector<MonitorViewport>& monitors,
                  const SceneParameters& parameters, uint32_t seed);
void tearDownScenes(std::vector<Scene>& scenes);

// Points drawing at the scene's monitor: viewport, scissor and projection.
void useSceneView(const Scene& scene);
