// The preview window: a still of the animation inside the Display Properties preview pane.
#pragma once
#include <cstddef>
#include <cstdint>

struct IPicture;

// Makes the preview window a child of the pane `parentHandle` and shows it; false when the
// handle names no window, in which case nothing is shown and the program should end.
bool showPreview(int32_t parentHandle);

// A picture object decoded from JPEG bytes by the system's picture support, or null. Keeps no
// copy of its own once it returns, whatever happened.
IPicture* pictureFromJpeg(const void* bytes, size_t size);
