// Code page 932 text character by character.
#include "cp932_text.h"

#include <vector>

bool isLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// 0x7F is excluded, so a lead byte followed by it stands alone.
bool isTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string asciiUpperCase(std::string text) {
    for (size_t i = 0, next; i < text.size(); i = next) {
        next = nextCharacter(text, i);
        char& c = text[i];
        // Stepping by characters keeps trail bytes in 0x61-0x7A, which fall in the trail range,
        // from being upper-cased.
        if (next == i + 1 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::optional<size_t> lastCharactersStart(const std::string& text, size_t count) {
    // Characters can only be told apart from the front: remember the latest count + 1 starts.
    std::vector<size_t> starts(count + 1);
    size_t seen = 0;
    // This keeps a ring of count + 1 starts. For "abc" and count 2 it ends as [0, 1, 2] with seen
    // 3, and slot (3 - 2) % 3 = 1 gives start 1.
    for (size_t i = 0; i < text.size(); i = nextCharacter(text, i)) starts[seen++ % (count + 1)] = i;
    if (seen < count) return std::nullopt;
    // With count 0 the ring's only slot holds the last character's start, not the end, so the
    // length is returned instead.
    if (count == 0) return text.size();
    return starts[(seen - count) % (count + 1)];
}

size_t characterStart(const std::string& text, size_t number) {
    size_t index = 0;
    for (size_t n = 1; n < number && index < text.size(); ++n) index = nextCharacter(text, index);
    return index;
}

size_t nextCharacter(const std::string& text, size_t index) {
    if (index + 1 < text.size() && isLeadByte(static_cast<unsigned char>(text[index])) &&
        isTrailByte(static_cast<unsigned char>(text[index + 1])))
        return index + 2;
    return index + 1;
}
