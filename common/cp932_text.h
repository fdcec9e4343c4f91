// Code page 932 text, read character by character: for the settings file's bytes and the
// button's stored properties, the program's only code page 932 texts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Code page 932 byte ranges. A character is two bytes when a lead byte is followed by a byte
// that can trail it; a lead byte followed by anything else (or by nothing) is a character of
// its own, and so is every other byte. (The conversion to UTF-16 reads such a lead byte with the
// byte after it as one undefined character; only malformed text tells the two apart, and a
// command line taken from the system in UTF-16 never is.)
bool isLeadByte(unsigned char byte);
bool isTrailByte(unsigned char byte);

// Index of the character after the one that starts at `index`.
size_t nextCharacter(const std::string& text, size_t index);

// Byte index of the character numbered `number` (from 1), or the length when there are fewer.
size_t characterStart(const std::string& text, size_t number);

// Byte index of the start of the last `count` characters, or nothing when there are fewer.
std::optional<size_t> lastCharactersStart(const std::string& text, size_t count);

// A space or a tab.
bool isBlank(char c);

// ASCII letters upper-cased; every other character, two-byte ones whole, as it is.
std::string asciiUpperCase(std::string text);
