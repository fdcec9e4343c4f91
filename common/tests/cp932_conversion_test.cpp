// Tests of the code page 932 conversion: the system's readings of edge bytes and undefined codes
// (measured under Wine), every double-byte code read and written back, characters it lacks.
#include "cp932_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "cp932_text.h"

namespace {

std::u16string units(std::initializer_list<char16_t> list) { return std::u16string(list); }

TEST(Utf16FromCp932, ReadsEdgeBytesAndUndefinedCodesAsTheSystemDoes) {
    struct Case {
        const char* why;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"ASCII, backslash and tilde are themselves", "a\\~", u"a\\~"},
        {"0x80 stands for U+0080", "\x80", units({0x0080})},
        {"0xA0 and 0xFD-0xFF are private-use characters", "\xA0\xFD\xFE\xFF", units({0xF8F0, 0xF8F1, 0xF8F2, 0xF8F3})},
        {"half-width katakana", "\xA1\xDF", units({0xFF61, 0xFF9F})},
        {"two-byte characters", "\x83\x65\x95\x5C", u"テ表"},
        {"a lead byte at the end", "a\x81", units({u'a', 0x30FB})},
        {"a lead byte before a NUL leaves the NUL", std::string("\x81\0z", 3), units({0x30FB, 0, u'z'})},
        {"a lead byte takes a space with it", "\x81 z", units({0x30FB, u'z'})},
        {"a lead byte takes a line end with it", "\x81\nz", units({0x30FB, u'z'})},
        {"a lead byte takes 0x7F and 0xFD", "\x81\x7F\x81\xFD", units({0x30FB, 0x30FB})},
        {"an undefined pair", "\x85\x40\xEB\x40", units({0x30FB, 0x30FB})},
        {"0xA0 and 0xFD are no lead bytes", "\xA0\x41\xFD\x40", units({0xF8F0, u'A', 0xF8F1, u'@'})},
        {"NEC row 13, NEC-selected and IBM rows", "\x87\x54\xED\x40\xFA\x40", units({0x2160, 0x7E8A, 0x2170})},
        {"user-defined rows are private use", "\xF0\x40\xF9\xFC", units({0xE000, 0xE757})},
        {"the wave dash and its kin", "\x81\x5C\x81\x5F\x81\x60\x81\x7C", units({0x2015, 0xFF3C, 0xFF5E, 0xFF0D})},
    };
    for (const Case& c : cases) EXPECT_EQ(utf16FromCp932(c.bytes), c.text) << c.why;
}

TEST(Cp932FromUtf16, GivesBytesOnlyForCharactersThatReadBackAsThemselves) {
    struct Case {
        const char* why;
        std::u16string text;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"empty", u"", std::string()},
        {"the settings keys", u"BGM区分BGMﾘﾋﾟｰﾄ", std::string("BGM\x8B\xE6\x95\xAA" "BGM\xD8\xCB\xDF\xB0\xC4")},
        {"edge bytes back", units({0x0080, 0xF8F0, 0xF8F3}), std::string("\x80\xA0\xFF")},
        {"U+30FB is 0x81 0x45", units({0x30FB}), std::string("\x81\x45")},
        {"a character in NEC-selected and IBM rows takes the IBM one", units({0x7E8A, 0x2170}),
         std::string("\xFA\x5C\xFA\x40")},
        {"a character in NEC row 13 and the IBM rows takes NEC row 13", units({0x2160, 0xFFE2, 0x2235}),
         std::string("\x87\x54\x81\xCA\x81\xE6")},
        {"ü has only a best fit (u)", u"Jürgen", std::nullopt},
        {"¥ has only a best fit (backslash)", u"¥", std::nullopt},
        {"¢ would read back as ￠", u"¢", std::nullopt},
        {"− would read back as nothing of its own", u"−", std::nullopt},
        {"〜 reads back as ～ only from U+FF5E", u"〜", std::nullopt},
        {"Korean", u"한국", std::nullopt},
        {"an emoji (a surrogate pair)", u"a😀", std::nullopt},
        {"an unpaired high surrogate", units({u'a', 0xD83D}), std::nullopt},
        {"an unpaired low surrogate", units({0xDE00, u'a'}), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(cp932FromUtf16(c.text), c.bytes) << c.why;
}

// Every two-byte code: a defined one reads as one character that is written back as itself, or,
// for a character with twins, as the twin the system prefers; an undefined one reads as U+30FB.
TEST(Cp932RoundTrip, EveryDoubleByteCodeReadsAndWritesBack) {
    int defined = 0, twins = 0;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isLeadByte(static_cast<unsigned char>(lead))) continue;
        for (unsigned trail = 0x01; trail <= 0xFF; ++trail) {
            const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string text = utf16FromCp932(code);
            ASSERT_EQ(text.size(), 1u) << std::hex << lead << ' ' << trail;
            const std::optional<std::string> back = cp932FromUtf16(text);
            ASSERT_TRUE(back.has_value()) << std::hex << lead << ' ' << trail;
            if (text[0] == 0x30FB && code != "\x81\x45") continue;
            ++defined;
            if (*back == code) continue;
            ++twins;
            EXPECT_EQ(utf16FromCp932(*back), text);
            // Only NEC-selected codes (0xED, 0xEE), IBM codes (0xFA-0xFC) and NEC row 13 (0x87) have
            // twins that the system prefers, and it never prefers an NEC-selected one.
            const auto backLead = static_cast<unsigned char>((*back)[0]);
            EXPECT_TRUE(lead == 0xED || lead == 0xEE || lead >= 0xFA || lead == 0x87) << std::hex << lead << ' ' << trail;
            EXPECT_TRUE(backLead != 0xED && backLead != 0xEE) << std::hex << lead << ' ' << trail;
        }
    }
    EXPECT_EQ(defined, 9604);  // measured under Wine: 9603 codes read as something other than U+30FB, and 0x8145
    EXPECT_GT(twins, 0);
}

TEST(Cp932RoundTrip, EverySingleByteReadsAndWritesBack) {
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        if (isLeadByte(static_cast<unsigned char>(byte))) continue;
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(cp932FromUtf16(utf16FromCp932(one)), one) << std::hex << byte;
    }
}

// Every unit written gives bytes that read back as that unit, and only such units are written.
TEST(Cp932RoundTrip, EveryUtf16UnitWrittenReadsBackAsItself) {
    int written = 0;
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        const std::u16string text(1, static_cast<char16_t>(unit));
        const std::optional<std::string> bytes = cp932FromUtf16(text);
        if (!bytes) continue;
        ++written;
        EXPECT_EQ(utf16FromCp932(*bytes), text) << std::hex << unit;
    }
    EXPECT_EQ(written, 9402);  // measured under Wine: units that WideCharToMultiByte writes exactly
}

}  // namespace
