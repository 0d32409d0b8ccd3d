// The unit lists, reading and writing the two fields, conversions as the user sees them, and
// text that is no number.
#include "converter_fixture.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

// Empty subclasses of the Converter fixture. Each only gives its tests a group name and shares the
// fixture's setup, Start and helpers.
class Lists : public Converter {};

class Fields : public Converter {};

class Rejection : public Converter {};

// The list is sorted, not in catalogue order: the catalogue holds Celsius first and kelvin last.
// With a case-blind order, lower-case "kelvin" falls between "Fahrenheit" and "Rankine"; a byte
// order would put it after "Rankine".
TEST_F(Lists, ListsShowTheCategorysUnitsSortedWithoutRegardToCase) {
    Start();
    Choose(ID_UNITS_TEMPERATURE);
    const std::vector<std::string> temperature = {"Celsius", "Fahrenheit", "kelvin", "Rankine"};
    EXPECT_EQ(ListItems(IDC_INPUT_UNITS), temperature);
    EXPECT_EQ(ListItems(IDC_OUTPUT_UNITS), temperature);
    Choose(ID_UNITS_AREA);
    const auto area = ListItems(IDC_INPUT_UNITS);
    ASSERT_EQ(area.size(), 9u);
    // Turns a name into its position, so EXPECT_LT compares places in the list. In ASCII '^' lies
    // between 'I' and 'i', so "m^2" comes before "mi^2" only when letters compare as lower case.
    const auto at = [&](const char* name) { return std::find(area.begin(), area.end(), name); };
    EXPECT_LT(at("m^2 [sq. meter]"), at("mi^2 [sq. miles]"));
    EXPECT_EQ(ListItems(IDC_OUTPUT_UNITS), area);
}

// Ctrl+N runs a new document. Eighteen is the Length category's unit count, so the lists keep the
// chosen category. LB_ERR from both lists means no item stays selected.
TEST_F(Lists, NewDocumentKeepsTheCategorysUnitsWithNoSelection) {
    Start();
    Choose(ID_UNITS_LENGTH);
    PickUnit(IDC_INPUT_UNITS, "ft");
    PickUnit(IDC_OUTPUT_UNITS, "in");
    Key('N', win32test::KEYMOD_CONTROL);
    EXPECT_EQ(ListItems(IDC_INPUT_UNITS).size(), 18u);
    EXPECT_EQ(ListItems(IDC_OUTPUT_UNITS).size(), 18u);
    EXPECT_EQ(Selection(IDC_INPUT_UNITS), LB_ERR);
    EXPECT_EQ(Selection(IDC_OUTPUT_UNITS), LB_ERR);
    EXPECT_EQ(win32test::WindowText(Frame()), "Meravin 1.0 - Harlix");
}

// The ft to in conversion leaves "12" in the output field. Choosing Mass must keep that text, even
// though neither list has a unit selected afterwards.
TEST_F(Lists, ANewCategoryKeepsTheOldResultAndClearsTheSelections) {
    Start();
    Convert(ID_UNITS_LENGTH, "1", "ft", "in");
    Choose(ID_UNITS_MASS);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "12");
    EXPECT_EQ(Selection(IDC_INPUT_UNITS), LB_ERR);
    EXPECT_EQ(Selection(IDC_OUTPUT_UNITS), LB_ERR);
}

// "77" and "88" are typed but never exchanged. Ctrl+N writes back 1 and 12, the values the
// document holds from the last Calculate.
TEST_F(Fields, NewDocumentRewritesTheFieldsFromTheLastExchange) {
    Start();
    Convert(ID_UNITS_LENGTH, "1", "ft", "in");
    TypeInto(IDC_INPUT_VALUE, "77");
    TypeInto(IDC_OUTPUT_VALUE, "88");
    Key('N', win32test::KEYMOD_CONTROL);
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "1");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "12");
    EXPECT_EQ(StatusPane(), "Ready");
}

