// The converter's number reading (AfxReadDouble, used by the dialog data exchange of its input
// field) against the C library's strtod, and its writing (AfxFormatDouble) read back.
//
// Input: the field's text; only the first NUL-terminated part counts, as in a window text. The
// input's first eight bytes are also taken as a double, for the writing.
// Checked, against the contract in afxnumtext.h:
// - an accepted text is a decimal number with blanks and tabs around it, however long, and its
//   value is strtod's, finite; a rejected one leaves the value as it was;
// - every such decimal text is accepted, except one too large for a double (strtod gives an
//   infinity) and a zero whose text does not start with '0'; one too small reads as strtod's
//   nearest double, a subnormal or zero;
// - every finite double is written as a text that reads back, to a value that writes the same
//   way: as "%.15g" gives it, one beyond what 15 digits can write as the largest such magnitude
//   with its sign, NaN and zero as 0; an infinity as "inf" or "-inf", which is no number.
#include "afxnumtext.h"
#include "check.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool Same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The largest magnitude that 15 significant digits write readably: the largest double itself
// rounds up to 1.79769313486232e+308, which overflows.
double LargestWritable() {
    return std::strtod("1.79769313486231e308", nullptr);
}

void CheckWriting(double value) {
    const CString written = AfxFormatDouble(value);
    if (std::isinf(value)) {
        double untouched = -12345.678;
        FUZZ_CHECK(std::strcmp(written, value < 0 ? "-inf" : "inf") == 0 &&
                       !AfxReadDouble(written, &untouched),
                   "%.17g written as \"%s\"", value, static_cast<LPCSTR>(written));
        return;
    }
    double again = -12345.678;
    FUZZ_CHECK(AfxReadDouble(written, &again), "%.17g written as \"%s\", which does not read back",
               value, static_cast<LPCSTR>(written));
    const CString rewritten = AfxFormatDouble(again);
    FUZZ_CHECK(std::strcmp(written, rewritten) == 0, "%.17g written as \"%s\", then \"%s\"", value,
               static_cast<LPCSTR>(written), static_cast<LPCSTR>(rewritten));
    // The value it stands for, against printf's 15 digits.
    double expected = 0.0;
    if (std::isfinite(value) && std::fabs(value) > LargestWritable()) {
        expected = std::copysign(LargestWritable(), value);
    } else if (std::isfinite(value) && value != 0.0) {
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.15g", value);
        expected = std::strtod(digits, nullptr);
    }
    FUZZ_CHECK(Same(again, expected),
               "%.17g written as \"%s\", which reads as %.17g, expected %.17g", value,
               static_cast<LPCSTR>(written), again, expected);
    // At least three exponent digits, as the platform writes them: 1e+020.
    const char* e = std::strchr(written, 'e');
    FUZZ_CHECK(e == nullptr || ((e[1] == '+' || e[1] == '-') && std::strlen(e + 2) >= 3),
               "%.17g written as \"%s\"", value, static_cast<LPCSTR>(written));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const double untouched = -12345.678;
    double value = untouched;
    const bool accepted = AfxReadDouble(input.c_str(), &value);

    // What the reading sees: the whole text, without leading blanks.
    const std::string field = input.c_str();
    const char* p = field.c_str();
    while (IsBlank(*p))
        ++p;
    char* end = nullptr;
    const double expected = std::strtod(p, &end);
    const char* rest = end;
    while (IsBlank(*rest))
        ++rest;
    // strtod also reads hexadecimal numbers, infinities and NaNs; the field takes none of them.
    const bool decimal = std::strpbrk(p, "xXiInN") == nullptr && end != p && !std::isspace(*p);
    const bool whole = *rest == '\0';
    // Too large for a double: strtod gives an infinity. A zero, an underflow's too, is accepted
    // only as written starting with the digit 0.
    const bool in_range = std::isfinite(expected) && (expected != 0.0 || *p == '0');

    if (accepted) {
        FUZZ_CHECK(decimal && whole && in_range && Same(value, expected),
                   "\"%s\" accepted as %.17g; strtod reads %.17g", field.c_str(), value, expected);
    } else {
        FUZZ_CHECK(Same(value, untouched), "a rejected text changed the value");
        FUZZ_CHECK(!(decimal && whole && in_range), "\"%s\" rejected; strtod reads %.17g",
                   field.c_str(), expected);
    }

    if (accepted)
        CheckWriting(value);
    if (size >= sizeof(double)) {
        double bits = 0.0;
        std::memcpy(&bits, data, sizeof bits);
        CheckWriting(bits);
    }
    return 0;
}
