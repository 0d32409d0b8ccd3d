#pragma once

// The calculator's arithmetic core: a radix and a stack of doubles, changed one token at a time.
// Standard library only; nothing here knows about windows, allocates on the heap or reports
// errors. The calculator keeps exactly one RpnState, a static object, for its whole run.

constexpr int RPN_STACK_SIZE = 100;

class RpnState {
public:
    // Number base for reading number tokens and for showing values: 2, 8, 10 or 16. The window's
    // Base menu writes it directly; the radix words "bin", "oct", "dec" and "hex" set it too.
    int radix = 10;
    // stack[0] is the bottom, stack[top] is level 1. Values above top are stale and never read.
    double stack[RPN_STACK_SIZE] = {};
    // Index of level 1; -1 when the stack is empty. Always within -1 .. RPN_STACK_SIZE - 1.
    int top = -1;

    // Radix 10, every value 0, empty stack. Constant-initialised, so a static instance is ready
    // before any other start-up code runs.
    constexpr RpnState() = default;

    // Called by the window for Enter (with the pending entry), the operator keys and "clear".
    // `token` is a NUL-terminated text that is only read, never kept; it may be empty.
    // The token is tried as, in this order:
    //   1. a command word, compared whole and case-sensitively: "clear" empties the stack,
    //      "drop" discards level 1, "swap" exchanges levels 1 and 2, "bin"/"oct"/"dec"/"hex"
    //      set the radix;
    //   2. an operator (see rpn_is_operator): levels 2 and 1 are replaced by level2 op level1;
    //      a zero divisor is consumed and leaves the dividend; overflow and invalid operations
    //      store infinities and NaNs;
    //   3. a number, when its first character is 0-9, '.', A-F or a-f (in every radix): pushed.
    //      Radix 10 reads the longest decimal prefix ("1e5x" is 100000, "0x10" is 0, "A" is 0,
    //      1e999 is infinite, the display's "1.5E20" is 1.5e20). Radix 2, 8 and 16 read the
    //      integer part I and the text after the stopping character as a second integer F and
    //      push the decimal number "I.F" ("A.8" in radix 16 is 10.8). I reads as the display
    //      writes it: digits of up to 32 bits are a two's-complement pattern ("FFFFFFFF" is -1,
    //      "FFFFFFFE.5" is -2.5), longer ones clamp to 2147483647; F clamps to 2147483647;
    //   4. anything else is ignored.
    // Nothing ever fails: an operator or "swap" with fewer than two values and "drop" on an
    // empty stack change nothing. A number pushed onto a full stack makes the bottom value fall
    // off, so the newest value is never lost. Reading does not depend on the process locale.
    void rpn_execute(const char* token);

    // 1 when the token's first character is '+', '-', '*' or '/', else 0; only that character is
    // looked at, so "-5" is the operator '-'. Used by rpn_execute and by the window's keys.
    // `token` must be a NUL-terminated text (an empty one gives 0).
    static int rpn_is_operator(const char* token);
};
