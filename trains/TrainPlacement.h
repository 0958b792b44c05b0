#pragma once
// Which trains exist and where they stand: creating a train in a slot from
// a train type, laying it onto a straight run of track or a station
// platform, taking it off the track, deleting it and turning it round. The
// functions work on g_pTrainOperation and the structure grid g_pStructMap;
// a call for a train index outside 0..59 or without a table does nothing.
#include <cstdint>

// Placement answers.
constexpr int kTrainPlacementFits = 0;
constexpr int kTrainPlacementUnsuitable = -1; // the cell or the run behind it
constexpr int kTrainPlacementNearEdge = -2;   // the run would reach too close to the map edge

// Creates a train of `cars` cars (1..7) of the type selected for purchase
// in slot i.
void CreateTrain(int i, int cars);
// Creates a train of type `typeId` and `cars` cars in slot i; false, and
// nothing changed, for a car count outside 1..7 or a type id outside
// 0..65534.
bool CreateTrainOfType(int i, int typeId, int cars);
// Frees the slot. The train must not be placed (its cells are not cleared).
void DeleteTrain(int i);
// 0 when train i fits at cell (x, y, level), else kTrainPlacementUnsuitable or
// kTrainPlacementNearEdge.
int CheckPlacement(int i, int x, int y, int level);
// Lays train i at cell (x, y, level) when CheckPlacement allows it and the
// slot is in use; answers what CheckPlacement answered (kTrainPlacementUnsuitable
// for a free slot), and nothing changes unless it is 0.
int PlaceTrainOnTrack(int i, int x, int y, int level);
// Takes train i off the track (its cell marks cleared).
void RemoveTrainFromTrack(int i);
// RemoveTrainFromTrack for every used, placed slot.
void RemoveAllTrainsFromTrack();
// Turns train i round; keep 1 leaves the current lead car's own path as
// it is (it has been turned already).
void ReverseTrain(int i, int keep);
// All ten platform entries of the stop record to 0xFF.
void ClearPlatformMarks(int i);
