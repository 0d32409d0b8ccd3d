// The unit catalogue: the thirteen quantities, their units in catalogue order, and what relates
// each unit to its quantity's base unit (a factor, or for temperature a fixed formula).
//
// Contract
// - The catalogue is constant data with static storage: every pointer and span handed out stays
//   valid for the whole run and is never freed by the caller. Nothing changes it at run time.
// - A unit's catalogue index is its position in its category's table. Names are plain ASCII,
//   unique across the whole catalogue, and used as keys byte for byte.
// - Callers: the conversion document (qoren_doc.h) copies a category's names into its name array
//   and converts through UnitCatalogue::Convert; nothing else needs the tables.
// - Locale-independent: no text is read or written here.
#pragma once

#include <span>

// A physical quantity; its command id is ID_UNITS_ACCELERATION + its number (unit_commands.h).
enum UnitCategory : int {
    UNIT_ACCELERATION = 0,
    UNIT_AREA = 1,
    UNIT_DENSITY = 2,
    UNIT_ENERGY = 3,
    UNIT_FORCE = 4,
    UNIT_LENGTH = 5,
    UNIT_MASS = 6,
    UNIT_POWER = 7,
    UNIT_PRESSURE = 8,
    UNIT_SPEED = 9,
    UNIT_TEMPERATURE = 10,
    UNIT_TIME = 11,
    UNIT_VOLUME = 12,
};

inline constexpr int UNIT_CATEGORY_COUNT = 13;
inline constexpr int UNIT_TOTAL_COUNT = 139;

// One unit: its name and the number of base units in one such unit. Temperature units carry
// factor 0.0, which nothing reads: they convert by formula.
struct Unit {
    const char* name;
    double factor;
};

struct UnitCategoryTable {
    UnitCategory category;
    const char* name; // "Acceleration" ...
    std::span<const Unit> units;
    bool hasFactors; // false for Temperature only
};

// The five constants of the temperature formulas. The 5/9 constant is the double nearest to 5/9;
// formulas multiply by it and never divide by 1.8.
inline constexpr double TEMP_RATIO = 1.8;
inline constexpr double TEMP_FREEZING_F = 32.0;
inline constexpr double TEMP_KELVIN_OFFSET = 273.15;
inline constexpr double TEMP_RANKINE_OFFSET = 459.67;
inline constexpr double TEMP_FIVE_NINTHS = 0.5555555555555556;

// Temperature unit indices, in catalogue order.
enum TemperatureUnit : int {
    TEMP_CELSIUS = 0,
    TEMP_FAHRENHEIT = 1,
    TEMP_RANKINE = 2,
    TEMP_KELVIN = 3
};

namespace UnitCatalogue {

// True for 0 .. 12.
constexpr bool IsCategory(int category) {
    return category >= 0 && category < UNIT_CATEGORY_COUNT;
}

// The table of a category; the category must satisfy IsCategory.
const UnitCategoryTable& Category(int category);

// All thirteen tables, in category order.
std::span<const UnitCategoryTable> Categories();

// Converts x from unit index `from` to unit index `to` of `category`, storing the result in
// *result and returning true. Equal indices copy x with no arithmetic. Factor categories form
// the quotient factor[from] / factor[to] first and then multiply by x; Temperature applies its
// formula step by step in the written order. Returns false, and leaves *result alone, when the
// category or either index lies outside the tables: nothing is read outside a table.
bool Convert(int category, int from, int to, double x, double* result);

// Temperature alone: the formula for (from, to), each 0 .. 3; false (result untouched) outside.
bool ConvertTemperature(int from, int to, double x, double* result);

} // namespace UnitCatalogue