// With no output unit selected nothing is converted. The output keeps the "0" it has had since
// start-up, but the input value still reaches the document.
TEST_F(Fields, OneSelectedListConvertsNothing) {
    Start();
    Choose(ID_UNITS_LENGTH);
    PickUnit(IDC_INPUT_UNITS, "ft");
    TypeInto(IDC_INPUT_VALUE, "5");
    Calculate();
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0");
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "5") << "the fields keep their text";
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
    EXPECT_EQ(Document()->m_dInputValue, 5.0) << "the document still got the value";
}

// The whole text of a field is read, however long; a value out of the double range either way
// is rejected like any other text that is no number.
TEST_F(Fields, LongTextsAndHugeExponentsAreReadWithoutHarm) {
    Start();
    Choose(ID_UNITS_LENGTH);
    PickUnit(IDC_INPUT_UNITS, "m");
    PickUnit(IDC_OUTPUT_UNITS, "cm");
    // A 34-digit text is read whole. It is written back with 15 significant digits and a
    // three-digit exponent, and m to cm multiplies it by 100, from e+033 to e+035.
    TypeInto(IDC_INPUT_VALUE, "1234567890123456789012345678901234");
    Calculate();
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "1.23456789012346e+033");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1.23456789012346e+035");
    EXPECT_TRUE(win32test::MessageBoxLog().empty());

    // A thousand ones make about 1.1e999, far beyond the largest double (about 1.8e308). The text
    // is rejected and the field goes back to the value last accepted.
    const std::string ones(1000, '1');
    TypeInto(IDC_INPUT_VALUE, ones.c_str());
    EXPECT_EQ(Text(IDC_INPUT_VALUE), ones) << "the field has no limit of its own";
    Calculate();
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u) << "1.1e999 overflows";
    EXPECT_EQ(win32test::MessageBoxLog()[0].text, "Please enter a number.");
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "1.23456789012346e+033") << "the previous value";

    for (const char* outOfRange : {"1e999", "-1e999", "1e-999"}) {
        // The log is cleared each round, so the size of 1 counts only this attempt's message.
        win32test::ClearMessageBoxLog();
        TypeInto(IDC_INPUT_VALUE, outOfRange);
        Calculate();
        EXPECT_EQ(win32test::MessageBoxLog().size(), 1u) << outOfRange;
        EXPECT_EQ(Text(IDC_INPUT_VALUE), "1.23456789012346e+033") << outOfRange;
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1.23456789012346e+035") << outOfRange;
    }
}

// A result that overflows shows as "inf" (never as a number that looks like an answer), and a
// result of negative zero as 0: the next Calculate runs without a message, with the output
// field left as shown, and "inf" typed by the user is still no number.
TEST_F(Fields, AResultOutOfRangeDoesNotBlockTheNextCalculate) {
    Start();
    // A light year is about 9.46e18 mm, so 1e308 times that overflows to infinity. Calculate then
    // reads the output field's "inf" without a message.
    Convert(ID_UNITS_LENGTH, "1e308", "lt-yr", "mm");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "inf");
    Calculate();
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "inf");
    TypeInto(IDC_INPUT_VALUE, "-1e300");
    Calculate();
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "-inf");
    // 2 lt-yr is 2 × 9.46052840488e18 = 1.892105680976e19 mm. A finite answer comes back once the
    // input is in range.
    TypeInto(IDC_INPUT_VALUE, "2");
    Calculate();
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1.892105680976e+019");
    EXPECT_TRUE(win32test::MessageBoxLog().empty());

    // A fermi is about 1e-12 mm and a light year about 9.46e18 mm, so the factor is about
    // 1.06e-31. Times -1e-300 the result is too small for a double and becomes negative zero,
    // shown as "0".
    Convert(ID_UNITS_LENGTH, "-1e-300", "fermi", "lt-yr");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0") << "negative zero";
    TypeInto(IDC_INPUT_VALUE, "1");
    Calculate();
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1.05702341053611e-031");
    EXPECT_TRUE(win32test::MessageBoxLog().empty());

    // The word typed over a finite result is rejected like any other text.
    TypeInto(IDC_OUTPUT_VALUE, "inf");
    // The output field is read after the input, so the typed "inf" is refused there. The field
    // then shows the last finite result again.
    Calculate();
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxLog()[0].text, "Please enter a number.");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1.05702341053611e-031");
}

