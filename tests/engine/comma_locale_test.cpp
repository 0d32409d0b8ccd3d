// Qt sets the process locale from the environment, so reading and writing numbers must not
// change under a locale whose decimal point is a comma.
#include "rpn_state.h"
#include "stack_display.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Switches the C library to a locale with a comma as decimal point for each test, and back to C
// afterwards.
class CommaLocale : public testing::Test {
protected:
    void SetUp() override {
        // Tried in order; the first installed one whose decimal point really is a comma is used.
        const char* const system_locales[] = {"de_DE.UTF-8", "de_DE.utf8",  "fr_FR.UTF-8",
                                              "nl_NL.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8",
                                              "ru_RU.UTF-8", "pt_BR.UTF-8", "de_DE"};
        for (const char* name : system_locales) {
            if (select(name)) {
                return;
            }
        }
#ifdef ENGINE_TEST_LOCALE_DIR
        // The comma locale the build made with localedef.
        const char* old_path = std::getenv("LOCPATH");
        // LOCPATH is saved before it is overwritten, so TearDown can restore it or unset it; glibc
        // looks for locale data in that directory.
        had_locpath_ = old_path != nullptr;
        if (had_locpath_) {
            old_locpath_ = old_path;
        }
        changed_locpath_ = true;
        setenv("LOCPATH", ENGINE_TEST_LOCALE_DIR, 1);
        if (select(ENGINE_TEST_LOCALE_NAME)) {
            return;
        }
#endif
        // Without any comma locale the test is skipped rather than run in the C locale, where it
        // would prove nothing.
        GTEST_SKIP() << "no locale with a comma as decimal point is available";
    }

    void TearDown() override {
        // Back to C, so later tests in the same process do not run under the comma locale.
        std::setlocale(LC_ALL, "C");
        if (changed_locpath_) {
            if (had_locpath_) {
                setenv("LOCPATH", old_locpath_.c_str(), 1);
            } else {
                unsetenv("LOCPATH");
            }
        }
    }

    std::string locale_name_;

private:
    // Switches the whole process to the locale, as Qt does, when its decimal point is a comma.
    bool select(const char* name) {
        // A locale can load and still use a point; it is then undone, so the next candidate starts
        // from C.
        if (std::setlocale(LC_ALL, name) == nullptr) {
            return false;
        }
        if (std::string(std::localeconv()->decimal_point) != ",") {
            std::setlocale(LC_ALL, "C");
            return false;
        }
        locale_name_ = name;
        return true;
    }

    bool changed_locpath_ = false;
    bool had_locpath_ = false;
    std::string old_locpath_;
};

// Confirms that printf and strtod really use the comma here, so the tests below would catch engine
// code that depends on them.
TEST_F(CommaLocale, IsReallyInEffectForTheCLibrary) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2,5") << locale_name_;
    EXPECT_EQ(std::strtod("1,5", nullptr), 1.5) << locale_name_;
}

TEST_F(CommaLocale, TokensAreReadWithAPoint) {
    const struct {
        int radix;
        const char* token;
        double expected;
    } rows[] = {
        {10, "2.5", 2.5},  {10, "12.5e1", 125.0}, {10, "1,5", 1.0}, {10, "1e999", HUGE_VAL},
        {16, "A.8", 10.8}, {16, "1A.10", 26.16},  {2, "1.11", 1.3}, {8, "17.17", 15.15},
    };
    for (const auto& row : rows) {
        RpnState state;
        state.radix = row.radix;
        state.rpn_execute(row.token);
        ASSERT_EQ(state.top, 0) << "radix " << row.radix << " token " << row.token;
        EXPECT_EQ(state.stack[0], row.expected)
            << locale_name_ << ": radix " << row.radix << " token " << row.token;
    }
}

// Fraction digits are written as the integer they form: .25 in radix 16 is written 19, and .75 in
// radix 2 is written 1001011.
TEST_F(CommaLocale, ValuesAreWrittenWithAPoint) {
    const struct {
        double value;
        int radix;
        const char* expected;
    } rows[] = {
        {123.456, 10, "123.456"},        {-2.5, 10, "-2.5"}, {5.25, 16, "5.19"},
        {255.75, 2, "11111111.1001011"}, {1.05, 10, "1.05"}, {0.9999999, 8, "1.0"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(format_value(row.value, row.radix).view(), row.expected)
            << locale_name_ << ": value " << row.value << " radix " << row.radix;
    }
}

// After 1.5 and 10 are entered in radix 10, switching to hex shows 10 as A.0; eight levels are
// listed with empty ones blank and values padded by 34 spaces, and the typed ff appears in
// capitals.
TEST_F(CommaLocale, DisplayShowsAPoint) {
    RpnState state;
    state.rpn_execute("1.5");
    state.rpn_execute("10");
    state.radix = 16;
    EXPECT_EQ(compose_display(state, "ff").view(),
              "8: \n7: \n6: \n5: \n4: \n3: \n2:" + std::string(34, ' ') +
                  "1.5\n1:" + std::string(34, ' ') + "A.0\n$ FF")
        << locale_name_;
}

} // namespace
