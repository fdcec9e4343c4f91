// Exact decimal numbers in text: where one is written, and its value rounded to a whole
// number without binary floating point. Only ASCII characters make a number, so the same
// reading serves code page 932 bytes and UTF-16 text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class Rounding { kFloor, kHalfToEven };

// A decimal number as written, the point moved by its exponent: the integer part is
// digits[0, pointAt) (zeros beyond the digits), the fraction the rest (with -pointAt zeros in
// front when pointAt is negative).
struct DecimalDigits {
    bool negative = false;
    std::string digits;  // '0' to '9', at least one
    long long pointAt = 0;
};

// The number that starts at text[start] with no blanks: [sign] digits [. digits]
// [e|E [sign] digits], at least one digit before the exponent; an exponent without digits is
// not part of it. `end` gets the index just after it, or `start` when there is none.
std::optional<DecimalDigits> scanDecimal(std::string_view text, size_t start, size_t& end);
std::optional<DecimalDigits> scanDecimal(std::u16string_view text, size_t start, size_t& end);

// The number rounded to a whole one; nothing when its rounded magnitude reaches 10^18.
std::optional<int64_t> roundDecimal(const DecimalDigits& number, Rounding rounding);

// scanDecimal then roundDecimal: nothing when there is no number or it is out of range.
std::optional<int64_t> readDecimal(std::string_view text, size_t start, Rounding rounding, size_t& end);
std::optional<int64_t> readDecimal(std::u16string_view text, size_t start, Rounding rounding, size_t& end);

// A decimal number that is the whole text, blanks (space, tab) allowed around it.
std::optional<int64_t> readWholeDecimal(std::string_view text, Rounding rounding);
std::optional<int64_t> readWholeDecimal(std::u16string_view text, Rounding rounding);
