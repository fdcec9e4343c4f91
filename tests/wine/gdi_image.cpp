// Pictures the tests read: what GDI paints into a fresh 32-bit image.
#include "gdi_image.h"

namespace harness {

Image imageDrawnBy(int width, int height, const std::function<void(HDC)>& draw) {
    Image image;
    image.width = width;
    image.height = height;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    draw(memory);
    GdiFlush();
    const uint32_t* first = static_cast<const uint32_t*>(bits);
    image.pixels.assign(first, first + size_t(width) * height);
    for (uint32_t& pixel : image.pixels) pixel &= 0xFFFFFF;
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return image;
}

}  // namespace harness
