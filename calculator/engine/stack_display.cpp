#include "stack_display.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::int64_t INT32_LIMIT_MAX = 2147483647;
constexpr std::int64_t INT32_LIMIT_MIN = -2147483648LL;

// Longest "%f" text of a double: sign, 309 integer digits, the point and six decimals.
constexpr std::size_t FIXED_TEXT_CAPACITY = 317;

// Appends n in the radix, digits above 9 in lower case, without sign; 0 gives "0".
void append_unsigned(ValueText& text, std::uint64_t n, int radix) {
    char digits[64];
    char* const end = digits + sizeof digits;
    const auto written = std::to_chars(digits, end, n, radix);
    text.append(std::string_view(digits, written.ptr - digits));
}

// Appends the unsigned value of n's 32-bit two's-complement pattern in the radix: -2 in radix 16
// is fffffffe.
void append_pattern(ValueText& text, std::int64_t n, int radix) {
    append_unsigned(text, static_cast<std::uint32_t>(static_cast<std::int32_t>(n)), radix);
}

char to_capital(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void append_capitals(DisplayText& text, std::string_view part) {
    for (const char c : part) {
        text.append(to_capital(c));
    }
}

// Radix 10: the "%f" text itself, its integer part unclamped, so 3000000000 is 3000000000.0 and
// 1e20 is 100000000000000000000.0. E.g. for fixed = "-0.050000": "-0.05"; for "2.000000": "2.0".
// When that text would not fit a value text (from about 1e51 on), the shortest decimal that reads
// back as the same double, in an exponent form the entry can type (no '+'): 1.0e60, 1.5e300,
// 1.7976931348623157e308. Its exponent is never negative: small values round to six decimals.
ValueText decimal_text(double value, const char* fixed, const char* decimals,
                       std::size_t decimals_length) {
    const bool negative = fixed[0] == '-';
    const char* digits = negative ? fixed + 1 : fixed;
    const std::size_t digits_length = static_cast<std::size_t>(decimals - 1 - digits);
    // Negative zero, and negatives that round to zero, carry no sign: -0.0000001 is 0.0.
    const bool signed_text =
        negative && (decimals_length > 0 || digits_length > 1 || digits[0] != '0');
    const std::size_t length =
        (signed_text ? 1 : 0) + digits_length + 1 + (decimals_length > 0 ? decimals_length : 1);
    ValueText text;
    if (length <= ValueText::capacity()) {
        if (signed_text) {
            text.append('-');
        }
        text.append(std::string_view(digits, digits_length));
        text.append('.');
        text.append(decimals_length > 0 ? std::string_view(decimals, decimals_length) : "0");
        return text;
    }
    // E.g. "1.5e+300" becomes "1.5e300", "1e+60" becomes "1.0e60".
    char scientific[32];
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, value,
                                       std::chars_format::scientific);
    const std::string_view shortest(scientific, static_cast<std::size_t>(written.ptr - scientific));
    const std::size_t e = shortest.find('e');
    text.append(shortest.substr(0, e));
    if (shortest.substr(0, e).find('.') == std::string_view::npos) {
        text.append(".0");
    }
    text.append('e');
    std::string_view exponent = shortest.substr(e + 1);
    if (exponent.front() == '+') {
        exponent.remove_prefix(1);
    }
    text.append(exponent);
    return text;
}

} // namespace

ValueText format_value(double value, int radix) {
    ValueText text;
    if (std::isnan(value)) {
        text.append("nan");
        return text;
    }
    if (std::isinf(value)) {
        text.append(value < 0 ? "-inf" : "inf");
        return text;
    }

    // T, the "%f" text: e.g. for -2.5: "-2.500000"; for 123.456: "123.456000".
    char fixed[FIXED_TEXT_CAPACITY + 1];
    const auto written =
        std::to_chars(fixed, fixed + FIXED_TEXT_CAPACITY, value, std::chars_format::fixed, 6);
    const char* const point = std::find(fixed, written.ptr, '.');

    // Fraction digits D: the six decimals up to the last non-zero one ("050000" gives "05").
    const char* decimals = point + 1;
    std::size_t length = static_cast<std::size_t>(written.ptr - decimals);
    while (length > 0 && decimals[length - 1] == '0') {
        --length;
    }

    if (radix != 2 && radix != 8 && radix != 16) {
        return decimal_text(value, fixed, decimals, length);
    }

    // Integer part, clamped to 32 bits: 3000000000 gives 2147483647.
    const bool negative = fixed[0] == '-';
    std::int64_t magnitude = 0;
    for (const char* p = negative ? fixed + 1 : fixed; p != point; ++p) {
        if (magnitude <= INT32_LIMIT_MAX + 1) {
            magnitude = magnitude * 10 + (*p - '0');
        }
    }
    std::int64_t integer = negative ? -magnitude : magnitude;
    if (integer > INT32_LIMIT_MAX) {
        integer = INT32_LIMIT_MAX;
    } else if (integer < INT32_LIMIT_MIN) {
        integer = INT32_LIMIT_MIN;
    }
    std::size_t leading_zeros = 0;
    while (leading_zeros < length && decimals[leading_zeros] == '0') {
        ++leading_zeros;
    }

    // The sign of a value between -1 and 0 is carried by nothing else: "-0.5".
    if (negative && integer == 0 && length > 0) {
        text.append('-');
    }
    append_pattern(text, integer, radix);
    text.append('.');
    if (length == 0) {
        text.append('0');
        return text;
    }
    for (std::size_t i = 0; i < leading_zeros; ++i) {
        text.append('0');
    }
    std::int64_t fraction = 0;
    for (std::size_t i = leading_zeros; i < length; ++i) {
        fraction = fraction * 10 + (decimals[i] - '0');
    }
    append_pattern(text, fraction, radix);
    return text;
}

DisplayText compose_display(const RpnState& state, const char* entry) {
    DisplayText text;
    const int depth = state.top + 1;
    for (int level = DISPLAY_LEVELS; level >= 1; --level) {
        text.append(static_cast<char>('0' + level));
        text.append(':');
        if (level > depth) {
            text.append(' ');
        } else {
            const ValueText value = format_value(state.stack[state.top - level + 1], state.radix);
            // Two blanks per character short of 20: the column is not fixed.
            if (value.size() < 20) {
                for (std::size_t i = 0; i < 40 - 2 * value.size(); ++i) {
                    text.append(' ');
                }
            }
            append_capitals(text, value.view());
        }
        text.append('\n');
    }
    text.append("$ ");
    append_capitals(text, std::string_view(entry));
    return text;
}
