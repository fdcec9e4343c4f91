// The preview window inside the Display Properties preview pane: the saver's animation, or a
// still of it where OpenGL cannot start.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "scene_win32.h"

struct IPicture;

// What a test may change in the preview; the program takes the defaults.
struct PreviewOptions {
    // A test passes one that sets no pixel format, as on a system without OpenGL.
    PixelFormatSelection choosePixelFormat = selectPixelFormat;
    // The animation's seed: the time in seconds (as the saver's primary monitor's) unless fixed.
    std::optional<uint32_t> seed;
};

// Makes the preview window a child of the pane `parentHandle` and shows it; false when the
// handle names no window, in which case nothing is shown and the program should end.
bool showPreview(int32_t parentHandle, const PreviewOptions& options = {});
// Whether the preview window exists and draws the animation, and how many frames it has shown.
bool previewAnimating();
long previewFramesShown();
// Called with each frame of previews started from now on, drawn and not yet presented, its
// OpenGL context current: a test reads the frame there.
void watchPreviewFrames(std::function<void(const Scene&)> watch);

// A picture object decoded from JPEG bytes by the system's picture support, or null. Keeps no
// copy of its own once it returns, whatever happened.
IPicture* pictureFromJpeg(const void* bytes, size_t size);
