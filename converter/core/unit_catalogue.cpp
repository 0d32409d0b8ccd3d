// The catalogue's data: one constant table per category, names and factors side by side so
// that they cannot drift apart. Factors are used exactly as written; none is derived.
#include "unit_catalogue.h"

namespace {

// Each table's first entry has factor 1.0 and is the base unit; every other factor is how many
// base units one such unit holds, e.g. one ft/sec^2 is 0.3048 m/sec^2.
constexpr Unit kAcceleration[] = {
    {"m/sec^2", 1.0},
    {"ft/sec^2", 0.3048},
    {"free fall(standard)", 9.80665},
    {"in/sec^2", 0.0254},
};

// Two entries per line, read left to right: the catalogue index follows reading order, so "acre"
// is index 1 and "ft^2 [sq feet]" index 2.
constexpr Unit kArea[] = {
    {"m^2 [sq. meter]", 1.0},           {"acre", 4046.8564224},
    {"ft^2 [sq feet]", 0.09290304},     {"hectare", 10000.0},
    {"in^2 [sq. inches]", 0.00064516},  {"mi^2 [sq. miles]", 2589988.110336},
    {"yd^2 [sq. yards]", 0.83612736},   {"km^2 [sq. kilometers]", 1000000.0},
    {"cm^2 [sq. centimeters]", 0.0001},
};

constexpr Unit kDensity[] = {
    {"kilograms/meter^3", 1.0},       {"gram/centimeter^3", 1000.0},
    {"pound mass/inch^3", 27679.905}, {"pound mass/foot^3", 16.018463},
    {"slug/foot^3", 515.379},
};

constexpr Unit kEnergy[] = {
    {"Joules", 1.0},
    {"Btu (mean)", 1055.05585262},
    {"erg", 1e-7},
    {"foot-pound (ft-lbf)", 1.35581794833},
    {"kilowatt-hour", 3600000.0},
    {"ton(nuclear equivalent of TNT)", 4200000000.0},
    {"watt-hour", 3600.0},
    {"calorie", 4.1868},
    {"electron volt (eV)", 1.6021773e-19},
    {"l-atm", 101.325},
};

constexpr Unit kForce[] = {
    {"Newton", 1.0},
    {"dyne", 1e-5},
    {"kilogram force (kgf)", 9.80665},
    // 1000 lbf, as much as the kip.
    {"kilopound force", 4448.2216152605},
    {"kip", 4448.2216152605},
    {"lb(pound force, avoirdupois)", 4.4482216152605},
    {"ounce force (avoirdupois)", 0.27801385},
    {"pound force, lb(avoirdupois)", 4.4482216152605},
    {"poundal", 0.138254954376},
    {"ton force (tonf)", 8896.44323052},
};

// The base is "mm", so "m" at 1000.0 means one metre is a thousand base units; inserting a unit
// anywhere but the end renumbers every later index.
constexpr Unit kLength[] = {
    {"mm", 1.0},
    {"cm", 10.0},
    {"m", 1000.0},
    {"in", 25.4},
    {"ft", 304.8},
    {"yd", 914.4},
    {"km", 1000000.0},
    {"mi", 1609344.0},
    {"nmi", 1852000.0},
    {"lt-yr", 9.46052840488e18},
    {"mil", 0.0254},
    {"Ang", 1e-7},
    {"fermi", 1e-12},
    {"rod", 5029.2},
    // Six feet.
    {"fath", 1828.8},
    {"cubit", 457.2},
    {"league(international nautical", 5556000.0},
    {"micron", 0.001},
};

constexpr Unit kMass[] = {
    {"kilogram", 1.0},
    {"carat(metric)", 0.0002},
    {"grain", 6.479891e-5},
    {"lbm (pound mass, avoirdupois)", 0.45359237},
    {"ounce mass (avoirdupois)", 0.028349523125},
    {"slug", 14.5939029},
    {"ton(long)", 1016.0469088},
    {"ton(metric)", 1000.0},
    {"ton(short, 2000 pounds mass)", 907.18474},
    {"grams (gm)", 0.001},
    {"atomic mass unit (amu)", 1.6605402e-27},
};

constexpr Unit kPower[] = {
    {"watts", 1.0},
    {"Btu(thermochemical)/second", 1054.350264488},
    {"calorie(thermochemical)/second", 4.184},
    {"foot-lb/minute", 0.022596966},
    {"foot-lb/second", 1.35581794833},
    {"horsepower (550 foot-lb/second)", 745.699871582},
    {"horsepower (electric)", 746.0},
    {"calorie/sec", 4.1868},
    {"Btu(mean)/min", 17.5842642103},
};

// Distinct names may share a factor, as "newton/m^2" and "pascal" both do at 1.0; converting
// between two such entries divides equal factors, so the quotient is exactly 1.0 and x comes back
// unchanged.
constexpr Unit kPressure[] = {
    {"newton/m^2", 1.0},
    {"atmosphere", 101325.0},
    {"bar", 100000.0},
    {"centimeter of Hg (0 deg C)", 1333.22},
    {"cm of H2O (4 deg C)", 98.0638},
    {"dyne/cm^2", 0.1},
    {"in of Hg (60 deg F)", 3376.85},
    {"in of H20 (60 deg F)", 248.84},
    {"kgf/m^2", 9.80665},
    {"lb/ft^2", 47.880258},
    {"lb/in^2 (psi)", 6894.75729317},
    {"millibar", 100.0},
    {"mm of Hg (0 deg C)", 133.322368421},
    {"pascal", 1.0},
    {"torr (0 deg C)", 133.3224},
};

constexpr Unit kSpeed[] = {
    {"meter/second", 1.0},
    {"foot/minute", 0.00508},
    {"foot/second", 0.3048},
    {"inch/second", 0.0254},
    {"kilometer/hour", 0.27777778},
    {"knot (international)", 0.5144444444},
    {"mile/hour (U.S. statute)", 0.44704},
};

// Converted by formula (ConvertTemperature); the factors are not used.
constexpr Unit kTemperature[] = {
    {"Celsius", 0.0},
    {"Fahrenheit", 0.0},
    {"Rankine", 0.0},
    {"kelvin", 0.0},
};

constexpr Unit kTime[] = {
    {"seconds", 1.0},       {"day", 86400.0},
    {"hour", 3600.0},       {"minute", 60.0},
    {"month", 2628000.0},   {"year", 31536000.0},
    {"week", 604800.0},     {"milli-second(ms)", 0.001},
    {"micro-second", 1e-6}, {"nano-second(ns)", 1e-9},
};

constexpr Unit kVolume[] = {
    {"meter^3", 1.0},
    {"barrel(petroleum, 42 gallons)", 0.15898729493},
    {"board foot (1ft x 1ft x 1in)", 0.002359737216},
    {"bushel(U.S.)", 0.03523907016688},
    {"cord", 3.6245563},
    {"cup", 0.0002365882365},
    {"fluid ounce(U.S.)", 2.95735295625e-5},
    {"foot^3", 0.028316846592},
    {"gallon(U.S. dry)", 0.00440488377086},
    {"gallon(U.S. liquid)", 0.003785411784},
    {"inch^3", 1.6387064e-5},
    {"liter", 0.001},
    {"ounce(U.S. fluid)", 2.95735295625e-5},
    {"peck(U.S.)", 0.00880976754172},
    {"pint(U.S. dry)", 0.0005506104713575},
    {"pint(U.S. liquid)", 0.000473176473},
    {"quart(U.S. dry)", 0.001101220942715},
    {"quart(U.S. liquid)", 0.000946352946},
    {"stere", 1.0},
    {"tablespoon", 1.478676478125e-5},
    {"teaspoon", 4.92892159375e-6},
    {"ton(register)", 2.8316846592},
    {"yard^3", 0.764554857984},
    {"centimeter^3", 1e-6},
    {"milliliter", 1e-6},
    {"gallon(UK)", 0.00454609},
    {"ounce(UK)", 2.84130625e-5},
};

// Indexed by UnitCategory: entry i must describe category i, which CategoriesInOrder checks at
// build time. hasFactors is false only for Temperature, which sends Convert to the formula path
// instead of reading the factor-0.0 entries.
constexpr UnitCategoryTable kCategories[UNIT_CATEGORY_COUNT] = {
    {UNIT_ACCELERATION, "Acceleration", kAcceleration, true},
    {UNIT_AREA, "Area", kArea, true},
    {UNIT_DENSITY, "Density", kDensity, true},
    {UNIT_ENERGY, "Energy", kEnergy, true},
    {UNIT_FORCE, "Force", kForce, true},
    {UNIT_LENGTH, "Length", kLength, true},
    {UNIT_MASS, "Mass", kMass, true},
    {UNIT_POWER, "Power", kPower, true},
    {UNIT_PRESSURE, "Pressure", kPressure, true},
    {UNIT_SPEED, "Speed", kSpeed, true},
    {UNIT_TEMPERATURE, "Temperature", kTemperature, false},
    {UNIT_TIME, "Time", kTime, true},
    {UNIT_VOLUME, "Volume", kVolume, true},
};

// Sums the sizes of all thirteen tables at compile time; with the tables above it is 139, so
// adding or dropping a unit without changing UNIT_TOTAL_COUNT stops the build.
constexpr int CountUnits() {
    int n = 0;
    for (const UnitCategoryTable& t : kCategories) {
        n += static_cast<int>(t.units.size());
    }
    return n;
}
static_assert(CountUnits() == UNIT_TOTAL_COUNT);

// An entry left out or placed in the wrong slot makes kCategories[i].category differ from i, and
// the assertion below then fails.
constexpr bool CategoriesInOrder() {
    for (int i = 0; i < UNIT_CATEGORY_COUNT; ++i) {
        if (kCategories[i].category != i) {
            return false;
        }
    }
    return true;
}
static_assert(CategoriesInOrder());

} // namespace

