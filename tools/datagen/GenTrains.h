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
#include <cstdint>

struct GenTrainPlacement {
    int Train;
    int32_t Type;
    int Cars;
    int X, Y, Level;
    bool Reverse; // turned round after it was laid (ReverseTrain, keep 0)
};

extern const GenTrainPlacement kGenBenchmarkMapTrains[4];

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
