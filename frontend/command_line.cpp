// Reads the front end's command line: the argument string, the mode letter, the preview pane.
#include "command_line.h"

#include <limits>

#include "decimal_number.h"

namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Index of the character numbered `number` (from 1), or the length when there are fewer; a
// surrogate pair is one character.
size_t characterStart(std::u16string_view text, size_t number) {
    size_t index = 0;
    for (size_t n = 1; n < number && index < text.size(); ++n)
        index += index + 1 < text.size() && isHighSurrogate(text[index]) && isLowSurrogate(text[index + 1]) ? 2 : 1;
    return index;
}

}  // namespace

std::u16string argumentString(const char16_t* commandLine) {
    if (!commandLine) return u"";
    const char16_t* p = commandLine;
    if (*p == u'"') {
        ++p;
        while (*p && *p != u'"') ++p;
        if (*p == u'"') ++p;
    } else {
        while (*p > u' ') ++p;
    }
    while (*p == u' ' || *p == u'\t') ++p;
    return p;
}

char16_t modeLetter(std::u16string_view arguments) {
    const size_t second = characterStart(arguments, 2);
    if (second >= arguments.size()) return 0;
    const char16_t c = arguments[second];
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

int32_t previewParentHandle(std::u16string_view arguments) {
    size_t i = characterStart(arguments, 4);
    while (i < arguments.size() && (arguments[i] == u' ' || arguments[i] == u'\t')) ++i;
    size_t end = i;
    const std::optional<int64_t> value = readDecimal(arguments, i, Rounding::kHalfToEven, end);
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(*value);
}
