// The calculator engine fed a stream of tokens, with radix changes both by the radix words and
// by the Base menu's direct assignment, and the display composed after every step.
//
// Input: tokens separated by line feeds. A token whose first byte is 0x01 is the Base menu: its
// second byte picks radix 2, 8, 10 or 16. Every other token goes to rpn_execute whole.
// Checked after each token, against the contracts of rpn_state.h and stack_display.h:
// - the state changes as the token's class says (word, operator, number, ignored), and the
//   stack never leaves its 100 levels;
// - a number is read as the standard library reads it: strtod in radix 10; in radix 2, 8 and 16
//   the integer part by strtoul, an unsigned text of up to 32 bits taken as its two's-complement
//   pattern and a longer one clamped as strtol clamps it, the fraction by strtol, the two joined
//   by "%ld.%ld";
// - format_value gives the "%f" digits in radix 2, 8 and 16; in radix 10 the "%f" digits while
//   they fit the level column, else a text that fits it: the "%.*f" rounding with as many
//   decimals as fit, or an exponent form without '+' that reads back as the value (or, when no
//   such text fits, within its last digit's rounding); compose_display lays the eight levels and
//   the entry out in nine lines without losing a character.
#include "check.h"
#include "rpn_state.h"
#include "stack_display.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool Same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

bool StartsNumber(char c) {
    return (c >= '0' && c <= '9') || c == '.' || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

long Clamp32(long v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v;
}

// The integer part of a radix 2, 8 or 16 number: strtoul's value of an unsigned text, as the
// 32-bit two's-complement pattern when it fits in 32 bits; a signed text (or a longer one)
// clamps as strtol does.
long PatternInteger(const char* text, int radix, char** end) {
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (*p == '+' || *p == '-')
        return Clamp32(std::strtol(text, end, radix));
    const unsigned long n = std::strtoul(text, end, radix);
    if (n > UINT32_MAX)
        return INT32_MAX;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
}

// The reading the engine promises, made with the C library itself.
double ExpectedNumber(const char* token, int radix) {
    if (radix == 10)
        return std::strtod(token, nullptr);
    long integer = 0;
    const char* stop = token;
    if (*token != '.') {
        char* end = nullptr;
        integer = PatternInteger(token, radix, &end);
        stop = end;
    }
    const char* fraction_text = *stop != '\0' ? stop + 1 : stop;
    const long fraction = Clamp32(std::strtol(fraction_text, nullptr, radix));
    char text[64];
    std::snprintf(text, sizeof text, "%ld.%ld", integer, fraction);
    return std::strtod(text, nullptr);
}

// Appends n's digits in radix 2, 8, 10 or 16 (small letters).
void AppendInRadix(std::string& out, std::uint64_t n, int radix) {
    char digits[64];
    int count = 0;
    do {
        digits[count++] = "0123456789abcdef"[n % radix];
        n /= radix;
    } while (n != 0);
    while (count > 0)
        out += digits[--count];
}

void AppendIntegerText(std::string& out, long n, int radix) {
    if (radix == 10) {
        if (n < 0)
            out += '-';
        AppendInRadix(
            out, n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n), 10);
        return;
    }
    AppendInRadix(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(n)), radix);
}

std::string Capitals(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// format_value's text in radix 2, 8 and 16 as its contract describes it, from the C library's
// "%f" of the value (`fixed`, made once for the three radixes). In one buffer kept from call to
// call, as it runs for every value made.
const std::string& ExpectedRadixText(double v, const char* fixed, int radix) {
    static std::string text;
    text.clear();
    if (std::isnan(v))
        return text = "nan";
    if (std::isinf(v))
        return text = v < 0 ? "-inf" : "inf";
    const long integer = Clamp32(std::strtol(fixed, nullptr, 10));
    std::string_view decimals = std::strchr(fixed, '.') + 1;
    while (!decimals.empty() && decimals.back() == '0')
        decimals.remove_suffix(1);
    if (fixed[0] == '-' && integer == 0 && !decimals.empty())
        text += '-';
    AppendIntegerText(text, integer, radix);
    text += '.';
    if (decimals.empty())
        return text += '0';
    const std::size_t zeros = decimals.find_first_not_of('0');
    text.append(decimals.substr(0, zeros));
    // At most six digits: "%f" gives six decimals.
    long rest = 0;
    for (const char c : decimals.substr(zeros))
        rest = rest * 10 + (c - '0');
    AppendIntegerText(text, rest, radix);
    return text;
}

// A "%.*f" text without the trailing zeros of its decimals, one kept; no sign on a zero.
std::string FixedText(double v, int decimals) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string s = text;
    while (s.back() == '0' && s[s.size() - 2] != '.')
        s.pop_back();
    if (s.find_first_not_of("-0.") == std::string::npos)
        return "0.0";
    return s;
}

