#include "stack_display.h"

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

void append_integer(ValueText& text, std::int64_t n, int radix) {
    if (radix == 2 || radix == 8 || radix == 16) {
        // The 32-bit two's-complement pattern, as an unsigned number.
        append_unsigned(text, static_cast<std::uint32_t>(static_cast<std::int32_t>(n)), radix);
        return;
    }
    if (n < 0) {
        text.append('-');
        append_unsigned(text, static_cast<std::uint64_t>(-n), 10);
        return;
    }
    append_unsigned(text, static_cast<std::uint64_t>(n), 10);
}

char to_capital(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void append_capitals(DisplayText& text, std::string_view part) {
    for (const char c : part) {
        text.append(to_capital(c));
    }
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
    const char* p = fixed;
    const bool negative = *p == '-';
    if (negative) {
        ++p;
    }
    // Integer part, clamped to 32 bits: 3000000000 gives 2147483647.
    std::int64_t magnitude = 0;
    for (; *p != '.'; ++p) {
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

    // Fraction digits D: the six decimals up to the last non-zero one ("050000" gives "05").
    const char* decimals = p + 1;
    std::size_t length = static_cast<std::size_t>(written.ptr - decimals);
    while (length > 0 && decimals[length - 1] == '0') {
        --length;
    }
    std::size_t leading_zeros = 0;
    while (leading_zeros < length && decimals[leading_zeros] == '0') {
        ++leading_zeros;
    }

    // The sign of a value between -1 and 0 is carried by nothing else: "-0.5".
    if (negative && integer == 0 && length > 0) {
        text.append('-');
    }
    append_integer(text, integer, radix);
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
    append_integer(text, fraction, radix);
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
