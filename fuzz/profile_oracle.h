// A second, independent reading of one value of the settings file for the fuzz targets: the
// value's bytes as they stand in the file, found by walking its code page 932 characters.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cp932_conversion.h"

namespace oracle {

using Characters = std::vector<std::string_view>;

// The file's characters, each as its bytes: a lead byte (0x81-0x9F, 0xE0-0xFC) and the byte
// after it are one character, whatever that byte is, unless it is a NUL or there is none;
// every other byte is a character of its own. So a lead byte before a line end takes it.
inline Characters charactersOf(std::string_view bytes) {
    Characters characters;
    for (size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        const size_t length = lead && i + 1 < bytes.size() && bytes[i + 1] != '\0' ? 2 : 1;
        characters.push_back(bytes.substr(i, length));
        i += length;
    }
    return characters;
}

inline bool isProfileBlank(std::string_view c) {
    return c == " " || c == "\t" || c == "\v" || c == "\f" || c == "\x1A";
}

// Characters [begin, end) of `line` without the blanks at either side, joined.
struct Range {
    size_t begin, end;
};
inline Range trimmedRange(const Characters& line, size_t begin, size_t end) {
    while (begin < end && isProfileBlank(line[begin])) ++begin;
    while (end > begin && isProfileBlank(line[end - 1])) --end;
    return {begin, end};
}
inline std::string joined(const Characters& line, Range range) {
    std::string text;
    for (size_t i = range.begin; i < range.end; ++i) text += line[i];
    return text;
}

// Names compare as the characters they read as, ASCII letters without regard to case.
inline bool sameName(std::string_view a, std::string_view b) {
    auto folded = [](std::string_view bytes) {
        std::u16string text = utf16FromCp932(bytes);
        for (char16_t& c : text)
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
        return text;
    };
    return folded(a) == folded(b);
}

// The bytes of the value of `key` in the first section named `section`, as they stand in the
// file: "" when either is missing. Lines end at a CR or an LF character; "[name]" opens a
// section (the last "]" closes the name; a line without one is no header and skipped); any
// other line is a key up to its first "=" and its value after it. Blanks (space, tab, VT, FF,
// 0x1A) around both are dropped, then one pair of equal quotes (" or ') around a value of two
// or more characters, and the value ends at its first NUL. Not cut to any length.
inline std::string valueIn(std::string_view bytes, std::string_view section, std::string_view key) {
    const Characters all = charactersOf(bytes);
    bool inSection = false, sectionSeen = false;
    size_t lineStart = 0;
    for (size_t i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != "\r" && all[i] != "\n") continue;
        const Characters line(all.begin() + lineStart, all.begin() + i);
        lineStart = i + 1;
        const Range text = trimmedRange(line, 0, line.size());
        if (text.begin == text.end) continue;

        if (line[text.begin] == "[") {
            size_t close = text.begin;
            for (size_t k = text.begin + 1; k < text.end; ++k)
                if (line[k] == "]") close = k;
            if (close == text.begin) continue;  // no header
            if (inSection) return "";           // the first matching section ended without the key
            inSection = !sectionSeen && sameName(joined(line, trimmedRange(line, text.begin + 1, close)), section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection) continue;
        size_t equals = text.begin;
        while (equals < text.end && line[equals] != "=") ++equals;
        if (!sameName(joined(line, trimmedRange(line, text.begin, equals)), key)) continue;
        if (equals == text.end) return "";  // a key without "=" has no value
        Range value = trimmedRange(line, equals + 1, text.end);
        if (value.end - value.begin >= 2 && (line[value.begin] == "\"" || line[value.begin] == "'") &&
            line[value.end - 1] == line[value.begin]) {
            ++value.begin;
            --value.end;
        }
        for (size_t k = value.begin; k < value.end; ++k)
            if (line[k] == std::string_view("\0", 1)) value.end = k;
        return joined(line, value);
    }
    return "";
}

}  // namespace oracle
