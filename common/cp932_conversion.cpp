// Code page 932 to UTF-16 and back through the tables generated from make_cp932_table.py.
#include "cp932_conversion.h"

#include <algorithm>

#include "cp932_table.h"
#include "cp932_text.h"

namespace {

// Returned when a lead byte is the last byte, when it comes before a NUL, or when its pair's table
// entry is 0.
constexpr char16_t kUndefined = u'\u30FB';  // what the system reads for a code it does not know

// Row of a lead byte in kDoubleByte.
size_t leadRow(unsigned char lead) { return lead <= 0x9F ? lead - 0x81u : lead - 0xE0u + (0x9F - 0x81 + 1); }

// Codes of 0x100 and above go out lead byte first: 0x82A0 appends 0x82 then 0xA0, while 0x41
// appends the single byte 0x41.
void appendCode(std::string& out, uint16_t code) {
    if (code >= 0x100) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
}

}  // namespace

// Non-lead bytes map straight through kSingleByte. A lead byte takes two bytes even when the
// second is no trail byte, so 0x81 0x20 reads as one U+30FB, unlike nextCharacter.
Cp932Character cp932CharacterAt(std::string_view bytes, size_t index) {
    const auto byte = static_cast<unsigned char>(bytes[index]);
    if (!isLeadByte(byte)) return {cp932_table::kSingleByte[byte], 1};
    // The length is 1 here, so the NUL or the end is read on its own next.
    if (index + 1 >= bytes.size() || bytes[index + 1] == '\0') return {kUndefined, 1};
    const auto trail = static_cast<unsigned char>(bytes[index + 1]);
    char16_t unit = 0;
    // Trails outside 0x40-0xFC would index past the row's 189 columns. They leave unit 0 and read
    // as undefined.
    if (trail >= cp932_table::kFirstTrail && trail <= cp932_table::kLastTrail)
        unit = cp932_table::kDoubleByte[leadRow(byte)][trail - cp932_table::kFirstTrail];
    return {unit != 0 ? unit : kUndefined, 2};
}

std::u16string utf16FromCp932(std::string_view bytes) {
    std::u16string text;
    // Each character yields one unit from at least one byte, so the text never outgrows the byte
    // count.
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const Cp932Character character = cp932CharacterAt(bytes, i);
        text += character.unit;
        i += character.length;
    }
    return text;
}

std::optional<uint16_t> cp932CodeOf(char16_t unit) {
    if (unit < 0x80) return unit;  // ASCII is itself
    const cp932_table::UnitCode* end = cp932_table::kUnitCodes + cp932_table::kUnitCodeCount;
    // This is a binary search, so it relies on kUnitCodes being sorted by unit.
    const cp932_table::UnitCode* found = std::lower_bound(
        cp932_table::kUnitCodes, end, unit,
        [](const cp932_table::UnitCode& entry, char16_t wanted) { return entry.unit < wanted; });
    if (found == end || found->unit != unit) return std::nullopt;
    return found->code;
}

std::optional<std::string> cp932FromUtf16(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        const std::optional<uint16_t> code = cp932CodeOf(unit);
        // The first unit without a code abandons the whole result, and no partial bytes are
        // returned.
        if (!code) return std::nullopt;
        appendCode(bytes, *code);
    }
    return bytes;
}

std::string cp932FromUtf16Lossy(std::u16string_view text, size_t byteLimit) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        uint16_t code = u'?';
        if (const std::optional<uint16_t> found = cp932CodeOf(text[i])) {
            code = *found;
        } else if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            // The low half is skipped so the pair yields one "?". An unpaired surrogate also gives
            // "?" but skips nothing.
            ++i;  // a surrogate pair: one character, one "?"
        }
        // This is checked before appending, and the loop stops rather than skipping: with 2 bytes
        // written and byteLimit 3, a two-byte code ends the result at 2 bytes even when later
        // characters are single bytes.
        if (bytes.size() + (code >= 0x100 ? 2 : 1) > byteLimit) break;  // whole characters only
        appendCode(bytes, code);
    }
    return bytes;
}

size_t cp932TableBytes() {
    return sizeof cp932_table::kSingleByte + sizeof cp932_table::kDoubleByte +
           cp932_table::kUnitCodeCount * sizeof(cp932_table::UnitCode);
}
