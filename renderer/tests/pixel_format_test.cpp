// Tests of pixel-format scoring and choice over plain descriptors.
#include "pixel_format.h"

#include <gtest/gtest.h>

namespace {

// The three flags every case needs for a score above 0; in these cases a format without the
// generic flag scores 2000 more than its colour and depth alone.
constexpr uint32_t kUsable = kPfdSupportOpenGL | kPfdDrawToWindow | kPfdDoubleBuffer;
// The generic flag without acceleration: the cases expect no bonus at all, only colour and depth.
constexpr uint32_t kSoftware = kUsable | kPfdGenericFormat;
// Generic with acceleration: the cases expect a bonus of 1000, so 32 colour and 24 depth give
// 1072.
constexpr uint32_t kGenericAccelerated = kUsable | kPfdGenericFormat | kPfdGenericAccelerated;
constexpr uint32_t kSupportGdi = 0x00000010;  // a flag the score ignores

TEST(PixelFormat, Scores) {
    struct Case {
        PixelFormatInfo format;
        int score;
    };
    // Each expected score is the colour bits plus twice the depth bits, less half the colour bits
    // above 16 (truncated toward zero), plus the bonus for the flags. For example, software at 32
    // and 32 gives 32 + 64 - 8 = 88, and 8 colour bits give 8 with no penalty.
    const Case cases[] = {
        {{kUsable, kPfdTypeRgba, 32, 24}, 2072},  // 32 + 48 - 8 + 2000
        {{kUsable, kPfdTypeRgba, 24, 32}, 2084},  // 24 + 64 - 4 + 2000
        {{kUsable, kPfdTypeRgba, 16, 16}, 2048},  // no colour penalty at 16 bits
        {{kSoftware, kPfdTypeRgba, 32, 32}, 88},
        {{kGenericAccelerated, kPfdTypeRgba, 32, 24}, 1072},
        {{kUsable | kPfdGenericAccelerated, kPfdTypeRgba, 16, 16}, 2048},  // not generic: 2000
        {{kUsable | kSupportGdi, kPfdTypeRgba, 16, 0}, 2016},
        {{kUsable, kPfdTypeRgba, 25, 0}, 2021},   // (16 - 25) / 2 truncates to -4
        {{kSoftware, kPfdTypeRgba, 8, 0}, 8},
        // Unusable: each required flag missing, or a colour-index pixel type.
        {{kUsable & ~kPfdSupportOpenGL, kPfdTypeRgba, 32, 24}, 0},
        {{kUsable & ~kPfdDrawToWindow, kPfdTypeRgba, 32, 24}, 0},
        {{kUsable & ~kPfdDoubleBuffer, kPfdTypeRgba, 32, 24}, 0},
        {{kUsable, 1, 32, 24}, 0},
    };
    // The cases carry no names, so the message prints every field to tell a failing case apart.
    for (const Case& c : cases)
        EXPECT_EQ(scorePixelFormat(c.format), c.score)
            << "flags 0x" << std::hex << c.format.flags << std::dec << " type "
            << c.format.pixelType << " colour " << c.format.colorBits << " depth "
            << c.format.depthBits;
}

// The expected index is 1-based and goes to the highest score, with the earlier format winning a
// tie. It is 0 when no format scores above 0 or the list is empty.
TEST(PixelFormat, ChoosesTheBestScoreAndTheLowestIndexOnATie) {
    const PixelFormatInfo hardware32 = {kUsable, kPfdTypeRgba, 32, 24};     // 2072
    const PixelFormatInfo hardware24 = {kUsable, kPfdTypeRgba, 24, 32};     // 2084
    // 32 + 60 - 8 + 2000 = 2084, the same as hardware24, so the order in the list decides between
    // them.
    const PixelFormatInfo alsoScores2084 = {kUsable, kPfdTypeRgba, 32, 30};  // 32 + 60 - 8
    const PixelFormatInfo software = {kSoftware, kPfdTypeRgba, 32, 32};     // 88
    // 1072, enough to beat the software format's 88.
    const PixelFormatInfo accelerated = {kGenericAccelerated, kPfdTypeRgba, 32, 24};
    // Without double buffering it is unusable and scores 0.
    const PixelFormatInfo singleBuffered = {kUsable & ~kPfdDoubleBuffer, kPfdTypeRgba, 32, 32};
    // Usable flags but no colour or depth bits, so its score is 0.
    const PixelFormatInfo zeroScore = {kSoftware, kPfdTypeRgba, 0, 0};
    struct Case {
        std::vector<PixelFormatInfo> formats;
        int chosen;  // 1-based, 0 for none
    };
    // The tied pair appears both ways round, so the first one wins by position whichever format it
    // is.
    const Case cases[] = {
        {{hardware32, hardware24}, 2},
        {{hardware24, alsoScores2084}, 1},
        {{alsoScores2084, hardware24}, 1},
        {{singleBuffered, software, accelerated}, 3},
        {{software, singleBuffered}, 1},
        {{singleBuffered, singleBuffered}, 0},
        {{zeroScore}, 0},  // only a score above 0 is chosen
        {{}, 0},
    };
    // An index loop, so that a failure reports which case failed.
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(choosePixelFormatIndex(cases[i].formats), cases[i].chosen) << "case " << i;
}

// A name counts only as a whole space-separated word. A longer name that starts with it, or one
// with a prefix, does not count, and an empty or null list gives false.
TEST(PixelFormat, ExtensionListedOnlyAsAWholeName) {
    struct Case {
        const char* list;
        bool listed;
    };
    const Case cases[] = {
        {"WGL_EXT_swap_control", true},
        {"WGL_ARB_pixel_format WGL_EXT_swap_control WGL_ARB_multisample", true},
        {"WGL_ARB_pixel_format WGL_EXT_swap_control ", true},
        {"WGL_EXT_swap_control_tear", false},
        {"WGL_EXT_swap_control_tear WGL_EXT_swap_control", true},
        {"XWGL_EXT_swap_control", false},
        {"", false},
        {nullptr, false},
    };
    // A null list is printed as "(null)" because streaming a null char pointer is undefined.
    for (const Case& c : cases)
        EXPECT_EQ(extensionListed(c.list, "WGL_EXT_swap_control"), c.listed) << (c.list ? c.list : "(null)");
}

}  // namespace
