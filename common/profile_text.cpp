// The settings file's format: lines, sections and keys found on code page 932 text, values read
// and written where the system's profile functions read and write them.
#include "profile_text.h"

#include <optional>
#include <vector>

#include "cp932_conversion.h"

namespace {

// The characters the system drops around names and values (measured; 0x1A included).
bool isProfileBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == 0x1A; }
bool isLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

char16_t asciiFolded(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool sameName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiFolded(a[i]) != asciiFolded(b[i])) return false;
    return true;
}

// Units [begin, end) of `text` without the blanks at either side.
struct Span {
    size_t begin, end;
};
Span trimmedSpan(std::u16string_view text, size_t begin, size_t end) {
    while (begin < end && isProfileBlank(text[begin])) ++begin;
    while (end > begin && isProfileBlank(text[end - 1])) --end;
    return {begin, end};
}

std::u16string_view trimmed(std::u16string_view text) {
    const Span span = trimmedSpan(text, 0, text.size());
    return text.substr(span.begin, span.end - span.begin);
}

// A C string ends at its NUL: what the system sees of an argument.
std::string_view untilNul(std::string_view text) { return text.substr(0, text.find('\0')); }

enum class LineKind { kBlank, kSection, kKey, kIgnored };

// One line of the file: its text as units, where each unit starts in the file, and what it is.
struct ProfileLine {
    size_t begin = 0;        // byte offset of the line
    size_t contentEnd = 0;   // byte offset of its line end (or of the file's end)
    size_t end = 0;          // byte offset just after its line end
    std::u16string text;     // the line's characters, without the line end
    std::vector<size_t> unitOffsets;  // byte offset of each unit of `text`
    LineKind kind = LineKind::kBlank;
    Span name{0, 0};         // the section's or key's name, in units of `text`
    std::optional<Span> value;  // a key's value after "=", in units of `text`
};

void classify(ProfileLine& line) {
    const std::u16string_view text = line.text;
    const Span all = trimmedSpan(text, 0, text.size());
    if (all.begin == all.end) {
        line.kind = LineKind::kBlank;
    } else if (text[all.begin] == u'[') {
        const size_t close = text.rfind(u']', all.end - 1);
        if (close == std::u16string_view::npos || close < all.begin) {
            line.kind = LineKind::kIgnored;
        } else {
            line.kind = LineKind::kSection;
            line.name = trimmedSpan(text, all.begin + 1, close);
        }
    } else {
        line.kind = LineKind::kKey;
        const size_t equals = text.find(u'=', all.begin);
        if (equals == std::u16string_view::npos || equals >= all.end) {
            line.name = all;
        } else {
            line.name = trimmedSpan(text, all.begin, equals);
            line.value = trimmedSpan(text, equals + 1, all.end);
        }
    }
}

