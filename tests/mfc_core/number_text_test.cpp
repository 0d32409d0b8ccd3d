// The data exchange's number texts: how a double is shown in a field and which field texts
// are read as numbers, under any locale.
#include <afxnumtext.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

struct FormatRow {
    const char* label;
    double value;
    const char* text;
};

void PrintTo(const FormatRow& r, std::ostream* os) {
    *os << r.label;
}

class NumberFormatting : public testing::TestWithParam<FormatRow> {};

TEST_P(NumberFormatting, WritesFifteenDigitsAndAThreeDigitExponent) {
    const FormatRow& r = GetParam();
    EXPECT_STREQ(AfxFormatDouble(r.value), r.text) << "value " << r.value;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberFormatting,
    testing::Values(
        FormatRow{"Zero", 0.0, "0"}, FormatRow{"Integer", 1000.0, "1000"},
        FormatRow{"RoundedTo15Digits", 12.000000000000002, "12"},
        FormatRow{"SmallFraction", 0.03937007874015748, "0.0393700787401575"},
        FormatRow{"LargeExponent", 9.46052840488e18, "9.46052840488e+018"},
        FormatRow{"NegativeExponent", 1e-15, "1e-015"},
        FormatRow{"ExponentAt15Digits", 1e20, "1e+020"},
        FormatRow{"ThreeDigitExponentKept", 1.5e-300, "1.5e-300"},
        FormatRow{"LastPlainNumber", 123456789012345.0, "123456789012345"},
        FormatRow{"FirstExponentForm", 1e15, "1e+015"},
        FormatRow{"BelowOneTenThousandth", 0.00001, "1e-005"},
        FormatRow{"Negative", -12.5, "-12.5"},
        FormatRow{"SmallestSubnormal", 4.9406564584124654e-324, "4.94065645841247e-324"},
        // An overflow shows as what it is, never as a number.
        FormatRow{"Infinity", std::numeric_limits<double>::infinity(), "inf"},
        FormatRow{"NegativeInfinity", -std::numeric_limits<double>::infinity(), "-inf"},
        // Texts the reader accepts for what it cannot hold: the largest readable magnitude for
        // doubles whose 15 digits would overflow, 0 for negative zero ("-0" is rejected) and
        // NaN.
        FormatRow{"LargestDouble", 1.7976931348623157e308, "1.79769313486231e+308"},
        FormatRow{"LowestDouble", -1.7976931348623157e308, "-1.79769313486231e+308"},
        FormatRow{"LargestReadableFifteenDigits", 1.79769313486231e308, "1.79769313486231e+308"},
        FormatRow{"NegativeZero", -0.0, "0"}, FormatRow{"NaN", std::nan(""), "0"},
        FormatRow{"NegativeNaN", -std::nan(""), "0"}),
    [](const testing::TestParamInfo<FormatRow>& info) { return info.param.label; });

struct ReadRow {
    const char* label;
    const char* text;
    bool accepted;
    double value; // when accepted
};

void PrintTo(const ReadRow& r, std::ostream* os) {
    *os << r.label << " \"" << r.text << "\"";
}

class NumberReading : public testing::TestWithParam<ReadRow> {};

