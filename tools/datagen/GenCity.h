#pragma once
// Builds the benchmark city (GenCityPlan.h) into the world through the
// engine's own placement: every item is checked with the placement rules
// first and placed only when it fits without displacing anything; what the
// rules refuse is counted, not placed.
//
// Needs the structure world (CreateStructureWorld) and the terrain of the
// benchmark map in g_pMapData.
#include "GenCityPlan.h"

#include <array>
#include <cstdint>

class CStructMap;

struct CityBuildCounts {
    int PlanItems = 0;
    int Placed = 0;
    int Refused = 0;
    std::array<int, static_cast<size_t>(PlanGroup::Count)> PlacedByGroup{};
    std::array<int, static_cast<size_t>(PlanGroup::Count)> RefusedByGroup{};
    // The grid after the build.
    int Structures = 0;  // owner cells on every level
    int Types = 0;       // distinct (kind, index) among them
    int Stations = 0;    // station records in use
    int TowerSites = 0;  // towers still under construction
    double Seconds = 0.0;
};

// Carries the plan out on g_pStructMap, g_pStationTable and
// g_pConstructionManager.
CityBuildCounts BuildCity(const CityPlan& plan);

// The owner cells of a grid (every cell of kind 1..42 or 44 on every level)
// and the number of distinct (kind, index) among them.
void CountStructures(const CStructMap& grid, int* structures, int* types);
