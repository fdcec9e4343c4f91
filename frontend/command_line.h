// What the front end takes from its command line: the argument string, the mode letter and
// the preview pane.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The text after the program's own name in a whole command line, leading blanks skipped. The
// name may be quoted, and a name that is not quoted ends at the first blank or control
// character; every character beyond ASCII belongs to the name.
std::u16string argumentString(const char16_t* commandLine);

// The second character of the upper-cased argument string ('S', 'C', 'P', ...), or 0 when
// the string is shorter than two characters. The first character is never looked at. Only
// ASCII letters change case; a character beyond the basic plane counts as one character and
// gives its first unit, which is no mode.
char16_t modeLetter(std::u16string_view arguments);

// The preview pane's window number: the argument string from its fourth character on, read as
// a decimal number (leading blanks skipped, reading stops at the first character that cannot
// continue it, no digits give 0) and rounded half to even. A number outside the signed 32-bit
// range gives 0, a handle that names no window.
int32_t previewParentHandle(std::u16string_view arguments);
