#pragma once
// The hour, month, season, weather and business-climate factors that turn
// a block's area amounts into the passengers and visitors a place draws
// now: one percentage per area category 0..20.
#include "core/GameClockState.h"

#include <cstdint>

constexpr int kAreaCategoryCount = 21;

// The factor of category `category` (0..20; 0 for any other) at `date`
// (month, day and hour are read) with weather kind `weather` and business-
// climate index `climate`.
int32_t CalcAreaCategoryFactor(int category, const GameDateRecord& date, int32_t weather, int32_t climate);

// The same for the current date, weather and business climate.
int32_t GetAreaCategoryFactor(int category);
