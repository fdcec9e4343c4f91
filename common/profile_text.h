// The settings file's format on its code page 932 bytes, read and written as the system's ANSI
// profile functions (GetPrivateProfileStringA, WritePrivateProfileStringA) do it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The longest value a read gives, in bytes: the settings store's buffer is 256 bytes with its NUL.
constexpr size_t kProfileValueLimit = 255;

// What GetPrivateProfileStringA(section, key, "", buffer, 256, file) leaves in a zeroed buffer,
// for a file holding `fileBytes` ("" for a missing file).
//
// The system reads the whole file as code page 932 text (a lead byte takes the byte after it,
// even a line end), so a value comes back as the system writes its characters: an undefined
// code as "・", an NEC-selected code as its IBM twin. Lines end in CR LF, LF or CR; "[name]" opens
// a section (the last "]" closes the name, text after it is ignored, a line without "]" is
// skipped); any other line is a key, up to its first "=", and its value. Blanks (space, tab,
// VT, FF and 0x1A) around names and values are dropped; names match without regard to ASCII
// case only; the first matching section is the only one searched, and in it the first matching
// key wins. Keys before the first section belong to the section "". One pair of equal quotes
// (" or ') around a value of two or more characters is taken off. The value ends at a NUL and
// is cut to whole characters of at most kProfileValueLimit bytes.
std::string profileValue(std::string_view fileBytes, std::string_view section, std::string_view key);

// The file's bytes after WritePrivateProfileStringA(section, key, value) on a file holding
// `fileBytes` ("" for a missing one). Every other line stays byte for byte: the key's line
// becomes "<its name>=<value>" (its line end kept); a new key goes after the last non-blank line
// of its section as "key=value" CR LF; a new section goes at the end of the file, after a CR LF
// when its last line has none, as "[section]" CR LF "key=value" CR LF, with no blank line.
// The value goes in as passed, leading blanks too, its characters as the system writes them.
// Names are taken as given: the settings store passes none with blanks around them.
std::string withProfileValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                             std::string_view value);