// The file as the system reads it: all of it decoded first, so a lead byte before a line end
// takes the line end with it, then split at CR LF, LF or CR.
std::vector<ProfileLine> profileLines(std::string_view bytes) {
    std::vector<ProfileLine> lines;
    ProfileLine line;
    for (size_t i = 0; i < bytes.size();) {
        const Cp932Character character = cp932CharacterAt(bytes, i);
        if (isLineEnd(character.unit)) {
            line.contentEnd = i;
            i += 1;
            if (character.unit == u'\r' && i < bytes.size() && bytes[i] == '\n') i += 1;
            line.end = i;
            classify(line);
            lines.push_back(std::move(line));
            line = ProfileLine{};
            line.begin = i;
            continue;
        }
        line.text += character.unit;
        line.unitOffsets.push_back(i);
        i += character.length;
    }
    if (line.begin < bytes.size()) {
        line.contentEnd = line.end = bytes.size();
        classify(line);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::u16string_view spanText(const ProfileLine& line, Span span) {
    return std::u16string_view(line.text).substr(span.begin, span.end - span.begin);
}

// Lines [first, last) of the first section named `section`: after its header up to the next
// header. Keys before any header make the section "".
struct SectionLines {
    size_t header;  // index of the header line, or lines.size() for the keys before any header
    size_t first, last;
};
std::optional<SectionLines> findSection(const std::vector<ProfileLine>& lines, std::u16string_view section) {
    size_t firstHeader = 0;
    while (firstHeader < lines.size() && lines[firstHeader].kind != LineKind::kSection) ++firstHeader;
    bool keysBeforeHeaders = false;
    for (size_t i = 0; i < firstHeader; ++i) keysBeforeHeaders |= lines[i].kind == LineKind::kKey;

    auto sectionEnd = [&](size_t from) {
        while (from < lines.size() && lines[from].kind != LineKind::kSection) ++from;
        return from;
    };
    if (keysBeforeHeaders && section.empty()) return SectionLines{lines.size(), 0, firstHeader};
    for (size_t i = firstHeader; i < lines.size(); ++i)
        if (lines[i].kind == LineKind::kSection && sameName(spanText(lines[i], lines[i].name), section))
            return SectionLines{i, i + 1, sectionEnd(i + 1)};
    return std::nullopt;
}

std::optional<size_t> findKey(const std::vector<ProfileLine>& lines, const SectionLines& section,
                              std::u16string_view key) {
    for (size_t i = section.first; i < section.last; ++i)
        if (lines[i].kind == LineKind::kKey && sameName(spanText(lines[i], lines[i].name), key)) return i;
    return std::nullopt;
}

// An argument as the system takes it: up to its NUL, through UTF-16 and back.
std::string asSystemWrites(std::string_view argument) { return cp932FromUtf16Lossy(utf16FromCp932(untilNul(argument))); }

}  // namespace

std::string profileValue(std::string_view fileBytes, std::string_view section, std::string_view key) {
    const std::vector<ProfileLine> lines = profileLines(fileBytes);
    const std::u16string sectionName = utf16FromCp932(untilNul(section));
    const std::u16string keyName = utf16FromCp932(untilNul(key));
    const std::optional<SectionLines> found = findSection(lines, trimmed(sectionName));
    if (!found) return "";
    const std::optional<size_t> keyLine = findKey(lines, *found, trimmed(keyName));
    if (!keyLine || !lines[*keyLine].value) return "";

    std::u16string_view value = spanText(lines[*keyLine], *lines[*keyLine].value);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    value = value.substr(0, value.find(u'\0'));  // the caller's buffer ends at a NUL
    return cp932FromUtf16Lossy(value, kProfileValueLimit);  // reading gives no unit without a code
}

std::string withProfileValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                             std::string_view value) {
    const std::vector<ProfileLine> lines = profileLines(fileBytes);
    const std::string sectionBytes = asSystemWrites(section);
    const std::string keyBytes = asSystemWrites(key);
    const std::string valueBytes = asSystemWrites(value);
    const std::string file(fileBytes);

    const std::optional<SectionLines> found = findSection(lines, trimmed(utf16FromCp932(sectionBytes)));
    if (!found) {
        const bool endsInLineEnd = lines.empty() || lines.back().end > lines.back().contentEnd;
        return file + (endsInLineEnd ? "" : "\r\n") + "[" + sectionBytes + "]\r\n" + keyBytes + "=" +
               valueBytes + "\r\n";
    }

    if (const std::optional<size_t> keyLine = findKey(lines, *found, trimmed(utf16FromCp932(keyBytes)))) {
        const ProfileLine& line = lines[*keyLine];
        const size_t nameBegin = line.unitOffsets[line.name.begin];
        const size_t nameEnd = line.name.end < line.unitOffsets.size() ? line.unitOffsets[line.name.end]
                                                                       : line.contentEnd;
        return file.substr(0, line.begin) + file.substr(nameBegin, nameEnd - nameBegin) + "=" + valueBytes +
               file.substr(line.contentEnd);
    }

    // After the section's last non-blank line: its header when it has none.
    size_t after = found->header;
    for (size_t i = found->first; i < found->last; ++i)
        if (lines[i].kind != LineKind::kBlank) after = i;
    if (after == lines.size()) return keyBytes + "=" + valueBytes + "\r\n" + file;  // the section "" with no lines
    const ProfileLine& line = lines[after];
    const std::string newLine = keyBytes + "=" + valueBytes + "\r\n";
    if (line.end == line.contentEnd) return file.substr(0, line.end) + "\r\n" + newLine + file.substr(line.end);
    return file.substr(0, line.end) + newLine + file.substr(line.end);
}