// A number too small for a double is read as the nearest one: 0.5e-400 is 0.
TEST_F(Fields, ANumberTooSmallForADoubleReadsAsZero) {
    Start();
    // 0.5e-400 goes below the smallest double and is read as 0, with no message. Both fields are
    // then rewritten as "0".
    Convert(ID_UNITS_LENGTH, "0.5e-400", "ft", "in");
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "0");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0");
}

// The corrected catalogue factors, as the user sees them.
TEST_F(Fields, KilopoundForceIsAThousandPoundsForceAndAFathomSixFeet) {
    Start();
    // The kilopound force shows the same 4448.2216152605 newtons that the catalogue gives the kip.
    Convert(ID_UNITS_FORCE, "1", "kilopound force", "Newton");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "4448.2216152605");
    Convert(ID_UNITS_LENGTH, "1", "fath", "ft");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "6");
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
}

// One row per conversion. label names the generated test. input and output are the texts the
// fields show after Convert, which are rewritten from doubles and so may differ from value.
struct ConversionRow {
    const char* label;
    UINT category;
    const char* value;
    const char* from;
    const char* to;
    const char* input;  // the input field afterwards
    const char* output; // the output field afterwards
};

// googletest finds this overload for the row type and uses it when it prints a parameter in a
// test's name or failure.
void PrintTo(const ConversionRow& r, std::ostream* os) {
    *os << r.label << ": \"" << r.value << "\" " << r.from << " -> " << r.to;
}

class Conversions : public Converter, public testing::WithParamInterface<ConversionRow> {};

TEST_P(Conversions, ShowsTheResultInTheOutputField) {
    const ConversionRow& r = GetParam();
    Start();
    Convert(r.category, r.value, r.from, r.to);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), r.output);
    EXPECT_EQ(Text(IDC_INPUT_VALUE), r.input);
    EXPECT_TRUE(win32test::MessageBoxLog().empty());
}

// The name generator uses each label as the test's name, so labels must be unique and hold only
// letters, digits or underscores. The catalogue gives ft to in as 12.000000000000002; the field
// shows "12" because only 15 significant digits are written. " 12.50 " losing its blanks and
// trailing zero follows from the same rewrite.
INSTANTIATE_TEST_SUITE_P(
    Examples, Conversions,
    testing::Values(ConversionRow{"FootToInch", ID_UNITS_LENGTH, "1", "ft", "in", "1", "12"},
                    ConversionRow{"MillimetreToInch", ID_UNITS_LENGTH, "1", "mm", "in", "1",
                                  "0.0393700787401575"},
                    ConversionRow{"LightYearToMillimetre", ID_UNITS_LENGTH, "1", "lt-yr", "mm", "1",
                                  "9.46052840488e+018"},
                    ConversionRow{"FermiToMetre", ID_UNITS_LENGTH, "1", "fermi", "m", "1",
                                  "1e-015"},
                    ConversionRow{"CelsiusToFahrenheit", ID_UNITS_TEMPERATURE, "100", "Celsius",
                                  "Fahrenheit", "100", "212"},
                    ConversionRow{"ExponentShownBackPlain", ID_UNITS_TIME, "1e3", "seconds",
                                  "seconds", "1000", "1000"},
                    ConversionRow{"BlanksAndTrailingZeroDropped", ID_UNITS_MASS, " 12.50 ",
                                  "kilogram", "kilogram", "12.5", "12.5"},
                    ConversionRow{"OverflowShowsInf", ID_UNITS_LENGTH, "1e308", "lt-yr", "mm",
                                  "1e+308", "inf"}),
    [](const testing::TestParamInfo<ConversionRow>& info) { return info.param.label; });