TEST_P(NumberReading, AcceptsDecimalNumbersOnly) {
    const ReadRow& r = GetParam();
    double value = -7.0;
    const BOOL accepted = AfxReadDouble(r.text, &value);
    EXPECT_EQ(accepted != FALSE, r.accepted);
    if (r.accepted) {
        EXPECT_EQ(value, r.value);
    } else {
        EXPECT_EQ(value, -7.0) << "a rejected text leaves the value alone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberReading,
    testing::Values(
        ReadRow{"Plain", "12.5", true, 12.5},
        ReadRow{"BlanksAndTabsAround", " \t12.5\t ", true, 12.5},
        ReadRow{"Exponent", "1e3", true, 1000.0}, ReadRow{"CapitalExponent", "2E-2", true, 0.02},
        ReadRow{"LeadingPoint", ".5", true, 0.5}, ReadRow{"TrailingPoint", "5.", true, 5.0},
        ReadRow{"PlusSign", "+3", true, 3.0}, ReadRow{"Zero", "0", true, 0.0},
        ReadRow{"ZeroPointZero", "0.0", true, 0.0}, ReadRow{"ZeroWithExponent", "0e5", true, 0.0},
        ReadRow{"Empty", "", false, 0}, ReadRow{"OnlyBlanks", "   ", false, 0},
        ReadRow{"Letters", "abc", false, 0}, ReadRow{"TrailingLetters", "12abc", false, 0},
        ReadRow{"Comma", "1,5", false, 0}, ReadRow{"NegativeZero", "-0", false, 0},
        // Too small for a double: the nearest double, which for zero must be written starting
        // with the digit 0.
        ReadRow{"PointZero", ".0", false, 0}, ReadRow{"Underflow", "1e-400", false, 0},
        ReadRow{"UnderflowWithPoint", ".5e-400", false, 0},
        ReadRow{"NegativeUnderflow", "-0.5e-400", false, 0},
        ReadRow{"UnderflowAfterLeadingZero", "0.5e-400", true, 0.0},
        ReadRow{"UnderflowWithLeadingZeros", "001e-400", true, 0.0},
        ReadRow{"UnderflowToSubnormal", "1e-310", true, 1e-310},
        ReadRow{"NearestIsTheSmallestSubnormal", "3e-324", true, 0x0.0000000000001p-1022},
        ReadRow{"ZeroDigitsWithSmallExponent", "0.000e-400", true, 0.0},
        ReadRow{"Hexadecimal", "0x10", false, 0}, ReadRow{"Infinity", "inf", false, 0},
        ReadRow{"SignedInfinity", "-infinity", false, 0}, ReadRow{"NotANumber", "nan", false, 0},
        ReadRow{"DanglingExponent", "1e", false, 0}, ReadRow{"BlankInside", "1 2", false, 0},
        // Out of range either way is rejected; the edges of the range are read.
        ReadRow{"Overflow", "1e999", false, 0}, ReadRow{"NegativeOverflow", "-1e999", false, 0},
        ReadRow{"JustAboveTheLargestDouble", "1.7976931348623159e308", false, 0},
        ReadRow{"LargestDouble", "1.7976931348623157e308", true, 1.7976931348623157e308},
        ReadRow{"Subnormal", "4.9e-324", true, 4.9406564584124654e-324},
        // The whole text counts, however long.
        ReadRow{"ThirtyFourDigits", "1234567890123456789012345678901234", true,
                1.234567890123456789012345678901234e33},
        ReadRow{"LetterAfter31Characters", "1000000000000000000000000000000x", false, 0},
        ReadRow{"LongFraction", "0.333333333333333333333333333333333333", true,
                0.333333333333333333333333333333333333},
        ReadRow{"BlanksAroundBeyond31Characters",
                "                                  2.5                                  ", true,
                2.5},
        ReadRow{
            "OverflowingDigitRun",
            "1000000000000000000000000000000000000000000000000000000000000000000000000000000000"
            "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
            "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
            "0000000000000000000000000000000000000000000000000000000000000000000000000000000000",
            false, 0}),
    [](const testing::TestParamInfo<ReadRow>& info) { return info.param.label; });

// Every finite value a field is given to show reads back when the field is exchanged again, as
// a value that shows the same text: a field the program filled never makes the next exchange
// fail. Infinities show as "inf", which the data exchange keeps (see the converter's tests).
TEST(NumberTextRoundTrip, EveryWrittenTextReadsBackToItself) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::nan(""),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::lowest(),
                                  std::nextafter(1.79769313486231e308, 0.0),
                                  1.7976931348623150e308,
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::min(),
                                  12.000000000000002,
                                  9.46052840488e18};
    // Random bit patterns: every exponent, both signs, NaNs and infinities included.
    std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 20000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        double value;
        std::memcpy(&value, &seed, sizeof value);
        values.push_back(value);
    }
    for (const double value : values) {
        if (std::isinf(value)) {
            continue;
        }
        const CString text = AfxFormatDouble(value);
        double read = 0.0;
        ASSERT_TRUE(AfxReadDouble(text, &read))
            << "\"" << static_cast<LPCSTR>(text) << "\" for " << value;
        ASSERT_STREQ(AfxFormatDouble(read), text) << "for " << value;
    }
}

// Locales whose decimal point is a comma must not change reading or writing.
TEST(NumberTextLocale, IgnoresACommaDecimalLocale) {
    const char* const candidates[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"};
    std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* chosen = nullptr;
    for (const char* name : candidates) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    double value = 0.0;
    EXPECT_TRUE(AfxReadDouble("12.5", &value)) << (chosen ? chosen : "no other locale");
    EXPECT_EQ(value, 12.5);
    EXPECT_FALSE(AfxReadDouble("12,5", &value));
    EXPECT_STREQ(AfxFormatDouble(0.0393700787401575), "0.0393700787401575");
    std::setlocale(LC_NUMERIC, previous.c_str());
}

} // namespace
