// The code page 932 tables that make_cp932_table.py generates at build time; read only by
// cp932_conversion.cpp.
#pragma once
#include <cstddef>
#include <cstdint>

namespace cp932_table {

// The character of each byte that is one on its own; 0 for lead bytes (and for byte 0 itself).
extern const char16_t kSingleByte[256];

// Lead bytes 0x81-0x9F then 0xE0-0xFC, by trail byte from 0x40 to 0xFC; 0 where no character is
// defined.
constexpr unsigned kFirstTrail = 0x40;
constexpr unsigned kLastTrail = 0xFC;
extern const char16_t kDoubleByte[60][kLastTrail - kFirstTrail + 1];

// A character and the code the system writes for it: below 0x100 one byte, else lead << 8 | trail.
struct UnitCode {
    char16_t unit;
    uint16_t code;
};
// Sorted by unit: every character that some code reads as, once.
extern const UnitCode kUnitCodes[];
extern const size_t kUnitCodeCount;

}  // namespace cp932_table
