// Decimal numbers in text: scanning what is written, then rounding it exactly.
#include "decimal_number.h"

namespace {

template <typename Char>
bool isDigit(Char c) { return c >= '0' && c <= '9'; }
template <typename Char>
bool isBlankCharacter(Char c) { return c == ' ' || c == '\t'; }

// Larger than any text's length, so a saturated exponent still places the point right.
constexpr long long kExponentLimit = 1'000'000'000'000'000LL;
// Eighteen digits keep every magnitude below 10^18, inside both uint64_t and int64_t.
constexpr int kMaxIntegerDigits = 18;
constexpr uint64_t kMagnitudeLimit = 1'000'000'000'000'000'000ULL;  // 10^18

template <typename Char>
std::optional<DecimalDigits> scan(std::basic_string_view<Char> text, size_t start, size_t& end) {
    const size_t n = text.size();
    size_t i = start;
    DecimalDigits number;
    // A sign with no digits after it is undone below, where end is reset to start.
    if (i < n && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';

    size_t integerLength = 0;
    // Integer and fraction digits share one string, and integerLength alone records where the
    // point was.
    for (; i < n && isDigit(text[i]); ++i, ++integerLength) number.digits += char(text[i]);
    if (i < n && text[i] == '.')
        for (++i; i < n && isDigit(text[i]); ++i) number.digits += char(text[i]);
    if (number.digits.empty()) {
        end = start;
        return std::nullopt;
    }

    long long exponent = 0;
    // The exponent joins only when digits follow: in "1e+" the scan ends before the e.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool exponentNegative = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) exponentNegative = text[j++] == '-';
        if (j < n && isDigit(text[j])) {
            for (; j < n && isDigit(text[j]); ++j)
                if (exponent < kExponentLimit) exponent = exponent * 10 + (text[j] - '0');
            if (exponentNegative) exponent = -exponent;
            i = j;
        }
    }
    end = i;
    // For "12.5e1" the digits are "125", integerLength is 2 and the exponent is 1, so pointAt is 3
    // and the value is 125.
    number.pointAt = static_cast<long long>(integerLength) + exponent;
    return number;
}

template <typename Char>
std::optional<int64_t> readWhole(std::basic_string_view<Char> text, Rounding rounding) {
    size_t start = 0;
    while (start < text.size() && isBlankCharacter(text[start])) ++start;
    size_t end = start;
    const std::optional<DecimalDigits> number = scan(text, start, end);
    while (end < text.size() && isBlankCharacter(text[end])) ++end;
    // Anything but blanks after the number, as in "12x", rejects the whole text.
    if (!number || end != text.size()) return std::nullopt;
    return roundDecimal(*number, rounding);
}

}  // namespace

std::optional<DecimalDigits> scanDecimal(std::string_view text, size_t start, size_t& end) {
    return scan(text, start, end);
}

std::optional<DecimalDigits> scanDecimal(std::u16string_view text, size_t start, size_t& end) {
    return scan(text, start, end);
}

std::optional<int64_t> roundDecimal(const DecimalDigits& number, Rounding rounding) {
    const std::string& digits = number.digits;
    const long long length = static_cast<long long>(digits.size());
    const long long point = number.pointAt;
    auto digit = [&](long long k) { return digits[static_cast<size_t>(k)] - '0'; };

    // The integer part, whose leading zeros do not count against its 18 digits.
    uint64_t magnitude = 0;
    int significant = 0;
    for (long long k = 0; k < point; ++k) {
        // Past the written digits with nothing yet, the rest are zeros too, so "0e999" stops here
        // instead of looping a thousand times.
        if (k >= length && magnitude == 0) break;  // zeros times a power of ten
        const int d = k < length ? digit(k) : 0;
        if (magnitude == 0 && d == 0) continue;
        // For example, "1e18" gives digits "1" with pointAt 19, and its nineteenth significant
        // digit returns nothing.
        if (++significant > kMaxIntegerDigits) return std::nullopt;
        magnitude = magnitude * 10 + static_cast<uint64_t>(d);
    }

    // The fraction against one half: below, exactly, above (or zero).
    int firstFraction = 0;
    bool restNonZero = false;
    const long long fractionStart = point > 0 ? point : 0;
    for (long long k = fractionStart; k < length; ++k) {
        // digits[point] is the first fraction digit only when point is not negative. Otherwise an
        // implied zero comes first, so "5e-2" counts its 5 as rest and rounds down, while "5e-1"
        // is exactly half.
        if (k == fractionStart && point >= 0)
            firstFraction = digit(k);
        else if (digit(k) != 0)
            restNonZero = true;
    }
    const bool fractionNonZero = firstFraction != 0 || restNonZero;
    const bool aboveHalf = firstFraction > 5 || (firstFraction == 5 && restNonZero);
    const bool exactlyHalf = firstFraction == 5 && !restNonZero;

    if (rounding == Rounding::kFloor) {
        // Floor moves negatives with any fraction away from zero: -2.5 gives magnitude 3 and value
        // -3, while positives just drop the fraction.
        if (number.negative && fractionNonZero) ++magnitude;
    } else if (aboveHalf || (exactlyHalf && magnitude % 2 == 1)) {
        // This rounds half to even: 2.5 stays 2 and 3.5 becomes 4, because only an odd magnitude
        // is raised on exactly half.
        ++magnitude;
    }
    if (magnitude >= kMagnitudeLimit) return std::nullopt;  // rounded up from 18 nines
    const int64_t value = static_cast<int64_t>(magnitude);
    // A negative number that rounds to zero, such as "-0.4", returns plain 0.
    return number.negative ? -value : value;
}

std::optional<int64_t> readDecimal(std::string_view text, size_t start, Rounding rounding, size_t& end) {
    // No blanks are skipped here. end comes from scan and is set to start when no number is found.
    const std::optional<DecimalDigits> number = scan(text, start, end);
    return number ? roundDecimal(*number, rounding) : std::nullopt;
}

std::optional<int64_t> readDecimal(std::u16string_view text, size_t start, Rounding rounding, size_t& end) {
    const std::optional<DecimalDigits> number = scan(text, start, end);
    return number ? roundDecimal(*number, rounding) : std::nullopt;
}

std::optional<int64_t> readWholeDecimal(std::string_view text, Rounding rounding) { return readWhole(text, rounding); }

std::optional<int64_t> readWholeDecimal(std::u16string_view text, Rounding rounding) {
    return readWhole(text, rounding);
}
