#pragma once
// What a track piece laid into one cell would have to clear first: a
// structure standing in the cell's column that reaches the track's level.

class CStructMap;

// Status of a cell that holds a structure to be cleared.
constexpr int kTrackCellClear = 4;

struct TrackCellStatus {
    int Status; // kTrackCellClear, or the status passed in
    int Level;  // level of the structure to clear
    int Kind;   // its kind
};

// Asks about cell (x, y) of `grid` for track at `level`, looking at the cell
// at the column's terrain level (2 for a negative coordinate or a water or
// shore cell): a structure other than track there when the track runs below
// the ground; a ski resort one level below an empty or track ground cell
// when the track runs at most one level above the ground; any other
// structure whose top reaches the track's level. Answers (4, its level, its
// kind) for such a structure, else `status` with level and kind 0.
TrackCellStatus RefineTrackCellStatus(CStructMap* grid, int x, int y, int level, int status);
