/*
 * Turns a category and the current conditions into a percentage by one table lookup and a chain of
 * integer scalings. The base combines a month figure and an hour figure from the category's row;
 * the calendar, the weather and the business climate then scale it in that order. Each scaling
 * drops its fraction, so changing the order of the steps can change the result.
 * CalcAreaCategoryFactor works from its arguments and the constant table alone, while
 * GetAreaCategoryFactor hands it the live game state.
 */
#include "sim/AreaStatsFactors.h"

#include "sim/BusinessClimate.h"
#include "core/Weather.h"

namespace {

// Per category: the hour factors of hours 0..23, then the month factors of
// months 1..12 (percentages).
constexpr int kFactorHours = 24;
// 24 hour columns followed by 12 month columns. A row written too short still compiles and leaves
// 0 in its last months, so count the figures when editing one.
constexpr int kFactorRow = 36;

// The month lists most categories share.
#define AREA_MONTHS_M 70, 50, 80, 70, 70, 70, 80, 60, 70, 70, 80, 90
#define AREA_MONTHS_M2 70, 50, 60, 70, 70, 70, 80, 60, 70, 70, 80, 90
#define AREA_HOURS_SPORT 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 30, 70, 80, 40, 30, 20, 40, 90, 90, 40, 10, 0, 0

// The row position is the category number. Entries are int8_t, so none may exceed 127. A row of
// zeros, as for category 0, keeps the factor at 0 whatever the date, weather or climate.
constexpr int8_t kAreaFactorTable[kAreaCategoryCount][kFactorRow] = {
    // 0 ports
    {0},
    // 1 fields
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 30, 20, 10, 0, 0, 0, 0, 0,
     50, 50, 70, 80, 80, 80, 80, 70, 80, 80, 80, 70},
    // 2 factories
    {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
     60, 70, 80, 80, 80, 80, 60, 70, 80, 80, 90, 70},
    // 3 department stores, underground malls, concourses
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 60, 90, 80, 50, 50, 60, 70, 80, 90, 70, 50, 0, 0, AREA_MONTHS_M},
    // 4 convenience stores
    {50, 40, 30, 20, 10, 10, 30, 40, 60, 70, 30, 60, 90, 90, 40, 40, 50, 70, 80, 90, 90, 80, 70, 60,
     70, 60, 80, 70, 70, 70, 80, 60, 70, 70, 80, 90},
    // 5 high-rise buildings, skyscrapers
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 10, 20, 10, 10, 10, 10, 10, 90, 90, 40, 10, 0, 0, AREA_MONTHS_M},
    // 6 mid-rise buildings
    {10, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 10, 20, 20, 10, 10, 10, 20, 30, 40, 60, 70, 40, 20, AREA_MONTHS_M},
    // 7 low-rise buildings
    {40, 20, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 30, 10, 10, 10, 10, 10, 20, 30, 40, 50, 60, 50,
     AREA_MONTHS_M},
    // 8 hotels, parks
    {30, 20, 10, 10, 10, 10, 10, 10, 10, 10, 10, 20, 50, 30, 20, 20, 20, 20, 30, 40, 50, 60, 70, 60,
     AREA_MONTHS_M},
    // 9 guest houses, inns, amusements
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 30, 40, 70, 60, 50, 30, 40, 50, 60, 70, 30, 20, 0, 0, AREA_MONTHS_M},
    // 10 church
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 10, 10, 10, 10, 10, 10, 20, 50, 30, 10, 0, 0, 0,
     70, 50, 60, 60, 70, 60, 70, 70, 60, 60, 80, 99},
    // 11 shrine and temple
    {0, 0, 0, 0, 5, 10, 50, 30, 20, 10, 10, 10, 50, 10, 10, 10, 10, 10, 20, 10, 10, 0, 0, 0,
     99, 40, 60, 60, 70, 70, 60, 80, 60, 60, 60, 99},
    // 12 aquarium, exhibition hall, school
    {0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 10, 10, 10, 10, 20, 80, 0, 0, 0, 0, 0, 0, AREA_MONTHS_M},
    // 13 cinema and theatre
    {20, 20, 20, 10, 10, 10, 10, 0, 0, 0, 10, 40, 50, 40, 40, 40, 50, 60, 60, 60, 60, 50, 40, 30,
     AREA_MONTHS_M},
    // 14 houses, villas, condominiums
    {0, 0, 0, 0, 0, 10, 30, 80, 90, 50, 30, 20, 10, 10, 10, 10, 20, 30, 20, 10, 0, 0, 0, 0, AREA_MONTHS_M},
    // 15 gym, golf courses
    {AREA_HOURS_SPORT, AREA_MONTHS_M2},
    // 16 tennis court, bowling
    {10, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 20, 20, 20, 10, 10, 60, 80, 80, 70, 50, 40, AREA_MONTHS_M2},
    // 17 marina
    {AREA_HOURS_SPORT, 10, 10, 10, 20, 30, 60, 95, 90, 70, 40, 20, 10},
    // 18 ski area
    {AREA_HOURS_SPORT, 95, 90, 70, 50, 20, 10, 10, 10, 10, 20, 50, 80},
    // 19 stadiums
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 10, 15, 20, 30, 90, 40, 0, AREA_MONTHS_M2},
    // 20 airport
    {0, 0, 0, 0, 0, 0, 0, 40, 60, 90, 90, 80, 70, 90, 60, 50, 60, 70, 80, 90, 80, 70, 40, 0,
     90, 50, 60, 70, 90, 70, 90, 90, 70, 70, 70, 90},
};