namespace UnitCatalogue {

// No range check is done here: callers must pass 0 .. 12, as LoadUnitNames ensures with IsCategory
// before calling.
const UnitCategoryTable& Category(int category) {
    return kCategories[category];
}

std::span<const UnitCategoryTable> Categories() {
    return kCategories;
}

// Both indices are checked before use, so equal indices copy x, and every other pair reaches
// exactly one case of the switch.
bool ConvertTemperature(int from, int to, double x, double* result) {
    if (from < 0 || from > 3 || to < 0 || to > 3) {
        return false;
    }
    if (from == to) {
        *result = x;
        return true;
    }
    double r = 0.0;
    // from * 4 + to gives each ordered pair its own key in 0 .. 15, e.g. Fahrenheit to Kelvin is 1
    // * 4 + 3 = 7; the four equal pairs (keys 0, 5, 10, 15) have already returned above.
    switch (from * 4 + to) {
    case TEMP_CELSIUS * 4 + TEMP_FAHRENHEIT:
        // Celsius 100 gives 100 * 1.8 + 32 = 212.
        r = x * TEMP_RATIO + TEMP_FREEZING_F;
        break;
    case TEMP_CELSIUS * 4 + TEMP_RANKINE:
        // Shifts to kelvin first, then scales to Rankine: 0 Celsius gives 273.15 * 1.8 = 491.67.
        r = (x + TEMP_KELVIN_OFFSET) * TEMP_RATIO;
        break;
    case TEMP_CELSIUS * 4 + TEMP_KELVIN:
        r = x + TEMP_KELVIN_OFFSET;
        break;
    case TEMP_FAHRENHEIT * 4 + TEMP_CELSIUS:
        r = (x - TEMP_FREEZING_F) * TEMP_FIVE_NINTHS;
        break;
    case TEMP_FAHRENHEIT * 4 + TEMP_RANKINE:
        r = x + TEMP_RANKINE_OFFSET;
        break;
    case TEMP_FAHRENHEIT * 4 + TEMP_KELVIN:
        // Shifts to Rankine first, then scales to kelvin: 32 Fahrenheit gives 491.67 * 5/9, about
        // 273.15.
        r = (x + TEMP_RANKINE_OFFSET) * TEMP_FIVE_NINTHS;
        break;
    case TEMP_RANKINE * 4 + TEMP_CELSIUS:
        // Scales to kelvin first, then shifts to Celsius: 491.67 Rankine gives about 273.15 -
        // 273.15 = 0.
        r = x * TEMP_FIVE_NINTHS - TEMP_KELVIN_OFFSET;
        break;
    case TEMP_RANKINE * 4 + TEMP_FAHRENHEIT:
        r = x - TEMP_RANKINE_OFFSET;
        break;
    case TEMP_RANKINE * 4 + TEMP_KELVIN:
        r = x * TEMP_FIVE_NINTHS;
        break;
    case TEMP_KELVIN * 4 + TEMP_CELSIUS:
        r = x - TEMP_KELVIN_OFFSET;
        break;
    case TEMP_KELVIN * 4 + TEMP_FAHRENHEIT:
        // Scales to Rankine first, then shifts to Fahrenheit: 273.15 kelvin gives 491.67 - 459.67
        // = 32.
        r = x * TEMP_RATIO - TEMP_RANKINE_OFFSET;
        break;
    case TEMP_KELVIN * 4 + TEMP_RANKINE:
        r = x * TEMP_RATIO;
        break;
    }
    *result = r;
    return true;
}

// The category check comes first because kCategories is indexed by the category. The temperature
// path then relies on ConvertTemperature's own 0 .. 3 check rather than on the table size.
bool Convert(int category, int from, int to, double x, double* result) {
    if (!IsCategory(category)) {
        return false;
    }
    const UnitCategoryTable& table = kCategories[category];
    if (!table.hasFactors) {
        return ConvertTemperature(from, to, x, result);
    }
    const int count = static_cast<int>(table.units.size());
    // Guards the table reads below: e.g. index 17, left over from Length's 18 units, fails against
    // Acceleration's 4 units and returns false before any read.
    if (from < 0 || from >= count || to < 0 || to >= count) {
        return false;
    }
    if (from == to) {
        *result = x;
        return true;
    }
    // The quotient comes first, then the product with x: ft to in divides 304.8 by 25.4, giving
    // about 12, so 3 ft gives about 36. Multiplying by x first could change the last digits of the
    // result.
    const double quotient = table.units[from].factor / table.units[to].factor;
    *result = quotient * x;
    return true;
}

} // namespace UnitCatalogue
