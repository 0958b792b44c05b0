#pragma once
// What the benchmark city holds for the station-area development: stocked
// material yard cells within reach of every station of the plan, so that the
// development finds construction material for its roads and buildings from
// the first hour of the run.
#include "GenCityPlan.h"

#include <functional>
#include <vector>

// A stocked material yard cell (kind 40, index = units) at (x, y, level).
struct DevelopmentYardCell {
    int X;
    int Y;
    int Level;
    int Index;
};

// Yard cells per station and the units each holds (the stocked yard type
// with the most units that has a model of its own).
constexpr int kDevelopmentYardCellsPerStation = 24;
constexpr int kDevelopmentYardUnits = 8;
// Yards lie within this many cells of the station's owner cell (the
// material search reaches 15), never closer than the inner distance.
constexpr int kDevelopmentYardReach = 12;
constexpr int kDevelopmentYardInner = 4;

// The yard cells for the stations of `plan`: free cells (isFree(x, y,
// level)) on flat land within one level of the station's ground, nearest
// rings first, up to kDevelopmentYardCellsPerStation per station. A cell
// taken for one station is not offered again.
std::vector<DevelopmentYardCell> PlanDevelopmentYards(const CityPlan& plan, const TerrainGrid& terrain,
                                                      const std::function<bool(int, int, int)>& isFree);
