#pragma once
// Taking track out of the structure grid: a whole multi-cell track piece
// from any of its cells (with the point schedules of its join cells), the
// track at the rail tool's cursor with the piers under and over it, and the
// pillar and understructure columns of elevated stations at the build
// cursor.

class CStructMap;

// Removes from cell (x, y, level) the track piece `piece` (-1: the cell's
// main part, its index byte). A piece of several cells goes from all of its
// cells; a join cell of a point or crossover gives its point schedules back
// first. Any other part (slope, pier, level crossing ...) is removed as a
// structure. 1 when the cell held track, 0 when it holds none or lies off
// the map.
int RemoveTrackPieceAt(int piece, CStructMap* grid, int x, int y, int level);

// The rail tool's cursor is brought up to date; with go 0 nothing more and
// 0. Otherwise up to three parts stacked in the cursor cell (rail tool
// cursor x, y and cursor level of g_pStructMap) are removed one after the
// other, never while a train stands on them, each with the pier cells
// directly below and above it. 1 when anything was removed.
int RemoveTrackAtCursor(int go);

// The pillar cells (station part 19) of the column at the build cursor of
// g_BuildTool: from the level below the cursor downward and from the
// cursor level upward, each run ending at the first cell that is no pillar.
// Returns the number of cells removed.
int RemoveStationPillarColumn();
// The same for the understructure cells (station parts 17 and 18).
int RemoveElevatedStationColumn();
