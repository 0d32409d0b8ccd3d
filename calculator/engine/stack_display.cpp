#include "stack_display.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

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
    char capitals[64];
    while (!part.empty()) {
        const std::size_t n = std::min(part.size(), sizeof capitals);
        std::transform(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(n), capitals,
                       to_capital);
        text.append(std::string_view(capitals, n));
        part.remove_prefix(n);
    }
}

// A to_chars scientific text in the exponent form the entry can type (no '+'): the mantissa
// without trailing zeros but with at least one decimal, 'e' and the exponent's digits.
// E.g. "1.5e+300" gives "1.5e300", "1.00e+60" gives "1.0e60".
ValueText typeable_exponent_form(std::string_view digits) {
    const std::size_t e = digits.find('e');
    std::string_view mantissa = digits.substr(0, e);
    if (mantissa.find('.') != std::string_view::npos) {
        while (mantissa.back() == '0') {
            mantissa.remove_suffix(1);
        }
        if (mantissa.back() == '.') {
            mantissa.remove_suffix(1);
        }
    }
    std::string_view exponent = digits.substr(e + 1);
    if (exponent.front() == '+') {
        exponent.remove_prefix(1);
    }
    while (exponent.size() > 1 && exponent.front() == '0') {
        exponent.remove_prefix(1);
    }
    ValueText text;
    text.append(mantissa);
    if (mantissa.find('.') == std::string_view::npos) {
        text.append(".0");
    }
    text.append('e');
    text.append(exponent);
    return text;
}

// A value too long for the level column in plain decimals, e.g. 1.5e20: the shortest text that
// reads back as the same double when that fits the column, else the mantissa rounded to as many
// digits as fit (at least 14), never rounded up past the largest double: 1.7976931348623e308.
ValueText decimal_exponent_text(double value) {
    char digits[40];
    auto written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific);
    ValueText text = typeable_exponent_form(std::string_view(digits, written.ptr - digits));
    if (text.size() <= LEVEL_COLUMN_WIDTH) {
        return text;
    }
    // Drop as many mantissa digits as the text is too long; one more if rounding carried into
    // the exponent or went past the largest double.
    const auto mantissa_digits = static_cast<int>(std::count_if(
        digits, std::find(digits, written.ptr, 'e'), [](char c) { return c >= '0' && c <= '9'; }));
    const int excess = static_cast<int>(text.size() - LEVEL_COLUMN_WIDTH);
    for (int precision = mantissa_digits - 1 - excess;
         text.size() > LEVEL_COLUMN_WIDTH && precision >= 0; --precision) {
        written = std::to_chars(digits, digits + sizeof digits, value,
                                std::chars_format::scientific, precision);
        double read = 0.0;
        if (std::from_chars(digits, written.ptr, read).ec == std::errc::result_out_of_range) {
            continue;
        }
        text = typeable_exponent_form(std::string_view(digits, written.ptr - digits));
    }
    return text;
}

// Radix 10: the "%f" text itself, its integer part unclamped, while it fits the level column:
// 3000000000 is 3000000000.0, 123456789012345680 is 123456789012345680.0. E.g. for
// fixed = "-0.050000": "-0.05"; for "2.000000": "2.0". When only the decimals make it too long,
// they are rounded to fit: 12345678901234.123456 is 12345678901234.12305 (its "%f" decimals are
// 123047). A text still too long takes the exponent form.
ValueText decimal_text(double value, const char* fixed, const char* decimals,
                       std::size_t decimals_length) {
    const bool negative = fixed[0] == '-';
    const char* digits = negative ? fixed + 1 : fixed;
    const std::size_t digits_length = static_cast<std::size_t>(decimals - 1 - digits);
    // Negative zero, and negatives that round to zero, carry no sign: -0.0000001 is 0.0.
    const bool signed_text =
        negative && (decimals_length > 0 || digits_length > 1 || digits[0] != '0');
    const std::size_t sign_length = signed_text ? 1 : 0;
    ValueText text;
    if (sign_length + digits_length + 1 + std::max<std::size_t>(decimals_length, 1) <=
        LEVEL_COLUMN_WIDTH) {
        if (signed_text) {
            text.append('-');
        }
        text.append(std::string_view(digits, digits_length));
        text.append('.');
        text.append(decimals_length > 0 ? std::string_view(decimals, decimals_length) : "0");
        return text;
    }
    // Fewer decimals, rounded from the value itself; rounding may carry into a longer integer.
    for (std::size_t room =
             LEVEL_COLUMN_WIDTH - std::min(LEVEL_COLUMN_WIDTH, sign_length + digits_length + 1);
         room > 0; --room) {
        char rounded[LEVEL_COLUMN_WIDTH + 8];
        const auto written = std::to_chars(rounded, rounded + sizeof rounded, value,
                                           std::chars_format::fixed, static_cast<int>(room));
        if (written.ec != std::errc()) {
            continue; // longer than the buffer: a carry made it too long anyway
        }
        std::string_view shown(rounded, static_cast<std::size_t>(written.ptr - rounded));
        while (shown.back() == '0' && shown[shown.size() - 2] != '.') {
            shown.remove_suffix(1);
        }
        if (shown.size() <= LEVEL_COLUMN_WIDTH) {
            text.append(shown);
            return text;
        }
    }
    return decimal_exponent_text(value);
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

    // No plain decimal text of 1e18 or more fits the level column: spare writing its digits.
    if (radix != 2 && radix != 8 && radix != 16 && std::fabs(value) >= 1e18) {
        return decimal_exponent_text(value);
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
            // Two blanks per character short of the column: the column is not fixed.
            if (value.size() < LEVEL_COLUMN_WIDTH) {
                text.append(2 * (LEVEL_COLUMN_WIDTH - value.size()), ' ');
            }
            append_capitals(text, value.view());
        }
        text.append('\n');
    }
    text.append("$ ");
    append_capitals(text, std::string_view(entry));
    return text;
}
