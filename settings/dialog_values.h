// The settings dialog's arithmetic and choices, without the platform: the gradient rows, the
// track box's number, its list, and which controls each music source enables.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The level v of row y of a gradient `height` pixels high: |sin(y / (height / 3.142)) x 220|,
// rounded to the nearest integer with halves to even. Half a sine wave from top to bottom.
int gradientLevel(int y, double height);

// The last row painted: the height rounded to an integer (halves to even); rows 0 to it.
int gradientLastRow(double height);

// The track number Set stores for the track box's text: a number in the usual syntax (sign,
// decimals, exponent, blanks around it) rounded to the nearest integer with halves to even;
// 0 for anything else, and 0 for a number beyond the 16-bit signed range, which would not fit
// the setting.
int16_t trackBoxNumber(std::u16string_view text);

// A track number as the box shows it: no leading zeros, and nothing at all for 0.
std::u16string trackText(int track);

// What the dialog shows for a music source: which mark is selected (-1 none) and which of the
// two source controls is enabled.
struct SourceControls {
    int selectedMark;
    bool trackBoxEnabled;
    bool fileButtonEnabled;
};
SourceControls sourceControlsFor(int bgmType);

// The music sources' rows in their order on screen, top first: the CD, none, a file.
constexpr int kSourceRowCount = 3;
int sourceOfRow(int row);
// The row of a source, or -1 for a value that no source stands for.
int rowOfSource(int bgmType);
// The row the keyboard's focus goes to from `row` by one step down (+1) or up (-1), round from
// the last row to the first and back, as in a group of radio buttons; from no row (-1), the
// first row.
int rowAfterStep(int row, int step);

// The stored properties of one control in the dialog's stored layout: the lines after
// "[name]" up to the next "[" line, as the control's own store reads them.
std::string storedPropertiesOf(const std::string& layout, const std::string& name);
