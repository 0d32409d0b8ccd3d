#pragma once

// The text of the calculator's display: eight stack levels and the pending entry, composed anew
// at every paint from the engine's fields. Standard library only; no heap: the texts live in
// fixed-capacity buffers held by value, sized for the longest text that can occur.

#include "rpn_state.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

constexpr int DISPLAY_LEVELS = 8;

// A level line has room for a value text of this many characters after its "n:": a shorter text
// is moved right by two blanks per missing character (a blank is about half a digit wide in the
// display's font), a longer one starts at the colon and runs past the display's right edge.
constexpr std::size_t LEVEL_COLUMN_WIDTH = 20;

// Longest value text: radix 2, 32 integer digits, the point and 20 fraction digits.
constexpr std::size_t VALUE_TEXT_CAPACITY = 53;
// Longest display: eight level lines of at most 56 characters with their line feeds, then "$ "
// and an entry of at most 35 characters.
constexpr std::size_t DISPLAY_ENTRY_CAPACITY = 35;
constexpr std::size_t DISPLAY_TEXT_CAPACITY = DISPLAY_LEVELS * 56 + 2 + DISPLAY_ENTRY_CAPACITY;

// A NUL-terminated text of at most Capacity characters, stored inline. Appending past the
// capacity drops the excess characters instead of writing beyond the buffer.
template <std::size_t Capacity> class FixedText {
public:
    const char* c_str() const { return text_; }
    std::size_t size() const { return length_; }
    static constexpr std::size_t capacity() { return Capacity; }
    std::string_view view() const { return {text_, length_}; }

    void append(char c) {
        if (length_ < Capacity) {
            text_[length_++] = c;
            text_[length_] = '\0';
        }
    }
    // Appends as much of the text as there is room for, in one copy.
    void append(std::string_view text) {
        const std::size_t n = std::min(text.size(), Capacity - length_);
        std::copy_n(text.data(), n, text_ + length_);
        length_ += n;
        text_[length_] = '\0';
    }
    // Appends count copies of c, as many as there is room for.
    void append(std::size_t count, char c) {
        const std::size_t n = std::min(count, Capacity - length_);
        std::fill_n(text_ + length_, n, c);
        length_ += n;
        text_[length_] = '\0';
    }

    friend bool operator==(const FixedText& text, std::string_view other) {
        return text.view() == other;
    }

private:
    char text_[Capacity + 1] = {};
    std::size_t length_ = 0;
};

using ValueText = FixedText<VALUE_TEXT_CAPACITY>;
using DisplayText = FixedText<DISPLAY_TEXT_CAPACITY>;

// Called by the window's paint handling; the caller owns the returned text (a value, no heap)
// and may hand its c_str() to the display control while the object lives. Reads radix, top and
// stack of `state` and the entry, and changes neither. Assumes state.top within -1 .. 99 and
// `entry` a NUL-terminated text of at most 35 characters (letters, digits, '.'); characters past
// the capacity would be cut off. Gives nine lines joined by line feeds, level 8 first: an empty
// level reads "8: ", a value follows "n:" after 40 - 2 * length spaces when shorter than 20
// characters and directly otherwise; the last line is "$ " and the entry. Letters a-z of the
// whole text are shown as capitals.
DisplayText compose_display(const RpnState& state, const char* entry);

// The text of one value in the radix, letters in lower case (compose_display capitalises them).
// Called by compose_display, and by anyone who wants one value's text; independent of the
// process locale. From the "%f" text of the value: its integer part, a point and the six
// decimals up to their last non-zero digit ("0" when all six are zero).
// - Radix 10: that text as it is, the integer part unclamped with its sign (3000000000.0,
//   -2.5, 1.05), while it fits LEVEL_COLUMN_WIDTH (as up to 123456789012345680.0). A longer
//   text has its decimals rounded to fit (12345678901234.12305) or, when the integer part alone
//   is too long, takes an exponent form the entry can type, no '+': the shortest text that
//   reads back as the same double (1.5e20, 1.0e60), its mantissa rounded to fit the column
//   where that is too long (1.7976931348623e308). Values below 0.0000005 in magnitude round to
//   0.0, as in every radix.
// - Radix 2, 8 and 16: the integer part clamped to 32 bits and written as the unsigned 32-bit
//   pattern (-2 is fffffffe, 3000000000 is 7fffffff); the decimals' leading zeros as zeros and
//   the rest read as one decimal integer written in the radix. So 5.25 is 5.19 in radix 16,
//   1.05 is 1.0101 in radix 2. rpn_execute reads every integer part written here back as the
//   same integer (ffffffff.0 is -1).
// A value between -1 and 0 that shows non-zero decimals gets a '-' before its integer text
// (-0.5 is -0.5 in every radix but 2, where it is -0.101); negative zero is 0.0. Infinities and
// NaNs give "inf", "-inf", "nan". A radix other than 2, 8 or 16 is written as radix 10.
ValueText format_value(double value, int radix);