#undef AREA_MONTHS_M
#undef AREA_MONTHS_M2
#undef AREA_HOURS_SPORT

constexpr int kShrineCategory = 11;
constexpr int kChurchCategory = 10;

int32_t ScaleFactor(int32_t f, int32_t numerator, int32_t denominator) { return f * numerator / denominator; }

bool IsHolidayWeek(const GameDateRecord& d)
{
    // The first ten days of January and all of December do not get here: the caller handles them
    // in earlier branches, so the seasonal increases do not stack.
    return (d.Month == 4 && (d.Day == 29 || d.Day == 30)) || (d.Month == 5 && d.Day >= 1 && d.Day <= 5) ||
           (d.Month == 8 && d.Day >= 10 && d.Day <= 19);
}

} // namespace

int32_t CalcAreaCategoryFactor(int category, const GameDateRecord& date, int32_t weather, int32_t climate)
{
    // Guards both table indices. The day is only compared, never used as an index, so it needs no
    // check.
    if (category < 0 || category >= kAreaCategoryCount || date.Hour < 0 || date.Hour >= kFactorHours ||
        date.Month < 1 || date.Month > 12)
        return 0;
    const int8_t* row = kAreaFactorTable[category];
    // Month 1 sits in column 24, right after the hours. Dividing by 50 lets the base pass 100:
    // category 3 in March at 12:00 gives 80 * 90 / 50 = 144.
    int32_t f = row[kFactorHours + date.Month - 1] * row[date.Hour] / 50;

    if (date.Month == 1 && date.Day >= 1 && date.Day <= 10) {
        // On January 1 the shrine row gets both increases: at 6:00 the base 99 becomes 178, then
        // 195.
        if (category == kShrineCategory && date.Day == 1)
            f = ScaleFactor(ScaleFactor(f, 18, 10), 11, 10);
        else
            f = ScaleFactor(f, 11, 10);
    } else if (date.Month == 12) {
        if ((category == kChurchCategory && date.Day == 24 && date.Hour >= 18) ||
            (category == kShrineCategory && date.Day == 31 && date.Hour >= 18))
            f = ScaleFactor(f, 18, 10);
        // The December increases compound. The church row on the 24th at 18:00 starts at 99 and
        // goes to 178, 213 and, from day 20 on, 255.
        f = ScaleFactor(f, 12, 10);
        if (date.Day >= 20)
            f = ScaleFactor(f, 12, 10);
    } else if (IsHolidayWeek(date)) {
        f = ScaleFactor(f, 13, 10);
    }

    switch (weather) {
    case kWeatherClear:
        f = ScaleFactor(f, 11, 10);
        break;
    case kWeatherRain:
        f = ScaleFactor(f, 9, 10);
        break;
    case kWeatherSnow:
        f = ScaleFactor(f, 7, 10);
        break;
    default:
        break;
    }
    // Climate 100 gives 120 percent and climate -100 gives 80. The division truncates towards
    // zero, so -4 to 4 change nothing.
    return (climate / 5 + 100) * f / 100;
}

int32_t GetAreaCategoryFactor(int category)
{
    return CalcAreaCategoryFactor(category, GameDate, g_Weather.Kind, GetBusinessClimate());
}
