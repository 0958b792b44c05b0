#pragma once
// Placing and removing whole structures on the structure grid: the placement
// check with the structures it would displace (listed in the affected-cell
// lists, AffectedCells.h), the placement, the removal from any cell of a
// structure, emptying the whole grid, the road network's junction shapes and
// its rules for crossing track, and the cell writer of station building.
//
// Positions outside the map fail the check; the writers expect positions the
// check accepted (or that the caller tested to lie on the map).
#include <cstdint>

class CStructMap;
struct StructCell;

// Answers of the placement check.
constexpr int kPlacementFits = 0;
// Fits once the structures listed in the affected-cell lists are removed.
constexpr int kPlacementFitsAfterClearing = 1;
// Cannot be placed; the lists' placement-failed flag is then 1.
constexpr int kPlacementRefused = 2;

// Whether type (kind, index) facing `direction` fits with its owner cell at
// (x, y, level); platformLength (5 or 7) widens a whole station. Appends what
// is in the way to the affected-cell lists (which the caller clears) and
// never changes the grid.
int CheckPlacement(CStructMap* grid, int kind, int index, int direction, int x, int y, int level, int platformLength);

// Writes a structure with its owner cell at (x, y, level), removing what
// stands in its way. ownerDx and ownerDy are the offsets a yard cell keeps
// (factory yard, port yard, material yard); every other type passes 0.
// Callers that know only the plain form pass nothing for the two.
void PlaceStructure(CStructMap* grid, int kind, int index, int direction, int x, int y, int level, int ownerDx = 0,
                    int ownerDy = 0);

// Removes the structure that owns cell (x, y, level); with
// removeStationRecord 1 a whole station's record goes with it. Nothing on an
// empty cell.
void RemoveStructure(CStructMap* grid, int x, int y, int level, int removeStationRecord);

// Removes every structure of g_pStructMap (the world release).
void RemoveAllStructures();

// Road link classes.
constexpr int kRoadLinkRoad = 10;
constexpr int kRoadLinkCrossing = 0;
constexpr int kRoadLinkNone = -1;

// 10 for a road owner cell, 0 for a level-crossing track cell, -1 otherwise.
int GetRoadLinkClass(const StructCell& cell);
// The same for a position; -1 off the map or above level 15.
int GetRoadLinkClassAt(CStructMap* grid, int level, int x, int y);
// Number 0..14 of the first road junction pattern that the neighbourhood of
// (x, y) matches (neighbours at their terrain levels), -1 for none.
int MatchRoadJunctionPattern(CStructMap* grid, int x, int y);
// Reshapes the road cells around (x, y): with withSelf 1 the cell itself at
// `level`, then its four neighbours at their terrain levels.
void UpdateRoadJunctions(CStructMap* grid, int x, int y, int level, int withSelf);
// 1 when a road may be laid at (x, y) (its terrain level), 0 when not.
int CanRoadCrossCell(CStructMap* grid, int x, int y);

// Writes a station's cells into g_pStructMap: `length` cells along x by
// `rows` along y (exchanged for an odd direction) ending at the owner
// (x, y, level), with catalogue index `index`; clears what stands in the way
// and seeds the owner column's night lights.
void PlaceStationCells(int rows, int index, int length, int direction, int x, int y, int level);
