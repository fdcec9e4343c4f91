// The settings dialog's arithmetic and choices, without the platform.
#include "dialog_values.h"

#include <cmath>
#include <limits>

#include "decimal_number.h"
#include "music_settings.h"

namespace {
// Rounds halves to the even neighbour, as the dialog's number conversions do.
double roundHalfToEven(double value) { return std::nearbyint(value); }  // default rounding mode
}  // namespace

// For a height of 100 the divisor is 31.827, so row 50 gives sin(1.571) of about 1 and a level of
// 220.
int gradientLevel(int y, double height) {
    const double divisor = height / 3.142;  // 3.142, not pi: the wave ends just short of zero
    // The last row can pass 3.142 slightly, past pi, where the sine turns a little negative; fabs
    // keeps the level at 0 or above.
    return int(roundHalfToEven(std::fabs(std::sin(double(y) / divisor) * 220.0)));
}

// std::nearbyint uses the default round-to-nearest mode, so 2.5 gives 2 and 3.5 gives 4.
int gradientLastRow(double height) { return int(roundHalfToEven(height)); }

int16_t trackBoxNumber(std::u16string_view text) {
    // If the text is not a number, the result is empty. "2.5" rounds to 2.
    const std::optional<int64_t> value = readWholeDecimal(text, Rounding::kHalfToEven);
    // For example, "40000" is outside the int16_t range and becomes 0 rather than wrapping.
    if (!value || *value < std::numeric_limits<int16_t>::min() || *value > std::numeric_limits<int16_t>::max())
        return 0;
    return int16_t(*value);
}

std::u16string trackText(int track) {
    if (track == 0) return u"";
    // The digits and any '-' are ASCII, so widening each char to char16_t is exact; -3 shows as
    // "-3".
    const std::string digits = std::to_string(track);
    return std::u16string(digits.begin(), digits.end());
}

SourceControls sourceControlsFor(int bgmType) {
    switch (bgmType) {
    case kBgmNone: return {kBgmNone, false, false};
    case kBgmCdAudio: return {kBgmCdAudio, true, false};
    case kBgmSoundFile: return {kBgmSoundFile, false, true};
    // An unknown value marks no row and disables both controls.
    default: return {-1, false, false};  // a value from the file that no source stands for
    }
}

namespace {
// The on-screen order differs from the value order: the CD row is on top, with value 1.
constexpr int kSourcesOnScreen[kSourceRowCount] = {kBgmCdAudio, kBgmNone, kBgmSoundFile};
}

int sourceOfRow(int row) { return row >= 0 && row < kSourceRowCount ? kSourcesOnScreen[row] : -1; }

int rowOfSource(int bgmType) {
    for (int row = 0; row < kSourceRowCount; ++row)
        if (kSourcesOnScreen[row] == bgmType) return row;
    return -1;
}

// An invalid row goes to row 0. Otherwise the step wraps: from row 0, -1 gives (-1 % 3 + 3) % 3 =
// 2, and from row 2, +1 gives 0.
int rowAfterStep(int row, int step) {
    if (row < 0 || row >= kSourceRowCount) return 0;
    return ((row + step) % kSourceRowCount + kSourceRowCount) % kSourceRowCount;
}

std::string storedPropertiesOf(const std::string& layout, const std::string& name) {
    const std::string header = "[" + name + "]";
    std::string properties;
    bool inside = false;
    size_t start = 0;
    while (start < layout.size()) {
        size_t end = layout.find('\n', start);
        // A last line without a newline still counts; start then passes the size and the loop
        // ends.
        if (end == std::string::npos) end = layout.size();
        std::string line = layout.substr(start, end - start);
        // The CR is stripped so CRLF layouts compare equal to the header; the properties come back
        // joined with LF alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Any line starting with '[' closes the current section. A repeated header reopens it, so
        // its properties are appended.
        if (!line.empty() && line[0] == '[')
            inside = line == header;
        else if (inside)
            properties += line + "\n";
        start = end + 1;
    }
    return properties;
}
