// The settings dialog's numbers: the gradient formula, the track box, the source controls.
#include <gtest/gtest.h>

#include <cmath>

#include "dialog_values.h"

namespace {

// The level is |sin(y / (height / 3.142))| × 220, rounded. With a height of 252 the divisor is
// about 80.2, and y = 126 gives about 1.571, close to pi/2, so that row reaches the full 220.
TEST(Gradient, IsHalfASineWaveWithTheDivisor3142) {
    const double height = 252;  // the dialog's client height in pixels
    EXPECT_EQ(gradientLevel(0, height), 0);
    EXPECT_EQ(gradientLevel(126, height), 220);          // mid-height: the palest row
    // The last row is the height rounded to a whole row, so a height of 252 keeps 252.
    EXPECT_EQ(gradientLastRow(height), 252);
    // At the last row y / d = 3.142, just past pi: |sin| is tiny but not exactly 0.
    EXPECT_EQ(gradientLevel(252, height), 0);
    for (int y : {1, 17, 63, 100, 189, 251}) {
        double exact = std::fabs(std::sin(y / (height / 3.142)) * 220.0);
        EXPECT_EQ(gradientLevel(y, height), int(std::lround(exact))) << y;  // no halves here
    }
}

// Halves go to the even neighbour, so whether a half-pixel height gains or loses a row depends on
// its parity.
TEST(Gradient, LastRowRoundsHalvesToEven) {
    EXPECT_EQ(gradientLastRow(168.5), 168);
    EXPECT_EQ(gradientLastRow(169.5), 170);
    EXPECT_EQ(gradientLastRow(169.0), 169);
}

// Halves round to even (2.5 → 2, 3.5 → 4, -2.5 → -2), and ASCII spaces, a sign and an exponent are
// accepted. Text that is partly or wholly unreadable stores 0, and so does anything outside int16
// after rounding: 32767.5 rounds to 32768.
TEST(TrackBox, StoresTheRoundedNumberOrZero) {
    struct Case {
        const char16_t* text;
        int16_t stored;
    } cases[] = {
        {u"2.5", 2}, {u"3.5", 4}, {u"-1", -1}, {u"abc", 0}, {u"", 0}, {u"7", 7}, {u" 12 ", 12},
        {u"-2.5", -2}, {u"1e1", 10}, {u"+3", 3}, {u"30", 30}, {u"31", 31}, {u"3x", 0}, {u".", 0},
        {u"32767", 32767}, {u"32767.5", 0}, {u"-32768", -32768}, {u"40000", 0}, {u"-99999", 0},
        {u"99999999999999999999999", 0},
        // Full-width digits and blanks are not the number's: "３", "1" and an ideographic space.
        {u"\uFF13", 0}, {u"1\u3000", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(trackBoxNumber(c.text), c.stored) << testing::PrintToString(std::u16string(c.text));
}

// A stored 0 shows as an empty box, while negative numbers are shown as they are.
TEST(TrackBox, ListsNothingForZero) {
    EXPECT_EQ(trackText(0), u"");
    EXPECT_EQ(trackText(7), u"7");
    EXPECT_EQ(trackText(30), u"30");
    EXPECT_EQ(trackText(-1), u"-1");
}

// The mark holds the source value, not its row. Any unknown source gets mark -1 and leaves both
// controls disabled.
TEST(Sources, EnableExactlyTheOneControlThatBelongsToThem) {
    struct Case {
        int bgmType, mark;
        bool trackBox, fileButton;
    } cases[] = {{0, 0, false, false}, {1, 1, true, false}, {2, 2, false, true}, {7, -1, false, false},
                 {-1, -1, false, false}};
    for (const Case& c : cases) {
        SourceControls controls = sourceControlsFor(c.bgmType);
        EXPECT_EQ(controls.selectedMark, c.mark) << c.bgmType;
        EXPECT_EQ(controls.trackBoxEnabled, c.trackBox) << c.bgmType;
        EXPECT_EQ(controls.fileButtonEnabled, c.fileButton) << c.bgmType;
    }
}

// The screen order (CD, none, file) differs from the source numbers. The two mappings are inverses
// over the three rows, and unknown values give -1.
TEST(Sources, RowsStandInTheirOrderOnScreen) {
    EXPECT_EQ(sourceOfRow(0), 1) << "the CD first";
    EXPECT_EQ(sourceOfRow(1), 0) << "then none";
    EXPECT_EQ(sourceOfRow(2), 2) << "then a file";
    EXPECT_EQ(sourceOfRow(3), -1);
    for (int row = 0; row < kSourceRowCount; ++row) EXPECT_EQ(rowOfSource(sourceOfRow(row)), row);
    EXPECT_EQ(rowOfSource(7), -1);
}

// Stepping wraps at both ends. A row outside 0..2 goes to row 0 whatever the step.
TEST(Sources, ArrowsStepThroughTheRowsAndRoundTheEnds) {
    struct Case {
        int row, step, next;
    } cases[] = {{0, 1, 1}, {1, 1, 2}, {2, 1, 0}, {0, -1, 2}, {2, -1, 1}, {-1, 1, 0}, {-1, -1, 0}, {5, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(rowAfterStep(c.row, c.step), c.next) << c.row << " by " << c.step;
}

// A section runs from its "[name]" line to the next header, with CRLF read as LF. Names match
// exactly, so Cmd_Set does not take Cmd_Set2's lines.
TEST(StoredLayout, GivesEachControlItsOwnLines) {
    const std::string layout =
        "[Cmd_Set]\r\nCaption=Set\r\nFont=F,9.75,400,0,0,0,128\r\n"
        "[Cmd_Can]\nCaption=Cancel\n"
        "[Cmd_Set2]\nCaption=Other\n";
    EXPECT_EQ(storedPropertiesOf(layout, "Cmd_Set"), "Caption=Set\nFont=F,9.75,400,0,0,0,128\n");
    EXPECT_EQ(storedPropertiesOf(layout, "Cmd_Can"), "Caption=Cancel\n");
    EXPECT_EQ(storedPropertiesOf(layout, "Cmd_Etc"), "");
    EXPECT_EQ(storedPropertiesOf("", "Cmd_Set"), "");
}

}  // namespace