double ReadBack(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// The exponent form: an optional '-', one digit, a point, at least one digit, 'e' and the
// exponent's digits without sign or leading zero. Gives the count of mantissa decimals and the
// exponent, or false when the text has another shape.
bool ExponentForm(std::string_view text, int& decimals, int& exponent) {
    if (!text.empty() && text[0] == '-')
        text.remove_prefix(1);
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos || e < 3 || text[1] != '.' || e + 1 == text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 1 && i != e && (text[i] < '0' || text[i] > '9'))
            return false;
    if (text[0] == '0' || text[e + 1] == '0')
        return false;
    decimals = static_cast<int>(e - 2);
    exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    return true;
}

// printf's "%.*e" text in the form the entry can type: no '+', no leading zero in the exponent,
// no trailing zero in the mantissa but one.
std::string TypeableExponentText(double v, int precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", precision, v);
    std::string s = text;
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    if (mantissa.find('.') == std::string::npos)
        mantissa += ".0";
    while (mantissa.back() == '0' && mantissa[mantissa.size() - 2] != '.')
        mantissa.pop_back();
    std::string exponent = s.substr(e + 1);
    const bool negative = exponent[0] == '-';
    exponent.erase(0, 1);
    while (exponent.size() > 1 && exponent[0] == '0')
        exponent.erase(0, 1);
    return mantissa + 'e' + (negative ? "-" : "") + exponent;
}

// The radix 10 text against its contract. Values that do not fit the column in plain decimals
// are all far above 1, so their exponent form has a positive exponent.
void CheckDecimalText(double v, std::string_view shown) {
    const std::string text(shown);
    if (std::isnan(v) || std::isinf(v)) {
        FUZZ_CHECK(text == (std::isnan(v) ? "nan" : v < 0 ? "-inf" : "inf"), "%s", text.c_str());
        return;
    }
    FUZZ_CHECK(text.size() <= LEVEL_COLUMN_WIDTH && text.find('+') == std::string::npos,
               "format_value(%.17g, 10) = %s: longer than the column or with '+'", v, text.c_str());
    const std::string plain = FixedText(v, 6);
    if (plain.size() <= LEVEL_COLUMN_WIDTH) {
        FUZZ_CHECK(text == plain, "format_value(%.17g, 10) = %s, expected %s", v, text.c_str(),
                   plain.c_str());
        return;
    }
    if (text.find('e') == std::string::npos) {
        // The decimals rounded to as many as fit: as "%.*f" rounds them.
        const std::size_t point = text.find('.');
        FUZZ_CHECK(point != std::string::npos && point + 2 < LEVEL_COLUMN_WIDTH,
                   "format_value(%.17g, 10) = %s: no room for decimals", v, text.c_str());
        const int room = static_cast<int>(LEVEL_COLUMN_WIDTH - point - 1);
        const std::string rounded = FixedText(v, room);
        FUZZ_CHECK(text == rounded, "format_value(%.17g, 10) = %s, expected %s (%d decimals)", v,
                   text.c_str(), rounded.c_str(), room);
        return;
    }
    // The exponent form only where no decimal is left room for.
    FUZZ_CHECK(FixedText(v, 1).size() > LEVEL_COLUMN_WIDTH,
               "format_value(%.17g, 10) = %s, though %s fits", v, text.c_str(),
               FixedText(v, 1).c_str());
    int decimals = 0, exponent = 0;
    FUZZ_CHECK(ExponentForm(text, decimals, exponent),
               "format_value(%.17g, 10) = %s: not an exponent form the entry can type", v,
               text.c_str());
    const double read = ReadBack(text);
    FUZZ_CHECK(std::isfinite(read) && (read < 0) == (v < 0), "%s reads back as %.17g", text.c_str(),
               read);
    if (read == v) {
        // The shortest such text: one mantissa digit fewer, rounded, does not read back.
        if (decimals > 1) {
            char shorter[64];
            std::snprintf(shorter, sizeof shorter, "%.*e", decimals - 1, v);
            FUZZ_CHECK(std::strtod(shorter, nullptr) != v,
                       "format_value(%.17g, 10) = %s; the shorter %s reads back too", v,
                       text.c_str(), shorter);
        }
        return;
    }
    // No text that reads back fits, and the mantissa is rounded to nearly all the column holds:
    // 13 digits at least, fewer shown when they end in zeros. The most digits that fit, as printf
    // rounds them, do not read back: were any shorter text to read back, so would they (but
    // beside a power of two, where the doubles below lie closer).
    const int room = static_cast<int>(LEVEL_COLUMN_WIDTH) - (v < 0 ? 1 : 0) - 3 -
                     static_cast<int>(std::to_string(exponent).size());
    const std::string longest = TypeableExponentText(v, room);
    FUZZ_CHECK(ReadBack(longest) != v || longest.size() > LEVEL_COLUMN_WIDTH,
               "format_value(%.17g, 10) = %s, though %s reads back", v, text.c_str(),
               longest.c_str());
    const double half_step = 0.5 * std::pow(10.0, exponent - std::max(decimals, 12));
    const double ulp = std::nextafter(std::fabs(v), HUGE_VAL) - std::fabs(v);
    FUZZ_CHECK(std::fabs(read - v) <= half_step + ulp,
               "format_value(%.17g, 10) = %s is off by %.17g", v, text.c_str(), read - v);
}

