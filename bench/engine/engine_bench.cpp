#include "rpn_state.h"
#include "stack_display.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// One number token per iteration. The stack is emptied before it fills up, so the figure is the
// reading and the push, not the shift of a full stack (measured separately).
void number_token(benchmark::State& bench, int radix, const char* token) {
    RpnState state;
    state.radix = radix;
    for (auto _ : bench) {
        state.rpn_execute(token);
        if (state.top == RPN_STACK_SIZE - 2) {
            state.top = -1;
        }
        benchmark::DoNotOptimize(state.stack[state.top]);
    }
}
BENCHMARK_CAPTURE(number_token, radix10_short, 10, "42");
BENCHMARK_CAPTURE(number_token, radix10_fraction_exponent, 10, "123.456e-7");
BENCHMARK_CAPTURE(number_token, radix10_full_entry, 10, "12345678901234567.890123456789012345");
BENCHMARK_CAPTURE(number_token, radix16, 16, "7FFF.1C8");
BENCHMARK_CAPTURE(number_token, radix8, 8, "17777.710");
BENCHMARK_CAPTURE(number_token, radix2, 2, "1111011.111001000");

// A number pushed onto a full stack: the bottom value falls off.
void number_token_full_stack(benchmark::State& bench) {
    RpnState state;
    for (int i = 0; i < RPN_STACK_SIZE; ++i) {
        state.rpn_execute("1");
    }
    for (auto _ : bench) {
        state.rpn_execute("42");
        benchmark::DoNotOptimize(state.stack[0]);
    }
}
BENCHMARK(number_token_full_stack);

// One operator per iteration; the stack is refilled when fewer than two values remain.
void operator_token(benchmark::State& bench, const char* token) {
    RpnState state;
    for (auto _ : bench) {
        if (state.top < 1) {
            std::fill(std::begin(state.stack), std::end(state.stack), 1.5);
            state.top = RPN_STACK_SIZE - 1;
        }
        state.rpn_execute(token);
        benchmark::DoNotOptimize(state.stack[state.top]);
    }
}
BENCHMARK_CAPTURE(operator_token, add, "+");
BENCHMARK_CAPTURE(operator_token, subtract, "-");
BENCHMARK_CAPTURE(operator_token, multiply, "*");
BENCHMARK_CAPTURE(operator_token, divide, "/");

// Command words are compared before anything else.
void command_word(benchmark::State& bench, const char* word) {
    RpnState state;
    state.rpn_execute("1");
    state.rpn_execute("2");
    for (auto _ : bench) {
        state.rpn_execute(word);
        benchmark::DoNotOptimize(state.radix);
    }
}
BENCHMARK_CAPTURE(command_word, swap, "swap");
BENCHMARK_CAPTURE(command_word, hex, "hex");

// A whole display for a full stack of varied values and an entry, as each paint composes it.
void compose_full_stack(benchmark::State& bench, int radix) {
    static constexpr double values[] = {0.0, 1.5, -2.5, 123.456, 255.75, 3e9, -1.999999, 1.05};
    RpnState state;
    for (int i = 0; i < RPN_STACK_SIZE; ++i) {
        state.stack[i] = values[i % std::size(values)] * (i + 1);
    }
    state.top = RPN_STACK_SIZE - 1;
    state.radix = radix;
    for (auto _ : bench) {
        const DisplayText text = compose_display(state, "1a.8");
        benchmark::DoNotOptimize(text.c_str());
    }
}
BENCHMARK_CAPTURE(compose_full_stack, radix10, 10);
BENCHMARK_CAPTURE(compose_full_stack, radix16, 16);
BENCHMARK_CAPTURE(compose_full_stack, radix8, 8);
BENCHMARK_CAPTURE(compose_full_stack, radix2, 2);

void value_text(benchmark::State& bench, double value, int radix) {
    for (auto _ : bench) {
        const ValueText text = format_value(value, radix);
        benchmark::DoNotOptimize(text.c_str());
    }
}
BENCHMARK_CAPTURE(value_text, radix10_123_456, 123.456, 10);
BENCHMARK_CAPTURE(value_text, radix2_longest, -1.999999, 2);
BENCHMARK_CAPTURE(value_text, radix10_largest_double, 1.7976931348623157e308, 10);
BENCHMARK_CAPTURE(value_text, radix10_beyond_32_bits, 2.5e9, 10);
BENCHMARK_CAPTURE(value_text, radix10_exponent_form, 1.5e20, 10);
BENCHMARK_CAPTURE(value_text, radix10_rounded_mantissa, 1.2345678901234567e200, 10);
BENCHMARK_CAPTURE(value_text, radix16_pattern, -2.5, 16);

} // namespace

BENCHMARK_MAIN();
