// Tests of decimal numbers in text: where one ends, exact rounding, the whole text as a number,
// the same in code page 932 bytes and in UTF-16.
#include "decimal_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Each case gives a text, the index where reading starts, and the index where the number must end.
// "3e+z" ends at 1, because an exponent with no digits after it is not taken. "x-1.5e2y" read from
// index 1 stops at 7, just before the y. "7." keeps its dot. "+.", "abc" and "" read nothing, so
// the end is the start.
TEST(ReadDecimal, EndsAfterTheNumberAndNotAfterADanglingExponent) {
    struct Case {
        std::string text;
        size_t start;
        size_t end;
    };
    const Case cases[] = {
        {"12abc", 0, 2}, {"x-1.5e2y", 1, 7}, {"3e+z", 0, 1}, {"+.", 0, 0},
        {"abc", 0, 0},   {"7.", 0, 2},       {"", 0, 0},
    };
    for (const Case& c : cases) {
        // The end starts at 99, so the cases that read nothing show that readDecimal still writes
        // the end, and writes the start there.
        size_t end = 99;
        // Only the end is checked here; the value is left to the tests below.
        readDecimal(c.text, c.start, Rounding::kFloor, end);
        EXPECT_EQ(end, c.end) << '"' << c.text << '"';
    }
}

// Rounding can carry 18 nines into a 19th digit: that magnitude is out of range too.
TEST(ReadDecimal, GivesNothingWhenTheRoundedMagnitudeReaches10To18) {
    struct Case {
        std::string text;
        Rounding rounding;
        std::optional<int64_t> value;
    };
    // With half to even, ".5" after eighteen nines rounds up to 10^18 and gives nothing, while
    // ".49" stays below it. Floor takes -999999999999999999.1 down to -10^18.
    // "99999999999999999.95e1" is 999999999999999999.5 once the exponent is applied, so it is
    // rounded after the exponent and also gives nothing. "...998.5" rounds to the even 998.
    const Case cases[] = {
        {"999999999999999999", Rounding::kHalfToEven, 999'999'999'999'999'999},
        {"-999999999999999999", Rounding::kFloor, -999'999'999'999'999'999},
        {"999999999999999999.9", Rounding::kFloor, 999'999'999'999'999'999},
        {"999999999999999998.5", Rounding::kHalfToEven, 999'999'999'999'999'998},
        {"999999999999999999.5", Rounding::kHalfToEven, std::nullopt},
        {"999999999999999999.49", Rounding::kHalfToEven, 999'999'999'999'999'999},
        {"-999999999999999999.5", Rounding::kHalfToEven, std::nullopt},
        {"-999999999999999999.1", Rounding::kFloor, std::nullopt},
        {"99999999999999999.95e1", Rounding::kHalfToEven, std::nullopt},
    };
    for (const Case& c : cases) {
        size_t end = 0;
        EXPECT_EQ(readDecimal(c.text, 0, c.rounding, end), c.value) << '"' << c.text << '"';
        // The end reaches the text's end even when the value is nothing: the number is consumed
        // although it is out of range.
        EXPECT_EQ(end, c.text.size()) << '"' << c.text << '"';
    }
}

TEST(ReadWholeDecimal, TakesBlanksAroundTheNumberAndNothingElse) {
    struct Case {
        std::string text;
        std::optional<int64_t> value;
    };
    // Half to even gives 2.5 → 2, 3.5 → 4 and -2.5 → -2. The ideographic space 0x81 0x40 is no
    // blank, so "\x81\x40" "1" gives nothing, as do an empty text, blanks alone and anything after
    // the number.
    const Case cases[] = {
        {" \t2.5 ", 2}, {"3.5", 4},  {"-2.5", -2}, {"1e1", 10},         {"", std::nullopt},
        {"  ", std::nullopt}, {"1 2", std::nullopt}, {"1x", std::nullopt}, {"\x81\x40" "1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readWholeDecimal(c.text, Rounding::kHalfToEven), c.value) << '"' << c.text << '"';
    // Floor rounds toward minus infinity, so -0.5 becomes -1 and not 0.
    EXPECT_EQ(readWholeDecimal("-0.5", Rounding::kFloor), -1);
}

TEST(ReadWholeDecimal, ReadsUtf16AsItReadsBytes) {
    struct Case {
        std::u16string text;
        std::optional<int64_t> value;
    };
    // A full-width digit or space is no digit or blank.
    const Case cases[] = {{u" 30 ", 30}, {u"-1.5e1", -15}, {u"\uFF12", std::nullopt}, {u"2\u3000", std::nullopt},
                          {u"", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(readWholeDecimal(c.text, Rounding::kFloor), c.value);
}

}  // namespace