// The display writes the text in capitals; what the entry can type of it (no sign) is read by the
// engine as the C library reads it.
void CheckDecimalTextTypes(double v, std::string_view shown) {
    if (!std::isfinite(v))
        return;
    std::string typed = Capitals(shown);
    if (typed[0] == '-')
        typed.erase(0, 1);
    RpnState state;
    state.rpn_execute(typed.c_str());
    const double expected = std::strtod(typed.c_str(), nullptr);
    FUZZ_CHECK(state.top == 0 && Same(state.stack[0], expected), "typing %s gives %.17g",
               typed.c_str(), state.top == 0 ? state.stack[0] : 0.0);
}

// Appends text in capitals.
void AppendCapitals(std::string& out, std::string_view s) {
    for (const char c : s)
        out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// format_value, remembered: the display check asks for the same levels after every token, and
// format_value gives the same text for the same value and radix (CheckValueTexts checks it
// for every value made).
const ValueText& RememberedValueText(double v, int radix) {
    struct Entry {
        std::uint64_t bits = 0;
        int radix = 0;
        ValueText text;
    };
    static Entry entries[256];
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Entry& e =
        entries[(bits ^ (bits >> 29) ^ (bits >> 47) ^ static_cast<std::uint64_t>(radix)) % 256];
    if (e.radix != radix || e.bits != bits) {
        e.bits = bits;
        e.radix = radix;
        e.text = format_value(v, radix);
    }
    return e.text;
}

void CheckDisplay(const RpnState& state, const char* entry) {
    const DisplayText display = compose_display(state, entry);
    // Built in one buffer kept from call to call: this runs after every token, and allocations
    // under the sanitizers would cost more than the check itself.
    static std::string expected;
    expected.clear();
    const int depth = state.top + 1;
    for (int level = DISPLAY_LEVELS; level >= 1; --level) {
        expected += static_cast<char>('0' + level);
        expected += ':';
        if (level > depth) {
            expected += ' ';
        } else {
            const ValueText& value =
                RememberedValueText(state.stack[state.top - level + 1], state.radix);
            if (value.size() < 20)
                expected.append(40 - 2 * value.size(), ' ');
            AppendCapitals(expected, value.view());
        }
        expected += '\n';
    }
    expected += "$ ";
    AppendCapitals(expected, entry);
    FUZZ_CHECK(display.view() == expected, "display\n%s\nexpected\n%s", display.c_str(),
               expected.c_str());
}

void CheckValueTexts(double v) {
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%f", v);
    for (const int radix : {2, 8, 16}) {
        const ValueText text = format_value(v, radix);
        const std::string& expected = ExpectedRadixText(v, fixed, radix);
        FUZZ_CHECK(text.view() == expected, "format_value(%.17g, %d) = %s, expected %s", v, radix,
                   text.c_str(), expected.c_str());
    }
    const ValueText text = format_value(v, 10);
    CheckDecimalText(v, text.view());
    CheckDecimalTextTypes(v, text.view());
}

// The entry line holds at most 35 letters, digits and points.
void EntryFrom(std::string_view token, std::string& entry) {
    entry.clear();
    for (const char c : token) {
        const bool allowed =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.';
        if (allowed && entry.size() < DISPLAY_ENTRY_CAPACITY)
            entry += c;
    }
}

void Step(RpnState& state, const std::string& token) {
    const RpnState before = state;
    if (!token.empty() && token[0] == '\x01') {
        static constexpr int radixes[] = {2, 8, 10, 16};
        state.radix = radixes[(token.size() > 1 ? static_cast<unsigned char>(token[1]) : 0) % 4];
        return;
    }
    const char* t = token.c_str(); // stops at the first NUL byte, as the window's text would
    state.rpn_execute(t);

    FUZZ_CHECK(state.top >= -1 && state.top < RPN_STACK_SIZE, "top %d", state.top);
    const int depth = before.top + 1;
    auto unchanged_below = [&](int levels) {
        for (int i = 0; i < levels; ++i)
            if (!Same(state.stack[i], before.stack[i]))
                return false;
        return true;
    };
    static constexpr struct {
        const char* word;
        int radix;
    } radix_words[] = {{"bin", 2}, {"oct", 8}, {"dec", 10}, {"hex", 16}};
    int word_radix = 0;
    for (const auto& w : radix_words)
        if (std::strcmp(t, w.word) == 0)
            word_radix = w.radix;

    if (std::strcmp(t, "clear") == 0) {
        FUZZ_CHECK(state.top == -1 && state.radix == before.radix, "clear");
    } else if (std::strcmp(t, "drop") == 0) {
        FUZZ_CHECK(state.top == (depth > 0 ? before.top - 1 : -1) && unchanged_below(depth - 1),
                   "drop: top %d -> %d", before.top, state.top);
    } else if (std::strcmp(t, "swap") == 0) {
        FUZZ_CHECK(state.top == before.top, "swap changed the depth");
        if (depth >= 2) {
            FUZZ_CHECK(Same(state.stack[state.top], before.stack[before.top - 1]) &&
                           Same(state.stack[state.top - 1], before.stack[before.top]) &&
                           unchanged_below(depth - 2),
                       "swap did not exchange levels 1 and 2");
        } else {
            FUZZ_CHECK(unchanged_below(depth), "swap with fewer than two values");
        }
    } else if (word_radix != 0) {
        FUZZ_CHECK(state.radix == word_radix && state.top == before.top, "radix word %s", t);
    } else if (RpnState::rpn_is_operator(t)) {
        if (depth < 2) {
            FUZZ_CHECK(state.top == before.top && unchanged_below(depth),
                       "operator with fewer than two values");
        } else {
            const double x = before.stack[before.top], a = before.stack[before.top - 1];
            double r = a;
            switch (t[0]) {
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
                r = x == 0.0 ? a : a / x;
            }
            FUZZ_CHECK(state.top == before.top - 1 && Same(state.stack[state.top], r) &&
                           unchanged_below(depth - 2),
                       "%.17g %c %.17g gave %.17g, expected %.17g", a, t[0], x,
                       state.stack[state.top], r);
        }
    } else if (StartsNumber(t[0])) {
        const double expected = ExpectedNumber(t, before.radix);
        // The reading is restricted to decimal numbers: strtod's hexadecimal form is not one.
        const bool hexadecimal_form =
            before.radix == 10 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
        FUZZ_CHECK(hexadecimal_form || Same(state.stack[state.top], expected),
                   "\"%s\" in radix %d read as %.17g, expected %.17g", t, before.radix,
                   state.stack[state.top], expected);
        if (depth < RPN_STACK_SIZE) {
            FUZZ_CHECK(state.top == before.top + 1 && unchanged_below(depth), "push");
        } else {
            bool shifted = state.top == before.top;
            for (int i = 0; i + 1 < RPN_STACK_SIZE; ++i)
                shifted = shifted && Same(state.stack[i], before.stack[i + 1]);
            FUZZ_CHECK(shifted, "a push onto a full stack must drop the bottom value only");
        }
        CheckValueTexts(state.stack[state.top]);
    } else {
        FUZZ_CHECK(state.top == before.top && state.radix == before.radix && unchanged_below(depth),
                   "ignored token \"%s\" changed the state", t);
    }
    if (state.top >= 0 && RpnState::rpn_is_operator(t))
        CheckValueTexts(state.stack[state.top]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    RpnState state;
    // Kept from input to input, like CheckDisplay's buffer.
    static std::string token, entry;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        token.assign(input.substr(start, end - start));
        Step(state, token);
        // What the user would be typing next is shown on the entry line.
        const std::size_t next = input.find('\n', end + 1);
        if (end < input.size())
            EntryFrom(input.substr(end + 1, next == std::string_view::npos ? std::string_view::npos
                                                                           : next - end - 1),
                      entry);
        else
            entry.clear();
        CheckDisplay(state, entry.c_str());
        start = end + 1;
    }
    return 0;
}
