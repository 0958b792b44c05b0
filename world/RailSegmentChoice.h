#pragma once
// How the rail-laying tool picks the next piece of a chain and tests the
// cell it would go into. Straights along an axis are plain; diagonal
// straights are pairs of corner halves, and a diagonal straight or curve
// must start in the same corner of the cell where the previous piece ended.
#include "world/RailLayingTable.h"

class CStructMap;

// The record that goes on straight with `heading` after `previous` (a piece
// id, -1 none); null when no straight fits the corner the previous piece
// ended in.
const RailLayingRecord* ChooseRailStraight(int previous, int heading);

// The record of the 45-degree curve that starts with `heading` and turns to
// heading + 8 (clockwise 1) or heading - 8 (clockwise 0); for a diagonal
// heading it must start in the corner the previous piece ended in. Null when
// none fits.
const RailLayingRecord* ChooseRailCurve(int heading, int previous, int clockwise);

// Single-slip bases (123, 127, ..., 151): 0 when one of the two cells beside
// the crossing on its diagonal side holds, on the same level, a corner piece
// of the crossing's diagonal in another corner, or lies off the map; else 1.
// Other pieces answer 1.
int CheckCrossingNeighbourCorners(CStructMap* grid, int piece, int x, int y, int level);

// Not for 123..154: 0 when the target cell already holds a corner piece
// running along `heading` (or its reverse) in another corner than the new
// piece (the existing half taken at its far-end cell when that one leads on
// with `heading`); else 1. A new piece joining the open half of a diagonal
// in the same corner passes.
int CheckCellCornerConflict(CStructMap* grid, int piece, int heading, int x, int y, int level);

// Diagonal pairs (33, 35, 38, 40, 43, 45, 48, 50) only: 1 when the target
// cell holds a corner piece with the same partner heading in the same
// corner; else 0.
int CheckDiagonalCornerClash(CStructMap* grid, int piece, int heading, int x, int y, int level);
