// The unit catalogue: its contents, the factor conversions and the temperature formulas.
#include "converter/core/unit_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace {

// Finds a unit's index in catalogue order, the order Convert takes, by an exact case-sensitive
// name match. It returns -1 when no unit has the name, which callers check before use.
int IndexOf(int category, const char* name) {
    const auto units = UnitCatalogue::Category(category).units;
    for (size_t i = 0; i < units.size(); ++i) {
        if (std::strcmp(units[i].name, name) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

struct ConversionRow {
    const char* label;
    UnitCategory category;
    const char* from;
    const char* to;
    double x;
    // Compared with EXPECT_EQ, so the conversion must give exactly this double, not only a close
    // one.
    double expected; // exact: compared bit for bit
};

void PrintTo(const ConversionRow& r, std::ostream* os) {
    *os << r.label << ": " << r.x << " \"" << r.from << "\" -> \"" << r.to << "\"";
}

class CatalogueConversion : public testing::TestWithParam<ConversionRow> {};

TEST_P(CatalogueConversion, GivesTheExactDouble) {
    const ConversionRow& r = GetParam();
    const int from = IndexOf(r.category, r.from);
    const int to = IndexOf(r.category, r.to);
    ASSERT_GE(from, 0) << r.from;
    ASSERT_GE(to, 0) << r.to;
    // The result starts at a value no row expects, so a Convert that reports success without
    // writing it fails the check.
    double result = -1.0;
    ASSERT_TRUE(UnitCatalogue::Convert(r.category, from, to, r.x, &result));
    // On a mismatch, std::hexfloat prints both doubles with every bit, where a decimal print could
    // show them as equal.
    EXPECT_EQ(result, r.expected) << std::hexfloat << result << " vs " << r.expected;
}

// The inch's factor is 25.4 mm (InchToMillimetre) and the foot's is 304.8 mm (a sixth of the
// fathom's 1828.8). 304.8 / 25.4 rounds to 12.000000000000002 in double, and multiplying by 1
// keeps that. The rows with two spellings of one unit, and with equal units, must give the input
// back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Examples, CatalogueConversion,
    testing::Values(
        ConversionRow{"FootToInchFormsTheQuotientFirst", UNIT_LENGTH, "ft", "in", 1.0,
                      12.000000000000002},
        ConversionRow{"InchToMillimetre", UNIT_LENGTH, "in", "mm", 1.0, 25.4},
        ConversionRow{"MillimetreToInch", UNIT_LENGTH, "mm", "in", 1.0, 0.03937007874015748},
        ConversionRow{"MetreToCentimetre", UNIT_LENGTH, "m", "cm", 2.0, 200.0},
        ConversionRow{"MetreToMillimetreBaseIsMm", UNIT_LENGTH, "m", "mm", 1.0, 1000.0},
        ConversionRow{"LightYearToMillimetre", UNIT_LENGTH, "lt-yr", "mm", 1.0, 9.46052840488e18},
        ConversionRow{"FermiToMetre", UNIT_LENGTH, "fermi", "m", 1.0, 1e-15},
        ConversionRow{"AcreToHectare", UNIT_AREA, "acre", "hectare", 1.0, 0.40468564224000003},
        ConversionRow{"NewtonPerSquareMetreToPascal", UNIT_PRESSURE, "newton/m^2", "pascal", 7.25,
                      7.25},
        ConversionRow{"CubicCentimetreToMillilitre", UNIT_VOLUME, "centimeter^3", "milliliter", 3.5,
                      3.5},
        ConversionRow{"PoundForceSpellings", UNIT_FORCE, "lb(pound force, avoirdupois)",
                      "pound force, lb(avoirdupois)", 2.5, 2.5},
        ConversionRow{"FluidOunceSpellings", UNIT_VOLUME, "fluid ounce(U.S.)", "ounce(U.S. fluid)",
                      2.5, 2.5},
        ConversionRow{"KilopoundForceIsTheKip", UNIT_FORCE, "kilopound force", "kip", 4.0, 4.0},
        ConversionRow{"KilopoundForceInNewtons", UNIT_FORCE, "kilopound force", "Newton", 1.0,
                      4448.2216152605},
        ConversionRow{"KilopoundForceIsAThousandPoundsForce", UNIT_FORCE, "kilopound force",
                      "lb(pound force, avoirdupois)", 1.0, 1000.0},
        ConversionRow{"FathomIsSixFeet", UNIT_LENGTH, "fath", "ft", 1.0, 6.0},
        ConversionRow{"FathomInMillimetres", UNIT_LENGTH, "fath", "mm", 1.0, 1828.8},
        ConversionRow{"CelsiusToFahrenheit", UNIT_TEMPERATURE, "Celsius", "Fahrenheit", 100.0,
                      212.0},
        ConversionRow{"FahrenheitToCelsius", UNIT_TEMPERATURE, "Fahrenheit", "Celsius", 212.0,
                      100.0},
        ConversionRow{"KelvinToFahrenheit", UNIT_TEMPERATURE, "kelvin", "Fahrenheit", 0.0, -459.67},
        ConversionRow{"CelsiusToRankine", UNIT_TEMPERATURE, "Celsius", "Rankine", 0.0,
                      491.66999999999996},
        ConversionRow{"CelsiusToKelvin", UNIT_TEMPERATURE, "Celsius", "kelvin", 100.0, 373.15}),
    [](const testing::TestParamInfo<ConversionRow>& info) { return info.param.label; });

// Every temperature formula at one point (expected values are the IEEE double results of the
// formula steps in their written order), and the inverse formula back to the start.
struct TemperatureRow {
    // Temperature units are passed straight to Convert as the from and to indices.
    const char* label;
    TemperatureUnit from;
    TemperatureUnit to;
    double x;
    double expected;
};

void PrintTo(const TemperatureRow& r, std::ostream* os) {
    *os << r.label << ": " << r.x << " from " << r.from << " to " << r.to;
}

class TemperatureFormula : public testing::TestWithParam<TemperatureRow> {};

// Each formula rounds, so the way back is only checked to within 1e-9. For example,
// RankineToCelsius of 491.67 gives 5.684341886080802e-14 rather than 0.
TEST_P(TemperatureFormula, GivesTheFormulasDoubleAndItsInverseReturns) {
    const TemperatureRow& r = GetParam();
    double result = 0.0;
    ASSERT_TRUE(UnitCatalogue::Convert(UNIT_TEMPERATURE, r.from, r.to, r.x, &result));
    EXPECT_EQ(result, r.expected) << std::hexfloat << result;
    double back = 0.0;
    ASSERT_TRUE(UnitCatalogue::Convert(UNIT_TEMPERATURE, r.to, r.from, result, &back));
    EXPECT_NEAR(back, r.x, 1e-9);
}

// Four temperature units give 4 × 3 = 12 ordered pairs of different units, one row each.
INSTANTIATE_TEST_SUITE_P(
    AllTwelve, TemperatureFormula,
    testing::Values(
        TemperatureRow{"CelsiusToFahrenheit", TEMP_CELSIUS, TEMP_FAHRENHEIT, 100.0, 212.0},
        TemperatureRow{"CelsiusToRankine", TEMP_CELSIUS, TEMP_RANKINE, 0.0, 491.66999999999996},
        TemperatureRow{"CelsiusToKelvin", TEMP_CELSIUS, TEMP_KELVIN, 100.0, 373.15},
        TemperatureRow{"FahrenheitToCelsius", TEMP_FAHRENHEIT, TEMP_CELSIUS, 212.0, 100.0},
        TemperatureRow{"FahrenheitToRankine", TEMP_FAHRENHEIT, TEMP_RANKINE, 32.0, 491.67},
        TemperatureRow{"FahrenheitToKelvin", TEMP_FAHRENHEIT, TEMP_KELVIN, 212.0,
                       373.15000000000003},
        TemperatureRow{"RankineToCelsius", TEMP_RANKINE, TEMP_CELSIUS, 491.67,
                       5.684341886080802e-14},
        TemperatureRow{"RankineToFahrenheit", TEMP_RANKINE, TEMP_FAHRENHEIT, 491.67, 32.0},
        TemperatureRow{"RankineToKelvin", TEMP_RANKINE, TEMP_KELVIN, 491.67, 273.15000000000003},
        TemperatureRow{"KelvinToCelsius", TEMP_KELVIN, TEMP_CELSIUS, 0.0, -273.15},
        TemperatureRow{"KelvinToFahrenheit", TEMP_KELVIN, TEMP_FAHRENHEIT, 0.0, -459.67},
        TemperatureRow{"KelvinToRankine", TEMP_KELVIN, TEMP_RANKINE, 273.15, 491.66999999999996}),
    [](const testing::TestParamInfo<TemperatureRow>& info) { return info.param.label; });

// Per category: unit count, base unit at index 0 and the last unit with its factor.
struct CategoryRow {
    UnitCategory category;
    const char* name;
    int count;
    const char* base;
    const char* last;
    // Ignored for a category without factors. Temperature's 0.0 only fills the place.
    double lastFactor;
};

void PrintTo(const CategoryRow& r, std::ostream* os) {
    *os << r.name;
}

class CatalogueCategory : public testing::TestWithParam<CategoryRow> {};

// The units must stay in catalogue order with the base first. Where factors are used, the base's
// factor is exactly 1 and every factor is positive. Temperature has no factors and skips those
// checks.
TEST_P(CatalogueCategory, HasItsUnitsInCatalogueOrder) {
    const CategoryRow& r = GetParam();
    const UnitCategoryTable& t = UnitCatalogue::Category(r.category);
    EXPECT_EQ(t.category, r.category);
    EXPECT_STREQ(t.name, r.name);
    ASSERT_EQ(static_cast<int>(t.units.size()), r.count);
    EXPECT_STREQ(t.units.front().name, r.base);
    EXPECT_STREQ(t.units.back().name, r.last);
    if (t.hasFactors) {
        EXPECT_EQ(t.units.front().factor, 1.0);
        EXPECT_EQ(t.units.back().factor, r.lastFactor);
        for (const Unit& u : t.units) {
            EXPECT_GT(u.factor, 0.0) << u.name;
        }
    }
}

// The thirteen counts add up to 4 + 9 + 5 + 10 + 10 + 18 + 11 + 9 + 15 + 7 + 4 + 10 + 27 = 139,
// the total the contents test expects.
INSTANTIATE_TEST_SUITE_P(
    Thirteen, CatalogueCategory,
    testing::Values(
        CategoryRow{UNIT_ACCELERATION, "Acceleration", 4, "m/sec^2", "in/sec^2", 0.0254},
        CategoryRow{UNIT_AREA, "Area", 9, "m^2 [sq. meter]", "cm^2 [sq. centimeters]", 0.0001},
        CategoryRow{UNIT_DENSITY, "Density", 5, "kilograms/meter^3", "slug/foot^3", 515.379},
        CategoryRow{UNIT_ENERGY, "Energy", 10, "Joules", "l-atm", 101.325},
        CategoryRow{UNIT_FORCE, "Force", 10, "Newton", "ton force (tonf)", 8896.44323052},
        CategoryRow{UNIT_LENGTH, "Length", 18, "mm", "micron", 0.001},
        CategoryRow{UNIT_MASS, "Mass", 11, "kilogram", "atomic mass unit (amu)", 1.6605402e-27},
        CategoryRow{UNIT_POWER, "Power", 9, "watts", "Btu(mean)/min", 17.5842642103},
        CategoryRow{UNIT_PRESSURE, "Pressure", 15, "newton/m^2", "torr (0 deg C)", 133.3224},
        CategoryRow{UNIT_SPEED, "Speed", 7, "meter/second", "mile/hour (U.S. statute)", 0.44704},
        CategoryRow{UNIT_TEMPERATURE, "Temperature", 4, "Celsius", "kelvin", 0.0},
        CategoryRow{UNIT_TIME, "Time", 10, "seconds", "nano-second(ns)", 1e-9},
        CategoryRow{UNIT_VOLUME, "Volume", 27, "meter^3", "ounce(UK)", 2.84130625e-5}),
    [](const testing::TestParamInfo<CategoryRow>& info) { return info.param.name; });

TEST(CatalogueContents, Has139UnitsWithNamesUniqueAcrossTheCatalogue) {
    std::set<std::string> names;
    int total = 0;
    for (const UnitCategoryTable& t : UnitCatalogue::Categories()) {
        for (const Unit& u : t.units) {
            ++total;
            // One set holds the names of every category, so a name used in two categories also
            // counts as a duplicate. insert gives false in .second when the name is already
            // present.
            EXPECT_TRUE(names.insert(u.name).second) << "duplicate name \"" << u.name << "\"";
        }
    }
    EXPECT_EQ(total, 139);
    EXPECT_EQ(UnitCatalogue::Categories().size(), 13u);
}

// Each factor must equal the decimal literal exactly as written. For example kilometer/hour is
// 0.27777778, not the value of 1/3.6.
TEST(CatalogueContents, KeepsTheShortDecimalFactorsAsWritten) {
    struct {
        UnitCategory category;
        const char* name;
        double factor;
    } const rows[] = {
        {UNIT_SPEED, "kilometer/hour", 0.27777778},
        {UNIT_SPEED, "knot (international)", 0.5144444444},
        {UNIT_FORCE, "kip", 4448.2216152605},
        {UNIT_ENERGY, "ton(nuclear equivalent of TNT)", 4200000000.0},
        {UNIT_PRESSURE, "pascal", 1.0},
        {UNIT_VOLUME, "stere", 1.0},
        {UNIT_LENGTH, "league(international nautical", 5556000.0},
    };
    for (const auto& r : rows) {
        const int i = IndexOf(r.category, r.name);
        ASSERT_GE(i, 0) << r.name;
        EXPECT_EQ(UnitCatalogue::Category(r.category).units[i].factor, r.factor) << r.name;
    }
}

TEST(CatalogueConversionRules, AnyUnitToItselfGivesTheInputUnchanged) {
    // -0.0 and NaN are included because == would take -0.0 as equal to 0.0 and NaN as unequal to
    // itself. memcmp compares the bytes, so the sign and the NaN must come back unchanged.
    const double inputs[] = {123.456, -0.0, 1e308, std::nan("")};
    for (const UnitCategoryTable& t : UnitCatalogue::Categories()) {
        for (int i = 0; i < static_cast<int>(t.units.size()); ++i) {
            for (double x : inputs) {
                // A start of 7.0 shows up if the result is never written.
                double result = 7.0;
                ASSERT_TRUE(UnitCatalogue::Convert(t.category, i, i, x, &result));
                EXPECT_EQ(std::memcmp(&result, &x, sizeof x), 0)
                    << t.name << " / " << t.units[i].name << " with " << x;
            }
        }
    }
}

// Length has 18 units, so index 18 is past its end. Index 26 exists only in Volume's 27 units, not
// in Acceleration's 4. Temperature has indices 0 to 3.
TEST(CatalogueConversionRules, RefusesCategoriesAndIndicesOutsideTheTables) {
    struct {
        const char* label;
        int category, from, to;
    } const rows[] = {
        {"category -1", -1, 0, 0},
        {"category 13", 13, 0, 0},
        {"from -1", UNIT_LENGTH, -1, 0},
        {"to past the end", UNIT_LENGTH, 0, 18},
        {"Volume index in Acceleration", UNIT_ACCELERATION, 26, 0},
        {"temperature index 4", UNIT_TEMPERATURE, 4, 0},
        {"temperature index -1", UNIT_TEMPERATURE, 0, -1},
    };
    for (const auto& r : rows) {
        double result = 42.0;
        EXPECT_FALSE(UnitCatalogue::Convert(r.category, r.from, r.to, 1.0, &result)) << r.label;
        // A refused call must leave the result as it was.
        EXPECT_EQ(result, 42.0) << r.label;
    }
}

TEST(CatalogueConversionRules, OverflowBecomesInfinity) {
    double result = 0.0;
    // A light year is about 9.46e18 mm and a fermi about 1e-12 mm, so the factor is about 9.46e30.
    // Times 1e300 that is about 1e331, past the largest double, so the result is infinite.
    ASSERT_TRUE(UnitCatalogue::Convert(UNIT_LENGTH, IndexOf(UNIT_LENGTH, "lt-yr"),
                                       IndexOf(UNIT_LENGTH, "fermi"), 1e300, &result));
    EXPECT_TRUE(std::isinf(result));
}

} // namespace
