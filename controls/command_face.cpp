// The Command button's face geometry (see command_face.h).
#include "command_face.h"

#include <cstdint>
#include <limits>

namespace {

// Narrows a 64-bit result to int16_t, or empty outside -32768 to 32767. Each checked operation
// ends here, so one overflow empties everything derived from it.
Twips fit(int64_t value) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(value);
}

Twips constant(int16_t value) { return value; }

// Rounds down, also below zero.
int64_t floorDivide(int64_t value, int64_t divisor) {
    // Division truncates toward zero, so -7 / 2 gives -3 with remainder -1, and the correction
    // below makes it -4. The divisors passed here are always positive.
    int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

Twips addTwips(Twips a, Twips b) {
    if (!a || !b) return std::nullopt;
    return fit(int64_t(*a) + *b);
}

Twips subtractTwips(Twips a, Twips b) {
    if (!a || !b) return std::nullopt;
    return fit(int64_t(*a) - *b);
}

Twips halveTwips(Twips a) {
    if (!a) return std::nullopt;
    return fit(int64_t(*a) / 2);
}

Twips twipsFromPixels(int pixels, int dpi) {
    if (dpi <= 0) dpi = kStandardDpi;
    // Ceiling by negating around a floor: 7 pixels at 100 DPI is 100.8 twips, taken up to 101,
    // which toPixels turns back into floor(10100 / 1440) = 7.
    return fit(-floorDivide(-int64_t(pixels) * kTwipsPerInch, dpi));  // rounded up
}

std::optional<PixelRect> toPixels(const TwipRect& r, int dpi) {
    if (!r.x || !r.y || !r.width || !r.height) return std::nullopt;
    if (*r.width < 0 || *r.height < 0) return std::nullopt;
    if (dpi <= 0) dpi = kStandardDpi;
    auto pixel = [dpi](int64_t twips) { return int(floorDivide(twips * dpi, kTwipsPerInch)); };
    // x 1 and width 60 at 96 DPI give left 0 and right floor(61 * 96 / 1440) = 4. The width is the
    // difference of the two rounded ends, here 4.
    int left = pixel(*r.x), top = pixel(*r.y);
    int right = pixel(int64_t(*r.x) + *r.width), bottom = pixel(int64_t(*r.y) + *r.height);
    return PixelRect{left, top, right - left, bottom - top};
}

std::array<FaceSlice, 8> faceSlices(Twips W, Twips H) {
    const Twips one = constant(1), frame = constant(kFrame);
    const Twips twoFrames = constant(2 * kFrame);
    // A 960 x 375 face gives edgeWidth 840 and farX 900, matching the picture. Under 120 twips the
    // edge extents go negative, and toPixels drops those slices.
    const Twips edgeWidth = subtractTwips(W, twoFrames), edgeHeight = subtractTwips(H, twoFrames);
    const Twips farX = subtractTwips(W, frame), farY = subtractTwips(H, frame);
    const Twips innerWidth = constant(kInnerPictureWidth), innerHeight = constant(kInnerPictureHeight);
    const Twips pictureFarX = constant(kPictureWidth - kFrame);    // 900
    const Twips pictureFarY = constant(kPictureHeight - kFrame);   // 315
    return {{
        {{one, one, frame, frame}, {constant(0), constant(0), frame, frame}},
        {{frame, one, edgeWidth, frame}, {frame, one, innerWidth, frame}},
        {{farX, one, frame, frame}, {pictureFarX, one, frame, frame}},
        {{farX, frame, frame, edgeHeight}, {pictureFarX, frame, frame, innerHeight}},
        {{farX, farY, frame, frame}, {pictureFarX, pictureFarY, frame, frame}},
        {{frame, farY, edgeWidth, frame}, {frame, pictureFarY, innerWidth, frame}},
        {{one, farY, frame, frame}, {constant(0), pictureFarY, frame, frame}},
        {{one, frame, frame, edgeHeight}, {one, frame, frame, innerHeight}},
    }};
}

Twips captionTop(Twips H) {
    // With H 375: (375 - 195 - 20) / 2 = 80. H 374 gives 159 / 2 = 79.
    return halveTwips(subtractTwips(subtractTwips(H, constant(kCaptionHeight)), constant(kCaptionOffset)));
}

std::optional<GradientColour> gradientColourFromText(std::string_view text) {
    if (text.size() < 3 || text.size() > 8 || text[0] != '&' || (text[1] != 'H' && text[1] != 'h'))
        return std::nullopt;
    // At most six digits pass the size check, so the value fits in 24 bits.
    uint32_t value = 0;
    for (char c : text.substr(2)) {
        int digit = hexDigit(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + uint32_t(digit);
    }
    // Six digits RRGGBB, in that order (not the 0x00BBGGRR of the other colours).
    auto channel = [&](int pair) { return uint16_t(((value >> (16 - 8 * pair)) & 0xFF) << 8); };
    // Fewer digits mean leading zeros: "&H1234" reads as 001234, giving red 0, green 0x1200 and
    // blue 0x3400. Alpha is always 0.
    return GradientColour{channel(0), channel(1), channel(2), 0};
}

std::optional<GradientEnds> gradientEndsFor(bool reversed) {
    std::optional<GradientColour> light = gradientColourFromText(kLightColourText);
    std::optional<GradientColour> dark = gradientColourFromText(kDarkColourText);
    if (!light || !dark) return std::nullopt;
    // Both texts are parsed on each call, and reversed puts the dark end on top.
    return reversed ? GradientEnds{*dark, *light} : GradientEnds{*light, *dark};
}
