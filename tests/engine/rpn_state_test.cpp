/*
 * Checks RpnState, a fixed-size RPN stack whose rpn_execute takes one token at a time and either
 * pushes a number read in the current radix, runs a lower-case command word, applies an operator
 * to the top two levels, or ignores the token. Parameterised suites feed tables of rows through
 * fresh states: NumberReading reads single tokens, and TokenSequence runs token lists and then
 * compares the whole stack and the radix. Stacks are compared value by value, with NaN equal to
 * NaN and the sign of zero significant, and they are printed with 17 significant digits on
 * failure. Separate tests cover rpn_is_operator, the RPN_STACK_SIZE limit and that tokens are not
 * written to.
 */
#include "rpn_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Expected values for overflow and invalid operations; INF is also what a token such as 1e999
// reads as.
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Same value, where NaN equals NaN and the sign of zero counts.
bool same_value(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return a == b && std::signbit(a) == std::signbit(b);
}

// Copies levels 0 to top, bottom first; a top of -1 gives an empty vector.
std::vector<double> stack_of(const RpnState& state) {
    return std::vector<double>(state.stack, state.stack + state.top + 1);
}

bool same_stack(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same_value(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

std::string describe(const std::vector<double>& values) {
    std::string text = "[";
    for (const double v : values) {
        char buffer[40];
        // %.17g prints enough digits to tell any two doubles apart; the separator is added only
        // once the text holds more than the opening bracket.
        std::snprintf(buffer, sizeof buffer, "%s%.17g", text.size() > 1 ? ", " : "", v);
        text += buffer;
    }
    return text + "]";
}

// Sets the radix before the first token, since each token is read in whichever radix is current.
RpnState run(int radix, std::initializer_list<const char*> tokens) {
    RpnState state;
    state.radix = radix;
    for (const char* token : tokens) {
        state.rpn_execute(token);
    }
    return state;
}

// An empty stack is top == -1, not 0, and every slot starts at zero.
TEST(RpnStateConstruction, StartsInRadix10WithAnEmptyZeroedStack) {
    const RpnState state;
    EXPECT_EQ(state.radix, 10);
    EXPECT_EQ(state.top, -1);
    for (const double value : state.stack) {
        EXPECT_EQ(value, 0.0);
    }
}

// ---- Reading one number token -------------------------------------------------------------

struct NumberRow {
    const char* name;
    int radix;
    const char* token;
    double expected;
};

std::ostream& operator<<(std::ostream& out, const NumberRow& row) {
    return out << "radix " << row.radix << " token \"" << row.token << "\"";
}

class NumberReading : public testing::TestWithParam<NumberRow> {};

TEST_P(NumberReading, PushesTheValueOfTheToken) {
    const NumberRow& row = GetParam();
    const RpnState state = run(row.radix, {row.token});
    // A top of 0 means exactly one value was pushed; an ignored token would leave -1, and stack[0]
    // would then mean nothing.
    ASSERT_EQ(state.top, 0) << "the token was not read as a number";
    EXPECT_PRED2(same_value, state.stack[0], row.expected)
        << "radix " << row.radix << " token \"" << row.token << "\" gave " << state.stack[0]
        << ", expected " << row.expected;
}

// A token that starts like a number is pushed even when no digit reads, so A, a lone point and
// CLEAR push 0 in radix 10. In other radixes the integer and fraction digits are each read as an
// integer and joined as decimal text: A.8 is 10 and 8, giving 10.8; 1.05 loses its zero and gives
// 1.5; in Clear the C gives 12, the l stands where the point would, and ea gives 234. Integer
// digits wider than 32 bits, and fractions over 2147483647, clamp to 2147483647.
const NumberRow number_rows[] = {
    // Radix 10: the longest decimal prefix, nothing else.
    {"dec_integer", 10, "42", 42.0},
    {"dec_fraction_and_exponent", 10, "12.5e1", 125.0},
    {"dec_negative_exponent", 10, "1.5E-3", 0.0015},
    {"dec_leading_point", 10, ".25", 0.25},
    {"dec_trailing_point", 10, "7.", 7.0},
    {"dec_trailing_text_ignored", 10, "1e5x", 100000.0},
    {"dec_exponent_without_digits", 10, "3e", 3.0},
    {"dec_exponent_sign_without_digits", 10, "3e+", 3.0},
    {"dec_second_point_ends_number", 10, "1.2.3", 1.2},
    {"dec_hex_prefix_is_not_hex", 10, "0x10", 0.0},
    {"dec_capital_hex_prefix_is_not_hex", 10, "0X1F", 0.0},
    {"dec_letter_without_digits", 10, "A", 0.0},
    {"dec_point_alone", 10, ".", 0.0},
    {"dec_capital_command_word_is_a_number", 10, "CLEAR", 0.0},
    {"dec_capital_radix_word_is_a_number", 10, "DEC", 0.0},
    {"dec_overflow_is_infinite", 10, "1e999", INF},
    {"dec_long_integer_overflow_is_infinite", 10,
     "1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000",
     INF},
    {"dec_huge_exponent_is_infinite", 10, "0.001e99999999999999999999", INF},
    {"dec_underflow_is_zero", 10, "1e-999", 0.0},
    {"dec_subnormal_is_kept", 10, "1e-310", 1e-310},
    {"dec_largest_double", 10, "1.7976931348623157e308", 1.7976931348623157e308},
    // Exponent forms as the display writes them, typed without a sign.
    {"dec_exponent_form_capital", 10, "1.5E20", 1.5e20},
    {"dec_exponent_form_three_digits", 10, "1.0E51", 1e51},
    {"dec_long_integer_beyond_32_bits", 10, "3000000000.0", 3e9},
    // Radix 16: integer part and fraction integer joined as decimal "I.F".
    {"hex_A_point_8", 16, "A.8", 10.8},
    {"hex_FF", 16, "FF", 255.0},
    {"hex_lower_case_digits", 16, "ff", 255.0},
    {"hex_leading_point", 16, ".C", 0.12},
    {"hex_1A_point_10", 16, "1A.10", 26.16},
    {"hex_0x_prefix", 16, "0x1F", 31.0},
    {"hex_0X_prefix", 16, "0X1f", 31.0},
    {"hex_one", 16, "1", 1.0},
    {"hex_ten_without_point", 16, "10", 16.0},
    {"hex_capital_DEC_is_a_number", 16, "DEC", 3564.0},
    // Integer digits of up to 32 bits are a two's-complement pattern, as the display writes
    // values; longer ones clamp.
    {"hex_all_ones_is_minus_one", 16, "FFFFFFFF", -1.0},
    {"hex_sign_bit_alone_is_lowest", 16, "80000000", -2147483648.0},
    {"hex_highest_positive_pattern", 16, "7FFFFFFF", 2147483647.0},
    {"hex_pattern_with_fraction", 16, "FFFFFFFE.5", -2.5},
    {"hex_pattern_after_0x", 16, "0xFFFFFFFF", -1.0},
    {"hex_pattern_after_leading_zeros", 16, "00000000FFFFFFFF", -1.0},
    {"hex_33_bits_clamped", 16, "100000000", 2147483647.0},
    {"hex_long_text_clamped", 16, "FFFFFFFFFFFFFFFFFFFF", 2147483647.0},
    {"hex_fraction_clamped", 16, "1.FFFFFFFFFF", 1.2147483647},
    {"hex_fraction_leading_zeros_lost", 16, "1.05", 1.5},
    {"hex_0x_without_digit_stops_at_x", 16, "0xz", 0.0},
    {"hex_capitalised_word_reads_its_hex_digits", 16, "Clear", 12.234},
    // Radix 2.
    {"bin_101", 2, "101", 5.0},
    {"bin_1_point_1", 2, "1.1", 1.1},
    {"bin_1_point_11", 2, "1.11", 1.3},
    {"bin_digit_2_ends_integer_and_is_skipped", 2, "12", 1.0},
    {"bin_digit_2_alone", 2, "2", 0.0},
    {"bin_letter_starts_a_number_of_no_digits", 2, "A1", 0.1},
    {"bin_second_point_ends_fraction", 2, "1.1.1", 1.1},
    {"bin_pattern_with_fraction", 2, "11111111111111111111111111111110.101", -2.5},
    {"bin_32_ones_is_minus_one", 2, "11111111111111111111111111111111", -1.0},
    {"bin_33_bits_clamped", 2, "100000000000000000000000000000000", 2147483647.0},
    // Radix 8.
    {"oct_17_point_17", 8, "17.17", 15.15},
    {"oct_letter_skipped_like_a_point", 8, "1a5", 1.5},
    {"oct_digit_9_alone", 8, "9", 0.0},
    {"oct_all_ones_is_minus_one", 8, "37777777777", -1.0},
    {"oct_sign_bit_alone_is_lowest", 8, "20000000000", -2147483648.0},
    {"oct_33_bits_clamped", 8, "40000000000", 2147483647.0},
    {"oct_integer_clamped", 8, "777777777777", 2147483647.0},
};

// Row names become the test names, so each must be unique and use only letters, digits and
// underscores.
std::string row_name(const testing::TestParamInfo<NumberRow>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Tokens, NumberReading, testing::ValuesIn(number_rows), row_name);

// ---- Sequences of tokens: command words, operators, ignored tokens -------------------------

struct SequenceRow {
    const char* name;
    int radix;
    std::vector<const char*> tokens;
    std::vector<double> expected_stack; // bottom first
    // Radix expected after the last token, since command words can change it.
    int expected_radix;
};

std::ostream& operator<<(std::ostream& out, const SequenceRow& row) {
    out << "radix " << row.radix << ", tokens";
    for (const char* token : row.tokens) {
        out << " \"" << token << "\"";
    }
    return out;
}

class TokenSequence : public testing::TestWithParam<SequenceRow> {};

// The tokens run in order on one state, so each token sees the radix and the stack left by the one
// before it.
TEST_P(TokenSequence, LeavesTheExpectedStackAndRadix) {
    const SequenceRow& row = GetParam();
    RpnState state;
    state.radix = row.radix;
    for (const char* token : row.tokens) {
        state.rpn_execute(token);
    }
    EXPECT_TRUE(same_stack(stack_of(state), row.expected_stack))
        << row << "\n  stack " << describe(stack_of(state)) << "\n  expected "
        << describe(row.expected_stack);
    EXPECT_EQ(state.radix, row.expected_radix) << row;
}

// Command words match only in lower case and only as the whole token: HEX and Swap are ignored,
// Clear is read as a number and pushes 0, and swapx is ignored. A radix change converts nothing
// already on the stack; only later tokens read differently, so 10 after hex pushes 16.
const SequenceRow command_rows[] = {
    {"clear_empties_and_keeps_radix", 16, {"1", "2", "clear"}, {}, 16},
    {"clear_on_empty_stack", 10, {"clear"}, {}, 10},
    {"drop_discards_level_1", 10, {"1", "2", "drop"}, {1}, 10},
    {"drop_on_empty_stack", 10, {"drop"}, {}, 10},
    {"swap_exchanges_levels_1_and_2", 10, {"1", "2", "3", "swap"}, {1, 3, 2}, 10},
    {"swap_with_one_value_changes_nothing", 10, {"4", "swap"}, {4}, 10},
    {"swap_on_empty_stack_changes_nothing", 10, {"swap"}, {}, 10},
    {"bin_sets_radix_2", 10, {"bin"}, {}, 2},
    {"oct_sets_radix_8", 10, {"oct"}, {}, 8},
    {"hex_sets_radix_16", 10, {"hex"}, {}, 16},
    {"dec_in_radix_16_is_a_word", 16, {"dec"}, {}, 10},
    {"words_are_case_sensitive", 10, {"HEX", "Swap"}, {}, 10},
    {"capitalised_clear_is_a_number", 10, {"5", "Clear"}, {5, 0}, 10},
    {"word_with_trailing_text_is_no_word", 10, {"1", "2", "swapx"}, {1, 2}, 10},
    {"radix_change_keeps_values", 10, {"10.8", "hex", "bin", "oct"}, {10.8}, 8},
    {"number_then_radix_reads_next_in_new_radix", 10, {"10", "hex", "10"}, {10, 16}, 16},
};

INSTANTIATE_TEST_SUITE_P(CommandWords, TokenSequence, testing::ValuesIn(command_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// Operators take level 2 as the left operand, pop both and push the result, and with fewer than
// two values nothing changes. Only the first character counts, so -5 subtracts. A zero divisor,
// including the -0 made by multiplying -1 by 0, is dropped and leaves the dividend; other IEEE
// results such as infinity and NaN are pushed as they are.
const SequenceRow operator_rows[] = {
    {"add", 10, {"3", "5", "+"}, {8}, 10},
    {"subtract_level_1_from_level_2", 10, {"3", "5", "-"}, {-2}, 10},
    {"multiply", 10, {"3", "5", "*"}, {15}, 10},
    {"divide_level_2_by_level_1", 10, {"3", "5", "/"}, {0.6}, 10},
    {"only_top_two_levels_combine", 10, {"1", "2", "3", "+"}, {1, 5}, 10},
    {"characters_after_the_first_ignored", 10, {"9", "4", "-5"}, {5}, 10},
    {"one_value_stays", 10, {"5", "+"}, {5}, 10},
    {"empty_stack_stays_empty", 10, {"*"}, {}, 10},
    {"division_by_zero_leaves_dividend", 10, {"7", "0", "/"}, {7}, 10},
    {"division_by_negative_zero_leaves_dividend", 10, {"7", "0", "1", "-", "0", "*", "/"}, {7}, 10},
    {"overflow_gives_infinity", 10, {"1e308", "10", "*"}, {INF}, 10},
    {"negative_overflow_gives_negative_infinity",
     10,
     {"0", "1e308", "-", "1e308", "-"},
     {-INF},
     10},
    {"infinity_minus_infinity_is_nan", 10, {"1e999", "1e999", "-"}, {NaN}, 10},
    {"zero_times_infinity_is_nan", 10, {"0", "1e999", "*"}, {NaN}, 10},
    {"infinity_over_infinity_is_nan", 10, {"1e999", "1e999", "/"}, {NaN}, 10},
    {"nan_is_stored_and_used", 10, {"0", "1e999", "*", "1", "+"}, {NaN}, 10},
    {"finite_over_infinity_is_zero", 10, {"1", "1e999", "/"}, {0}, 10},
};

INSTANTIATE_TEST_SUITE_P(Operators, TokenSequence, testing::ValuesIn(operator_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// Tokens that start like no number, operator or word push nothing and leave the radix; inf and nan
// are not numbers here, and a leading space stops reading at once.
const SequenceRow ignored_rows[] = {
    {"empty_token_on_empty_stack", 10, {""}, {}, 10},
    {"empty_token_keeps_values", 10, {"1", ""}, {1}, 10},
    {"xyz_in_radix_10", 10, {"xyz"}, {}, 10},
    {"xyz_in_radix_16", 16, {"xyz"}, {}, 16},
    {"xyz_in_radix_2", 2, {"xyz"}, {}, 2},
    {"xyz_in_radix_8", 8, {"xyz"}, {}, 8},
    {"capital_G", 16, {"G1"}, {}, 16},
    {"inf_is_no_number", 10, {"inf", "nan", "INF", "NAN"}, {}, 10},
    {"leading_space", 10, {" 1"}, {}, 10},
    {"punctuation", 10, {"#", "=", "%"}, {}, 10},
};

INSTANTIATE_TEST_SUITE_P(IgnoredTokens, TokenSequence, testing::ValuesIn(ignored_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// Returns 1 when the first character is +, -, * or /, and 0 otherwise, including for the empty
// token.
TEST(RpnIsOperator, LooksOnlyAtTheFirstCharacter) {
    const struct {
        const char* token;
        int expected;
    } rows[] = {{"+", 1}, {"-", 1}, {"*", 1},  {"/", 1}, {"-5", 1}, {"+x", 1},
                {"", 0},  {"5", 0}, {"x+", 0}, {"%", 0}, {".", 0},  {"clear", 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(RpnState::rpn_is_operator(row.token), row.expected)
            << "token \"" << row.token << "\"";
    }
}

// ---- Stack limits ----------------------------------------------------------------------------

TEST(RpnStackLimits, HoldsOneHundredValues) {
    // Pushes 1 to RPN_STACK_SIZE; the checks below assume that size is 100.
    RpnState state;
    for (int i = 1; i <= RPN_STACK_SIZE; ++i) {
        state.rpn_execute(std::to_string(i).c_str());
    }
    ASSERT_EQ(state.top, RPN_STACK_SIZE - 1);
    EXPECT_EQ(state.stack[0], 1.0);
    EXPECT_EQ(state.stack[RPN_STACK_SIZE - 1], 100.0);
}

// Each push past the limit shifts every level down and loses the bottom, so after 103 pushes the
// stack holds 4 to 103 and top stays at the last slot.
TEST(RpnStackLimits, NumberOnFullStackDropsTheBottomAndKeepsTheNewValue) {
    RpnState state;
    for (int i = 1; i <= RPN_STACK_SIZE + 3; ++i) {
        state.rpn_execute(std::to_string(i).c_str());
    }
    ASSERT_EQ(state.top, RPN_STACK_SIZE - 1);
    for (int i = 0; i < RPN_STACK_SIZE; ++i) {
        EXPECT_EQ(state.stack[i], i + 4.0) << "stack[" << i << "]";
    }
}

// 101 ones fill the 100 slots, and + then leaves 99 levels with 2 on top. 9 fills the stack, 8
// pushes out a bottom 1, and swap still works on the top two slots, leaving 9 above 8 and a 1 at
// the bottom.
TEST(RpnStackLimits, FullStackStillWorksWithOperatorsAndWords) {
    RpnState state;
    for (int i = 1; i <= RPN_STACK_SIZE + 1; ++i) {
        state.rpn_execute("1");
    }
    state.rpn_execute("+");
    EXPECT_EQ(state.top, RPN_STACK_SIZE - 2);
    EXPECT_EQ(state.stack[state.top], 2.0);
    state.rpn_execute("9");
    state.rpn_execute("8");
    state.rpn_execute("swap");
    EXPECT_EQ(state.top, RPN_STACK_SIZE - 1);
    EXPECT_EQ(state.stack[RPN_STACK_SIZE - 1], 9.0);
    EXPECT_EQ(state.stack[RPN_STACK_SIZE - 2], 8.0);
    EXPECT_EQ(state.stack[0], 1.0);
}

// Two additions leave 6, and the third + finds one value and does nothing. Two drops then empty
// the stack, the second finding it already empty, and a - on the empty stack keeps top at -1.
TEST(RpnStackLimits, DropAndOperatorsEmptyTheStackDownToMinusOneOnly) {
    RpnState state = run(10, {"1", "2", "3", "+", "+", "+", "drop", "drop", "-"});
    EXPECT_EQ(state.top, -1);
}

// A writable array would show any change made while reading; 1A.8 in radix 16 is 26 and 8, read as
// 26.8.
TEST(RpnTokens, AreOnlyRead) {
    char token[] = "1A.8";
    RpnState state;
    state.radix = 16;
    state.rpn_execute(token);
    EXPECT_STREQ(token, "1A.8");
    EXPECT_EQ(state.stack[0], 26.8);
}

} // namespace
