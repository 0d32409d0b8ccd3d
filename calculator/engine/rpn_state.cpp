#include "rpn_state.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace {

// The integer readings behave as on a platform whose long is 32 bits.
constexpr std::int64_t LONG32_MAX = 2147483647;
constexpr std::int64_t LONG32_MIN = -2147483648LL;
constexpr std::int64_t UINT32_PATTERN_MAX = 4294967295LL;

bool is_decimal_digit(char c) {
    return c >= '0' && c <= '9';
}

// The white space of the "C" locale, as strtol skips it.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Value of c as a digit in any radix up to 36, or -1.
int digit_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    return -1;
}

bool is_digit_in(char c, int radix) {
    const int d = digit_value(c);
    return d >= 0 && d < radix;
}

bool starts_number(char c) {
    return is_decimal_digit(c) || c == '.' || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

struct IntegerReading {
    std::int64_t value; // within LONG32_MIN .. LONG32_MAX
    const char* stop;   // first character not used; `text` itself when no digit was found
    // The digits' value before clamping, held at most at 2^32 (a text of more than 32 bits),
    // and whether a sign came before them.
    std::int64_t magnitude;
    bool signed_text;
};

// strtol(text, &stop, radix) for a 32-bit long: leading white space, an optional sign, in radix
// 16 an optional "0x"/"0X" (only when a hex digit follows it), then the digits of the radix.
// A magnitude out of range is clamped; no digits give 0 with `stop` at the start of the text.
IntegerReading read_integer(const char* text, int radix) {
    const char* p = text;
    while (is_space(*p)) {
        ++p;
    }
    bool negative = false;
    const bool signed_text = *p == '+' || *p == '-';
    if (signed_text) {
        negative = *p == '-';
        ++p;
    }
    if (radix == 16 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && is_digit_in(p[2], 16)) {
        p += 2;
    }
    const char* digits = p;
    std::int64_t magnitude = 0;
    for (; is_digit_in(*p, radix); ++p) {
        // Stop growing past 32 bits; the remaining digits are still consumed.
        if (magnitude <= UINT32_PATTERN_MAX) {
            magnitude = magnitude * radix + digit_value(*p);
        }
    }
    if (p == digits) {
        return {0, text, 0, false};
    }
    if (magnitude > UINT32_PATTERN_MAX) {
        magnitude = UINT32_PATTERN_MAX + 1;
    }
    if (negative) {
        return {-magnitude < LONG32_MIN ? LONG32_MIN : -magnitude, p, magnitude, true};
    }
    return {magnitude > LONG32_MAX ? LONG32_MAX : magnitude, p, magnitude, signed_text};
}

// The integer part of a radix 2, 8 or 16 number, which reads as the display writes it: digits of
// up to 32 bits are a two's-complement pattern, so "ffffffff" is -1 and "80000000" is
// -2147483648. A longer text keeps strtol's clamp to 2147483647, and so does a signed one.
std::int64_t pattern_value(const IntegerReading& reading) {
    if (!reading.signed_text && reading.magnitude > LONG32_MAX &&
        reading.magnitude <= UINT32_PATTERN_MAX) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(reading.magnitude));
    }
    return reading.value;
}

