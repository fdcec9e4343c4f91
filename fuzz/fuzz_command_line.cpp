// Fuzz target: the command-line readers (argument string, mode letter, preview pane) over any
// UTF-16 text: the input's bytes read as code page 932, widened one unit a byte, and taken two
// bytes a unit (so that lone and paired surrogates come too).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "command_line.h"
#include "cp932_conversion.h"
#include "decimal_oracle.h"
#include "fuzz_check.h"

namespace {

bool isHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Index of character `number` (from 1), a surrogate pair one character; or the length.
size_t characterIndex(const std::u16string& text, size_t number) {
    size_t i = 0;
    for (size_t n = 1; n < number && i < text.size(); ++n)
        i += i + 1 < text.size() && isHigh(text[i]) && isLow(text[i + 1]) ? 2 : 1;
    return i;
}

// The text's ASCII as it stands, every other unit a byte that is no digit, sign, point or
// blank: the oracle then reads the same number at the same indices.
std::string asciiOf(const std::u16string& text) {
    std::string out;
    for (char16_t unit : text) out += unit < 0x80 ? char(unit) : '\x80';
    return out;
}

void checkArguments(const std::u16string& arguments) {
    const size_t second = characterIndex(arguments, 2);
    const char16_t letter = modeLetter(arguments);
    if (second >= arguments.size()) {
        FUZZ_CHECK(letter == 0);
    } else {
        const char16_t c = arguments[second];
        FUZZ_CHECK(letter == ((c >= u'a' && c <= u'z') ? c - u'a' + u'A' : c));
    }

    const int32_t handle = previewParentHandle(arguments);
    size_t i = characterIndex(arguments, 4);
    if (arguments.find_first_of(u"0123456789", i) == std::u16string::npos) FUZZ_CHECK(handle == 0);
    while (i < arguments.size() && (arguments[i] == u' ' || arguments[i] == u'\t')) ++i;
    const oracle::Reading reading = oracle::readNumber(asciiOf(arguments), i, true);
    if (reading.known) {
        int32_t expected = 0;
        if (reading.value && *reading.value >= std::numeric_limits<int32_t>::min() &&
            *reading.value <= std::numeric_limits<int32_t>::max())
            expected = static_cast<int32_t>(*reading.value);
        FUZZ_CHECK(handle == expected);
    }
}

void checkCommandLine(const std::u16string& text) {
    // The command line as the system gives it: a C string, cut at the first NUL.
    const std::u16string commandLine = text.c_str();
    const std::u16string arguments = argumentString(commandLine.c_str());
    FUZZ_CHECK(arguments.size() <= commandLine.size());
    const size_t nameEnd = commandLine.size() - arguments.size();
    FUZZ_CHECK(commandLine.compare(nameEnd, std::u16string::npos, arguments) == 0);  // a suffix
    FUZZ_CHECK(arguments.empty() || (arguments[0] != u' ' && arguments[0] != u'\t'));
    // Before it: the name (quoted, or up to the first blank or control character), then blanks.
    size_t p = 0;
    if (!commandLine.empty() && commandLine[0] == u'"') {
        const size_t close = commandLine.find(u'"', 1);
        p = close == std::u16string::npos ? commandLine.size() : close + 1;
    } else {
        while (p < commandLine.size() && commandLine[p] > u' ') ++p;
    }
    FUZZ_CHECK(nameEnd >= p);
    for (size_t k = p; k < nameEnd; ++k) FUZZ_CHECK(commandLine[k] == u' ' || commandLine[k] == u'\t');

    checkArguments(arguments);
    checkArguments(text);  // any text at all, NULs included
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkCommandLine(utf16FromCp932(bytes));
    checkCommandLine(std::u16string(data, data + size));  // one unit a byte
    std::u16string units;
    for (size_t i = 0; i + 1 < size; i += 2) units += char16_t(data[i] | data[i + 1] << 8);
    checkCommandLine(units);
    return 0;
}
