// The converter's number reading (AfxReadDouble, used by the dialog data exchange of its input
// field) against the C library's strtod, and its writing (AfxFormatDouble) read back.
//
// Input: the field's text; only the first NUL-terminated part counts, as in a window text.
// Checked, against the contract in afxext.h:
// - an accepted text is a decimal number with blanks and tabs around it among its first 31
//   characters, and its value is strtod's; a rejected one leaves the value as it was;
// - every such decimal text is accepted, except a zero whose text does not start with '0';
// - a value written by AfxFormatDouble reads back to a text that writes the same way.
#include "afxext.h"
#include "check.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool Same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const double untouched = -12345.678;
    double value = untouched;
    const bool accepted = AfxReadDouble(input.c_str(), &value);

    // What the reading sees: the first 31 characters, without leading blanks.
    const std::string field = std::string(input.c_str()).substr(0, 31);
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
    const bool zero_allowed = expected != 0.0 || *p == '0';

    if (accepted) {
        FUZZ_CHECK(decimal && whole && zero_allowed && Same(value, expected),
                   "\"%s\" accepted as %.17g; strtod reads %.17g", field.c_str(), value, expected);
    } else {
        FUZZ_CHECK(Same(value, untouched), "a rejected text changed the value");
        FUZZ_CHECK(!(decimal && whole && zero_allowed), "\"%s\" rejected; strtod reads %.17g",
                   field.c_str(), expected);
    }

    if (accepted && std::isfinite(value) && value != 0.0) {
        const CString written = AfxFormatDouble(value);
        double again = untouched;
        FUZZ_CHECK(AfxReadDouble(written, &again), "\"%s\" does not read back",
                   static_cast<LPCSTR>(written));
        const CString rewritten = AfxFormatDouble(again);
        FUZZ_CHECK(std::strcmp(written, rewritten) == 0, "%.17g written as \"%s\", then \"%s\"",
                   value, static_cast<LPCSTR>(written), static_cast<LPCSTR>(rewritten));
    }
    return 0;
}