// The value of a decimal number text that from_chars found out of the double range: infinite
// when its leading significant digit lies above the units place, otherwise an underflow to 0.
double out_of_range_value(const char* begin, const char* mantissa_end, const char* end) {
    std::int64_t lead = 0; // decimal exponent of the first non-zero digit, without the exponent
    const char* point = static_cast<const char*>(std::memchr(begin, '.', mantissa_end - begin));
    if (point == nullptr) {
        point = mantissa_end;
    }
    for (const char* p = begin; p < mantissa_end; ++p) {
        if (*p != '.' && *p != '0') {
            lead = p < point ? point - p - 1 : -(p - point);
            break;
        }
    }
    std::int64_t exponent = 0;
    if (mantissa_end < end) {
        const char* p = mantissa_end + 1;
        const bool negative = *p == '-';
        if (*p == '+' || *p == '-') {
            ++p;
        }
        for (; p < end; ++p) {
            if (exponent < 1000000) {
                exponent = exponent * 10 + (*p - '0');
            }
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    return lead + exponent > 0 ? HUGE_VAL : 0.0;
}

// strtod's reading of a token that starts a number in radix 10, restricted to the decimal form:
// digits with an optional point and fraction, then an optional exponent that counts only when
// it has digits. Hexadecimal, "inf" and "nan" forms are not numbers here, so "0x10" is 0.
// A token without leading digits is 0. Independent of the process locale.
double read_decimal(const char* token) {
    const char* p = token;
    bool has_digits = false;
    for (; is_decimal_digit(*p); ++p) {
        has_digits = true;
    }
    if (*p == '.') {
        ++p;
        for (; is_decimal_digit(*p); ++p) {
            has_digits = true;
        }
    }
    if (!has_digits) {
        return 0.0;
    }
    const char* mantissa_end = p;
    const char* end = p;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') {
            ++q;
        }
        if (is_decimal_digit(*q)) {
            while (is_decimal_digit(*q)) {
                ++q;
            }
            end = q;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(token, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        return out_of_range_value(token, mantissa_end, end);
    }
    return value;
}

// Radix 2, 8 and 16: the integer part I and the fraction integer F are read separately and the
// decimal text "I.F" gives the value. E.g. "1A.10" in radix 16: I = 26, F = 16, value 26.16;
// "fffffffe.5": I = -2, F = 5, value -2.5.
double read_radix_number(const char* token, int radix) {
    std::int64_t integer = 0;
    const char* stop = token;
    if (*token != '.') {
        const IntegerReading reading = read_integer(token, radix);
        integer = pattern_value(reading);
        stop = reading.stop;
    }
    // Whatever character ended the integer digits is skipped, normally the point.
    const char* fraction_text = *stop != '\0' ? stop + 1 : stop;
    const std::int64_t fraction = read_integer(fraction_text, radix).value;
    if (fraction < 0) {
        // "I.-F" reads as "I.": the text after the point is no digit.
        return static_cast<double>(integer);
    }
    // At most 10 digits, the point and 10 digits.
    char text[24];
    char* const text_end = text + sizeof text;
    const auto integer_end = std::to_chars(text, text_end - 12, integer).ptr;
    *integer_end = '.';
    const auto fraction_end = std::to_chars(integer_end + 1, text_end, fraction).ptr;
    double value = 0.0;
    std::from_chars(text, fraction_end, value);
    return value;
}

double read_number(const char* token, int radix) {
    if (radix == 2 || radix == 8 || radix == 16) {
        return read_radix_number(token, radix);
    }
    return read_decimal(token);
}

} // namespace

int RpnState::rpn_is_operator(const char* token) {
    const char c = token[0];
    return c == '+' || c == '-' || c == '*' || c == '/' ? 1 : 0;
}

void RpnState::rpn_execute(const char* token) {
    // 1. Command words.
    if (std::strcmp(token, "clear") == 0) {
        top = -1;
        return;
    }
    if (std::strcmp(token, "drop") == 0) {
        if (top >= 0) {
            --top;
        }
        return;
    }
    if (std::strcmp(token, "swap") == 0) {
        if (top >= 1) {
            const double level1 = stack[top];
            stack[top] = stack[top - 1];
            stack[top - 1] = level1;
        }
        return;
    }
    static constexpr struct {
        const char* word;
        int radix;
    } radix_words[] = {{"bin", 2}, {"oct", 8}, {"dec", 10}, {"hex", 16}};
    for (const auto& entry : radix_words) {
        if (std::strcmp(token, entry.word) == 0) {
            radix = entry.radix;
            return;
        }
    }

    // 2. Operators: level 2 is the left operand, level 1 the right one.
    if (rpn_is_operator(token)) {
        if (top < 1) {
            return;
        }
        const double x = stack[top];
        const double a = stack[top - 1];
        double r = a;
        switch (token[0]) {
        case '+':
            r = a + x;
            break;
        case '-':
            r = a - x;
            break;
        case '*':
            r = a * x;
            break;
        default:
            // A zero divisor (either sign) is consumed and the dividend stays.
            r = x == 0.0 ? a : a / x;
            break;
        }
        --top;
        stack[top] = r;
        return;
    }

    // 3. Numbers.
    if (starts_number(token[0])) {
        const double value = read_number(token, radix);
        if (top == RPN_STACK_SIZE - 1) {
            // Full: the bottom value falls off so that the newest value is kept.
            std::memmove(&stack[0], &stack[1], (RPN_STACK_SIZE - 1) * sizeof stack[0]);
            --top;
        }
        ++top;
        stack[top] = value;
    }
    // 4. Anything else is ignored.
}
