// The Command face's geometry: slices in twips and pixels, the frame ring they cover, the
// caption box, 16-bit overflow, and the gradient's colours.
#include <gtest/gtest.h>

#include <vector>

#include "command_face.h"

namespace {

PixelRect px(const TwipRect& r, int dpi = kStandardDpi) {
    std::optional<PixelRect> p = toPixels(r, dpi);
    EXPECT_TRUE(p.has_value());
    return p.value_or(PixelRect{-1, -1, -1, -1});
}

TEST(Slices, InTwipsForTheDialogsWidestButton) {
    const auto slices = faceSlices(int16_t(1875), int16_t(375));
    const int16_t expected[8][8] = {
        // face x, y, w, h            picture x, y, w, h
        {1, 1, 60, 60, 0, 0, 60, 60},
        {60, 1, 1755, 60, 60, 1, 840, 60},
        {1815, 1, 60, 60, 900, 1, 60, 60},
        {1815, 60, 60, 255, 900, 60, 60, 255},
        {1815, 315, 60, 60, 900, 315, 60, 60},
        {60, 315, 1755, 60, 60, 315, 840, 60},
        {1, 315, 60, 60, 0, 315, 60, 60},
        {1, 60, 60, 255, 1, 60, 60, 255},
    };
    for (int i = 0; i < 8; ++i) {
        const TwipRect& f = slices[i].face;
        const TwipRect& p = slices[i].picture;
        const int16_t actual[8] = {*f.x, *f.y, *f.width, *f.height, *p.x, *p.y, *p.width, *p.height};
        for (int k = 0; k < 8; ++k) EXPECT_EQ(actual[k], expected[i][k]) << "slice " << i + 1 << " number " << k;
    }
}

TEST(Slices, InPixelsCornersUnscaledEdgesStretched) {
    // 125 x 25 pixels (1875 x 375 twips).
    const auto slices = faceSlices(twipsFromPixels(125), twipsFromPixels(25));
    const PixelRect face[8] = {{0, 0, 4, 4}, {4, 0, 117, 4}, {121, 0, 4, 4}, {121, 4, 4, 17},
                               {121, 21, 4, 4}, {4, 21, 117, 4}, {0, 21, 4, 4}, {0, 4, 4, 17}};
    const PixelRect picture[8] = {{0, 0, 4, 4}, {4, 0, 56, 4}, {60, 0, 4, 4}, {60, 4, 4, 17},
                                  {60, 21, 4, 4}, {4, 21, 56, 4}, {0, 21, 4, 4}, {0, 4, 4, 17}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(px(slices[i].face), face[i]) << "slice " << i + 1;
        EXPECT_EQ(px(slices[i].picture), picture[i]) << "slice " << i + 1;
    }
}

TEST(Slices, TheFileButtonSqueezesTheSideEdges) {
    const auto slices = faceSlices(int16_t(435), int16_t(315));
    for (int side : {3, 7}) {  // right and left edges
        EXPECT_EQ(*slices[side].face.height, 195);
        EXPECT_EQ(px(slices[side].face).height, 13);
        EXPECT_EQ(px(slices[side].picture).height, 17);
    }
}

// Each pixel of the frame ring (4 pixels at 96 DPI, 5, 6 and 8 at 125, 150 and 200 %) is
// covered by exactly one slice and none inside it; only the picture's outer ring is ever read.
TEST(Slices, TileTheRingAndReadOnlyThePicturesRing) {
    const int sizes[][2] = {{125, 25}, {73, 25}, {69, 25}, {29, 21}, {8, 8}, {200, 60}, {187, 37}, {251, 51}};
    for (int dpi : {96, 120, 144, 192}) {
        const int frame = dpi / 24;
        for (const auto& size : sizes) {
            const int w = size[0], h = size[1];
            if (w < 2 * frame || h < 2 * frame) continue;
            std::vector<int> covered(w * h, 0);
            for (const FaceSlice& s : faceSlices(twipsFromPixels(w, dpi), twipsFromPixels(h, dpi))) {
                PixelRect f = px(s.face, dpi);
                for (int y = f.y; y < f.y + f.height; ++y)
                    for (int x = f.x; x < f.x + f.width; ++x) ++covered.at(y * w + x);
                PixelRect p = px(s.picture);
                for (int y = p.y; y < p.y + p.height; ++y)
                    for (int x = p.x; x < p.x + p.width; ++x)
                        EXPECT_FALSE(x >= 4 && x < 60 && y >= 4 && y < 21) << w << "x" << h << " reads " << x << "," << y;
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    bool ring = x < frame || y < frame || x >= w - frame || y >= h - frame;
                    EXPECT_EQ(covered[y * w + x], ring ? 1 : 0) << dpi << " DPI " << w << "x" << h << " at " << x << "," << y;
                }
        }
    }
}

TEST(Slices, NarrowFacesSkipTheNegativeEdges) {
    const auto slices = faceSlices(int16_t(90), int16_t(375));  // 6 pixels wide
    EXPECT_FALSE(toPixels(slices[1].face).has_value());
    EXPECT_FALSE(toPixels(slices[5].face).has_value());
    EXPECT_TRUE(toPixels(slices[0].face).has_value());
    EXPECT_TRUE(toPixels(slices[3].face).has_value());
}

TEST(Overflow, SixteenBitsOrNothing) {
    EXPECT_EQ(twipsFromPixels(2184), Twips(32760));
    EXPECT_EQ(twipsFromPixels(2185), std::nullopt);
    EXPECT_EQ(addTwips(int16_t(32767), int16_t(1)), std::nullopt);
    EXPECT_EQ(subtractTwips(int16_t(-32768), int16_t(1)), std::nullopt);
    EXPECT_EQ(subtractTwips(int16_t(-32767), int16_t(1)), Twips(-32768));
    EXPECT_EQ(subtractTwips(std::nullopt, int16_t(1)), std::nullopt);
    EXPECT_EQ(halveTwips(int16_t(-7)), Twips(-3));
}

// A face too wide for 16 bits: the slices that need its width are skipped, the rest drawn.
TEST(Overflow, SkipsOnlyTheStepsThatNeedTheOverflowedValue) {
    const auto slices = faceSlices(twipsFromPixels(3000), twipsFromPixels(25));
    const bool drawn[8] = {true, false, false, false, false, false, true, true};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(toPixels(slices[i].face).has_value(), drawn[i]) << "slice " << i + 1;
    EXPECT_EQ(captionTop(twipsFromPixels(25)), Twips(80));
    EXPECT_EQ(captionTop(twipsFromPixels(3000)), std::nullopt);
}

TEST(Caption, CentredInTheFreeHeight) {
    EXPECT_EQ(captionTop(int16_t(375)), Twips(80));
    EXPECT_EQ(captionTop(int16_t(315)), Twips(50));
    EXPECT_EQ(captionTop(int16_t(100)), Twips(-57));  // lower than its box: above the top
    EXPECT_EQ(captionTop(int16_t(-32768)), std::nullopt);
    // The 375-twip buttons' caption box: rows 5 to 17.
    EXPECT_EQ(px({int16_t(0), int16_t(80), int16_t(1875), kCaptionHeight}), (PixelRect{0, 5, 125, 13}));
}

// The dialog's 375-twip buttons at each scaling: the face's pixels as whole twips, and the
// caption box, 9.75 points high like the caption's letters, in the same place on the face.
TEST(Caption, BoxKeepsItsPlaceAndHeightAtEveryScaling) {
    struct Case {
        int dpi, faceHeight;  // pixels
        int16_t faceTwips;
        PixelRect box;
    } cases[] = {{96, 25, 375, {0, 5, 125, 13}},
                 {120, 31, 372, {0, 6, 156, 16}},
                 {144, 37, 370, {0, 7, 187, 20}},
                 {192, 50, 375, {0, 10, 250, 26}}};
    for (const Case& c : cases) {
        Twips height = twipsFromPixels(c.faceHeight, c.dpi), width = twipsFromPixels(c.box.width, c.dpi);
        EXPECT_EQ(height, Twips(c.faceTwips)) << c.dpi;
        EXPECT_EQ(px({int16_t(0), captionTop(height), width, kCaptionHeight}, c.dpi), c.box) << c.dpi << " DPI";
    }
    // Rounded up: an odd face at 200 % (7.5 twips a pixel) still ends on its last pixel.
    EXPECT_EQ(twipsFromPixels(37, 192), Twips(278));
    EXPECT_EQ(px({int16_t(0), int16_t(0), *twipsFromPixels(37, 192), int16_t(1)}, 192).width, 37);
}

TEST(Gradient, ColourTextsReadAsRedGreenBlueHighBytes) {
    struct Case {
        const char* text;
        std::optional<GradientColour> colour;
    } cases[] = {
        {"&HFFFFFF", GradientColour{0xFF00, 0xFF00, 0xFF00, 0}},
        {"&HC6C5D7", GradientColour{0xC600, 0xC500, 0xD700, 0}},
        {"&h0000ff", GradientColour{0, 0, 0xFF00, 0}},
        {"&HFF", GradientColour{0, 0, 0xFF00, 0}},  // six digits with leading zeros
        {"FFFFFF", std::nullopt},
        {"&H", std::nullopt},
        {"&HC6C5DG", std::nullopt},
        {"&H1C6C5D7", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(gradientColourFromText(c.text), c.colour) << c.text;
}

TEST(Gradient, LightAtTheTopUnlessReversed) {
    const GradientColour white{0xFF00, 0xFF00, 0xFF00, 0}, lavender{0xC600, 0xC500, 0xD700, 0};
    EXPECT_EQ(gradientEndsFor(false)->top, white);
    EXPECT_EQ(gradientEndsFor(false)->bottom, lavender);
    EXPECT_EQ(gradientEndsFor(true)->top, lavender);
    EXPECT_EQ(gradientEndsFor(true)->bottom, white);
}

}  // namespace
