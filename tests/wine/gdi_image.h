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

// What `draw(memory)` paints into a fresh 32-bit image of this size.
Image imageDrawnBy(int width, int height, const std::function<void(HDC)>& draw);

}  // namespace harness
