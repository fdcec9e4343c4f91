// Tests of the code page 932 text core: what a character is, blanks.
#include "cp932_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A lead byte makes a two-byte character only with a byte that can trail it.
TEST(Characters, ALeadByteTakesOnlyAByteThatCanTrail) {
    struct Case {
        std::string text;
        size_t index, next;
    };
    const Case cases[] = {
        {"ab", 0, 1},
        {"\x83\x65x", 0, 2},   // テ
        {"\x83W", 0, 2},        // ジ: its trail byte is an ASCII letter
        {"\x95\x5C", 0, 2},    // 表: its trail byte is a backslash
        {"\x83 x", 0, 1},       // a space cannot trail: the lead byte stands alone
        {"\x83\x7F", 0, 1},    // nor can 0x7F
        {"\x83\x0A", 0, 1},    // nor a line feed
        {std::string("\x83\0x", 3), 0, 1},
        {"\x83", 0, 1},         // nothing follows
        {"\xA0\x83", 0, 1},    // 0xA0 is no lead byte
        {"\xB1\x83\x65", 0, 1},  // half-width katakana ｱ is one byte
        {"\xFC\xFC", 0, 2},
        {"\xFD\x40", 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextCharacter(c.text, c.index), c.next) << testing::PrintToString(c.text);
}

TEST(Characters, CountedFromTheFrontAndFromTheBack) {
    const std::string text = "a\x83\x65\x83 b";  // a, テ, a lone lead byte, space, b
    EXPECT_EQ(characterStart(text, 1), 0u);
    EXPECT_EQ(characterStart(text, 2), 1u);
    EXPECT_EQ(characterStart(text, 3), 3u);
    EXPECT_EQ(characterStart(text, 4), 4u);
    EXPECT_EQ(characterStart(text, 9), text.size());
    EXPECT_EQ(lastCharactersStart(text, 3), 3u);
    EXPECT_EQ(lastCharactersStart(text, 4), 1u);
    EXPECT_EQ(lastCharactersStart(text, 5), 0u);
    EXPECT_EQ(lastCharactersStart(text, 6), std::nullopt);
    EXPECT_EQ(lastCharactersStart("", 0), 0u);
    // "ジAV" ends in the bytes W, A, V, but its last three characters start at ジ.
    EXPECT_EQ(lastCharactersStart("\x83WAV", 3), 0u);
}

TEST(Blanks, AreSpacesAndTabsOnly) {
    EXPECT_TRUE(isBlank(' '));
    EXPECT_TRUE(isBlank('\t'));
    for (char c : {'\r', '\n', '\v', '\f', '\0', '\x81'}) EXPECT_FALSE(isBlank(c)) << int(c);
    EXPECT_EQ(asciiUpperCase("mp3 \x83w"), "MP3 \x83w");  // a trail byte stays as it is
}

}  // namespace

