/*
 * Tests the text the calculator shows for its stack. format_value turns one double into its text
 * in radix 2, 8, 10 or 16, and compose_display builds the whole screen from an RpnState and the
 * entry being typed. Parameterised tables pin exact texts for ordinary, edge and large values. Two
 * pseudo-random sweeps compare the decimals with "%f" and check that every radix 10 text fits the
 * level column and reads back through rpn_execute. Further tests pin the screen layout, its size
 * limit, and that changing the radix changes only the text.
 */
#include "stack_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Pushes the values in order; one push leaves top at 0, so top starts below the first slot. The
// last value listed ends up on level 1 of the display. The list must not hold more than
// RPN_STACK_SIZE values.
RpnState state_with(int radix, std::initializer_list<double> values) {
    RpnState state;
    state.radix = radix;
    for (const double v : values) {
        state.stack[++state.top] = v;
    }
    return state;
}

// Joins the parts with newlines and puts none after the last, to match the display's lines
// exactly. A part may itself be a joined block, as empty_levels_8_to_3 is. The first part is found
// by its address, so an equal string later in the list still gets its separator.
std::string lines(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (&part != parts.begin()) {
            text += '\n';
        }
        text += part;
    }
    return text;
}

// Padding for expected level lines: a value text of k characters is preceded by 40 − 2k blanks, so
// 1.5 gets spaces(34).
std::string spaces(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// ---- The text of one value -------------------------------------------------------------------

struct ValueRow {
    const char* name;
    double value;
    int radix;
    const char* expected;
};

// Describes a failing row in gtest's messages. "%.17g" gives enough digits to tell any two doubles
// apart, and its longest output, such as -1.7976931348623157e+308, fits in 40 bytes.
std::ostream& operator<<(std::ostream& out, const ValueRow& row) {
    char value[40];
    std::snprintf(value, sizeof value, "%.17g", row.value);
    return out << "value " << value << " radix " << row.radix;
}

class ValueTextOf : public testing::TestWithParam<ValueRow> {};

TEST_P(ValueTextOf, IsWrittenInTheRadix) {
    const ValueRow& row = GetParam();
    const auto text = format_value(row.value, row.radix);
    EXPECT_EQ(text.view(), row.expected) << row;
    // The C string must end exactly at size(): no NUL inside the text, and the terminator in
    // place.
    EXPECT_EQ(std::strlen(text.c_str()), text.size()) << row;
}

// Test names come from the row names, which hold only letters, digits and underscores.
std::string row_name(const testing::TestParamInfo<ValueRow>& info) {
    return info.param.name;
}

// Outside radix 10, the integer part is clamped to 32 signed bits and written as its unsigned
// 32-bit pattern, so -1 is ffffffff and 3e9 is 7fffffff. The decimals are the six of "%f" with
// trailing zeros dropped, read as a decimal number and written in the radix. 5.25 keeps 25, which
// is 19 in radix 16 and 11001 in radix 2; 123.456 keeps 456, which is 1c8. A zero fraction shows
// as .0.
const ValueRow table_rows[] = {
    {"zero_r10", 0, 10, "0.0"},
    {"zero_r16", 0, 16, "0.0"},
    {"zero_r8", 0, 8, "0.0"},
    {"zero_r2", 0, 2, "0.0"},
    {"one_and_a_half_r10", 1.5, 10, "1.5"},
    {"one_and_a_half_r16", 1.5, 16, "1.5"},
    {"one_and_a_half_r8", 1.5, 8, "1.5"},
    {"one_and_a_half_r2", 1.5, 2, "1.101"},
    {"ten_r10", 10, 10, "10.0"},
    {"ten_r16", 10, 16, "a.0"},
    {"ten_r8", 10, 8, "12.0"},
    {"ten_r2", 10, 2, "1010.0"},
    {"hundred_r10", 100, 10, "100.0"},
    {"hundred_r16", 100, 16, "64.0"},
    {"hundred_r8", 100, 8, "144.0"},
    {"hundred_r2", 100, 2, "1100100.0"},
    {"five_and_a_quarter_r10", 5.25, 10, "5.25"},
    {"five_and_a_quarter_r16", 5.25, 16, "5.19"},
    {"five_and_a_quarter_r8", 5.25, 8, "5.31"},
    {"five_and_a_quarter_r2", 5.25, 2, "101.11001"},
    {"123_456_r10", 123.456, 10, "123.456"},
    {"123_456_r16", 123.456, 16, "7b.1c8"},
    {"123_456_r8", 123.456, 8, "173.710"},
    {"123_456_r2", 123.456, 2, "1111011.111001000"},
    {"255_75_r10", 255.75, 10, "255.75"},
    {"255_75_r16", 255.75, 16, "ff.4b"},
    {"255_75_r8", 255.75, 8, "377.113"},
    {"255_75_r2", 255.75, 2, "11111111.1001011"},
    {"minus_one_r10", -1, 10, "-1.0"},
    {"minus_one_r16", -1, 16, "ffffffff.0"},
    {"minus_one_r8", -1, 8, "37777777777.0"},
    {"minus_one_r2", -1, 2, "11111111111111111111111111111111.0"},
    {"minus_two_and_a_half_r10", -2.5, 10, "-2.5"},
    {"minus_two_and_a_half_r16", -2.5, 16, "fffffffe.5"},
    {"minus_two_and_a_half_r8", -2.5, 8, "37777777776.5"},
    {"minus_two_and_a_half_r2", -2.5, 2, "11111111111111111111111111111110.101"},
    {"three_billion_r10", 3e9, 10, "3000000000.0"},
    {"three_billion_r16", 3e9, 16, "7fffffff.0"},
    {"three_billion_r8", 3e9, 8, "17777777777.0"},
    {"three_billion_r2", 3e9, 2, "1111111111111111111111111111111.0"},
    {"minus_three_billion_r10", -3e9, 10, "-3000000000.0"},
    {"minus_three_billion_r16", -3e9, 16, "80000000.0"},
    {"minus_three_billion_r8", -3e9, 8, "20000000000.0"},
    {"minus_three_billion_r2", -3e9, 2, "10000000000000000000000000000000.0"},
};

INSTANTIATE_TEST_SUITE_P(Table, ValueTextOf, testing::ValuesIn(table_rows), row_name);

// Leading zeros of the decimals survive the change of radix: 1.05 keeps 05, written as 0 then 5 as
// 101, giving 1.0101 in radix 2. The longest text is -1.999999 in radix 2: 32 ones, the point, and
// 999999 as 20 binary digits, 53 characters in all.
const ValueRow edge_rows[] = {
    // The six "%f" decimals round, and may carry into the integer part.
    {"decimals_carry_into_integer", 0.9999999, 10, "1.0"},
    {"tie_at_seventh_decimal_rounds_like_percent_f", 0.0078125, 10, "0.007812"},
    {"below_half_a_millionth_is_zero", 0.0000005, 10, "0.0"},
    {"one_millionth", 0.000001, 10, "0.000001"},
    {"one_millionth_r2", 0.000001, 2, "0.000001"},
    {"six_decimals_whole", 0.123456, 16, "0.1e240"},
    {"integer_part_limit", 2147483647.0, 10, "2147483647.0"},
    {"just_above_limit_r16", 2147483648.0, 16, "7fffffff.0"},
    {"just_below_negative_limit_r16", -2147483649.0, 16, "80000000.0"},
    {"longest_text_r2", -1.999999, 2, "11111111111111111111111111111111.11110100001000111111"},
    // Zeros before a non-zero decimal are kept.
    {"leading_zero_decimal_r10", 1.05, 10, "1.05"},
    {"leading_zero_decimal_r16", 1.05, 16, "1.05"},
    {"leading_zero_decimal_r8", 1.05, 8, "1.05"},
    {"leading_zero_decimal_r2", 1.05, 2, "1.0101"},
    {"inner_zero_decimal_r10", 2.305, 10, "2.305"},
    {"inner_zero_decimal_r16", 2.305, 16, "2.131"},
    {"five_leading_zeros_r2", 3.000001, 2, "11.000001"},
    {"hex_entry_shown_as_entered", 10.8, 16, "a.8"},
    // Values between -1 and 0 carry a minus sign; zero-looking values do not.
    {"minus_half_r10", -0.5, 10, "-0.5"},
    {"minus_half_r16", -0.5, 16, "-0.5"},
    {"minus_half_r8", -0.5, 8, "-0.5"},
    {"minus_half_r2", -0.5, 2, "-0.101"},
    {"minus_small_leading_zero_r2", -0.05, 2, "-0.0101"},
    {"minus_tiny_is_zero_r10", -0.0000001, 10, "0.0"},
    {"minus_tiny_is_zero_r16", -0.0000001, 16, "0.0"},
    {"negative_zero_r10", -0.0, 10, "0.0"},
    {"negative_zero_r2", -0.0, 2, "0.0"},
    {"minus_almost_one_rounds_to_minus_one", -0.9999999, 10, "-1.0"},
    // Infinities and NaNs.
    {"infinity_r10", INF, 10, "inf"},
    {"infinity_r2", INF, 2, "inf"},
    {"minus_infinity_r16", -INF, 16, "-inf"},
    {"minus_infinity_r8", -INF, 8, "-inf"},
    {"nan_r10", NaN, 10, "nan"},
    {"nan_r16", NaN, 16, "nan"},
    {"negative_nan_r10", -NaN, 10, "nan"},
    {"negative_nan_r2", -NaN, 2, "nan"},
};

INSTANTIATE_TEST_SUITE_P(Edges, ValueTextOf, testing::ValuesIn(edge_rows), row_name);

// Radix 10 shows the value itself beyond 32 bits: the whole integer part while the text fits
// the level column of 20 characters, then an exponent form that reads back, typeable without
// '+' or '-'. Radices 2, 8 and 16 keep their 32-bit limits.
const ValueRow large_rows[] = {
    {"first_value_past_32_bits_r10", 2147483648.0, 10, "2147483648.0"},
    {"fifty_thousand_squared_r10", 2.5e9, 10, "2500000000.0"},
    {"fraction_beyond_32_bits_r10", 3000000000.25, 10, "3000000000.25"},
    {"leading_zero_decimal_beyond_32_bits_r10", 4294967296.05, 10, "4294967296.05"},
    {"negative_beyond_32_bits_r10", -3000000000.5, 10, "-3000000000.5"},
    {"longest_plain_text_r10", 123456789012345678.0, 10, "123456789012345680.0"},
    {"first_exponent_form_r10", 1e18, 10, "1.0e18"},
    {"negative_exponent_form_r10", -1e17, 10, "-1.0e17"},
    {"decimals_rounded_to_fit_the_column_r10", 12345678901234.123456, 10, "12345678901234.12305"},
    {"negative_decimals_rounded_to_fit_r10", -1234567890123456.8, 10, "-1234567890123456.75"},
    {"six_decimals_carry_into_a_long_integer_r10", 999999999999999.9999, 10, "1000000000000000.0"},
    {"one_and_a_half_e20_r10", 1.5e20, 10, "1.5e20"},
    {"shortest_digits_of_the_double_r10", 1e23, 10, "1.0e23"},
    {"exponent_form_keeps_shortest_digits_r10", 1.5e300, 10, "1.5e300"},
    {"mantissa_rounded_to_fit_r10", 1.2345678901234567e200, 10, "1.23456789012346e200"},
    {"largest_double_not_rounded_past_it_r10", 1.7976931348623157e308, 10, "1.7976931348623e308"},
    {"lowest_double_r10", -1.7976931348623157e308, 10, "-1.7976931348623e308"},
    {"ten_to_the_twenty_r16", 1e20, 16, "7fffffff.0"},
    {"ten_to_the_twenty_r2", 1e20, 2, "1111111111111111111111111111111.0"},
    {"largest_double_r8", 1.7976931348623157e308, 8, "17777777777.0"},
    {"lowest_double_r16", -1.7976931348623157e308, 16, "80000000.0"},
    // Small magnitudes keep the six rounded decimals, with no exponent.
    {"below_half_a_millionth_r10", 1.5e-7, 10, "0.0"},
    {"half_a_millionth_rounds_up_r10", 6e-7, 10, "0.000001"},
    {"smallest_subnormal_r10", 4.9406564584124654e-324, 10, "0.0"},
};

// 123456789012345678.0 is stored as 123456789012345680, whose text takes 20 characters, the most
// the column holds; 1e18 would need 21 and so takes the exponent form. 12345678901234.123456 is
// stored as about 12345678901234.1230469, so the five decimals that fit read .12305. The largest
// double keeps one digit fewer than would fit, because 1.79769313486232e308 would read back above
// it.
INSTANTIATE_TEST_SUITE_P(Large, ValueTextOf, testing::ValuesIn(large_rows), row_name);

// The six decimals are those of "%f" (the process runs in the "C" locale here): compared with the
// C library over a spread of magnitudes, beyond 32 bits too, and awkward fractions.
TEST(ValueTextDecimals, AgreeWithPercentF) {
    // A xorshift generator with a fixed seed yields the same 20000 values on every run, so any
    // failure repeats.
    std::uint64_t seed = 88172645463325252ULL;
    for (int i = 0; i < 20000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const double scale = std::ldexp(1.0, static_cast<int>(seed % 60) - 16); // up to 2^43
        // The top 53 bits divided by 2^53 give a fraction in [0, 1) that uses the whole mantissa.
        // The power-of-two scale, from 2^-16 upward, then spreads the values from small fractions
        // to integers beyond 32 bits.
        const double value = static_cast<double>(seed >> 11) / 9007199254740992.0 * scale;
        char fixed[400];
        std::snprintf(fixed, sizeof fixed, "%f", value);
        std::string decimals = std::strchr(fixed, '.') + 1;
        // Trailing zeros are dropped to match the display's form, which shows a bare 0 when no
        // decimals are left: 2.500000 becomes 5, and 3.000000 becomes 0.
        decimals.erase(decimals.find_last_not_of('0') + 1);
        const std::string text(format_value(value, 10).view());
        const std::string shown = text.substr(text.find('.') + 1);
        ASSERT_EQ(shown, decimals.empty() ? "0" : decimals) << fixed;
        // The integer part must equal the digits before the point in "%f", so a rounding that
        // carries into it, as 0.9999999 to 1.000000, is checked too.
        ASSERT_EQ(text.substr(0, text.find('.')), std::string(fixed, std::strchr(fixed, '.')))
            << fixed;
    }
}

// What the display shows can be typed back: the capitalised text of a value, executed as a
// token in the same radix, pushes the same value. Negative values are typed as patterns in
// radices 2, 8 and 16 (FFFFFFFE.5 is -2.5); a radix 10 text with a '-' is no token. A text
// rounded to fit the column reads back as the value it shows.
TEST(ValueTextReadBack, GivesTheSameValueInEveryRadix) {
    // Capitalises the text as the user would type it, executes it on an empty state in the same
    // radix, and returns what was pushed. A top of 0 means exactly one value landed, and that
    // value must show the same text again.
    const auto read_back = [](double value, int radix) {
        const auto text = format_value(value, radix);
        std::string typed(text.view());
        for (char& c : typed) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        RpnState state;
        state.radix = radix;
        state.rpn_execute(typed.c_str());
        EXPECT_EQ(state.top, 0) << typed << " in radix " << radix << " is no number";
        EXPECT_EQ(format_value(state.stack[0], radix).view(), text.view())
            << "radix " << radix << ": " << typed << " reads back as " << state.stack[0];
        return state.stack[0];
    };
    const double every_radix[] = {
        0.0,      1.5,           10.0,          100.0,         5.25,     123.456, 255.75,
        65535.5,  2147483647.0,  2147483647.75, 4095.999999,   0.123456, -1.0,    -2.5,
        -123.456, -2147483647.0, -2147483648.0, -2147483648.5, -65536.25};
    for (const int radix : {2, 8, 10, 16}) {
        for (const double value : every_radix) {
            // A radix 10 text with '-' is no token, so negatives are read back only in the pattern
            // radices.
            if (radix == 10 && value < 0) {
                continue;
            }
            EXPECT_EQ(read_back(value, radix), value) << "radix " << radix;
        }
    }
    const double radix10_exact[] = {
        2147483648.0, 2.5e9,  3000000000.25, 4294967296.0, 123456789012345678.0,
        1e18,         1.5e20, 1e23,          1e60,         1.5e300};
    for (const double value : radix10_exact) {
        EXPECT_EQ(read_back(value, 10), value);
    }
    const double radix10_rounded[] = {12345678901234.123456, 999999999999999.9999,
                                      1.2345678901234567e200, 1.7976931348623157e308};
    for (const double value : radix10_rounded) {
        // These texts were rounded to fit the column, so agreement is required only to a relative
        // 1e-13; 999999999999999.9999, for example, reads back as 1000000000000000.
        EXPECT_NEAR(read_back(value, 10), value, value * 1e-13);
    }
}

// Any finite double, in radix 10: its text fits the level column, and typed back (without its
// sign) gives a value that differs at most in the sixth decimal or the 14th digit.
TEST(ValueTextReadBack, EveryDecimalTextFitsTheColumnAndReadsBack) {
    std::uint64_t seed = 0x2545F4914F6CDD1DULL;
    for (int i = 0; i < 20000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        double value;
        // Random bit patterns reach every exponent, subnormals included. The sign is dropped
        // because a radix 10 '-' can't be typed, and infinities and NaNs are skipped.
        std::memcpy(&value, &seed, sizeof value);
        value = std::fabs(value);
        if (!std::isfinite(value)) {
            continue;
        }
        const auto text = format_value(value, 10);
        ASSERT_LE(text.size(), LEVEL_COLUMN_WIDTH) << text.c_str();
        RpnState state;
        state.rpn_execute(text.c_str());
        ASSERT_EQ(state.top, 0) << text.c_str();
        // The tolerance is the larger of a relative 1e-13, for mantissas cut to 14 digits, and
        // 5e-7, half of the sixth decimal lost to "%f" rounding, which also covers tiny values
        // shown as 0.0.
        ASSERT_NEAR(state.stack[0], value, std::max(value * 1e-13, 5e-7)) << text.c_str();
    }
}

// ---- The whole display text ------------------------------------------------------------------

struct DisplayRow {
    const char* name;
    RpnState state;
    const char* entry;
    std::string expected;
};

// Prints the raw stack from bottom to top, so a failing row can be found.
std::ostream& operator<<(std::ostream& out, const DisplayRow& row) {
    out << "radix " << row.state.radix << ", stack";
    for (int i = 0; i <= row.state.top; ++i) {
        out << ' ' << row.state.stack[i];
    }
    return out << ", entry \"" << row.entry << "\"";
}

class DisplayTextOf : public testing::TestWithParam<DisplayRow> {};

TEST_P(DisplayTextOf, ListsEightLevelsAndTheEntry) {
    const DisplayRow& row = GetParam();
    const DisplayText text = compose_display(row.state, row.entry);
    EXPECT_EQ(text.view(), row.expected) << row;
}

// Levels 8 to 3 empty, shared by the rows that hold at most two values.
const std::string empty_levels_8_to_3 = lines({"8: ", "7: ", "6: ", "5: ", "4: ", "3: "});

// Each screen lists levels 8 to 1 and then the entry line, joined by newlines with none after the
// last. An empty level reads "n: ". A filled level is the level number and a colon, then 40 − 2k
// blanks before a text of k characters, never fewer than none: a 19-character text gets 2 blanks,
// and texts of 20 or more follow the colon. Only the top eight values are shown, with the top on
// level 1.
const DisplayRow whole_text_rows[] = {
    {"empty_stack", state_with(10, {}), "", lines({empty_levels_8_to_3, "2: ", "1: ", "$ "})},
    {"radix_16_with_entry", state_with(16, {1.5, 10}), "ff",
     lines({empty_levels_8_to_3, "2:" + spaces(34) + "1.5", "1:" + spaces(34) + "A.0", "$ FF"})},
    {"radix_2_long_value_follows_colon", state_with(2, {-2.5, 5.25}), "",
     lines({empty_levels_8_to_3, "2:11111111111111111111111111111110.101",
            "1:" + spaces(22) + "101.11001", "$ "})},
    {"seven_values_leave_level_8_empty", state_with(10, {7, 6, 5, 4, 3, 2, 1}), "",
     lines({"8: ", "7:" + spaces(34) + "7.0", "6:" + spaces(34) + "6.0", "5:" + spaces(34) + "5.0",
            "4:" + spaces(34) + "4.0", "3:" + spaces(34) + "3.0", "2:" + spaces(34) + "2.0",
            "1:" + spaces(34) + "1.0", "$ "})},
    {"only_top_eight_of_nine_values", state_with(10, {9, 8, 7, 6, 5, 4, 3, 2, 1}), "12",
     lines({"8:" + spaces(34) + "8.0", "7:" + spaces(34) + "7.0", "6:" + spaces(34) + "6.0",
            "5:" + spaces(34) + "5.0", "4:" + spaces(34) + "4.0", "3:" + spaces(34) + "3.0",
            "2:" + spaces(34) + "2.0", "1:" + spaces(34) + "1.0", "$ 12"})},
    {"width_follows_value_length", state_with(10, {-2147483648.0, 123.456, 0.000001}), "",
     lines({"8: ", "7: ", "6: ", "5: ", "4: ", "3:" + spaces(14) + "-2147483648.0",
            "2:" + spaces(26) + "123.456", "1:" + spaces(24) + "0.000001", "$ "})},
    {"entry_in_capitals", state_with(16, {}), "1a.8",
     lines({empty_levels_8_to_3, "2: ", "1: ", "$ 1A.8"})},
    {"special_values_in_capitals", state_with(16, {NaN, -INF, INF}), "",
     lines({"8: ", "7: ", "6: ", "5: ", "4: ", "3:" + spaces(34) + "NAN",
            "2:" + spaces(32) + "-INF", "1:" + spaces(34) + "INF", "$ "})},
    {"nineteen_characters_get_two_blanks", state_with(2, {32767.5}), "",
     lines({empty_levels_8_to_3, "2: ", "1:  111111111111111.101", "$ "})},
    {"twenty_characters_get_no_blank", state_with(2, {65535.5}), "",
     lines({empty_levels_8_to_3, "2: ", "1:1111111111111111.101", "$ "})},
    {"large_decimal_values_in_full_and_exponent_in_capitals",
     state_with(10, {2.5e9, 123456789012345678.0, 1.5e300}), "",
     lines({"8: ", "7: ", "6: ", "5: ", "4: ", "3:" + spaces(16) + "2500000000.0",
            "2:123456789012345680.0", "1:" + spaces(26) + "1.5E300", "$ "})},
};

INSTANTIATE_TEST_SUITE_P(WholeTexts, DisplayTextOf, testing::ValuesIn(whole_text_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// Eight levels holding the 53-character text take 2 + 53 + 1 = 56 characters each, and the entry
// line takes 2 + 35. That makes 448 + 37 = 485 characters, exactly the capacity, so the longest
// screen fits with nothing cut.
TEST(DisplayTextLimits, LongestTextFitsWhole) {
    RpnState state;
    for (double& value : state.stack) {
        value = -1.999999; // the longest value text: 53 characters in radix 2
    }
    // A full stack, of which only the top eight values are shown.
    state.top = RPN_STACK_SIZE - 1;
    state.radix = 2;
    const char* entry = "1010101010101010101010101010101.101"; // 35 characters
    const DisplayText text = compose_display(state, entry);
    EXPECT_EQ(text.size(), 485u);
    EXPECT_EQ(text.size(), DisplayText::capacity());
    EXPECT_EQ(std::strlen(text.c_str()), text.size());
    EXPECT_EQ(text.view().substr(text.size() - 37), std::string("$ ") + entry);
    EXPECT_EQ(text.view().substr(0, 56),
              "8:11111111111111111111111111111111.11110100001000111111\n");
}

TEST(DisplayTextLimits, EntryBeyondTheCapacityIsCutNotOverrun) {
    RpnState state;
    for (double& value : state.stack) {
        value = -1.999999; // the longest value text: 53 characters in radix 2
    }
    state.top = RPN_STACK_SIZE - 1;
    state.radix = 2;
    // After eight of the longest levels only 37 characters remain, so a 200-character entry is cut
    // to 35 capitals and the text stops at the capacity.
    const std::string entry(200, 'a');
    const DisplayText text = compose_display(state, entry.c_str());
    EXPECT_EQ(text.size(), DisplayText::capacity());
    EXPECT_EQ(text.view().substr(text.size() - 37), "$ " + std::string(35, 'A'));
}

TEST(DisplayTextRadix, SwitchingRadixChangesTheTextNotTheValues) {
    RpnState state = state_with(10, {255.75});
    const std::string decimal(compose_display(state, "").view());
    state.radix = 16;
    const std::string hexadecimal(compose_display(state, "").view());
    EXPECT_NE(decimal, hexadecimal);
    EXPECT_NE(hexadecimal.find("FF.4B"), std::string::npos) << hexadecimal;
    // compose_display only reads the state: the value and top stay as pushed.
    EXPECT_EQ(state.stack[0], 255.75);
    EXPECT_EQ(state.top, 0);
    state.radix = 10;
    // Back in radix 10 the text equals the first one, so showing the hex text changed nothing.
    EXPECT_EQ(compose_display(state, "").view(), decimal);
}

TEST(DisplayTextRadix, EnteredHexNumberIsShownAsEntered) {
    RpnState state;
    state.radix = 16;
    // Typed in radix 16, 1A.8 pushes a value whose radix 16 text is 1a.8 again, shown in capitals
    // after 32 blanks as a 4-character text.
    state.rpn_execute("1A.8");
    const DisplayText text = compose_display(state, "");
    EXPECT_NE(text.view().find("\n1:" + spaces(32) + "1A.8\n"), std::string::npos) << text.c_str();
}

} // namespace
