#pragma once
// Which train stands on a track cell, the restoration of the trains' cell
// marks after a load, and the highlighted structure (the structure drawn
// marked on the map while its window is open).
//
// A track cell's train mark is byte 3 of its StructCell: the index of the
// train standing there + 1, 0 when free. The trains are read from
// g_pTrainOperation; without a train table no car is found.
#include <cstdint>

class CStructMap;

// 1 when a train stands on the track of cell (x, y, level): any of the
// cell's up to three parts, every cell of a multi-cell piece, the four
// cells of a slope and the cells above it. `checkCars` 1 also looks for
// car end points in the cells, not only for train marks.
int IsTrackCellOccupied(CStructMap* grid, int x, int y, int level, int checkCars);

// Index + 1 of the first placed train (0..59) with a car end point in the
// cell, 0 for none.
int FindTrainAtCell(int x, int y, int level);

// The train standing on the track cell picked last (g_SelectedTrackCell):
// on any cell of a multi-cell piece of the cell, by its mark or by a car
// end point. Index 0..59, -1 for none or when the cell holds no track.
int FindTrainOnSelectedTrack();

// One cell of a placed multi-cell track piece and the part id it carries.
struct TrackPieceCell {
    int X;
    int Y;
    int Part;
};
constexpr int kTrackPieceCellCapacity = 8;

// The cells of the piece that part `part` (8..214), standing at (x, y), is
// a cell of, in the piece's order, each with its part id. Cells that would
// lie off the map are left out. Returns the count (0 for a part outside
// 8..214).
int ListTrackPieceCells(int part, int x, int y, TrackPieceCell* cells);

// After a load: every mark of train 0 is cleared on all 16 levels, then the
// cells of train 0's cars (unless kept out of the marks) are marked again
// when it is placed. The marks of the other trains stay as loaded.
void RestoreTrainCellMarks();

// Owner cell x, y, level, a spare word and a state word; all -1 when
// nothing is highlighted.
struct HighlightedStructure {
    int32_t X;
    int32_t Y;
    int32_t Level;
    int32_t Spare;
    int32_t State;
};
extern HighlightedStructure g_HighlightedStructure;

// Highlights the structure owning cell (x, y, level) of g_pStructMap; a
// cell without a structure leaves the previous highlight.
void SetHighlightedStructure(int x, int y, int level);
// 1 when the structure owning the cell is the highlighted one.
int IsHighlightedStructure(int x, int y, int level);
void ClearHighlightedStructure();
