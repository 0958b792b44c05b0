#pragma once
// The trains of the benchmark map (sections 12 and 13), laid by the engine's
// own train creation and placement on the city's railways (GenRailways.cpp):
//
//   - trains 0 and 1, the benchmark run's two trains, at the elevated loop's
//     stations where the run lays them again, (125, 184) and (121, 169) at
//     level 5, train 1 turned round as the run turns it;
//   - train 2 on the loop's eastern side, northbound as the loop runs;
//   - train 3 at the ground line's city terminus.
//
// The types come from the sample train data (GenTrainData.h), which the
// train table's checks read back from the run folder's data files.
#include "GenCityLayout.h"
#include "GenTrainData.h"

#include <cstdint>

struct GenTrainPlacement {
    int Train;
    int32_t Type;
    int Cars;
    int X, Y, Level;
    bool Reverse; // turned round after it was laid (ReverseTrain, keep 0)
};

inline constexpr GenTrainPlacement kGenBenchmarkMapTrains[] = {
    {0, kGenBenchmarkTrainTypes[0], 4, CityLayout::kTrain0X, CityLayout::kTrain0Y, CityLayout::kLoopLevel, false},
    {1, kGenBenchmarkTrainTypes[1], 4, CityLayout::kTrain1X, CityLayout::kTrain1Y, CityLayout::kLoopLevel, true},
    // The loop's eastern side runs north (towards -y), the way a train laid
    // on a y straight faces.
    {2, kGenCityTrainTypes[2], 3, CityLayout::kLoopEastColumn, CityLayout::kLoopSouthRow - 8, CityLayout::kLoopLevel,
     false},
    // The city terminus of the ground line, its platform rows 149..155.
    {3, kGenCityTrainTypes[3], 5, CityLayout::kLineColumn, CityLayout::kLineSouthStationY - 3,
     CityLayout::kGroundLevel, false},
};

// The train type catalogue from the run folder's train data, an empty train
// table and its save sections; false with a message when the catalogue
// lacks a type the trains use.
bool CreateGenTrainWorld();
void FreeGenTrainWorld();
// Creates and lays the trains above; false with a message when one cannot
// be created or does not fit where it is laid.
bool PlaceGenBenchmarkTrains();
// Whether g_pTrainOperation holds exactly these trains where the placement
// puts them: every car as a fresh placement lays it (and turns it), and the
// other slots free.
bool CheckGenBenchmarkTrains();
