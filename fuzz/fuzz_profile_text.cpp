// Fuzz target: the code page 932 conversion and the settings file format over any bytes. The
// first byte gives the length of a value to write; the rest is the settings file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cp932_conversion.h"
#include "fuzz_check.h"
#include "profile_text.h"

namespace {

const std::string kKeys[] = {"\x42\x47\x4D\x8B\xE6\x95\xAA",       // BGM区分
                             "\x42\x47\x4D\xD8\xCB\xDF\xB0\xC4",   // BGMﾘﾋﾟｰﾄ
                             "\x42\x47\x4D\xCC\xA7\xB2\xD9"};      // BGMﾌｧｲﾙ

// Every character of `bytes` is the one code the system writes for it: no undefined code, no
// lead byte on its own, no twin that the system would write otherwise.
bool readsOneToOne(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const Cp932Character character = cp932CharacterAt(bytes, i);
        const std::optional<uint16_t> code = cp932CodeOf(character.unit);
        const uint16_t read = character.length == 2
                                  ? static_cast<uint16_t>(static_cast<unsigned char>(bytes[i]) << 8 |
                                                          static_cast<unsigned char>(bytes[i + 1]))
                                  : static_cast<unsigned char>(bytes[i]);
        if (!code || *code != read) return false;
        i += character.length;
    }
    return true;
}

void checkConversions(std::string_view bytes) {
    const std::u16string text = utf16FromCp932(bytes);
    FUZZ_CHECK(text.size() <= bytes.size());
    const std::optional<std::string> back = cp932FromUtf16(text);
    FUZZ_CHECK(back.has_value());  // whatever the system reads, it can write
    FUZZ_CHECK(utf16FromCp932(*back) == text);
    if (readsOneToOne(bytes)) FUZZ_CHECK(*back == bytes);

    // The same bytes as UTF-16 units: what is written reads back; surrogates are never written.
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    if (const std::optional<std::string> written = cp932FromUtf16(units)) {
        FUZZ_CHECK(utf16FromCp932(*written) == units);
        for (const char16_t unit : units) FUZZ_CHECK(unit < 0xD800 || unit > 0xDFFF);
    }
}

// A value the format can hold as it is: no line end or NUL, no blanks or quotes at its ends, in
// the form the system writes its characters, short enough to be read whole.
bool holdsAsItIs(std::string_view value) {
    if (value.empty()) return true;
    if (value.size() > kProfileValueLimit) return false;
    for (const char c : value)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    const std::string_view edges = " \t\v\f\x1A\"'";
    if (edges.find(value.front()) != std::string_view::npos || edges.find(value.back()) != std::string_view::npos)
        return false;
    return readsOneToOne(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // Views straight onto libFuzzer's buffer, so that reading past the input is caught.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t valueLength = std::min<size_t>(static_cast<unsigned char>(input[0]), size - 1);
    const std::string_view value = input.substr(1, valueLength);
    const std::string_view file = input.substr(1 + valueLength);

    checkConversions(input);

    std::string before[3];
    for (int k = 0; k < 3; ++k) {
        before[k] = profileValue(file, "Section", kKeys[k]);
        FUZZ_CHECK(before[k].size() <= kProfileValueLimit);
        FUZZ_CHECK(before[k].find('\0') == std::string::npos);
        FUZZ_CHECK(cp932FromUtf16(utf16FromCp932(before[k])) == before[k]);  // as the system writes it
    }
    profileValue(file, value, value);  // any names

    const std::string written = withProfileValue(file, "Section", kKeys[0], value);
    if (holdsAsItIs(value)) {
        FUZZ_CHECK(profileValue(written, "Section", kKeys[0]) == value);
        FUZZ_CHECK(profileValue(written, "section", kKeys[0]) == value);
        for (int k = 1; k < 3; ++k) FUZZ_CHECK(profileValue(written, "Section", kKeys[k]) == before[k]);
    }
    return 0;
}
