#pragma once
#include <cstdint>

// The season of the game date and the weight of the change to the next one,
// as the terrain, the trees and the structures draw them.

// 0 spring (March to June), 1 summer (July to September), 2 autumn
// (October and November), 3 winter (December to February); 0 for a month
// outside 1..12.
int32_t CalcSeason();
int32_t CalcSeasonOfMonth(int32_t month);

// 0..1000: in February, June, September and November the share of the
// following season, min((day x 24 + hour) x 2 - 48, 1000); 0 in the other
// months.
int32_t GetSeasonBlend();
int32_t CalcSeasonBlendAt(int32_t month, int32_t day, int32_t hour);