// A rejected field gets the focus with its whole text selected, and the fields after it are
// not read: with no unit selected nothing rewrites the fields, so what the user sees is left.
TEST_F(Rejection, ARejectedFieldIsSelectedWholeAndStopsTheExchange) {
    Start();
    Choose(ID_UNITS_LENGTH);
    // start and end begin at 1 and 0, a start past the end. A message left unanswered can then
    // never pass as the selection 0..n that the test expects.
    const auto selection = [&](int id) {
        DWORD start = 1, end = 0;
        SendMessageA(Child(id), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return std::make_pair(start, end);
    };
    // Both fields hold text that is no number. Only one message is expected, because the exchange
    // stops at the input field, the first one read.
    TypeInto(IDC_INPUT_VALUE, "abc");
    TypeInto(IDC_OUTPUT_VALUE, "xyz1");
    Calculate();
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u) << "the output field is not read";
    EXPECT_EQ(GetFocus(), Child(IDC_INPUT_VALUE));
    EXPECT_EQ(selection(IDC_INPUT_VALUE), std::make_pair(DWORD{0}, DWORD{3}));

    win32test::ClearMessageBoxLog();
    // With the input now valid, the exchange reaches the output field and stops on "xyz1". That
    // text stays selected as 0..4 and is not overwritten.
    TypeInto(IDC_INPUT_VALUE, "5");
    Calculate();
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxLog()[0].text, "Please enter a number.");
    EXPECT_EQ(GetFocus(), Child(IDC_OUTPUT_VALUE));
    EXPECT_EQ(selection(IDC_OUTPUT_VALUE), std::make_pair(DWORD{0}, DWORD{4}));
    EXPECT_EQ(Document()->m_dInputValue, 5.0) << "the input field was read before";
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "xyz1");
}

TEST_F(Rejection, ARejectedOutputFieldIsReportedAndThenReplacedByTheResult) {
    Start();
    // This conversion leaves both units selected. After the output field is rejected, the exchange
    // can still convert 2 ft to 24 in and overwrite "xyz".
    Convert(ID_UNITS_LENGTH, "1", "ft", "in");
    win32test::ClearMessageBoxLog();
    TypeInto(IDC_OUTPUT_VALUE, "xyz");
    TypeInto(IDC_INPUT_VALUE, "2");
    Calculate();
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxLog()[0].caption, kCaption);
    EXPECT_EQ(GetFocus(), Child(IDC_OUTPUT_VALUE));
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "2");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "24");
}

struct RejectedText {
    const char* label;
    const char* text;
};

void PrintTo(const RejectedText& r, std::ostream* os) {
    *os << r.label << " \"" << r.text << "\"";
}

class RejectedTexts : public Converter, public testing::WithParamInterface<RejectedText> {};

TEST_P(RejectedTexts, ReportsAndRestoresThePreviousValueAndItsConversion) {
    Start();
    // 2 ft to 24 in gives a previous value and result. Each rejected text must give them back.
    Convert(ID_UNITS_LENGTH, "2", "ft", "in");
    ASSERT_EQ(Text(IDC_OUTPUT_VALUE), "24");
    win32test::ClearMessageBoxLog();
    TypeInto(IDC_INPUT_VALUE, GetParam().text);
    Calculate();
    ASSERT_EQ(win32test::MessageBoxLog().size(), 1u);
    const auto& box = win32test::MessageBoxLog()[0];
    EXPECT_EQ(box.text, "Please enter a number.");
    EXPECT_EQ(box.caption, kCaption);
    // MB_ICONMASK keeps only the icon bits of the message box type, so the other style flags do
    // not affect the check.
    EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(GetFocus(), Child(IDC_INPUT_VALUE)) << "the rejected field has the focus";
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "2");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "24");
}

// Besides letters, the empty text, a hexadecimal prefix, the word inf, "-0" and ".5e-400" are each
// expected to be refused with the same message.
INSTANTIATE_TEST_SUITE_P(
    Texts, RejectedTexts,
    testing::Values(RejectedText{"Empty", ""}, RejectedText{"Letters", "abc"},
                    RejectedText{"Hexadecimal", "0x10"}, RejectedText{"InfinityWord", "inf"},
                    RejectedText{"NegativeZero", "-0"}, RejectedText{"Underflow", ".5e-400"}),
    [](const testing::TestParamInfo<RejectedText>& info) { return info.param.label; });

} // namespace
