// The renderer's OpenGL scene: context, render state, sprite texture and list, the attractors.
// Set up inside WM_CREATE, torn down inside WM_DESTROY; frame_win32.h draws it.
#pragma once
#include <windows.h>

#include <cstdint>

#include "attractors.h"
#include "scene_parameters.h"

// The GL names the scene makes: the sprite's texture, and the display list that draws one sprite.
constexpr unsigned kSpriteTextureName = 1;
constexpr unsigned kSpriteListName = 1;

struct Scene {
    HDC deviceContext;
    HGLRC glContext;
    Simulation simulation;
    float brightnessStep;   // 1 / trailLength
    float cameraAngle;      // degrees
    float fadeHalfWidth;    // of the fade quad, wide enough for this window's aspect ratio
};

// Seeds the generator with `seed` (the shell passes the time in seconds) and discards 20
// values, then makes the context current and puts every piece of state in place.
void setUpScene(Scene& scene, HWND window, const SceneParameters& parameters, uint32_t seed);
void tearDownScene(Scene& scene, HWND window);

// Chooses and sets the best scored pixel format, or the system's choice when none fits.
void selectPixelFormat(HDC deviceContext);
