#pragma once
// Whether rail may stand in a grid cell, whether a whole track piece fits,
// the rail tools' placement check with its point-schedule limit and its
// entries in the second affected-cell list, and the writer that lays a
// piece into the structure grid, replacing the track it converts.
//
// The multi-cell points, crossings and crossovers may be laid over existing
// compatible track: the overlay table names, for each of their cells, the
// piece ids of existing track that the cell may cover.
//
// All tests answer 0 for a cell off the map (and a level outside 0..15) and
// read nothing there.
#include <cstdint>

class CStructMap;

// Answers of the placement check.
constexpr int kTrackPieceRefused = 1;   // cannot be built
constexpr int kTrackPieceBuildable = 5; // the status the rail tool passes

// One record of the overlay table: a cell id of a point, crossing or
// crossover and the ids of existing track it may be laid over.
struct TrackOverlayRecord {
    uint8_t CellId;
    uint8_t CoverCount;
    uint8_t Covers[12];
};
constexpr int kTrackOverlayRecordCount = 148;
// In their stored order, which is not sorted; the first record of a cell
// id is the one that counts.
extern const TrackOverlayRecord g_TrackOverlayTable[kTrackOverlayRecordCount];

// 1 when rail may not stand at (x, y, level) of `grid`: a park, reserve,
// school or edge line standing at the column's ground level reaches the
// level, or the cell holds track, an edge line or a station's track part
// (with withPillars 1 also an elevated-station pillar).
int IsRailCellBlocked(CStructMap* grid, int x, int y, int level, int withPillars);
// The same on g_pStructMap without the pillars.
int IsRailCellBlockedGlobal(int x, int y, int level);

// 1 when track piece `id` facing `direction` fits with its head cell at
// (x, y, level).
int CanPlaceTrackPiece(CStructMap* grid, int id, int direction, int x, int y, int level);
// For the head of a point, crossing or crossover: 1 when every cell of the
// piece may be laid over what it holds in g_pStructMap. 1 for every other
// id.
int CanPlaceTrackPieceCells(int id, int x, int y, int level);
// 1 when cell `cellId` of a point, crossing or crossover may be laid at
// (x, y, level) of g_pStructMap.
int CanOverlayTrackCell(int cellId, int x, int y, int level);
// 0 when (x, y) is water or shore and the level is 2 or lower but not below
// the cell's terrain level; else 1.
int IsWaterTrackLevel(int x, int y, int level);

// The placement status of piece `id`: kTrackPieceRefused when it cannot be
// built, otherwise `status`. With record 1 every cell of the piece enters
// the second affected-cell list as (6, cell id, direction, x, y, level,
// cell status); cells off the map are not listed.
int CheckTrackPiecePlacement(CStructMap* grid, int id, int direction, int x, int y, int level, int status,
                             int record);

// Lays piece `id` with its head cell at (x, y, level): first takes out the
// track a crossing or point converts, then writes every cell (a point's join
// cells also get a point schedule record). A diagonal crossing becomes the
// main piece of its cells. Callers check the piece first.
void PlaceTrackPiece(CStructMap* grid, int id, int direction, int x, int y, int level);

// Puts IsRailCellBlocked and CheckTrackPiecePlacement into their g_GameHooks
// entries, and takes out again those that are still these.
void InstallTrackPlacementHooks();
void RemoveTrackPlacementHooks();
