// Pictures the tests read: what GDI paints into a fresh 32-bit image, as 0xRRGGBB words.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace harness {

// An image as 0xRRGGBB words, rows top first.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// A 32-bit top-down image whose words (0x00RRGGBB, rows top first) `pixels` points at, for
// the caller to read and write and at last to delete; null if GDI could not make it.
HBITMAP newPixelImage(int width, int height, uint32_t*& pixels);

// What `draw(memory)` paints into a fresh 32-bit image of this size.
Image imageDrawnBy(int width, int height, const std::function<void(HDC)>& draw);

}  // namespace harness
