// Tests of the argument string readers: mode letter, preview pane number.
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ModeCase {
    std::u16string arguments;
    char16_t letter;
};

TEST(ModeLetter, IsTheSecondCharacterUpperCased) {
    const ModeCase cases[] = {
        {u"/S", 'S'},
        {u"/s", 'S'},
        {u"-s", 'S'},
        {u"xs", 'S'},
        {u"/c:1234", 'C'},
        {u"/p 1234", 'P'},
        {u"/a 1234", 'A'},
        {u"/1", '1'},
        {u"s", 0},
        {u"", 0},
        // ゴ is one character (in code page 932 two bytes, the second of which is "S").
        {u"\u30B4", 0},
        {u"\u30B4s", 'S'},
        {u"/\u30B4", u'\u30B4'},
        // Neither a half-width katakana (ｽ) nor a full-width letter (ｓ) is upper-cased.
        {u"/\uFF7D", u'\uFF7D'},
        {u"/\uFF53", u'\uFF53'},
        // A character beyond the basic plane (🎵) is one character, whatever its two units.
        {u"\U0001F3B5s", 'S'},
        {u"/\U0001F3B5", u'\xD83C'},
    };
    for (const ModeCase& c : cases)
        EXPECT_EQ(modeLetter(c.arguments), c.letter) << testing::PrintToString(c.arguments);
}

struct HandleCase {
    std::u16string arguments;
    int32_t handle;
};

TEST(PreviewParentHandle, ReadsTheDecimalNumberFromTheFourthCharacter) {
    const HandleCase cases[] = {
        {u"/p 1234", 1234},
        {u"/p:1234", 1234},
        {u"/p1234", 234},
        {u"/P 1234", 1234},
        {u"/p", 0},
        {u"", 0},
        {u"/p ", 0},
        {u"/p abc", 0},
        {u"/p   77xyz", 77},
        {u"/p \t 42", 42},
        {u"/p 12 34", 12},  // only leading blanks are skipped
        {u"/p -5", -5},
        {u"/p +5", 5},
        {u"/p - 5", 0},
        {u"/p -", 0},
        {u"/p .", 0},
        {u"/p 5.", 5},
        {u"/p 1,000", 1},
        {u"/p 0x1A", 0},  // decimal only
        {u"/p inf", 0},
        {u"/p 0012", 12},
        // The fourth character counts characters: ア is one, and so is 🎵 with its two units.
        {u"\u30A2p12", 2},
        {u"\U0001F3B5p12", 2},
    };
    for (const HandleCase& c : cases)
        EXPECT_EQ(previewParentHandle(c.arguments), c.handle) << testing::PrintToString(c.arguments);
}

TEST(PreviewParentHandle, RoundsHalfToEvenExactly) {
    const HandleCase cases[] = {
        {u"/p 12.5", 12},
        {u"/p 13.5", 14},
        {u"/p 12.49", 12},
        {u"/p 12.51", 13},
        {u"/p -2.5", -2},
        {u"/p -3.5", -4},
        {u"/p 0.5", 0},
        {u"/p .5", 0},
        {u"/p 1.5", 2},
        // A binary double would make both of these exactly 12.5.
        {u"/p 12.50000000000000000001", 13},
        {u"/p 12.49999999999999999999", 12},
    };
    for (const HandleCase& c : cases)
        EXPECT_EQ(previewParentHandle(c.arguments), c.handle) << testing::PrintToString(c.arguments);
}

// An exponent belongs to a decimal number: "1e3" is 1000. An "e" that no digit follows is
// where the number stops.
TEST(PreviewParentHandle, ReadsAnExponent) {
    const HandleCase cases[] = {
        {u"/p 1e3", 1000},
        {u"/p 1E3", 1000},
        {u"/p 1e+2", 100},
        {u"/p 2.5e1", 25},
        {u"/p 15e-1", 2},
        {u"/p 25e-1", 2},
        {u"/p 1e-1", 0},
        {u"/p 6e-2", 0},  // 0.06: the first digit after the point is a zero
        {u"/p 951e-4", 0},
        {u"/p 1e", 1},
        {u"/p 1e+", 1},
        {u"/p 1ex", 1},
        {u"/p 0e99999999999999999999", 0},
        {u"/p 1e99999999999999999999", 0},
        {u"/p 1e-99999999999999999999", 0},
        {u"/p 12345e-2", 123},
    };
    for (const HandleCase& c : cases)
        EXPECT_EQ(previewParentHandle(c.arguments), c.handle) << testing::PrintToString(c.arguments);
}

TEST(PreviewParentHandle, OutsideTheSigned32BitRangeGivesZero) {
    const HandleCase cases[] = {
        {u"/p 2147483647", 2147483647},
        {u"/p 2147483648", 0},
        {u"/p 2147483647.5", 0},  // rounds to 2147483648
        {u"/p 2147483647.4", 2147483647},
        {u"/p -2147483648", -2147483647 - 1},
        {u"/p -2147483648.5", -2147483647 - 1},  // the even neighbour is in range
        {u"/p -2147483648.6", 0},
        {u"/p -2147483649", 0},
        {u"/p 99999999999999999999", 0},
        {u"/p 999999999999999999", 0},  // 18 digits: read, then out of range
        {u"/p 21474836.47e2", 2147483647},
    };
    for (const HandleCase& c : cases)
        EXPECT_EQ(previewParentHandle(c.arguments), c.handle) << testing::PrintToString(c.arguments);
}

TEST(PreviewParentHandle, LongArgumentStringsAreReadWithoutOverflow) {
    const std::u16string many(5000, u'9');
    const std::u16string zeros(5000, u'0');
    const HandleCase cases[] = {
        {u"/p " + many, 0},
        {u"/p " + zeros + u"42", 42},
        {u"/p 0." + zeros + u"1", 0},
        {u"/p 7." + many, 8},
        {u"/p 1e" + many, 0},
        {u"/p 1e-" + many, 0},
        {u"/p " + many + u"e-5000", 1},  // 0.999... rounds to 1
        {u"/p 5" + zeros + u"e-5001", 0},  // exactly one half
        {u"/p " + std::u16string(5000, u' ') + u"3", 3},
        {u"/p 3" + std::u16string(5000, u'x'), 3},
    };
    for (const HandleCase& c : cases)
        EXPECT_EQ(previewParentHandle(c.arguments), c.handle) << testing::PrintToString(c.arguments.substr(0, 20));
}

}  // namespace

// The argument string from a whole command line. The program's name with Japanese characters,
// unquoted, must not be taken for the start of the arguments.
TEST(ArgumentString, FollowsTheProgramsName) {
    struct Case {
        const char16_t* commandLine;
        const char16_t* arguments;
    } cases[] = {
        {u"C:\\saver\\x.scr /s", u"/s"},
        {u"\"C:\\my saver\\x.scr\" /p 1234", u"/p 1234"},
        {u"\"C:\\my saver\\x.scr\"/c", u"/c"},
        {u"Z:\\bin\\\u30C6\u30BB\u30E9\u30EA\u30A6\u30E0.scr /s", u"/s"},  // テセラリウム.scr
        {u"Z:\\\u3000\u97F3\U0001F3B5.scr /s", u"/s"},  // an ideographic space and 🎵 belong to the name
        {u"x.scr    -s  ", u"-s  "},
        {u"x.scr", u""},
        {u"\"x.scr", u""},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(argumentString(c.commandLine), c.arguments) << testing::PrintToString(std::u16string(c.commandLine));
    EXPECT_EQ(argumentString(nullptr), u"");
}
