// Code page 932 bytes to UTF-16 and back, exactly as the system's code page 932 conversion does
// it (MultiByteToWideChar; WideCharToMultiByte without best-fit substitutes).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The character the system reads at bytes[index] (index < size) and how many bytes it takes.
// A lead byte takes the next byte whatever it is, except a NUL: an undefined pair, a lead byte
// before a NUL and a lead byte at the end each read as U+30FB (・).
struct Cp932Character {
    char16_t unit;
    size_t length;  // 1 or 2 bytes
};
Cp932Character cp932CharacterAt(std::string_view bytes, size_t index);

// All of `bytes` read as the system reads them; never fails.
std::u16string utf16FromCp932(std::string_view bytes);

// The code the system writes for a UTF-16 unit, when that code reads back as the same unit:
// one byte below 0x100, else lead << 8 | trail. Nothing for surrogates and for characters
// that code page 932 can only approximate.
std::optional<uint16_t> cp932CodeOf(char16_t unit);

// `text` in code page 932 when every character has a code that reads back as itself; nothing
// otherwise (no substitutes, no question marks; an unpaired surrogate gives nothing too).
std::optional<std::string> cp932FromUtf16(std::u16string_view text);

// `text` in code page 932 with "?" for each character that has no code (a surrogate pair is one
// character), cut to whole characters of at most `byteLimit` bytes: for texts read only for
// their ASCII, and for what the system writes of a character it cannot hold.
std::string cp932FromUtf16Lossy(std::u16string_view text, size_t byteLimit = std::string::npos);

// How many characters the generated table holds and its size in bytes, for the record.
size_t cp932TableBytes();
