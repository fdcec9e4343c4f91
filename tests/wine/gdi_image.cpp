// Pictures the tests read: what GDI paints into a fresh 32-bit image.
#include "gdi_image.h"

namespace harness {

HBITMAP newPixelImage(int width, int height, uint32_t*& pixels) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the image top-down, so row y starts at word y * width.
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<uint32_t*>(bits);
    return bitmap;
}

Image imageDrawnBy(int width, int height, const std::function<void(HDC)>& draw) {
    Image image;
    image.width = width;
    image.height = height;
    uint32_t* bits = nullptr;
    HBITMAP bitmap = newPixelImage(width, height, bits);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    draw(memory);
    // Flush batched GDI drawing so that every stroke has reached the words before they are read.
    GdiFlush();
    // Copy the words now, because DeleteObject below frees the memory that `bits` points at.
    image.pixels.assign(bits, bits + size_t(width) * height);
    // Keep only 0xRRGGBB, so that comparisons ignore whatever the top byte holds.
    for (uint32_t& pixel : image.pixels) pixel &= 0xFFFFFF;
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return image;
}

}  // namespace harness
