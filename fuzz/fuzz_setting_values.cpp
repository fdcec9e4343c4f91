// Fuzz target: the setting and track-box numbers, the exact decimal reader under them and the
// file check's path, on the input's bytes and on two UTF-16 readings of them.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "counted_settings_files.h"
#include "cp932_conversion.h"
#include "decimal_number.h"
#include "decimal_oracle.h"
#include "dialog_values.h"
#include "fuzz_check.h"
#include "settings_store.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool isTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// Byte index of the last code page 932 character, or 0 for an empty text.
size_t lastCharacter(const std::string& text) {
    size_t last = 0;
    for (size_t i = 0; i < text.size();) {
        last = i;
        i += i + 1 < text.size() && isLead(static_cast<unsigned char>(text[i])) &&
                     isTrail(static_cast<unsigned char>(text[i + 1]))
                 ? 2
                 : 1;
    }
    return last;
}

// A UTF-16 text's ASCII for the oracle, unit for unit: every other unit as 0x80, which is part
// of no number.
std::string asciiOf(std::u16string_view text) {
    std::string ascii;
    for (const char16_t unit : text) ascii += unit < 0x80 ? static_cast<char>(unit) : '\x80';
    return ascii;
}

// The bytes as UTF-16 units one for one (0x80 to 0xFF as U+0080 to U+00FF).
std::u16string widened(const std::string& bytes) {
    std::u16string text;
    for (const char c : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(c));
    return text;
}

// The whole text, blanks around it allowed, as one number read by the oracle.
oracle::Reading wholeNumber(const std::string& text, bool halfToEven) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    oracle::Reading reading = oracle::readNumber(text, i, halfToEven);
    size_t end = reading.end;
    while (end < text.size() && isBlank(text[end])) ++end;
    if (reading.end == i || end != text.size()) return {0, true, std::nullopt};
    return reading;
}

std::optional<int16_t> asInt16(const std::optional<int64_t>& value) {
    if (!value || *value < std::numeric_limits<int16_t>::min() ||
        *value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(*value);
}

// `text` is a std::string_view or a std::u16string_view; `ascii` its ASCII, unit for unit.
template <typename Text>
void checkReadDecimal(Text text, const std::string& ascii, size_t start) {
    for (const bool halfToEven : {false, true}) {
        size_t end = 12345;
        const std::optional<int64_t> value =
            readDecimal(text, start, halfToEven ? Rounding::kHalfToEven : Rounding::kFloor, end);
        const oracle::Reading reading = oracle::readNumber(ascii, start, halfToEven);
        FUZZ_CHECK(end == reading.end);
        FUZZ_CHECK(end >= start && end <= text.size());
        if (end == start) FUZZ_CHECK(!value);
        if (value) FUZZ_CHECK(*value > -1'000'000'000'000'000'000LL && *value < 1'000'000'000'000'000'000LL);
        if (reading.known) FUZZ_CHECK(value == reading.value);
    }
}

// The exact reader from the start and from a place the first byte picks.
template <typename Text>
void checkReadDecimalFromTwoPlaces(Text text, const std::string& ascii, unsigned char firstByte) {
    checkReadDecimal(text, ascii, 0);
    if (!text.empty()) checkReadDecimal(text, ascii, 1 + firstByte % text.size());
}

void checkRoundTrip(int16_t value) {
    const std::u16string text = settingNumberText(value);
    FUZZ_CHECK(!text.empty() && text[0] == (value >= 0 ? u' ' : u'-'));
    FUZZ_CHECK(readSettingNumber(text) == value);
}

// A stored number and a track box number read from `text`, against the oracle on its ASCII.
void checkNumbers(std::u16string_view text) {
    const std::string ascii = asciiOf(text);
    const std::optional<int16_t> number = readSettingNumber(text);
    const oracle::Reading floorReading = wholeNumber(ascii, false);
    if (floorReading.known) FUZZ_CHECK(number == asInt16(floorReading.value));
    if (number) checkRoundTrip(*number);

    const int16_t track = trackBoxNumber(text);
    const oracle::Reading evenReading = wholeNumber(ascii, true);
    if (evenReading.known) FUZZ_CHECK(track == asInt16(evenReading.value).value_or(0));
    if (track != 0) FUZZ_CHECK(ascii.find_first_of("123456789") != std::string::npos);
}

// FileExists on `path` opens `opens` and nothing else, and says whether that can be opened;
// only `readable` can.
void checkFileExists(const std::u16string& path, const std::u16string& opens, const std::u16string& readable) {
    CountedSettingsFiles files;
    files.otherReadableFiles.insert(readable);
    const SettingsStore store(files, u"C:\\Saver");
    const bool exists = store.FileExists(path);
    FUZZ_CHECK(files.opens == std::vector<std::u16string>{opens});
    FUZZ_CHECK(exists == (opens == readable));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The bytes as the system reads code page 932, and one unit for each byte.
    const std::u16string read = utf16FromCp932(text), wide = widened(text);

    checkNumbers(read);
    checkNumbers(wide);
    for (const bool halfToEven : {false, true}) {
        const oracle::Reading reading = wholeNumber(text, halfToEven);
        if (reading.known)
            FUZZ_CHECK(readWholeDecimal(text, halfToEven ? Rounding::kHalfToEven : Rounding::kFloor) ==
                       reading.value);
    }

    const unsigned char firstByte = size > 0 ? data[0] : 0;
    checkReadDecimalFromTwoPlaces(std::string_view(text), text, firstByte);
    checkReadDecimalFromTwoPlaces(std::u16string_view(read), asciiOf(read), firstByte);
    checkReadDecimalFromTwoPlaces(std::u16string_view(wide), asciiOf(wide), firstByte);

    if (size >= 2) checkRoundTrip(static_cast<int16_t>(data[0] | data[1] << 8));

    // The path FileExists opens: without its last character when that is "\" by itself (not
    // the trail byte of a two-byte character), else the same.
    // Only the path without its last byte can be opened.
    const std::string shorter = text.substr(0, size > 0 ? size - 1 : 0);
    const bool dropped = size > 0 && text.back() == '\\' && lastCharacter(text) == size - 1;
    checkFileExists(read, utf16FromCp932(dropped ? shorter : text), utf16FromCp932(shorter));
    const bool droppedUnit = size > 0 && text.back() == '\\';
    checkFileExists(wide, droppedUnit ? widened(shorter) : wide, widened(shorter));
    return 0;
}
