// Number texts of the data exchange: writing a double into a field's text and reading it back.
#include "afxnumtext.h"

#include "afx_os.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The largest magnitude written with 15 significant digits that still reads back as a finite
// double; the double maximum itself rounds up to 1.79769313486232e+308, which overflows.
constexpr const char* kLargestText = "1.79769313486231e+308";
constexpr double kLargestWritten = 1.79769313486231e308;

} // namespace

CString AfxFormatDouble(double value) {
    // A finite value is written as a text that reads back through AfxReadDouble, or the next
    // exchange of the field would fail although the user typed nothing wrong: the few doubles
    // above kLargestWritten as +-1.79769313486231e+308 (within the 15 digits shown), negative
    // zero as 0 ("-0" is rejected), and NaN, which has no nearest number, as 0. An infinity, the
    // result of an overflow, is no number to show as one: it is "inf" or "-inf", which no one
    // takes for an answer (DDX_Text reads the text back as the same infinity).
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    if (std::isnan(value) || value == 0.0) {
        return "0";
    }
    if (value > kLargestWritten || value < -kLargestWritten) {
        return value < 0 ? CString("-") + kLargestText : CString(kLargestText);
    }
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::general, 15);
    *res.ptr = '\0';
    // The platform writes at least three exponent digits: 1e+020, 1e-015.
    char* e = std::strchr(buf, 'e');
    if (e == nullptr) {
        return buf;
    }
    CString text(buf, static_cast<int>(e - buf) + 2); // mantissa, 'e' and the sign
    const char* digits = e + 2;
    for (size_t n = std::strlen(digits); n < 3; ++n) {
        text += '0';
    }
    text += digits;
    return text;
}

BOOL AfxReadDouble(LPCSTR lpszText, double* pValue) {
    const char* p = lpszText ? lpszText : "";
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    const char first = *p;
    // The longest decimal prefix: sign, digits with an optional point, optional exponent.
    const char* q = p;
    if (*q == '+' || *q == '-') {
        ++q;
    }
    int digits = 0;
    while (*q >= '0' && *q <= '9') {
        ++q;
        ++digits;
    }
    if (*q == '.') {
        ++q;
        while (*q >= '0' && *q <= '9') {
            ++q;
            ++digits;
        }
    }
    double value = 0.0;
    const char* end = p;
    if (digits > 0) {
        if (*q == 'e' || *q == 'E') {
            const char* r = q + 1;
            if (*r == '+' || *r == '-') {
                ++r;
            }
            if (*r >= '0' && *r <= '9') {
                while (*r >= '0' && *r <= '9') {
                    ++r;
                }
                q = r;
            }
        }
        const std::string number(p, q);
        value = AfxOsReadCNumber(number.c_str());
        end = q;
    }
    // A number too small for a double reads as the nearest one, a subnormal or zero; a zero
    // is taken only from a text starting with the digit 0 (0.5e-400, not .5e-400 or 1e-400).
    // A number too large for a double (its reading is an infinity) is refused.
    if ((value == 0.0 && first != '0') || std::isinf(value)) {
        return FALSE;
    }
    while (*end == ' ' || *end == '\t') {
        ++end;
    }
    if (*end != '\0') {
        return FALSE;
    }
    *pValue = value;
    return TRUE;
}
