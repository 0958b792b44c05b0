// Building and removing stations: the site test, the build and rebuild of a
// station with its grid cells, the removal of its record, and the removal of
// the support cells under elevated stations and track.
#include "world/StationTable.h"

#include "core/GameHooks.h"
#include "world/MapData.h"
#include "world/SceneState.h"
#include "world/StationSupportColumns.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TrackOccupancy.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Platforms come in two lengths only: BuildStation turns every other length into 5 or 7, and
// RemoveElevatedStationSupports picks its understructure column by telling 7 from the rest.
constexpr int kStationBuildMinLength = 5;
constexpr int kStationBuildLongLength = 7;
// Last level the removal scans visit, so the grid needs at least 12 levels. One more than this,
// 12, stands for "no platform found yet" in RemoveStationSupports.
constexpr int kStationBuildTopSupportLevel = 11;
constexpr int kStationBuildPlatformPiece = 0;

bool StationBuildTerrainReady()
{
    return g_pMapData && g_pMapData->Grid.Allocated();
}

// Uses the map data without a test, so StationBuildTerrainReady must have held and the cell must
// lie on the map.
int StationBuildGroundLevel(int x, int y)
{
    return g_pMapData->Grid.Cell(x, y).Level;
}

// "Station-%03d" of `number`.
void StationBuildName(char16_t* name, int number)
{
    static constexpr char16_t kPrefix[] = u"Station-";
    int n = 0;
    for (; kPrefix[n] != 0; ++n)
        name[n] = kPrefix[n];
    char digits[12];
    int count = 0;
    // The digits come out lowest first and are copied back in reverse, padded to three: 7 gives
    // "Station-007", while 1234 keeps all four digits.
    unsigned value = static_cast<unsigned>(number);
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int pad = count; pad < 3; ++pad)
        name[n++] = u'0';
    while (count > 0)
        name[n++] = static_cast<char16_t>(digits[--count]);
    // Zeroes the rest of the array, so nothing of a longer earlier name stays behind.
    while (n < kStationNameUnits)
        name[n++] = 0;
}

// Removes, from one level below `level` down to the column's terrain level,
// the cells that are station parts of the given indices, stopping at the
// first other cell. A column off the map is left alone.
void StationBuildRemoveSupportColumn(CStructMap* grid, int x, int y, int level, std::initializer_list<int> indices)
{
    // Has to come before the terrain read below, which needs a cell on the map.
    if (!IsStructMapCell(x, y))
        return;
    const int ground = StationBuildGroundLevel(x, y);
    // With level 4 above ground level 1 this visits 3, 2 and 1. The cap on the start keeps the
    // first read inside the grid when `level` lies above its top.
    for (int lv = std::min(level - 1, kStructLevels - 1); lv >= ground && lv >= 0; --lv) {
        if (GetCellKind(lv, x, grid, y) != kKindStation)
            break;
        const int index = GetCellIndex(lv, x, grid, y);
        if (std::find(indices.begin(), indices.end(), index) == indices.end())
            break;
        RemoveStructure(grid, x, y, lv, 1);
    }
}

bool StationBuildIsPart(CStructMap* grid, int level, int x, int y, std::initializer_list<int> indices)
{
    if (GetCellKind(level, x, grid, y) != kKindStation)
        return false;
    const int index = GetCellIndex(level, x, grid, y);
    return std::find(indices.begin(), indices.end(), index) != indices.end();
}

} // namespace

// Collects conflict bits over the whole footprint, so several can come back together, and 0 means
// nothing is in the way. Only when a single station is all that was met does a second pass decide
// whether the layout extends it; Extension is then filled for a BuildStation call with `rebuild`
// set. The grid and the records are only read.
int CStationTable::CheckStationPlacement(int corner, int kind, int tracks, int length, int direction, int x, int y,
                                         int level)
{
    CStructMap* grid = g_pStructMap;
    if (!grid || !grid->Allocated() || !StationBuildTerrainReady() || !IsStructLevel(level))
        return kStationBlocked;

    const bool even = (direction & 1) == 0;
    // The footprint is the tracks plus one platform line. Even directions run along x: 2 tracks of
    // length 5 cover 5 x 3 cells there and 3 x 5 cells in an odd direction.
    const int width = even ? length : tracks + 1;
    const int depth = even ? tracks + 1 : length;
    // Moves (x, y) from the given corner to the one with the highest x and y, which the rest of
    // the method counts back from. With corner 1, width 5 and x = 10, x becomes 14 and x0 is 10
    // again.
    switch (corner) {
    case 1:
        x += width - 1;
        break;
    case 2:
        x += width - 1;
        y += depth - 1;
        break;
    case 3:
        y += depth - 1;
        break;
    default:
        break;
    }
    const int x0 = x - width + 1;
    const int y0 = y - depth + 1;

    int bits = 0;
    int station = -1;
    bool stationMet = false;
    for (int r = 0; r < depth; ++r) {
        for (int c = 0; c < width; ++c) {
            const int cx = x0 + c;
            const int cy = y0 + r;
            // Ends the test at once because neither terrain nor structures can be read off the
            // map; bits found so far are kept.
            if (!IsStructMapCell(cx, cy))
                return bits | kStationBlocked;
            const TerrainCell& terrain = g_pMapData->Grid.Cell(cx, cy);
            const int ground = terrain.Level;
            // Rounds the height up to whole levels, four units each: a height of 5 gives 2, so on
            // uneven ground level 2 is blocked and level 3 passes.
            if (terrain.Uneven == 1 && (g_pMapData->GetHeight(cx, cy) + 3) / 4 >= level)
                bits |= kStationBlocked;

            const int groundKind = GetCellKind(ground, cx, grid, cy);
            if (groundKind == kKindHighSpeedLine || groundKind == kKindMaglevLine || groundKind == kKindPark ||
                groundKind == kKindSchool) {
                // An elevated station may not stand over these kinds at all. Other stations only
                // need to miss their height: with ground level 1 and a height of 2 levels, levels
                // 1 and 2 are blocked and 3 is free.
                const int top = ground + GetStructHeightLevels(groundKind, GetCellIndex(ground, cx, grid, cy));
                if (kind == kStationElevated || (top > level && level >= ground))
                    bits |= kStationBlocked;
            }

            // The platform line is the last row for direction 0, the last column for 1, the first
            // row for 2 and the first column for 3.
            const bool platform = (direction & 3) == 0   ? r == tracks
                                  : (direction & 3) == 1 ? c == tracks
                                  : (direction & 3) == 2 ? r == 0
                                                         : c == 0;
            const int k = GetCellKind(level, cx, grid, cy);
            const int i = GetCellIndex(level, cx, grid, cy);
            if (k == kKindTrack) {
                // Existing track may stay only on the track lines, as a straight running the
                // station's way and with no train on it; under the platform line any track is a
                // conflict.
                if (platform) {
                    bits |= kStationPlatformOverTrack;
                } else {
                    const bool straight = even ? (i == 32 || i == 42) : (i == 37 || i == 47);
                    if (!straight)
                        bits |= kStationTrackMismatch;
                    else if (IsTrackCellOccupied(grid, cx, cy, level, 1))
                        bits |= kStationTrainPresent;
                }
            } else if (k == kKindStation && i <= 4) {
                stationMet = true;
                const int found = FindStationIndexAt(cx, cy, level);
                if (found < 0) {
                    bits |= kStationForeign;
                } else {
                    // The first station met sets the reference. Each further station cell must
                    // belong to that same record, and direction and kind must match the requested
                    // ones, or the layout cannot be an extension.
                    if (station < 0)
                        station = found;
                    if (found != station || GetCellDirection(level, cx, grid, cy) != direction ||
                        Records[found].Kind != kind)
                        bits |= kStationForeign;
                }
            }
        }
    }

    if (!stationMet || bits != 0 || station < 0)
        return bits;

    // The layout extends the station it meets when it lies along at least
    // five cells of that station's platform.
    int onPlatform = 0;
    // Counts only platform cells that fall on the new platform line. A layout of length 7 laid
    // fully over a platform of 5 counts 5 and passes; shifted so that 4 cells overlap, it is
    // answered as foreign.
    for (int r = 0; r < depth; ++r) {
        for (int c = 0; c < width; ++c) {
            const bool platform = (direction & 3) == 0   ? r == tracks
                                  : (direction & 3) == 1 ? c == tracks
                                  : (direction & 3) == 2 ? r == 0
                                                         : c == 0;
            if (platform && IsStationPlatformCell(x0 + c, y0 + r, level))
                ++onPlatform;
        }
    }
    if (onPlatform < 5)
        return kStationForeign;
    const StationRecord& record = Records[station];
    // Stored before the train test, so it is also filled when the answer is kStationTrainPresent;
    // the returned code, not Extension, tells whether the rebuild may go ahead.
    Extension = {station, record.OwnerX, record.OwnerY, record.OwnerLevel};
    return IsStationFreeOfTrains(record.OwnerX, record.OwnerY, record.OwnerLevel) ? kStationExtension
                                                                                    : kStationTrainPresent;
}

// Does not test the site itself; CheckStationPlacement has to be asked first, and for a rebuild
// its Extension must still be the current one. Answers 0 before changing anything when no record
// is free or Extension names no station in use. A rebuild keeps the record's name, kind and
// timetable and replaces its size, owner cell and grid cells.
int CStationTable::BuildStation(int rebuild, int kind, int tracks, int length, int direction, int x, int y, int level)
{
    // Also guarantees that the search for a free record below finds one, so `index` cannot stay
    // -1.
    if (!rebuild && GetFreeStationCount() <= 0)
        return 0;
    // Lengths 1 to 4 become 5, and 6 or anything above 7 becomes 7.
    if (length < kStationBuildMinLength)
        length = kStationBuildMinLength;
    else if (length == 6 || length > kStationBuildLongLength)
        length = kStationBuildLongLength;

    int index = -1;
    if (rebuild) {
        // The station CheckStationPlacement found the layout extends.
        index = Extension.Index;
        if (index < 0 || index >= kStationCount || !Records[index].InUse())
            return 0;
        const int ox = Extension.X;
        const int oy = Extension.Y;
        const int ol = Extension.Level;
        // The supports go first: finding them needs the owner cell, its direction and the old
        // length and track count, which the following steps remove or overwrite.
        RemoveElevatedStationSupports(ox, oy, ol);
        if (g_pStructMap)
            RemoveStructure(g_pStructMap, ox, oy, ol, 0);
        if (g_GameHooks.DevelopStructureRemoved)
            g_GameHooks.DevelopStructureRemoved(ox, oy, ol);
    } else {
        // Takes the lowest free record. Names count from 1, so record 0 is called "Station-001".
        for (int i = 0; i < kStationCount; ++i) {
            if (!Records[i].InUse()) {
                index = i;
                break;
            }
        }
        StationRecord& record = Records[index];
        record.Flags |= kStationInUse;
        record.Kind = kind;
        StationBuildName(record.Name, index + 1);
        record.OwnIndex = index;
    }
    StationRecord& record = Records[index];
    record.TrackCount = tracks;
    record.OwnerX = x;
    record.OwnerY = y;
    record.OwnerLevel = level;
    record.PlatformLength = length;
    if (!rebuild && g_GameHooks.InitStationTimetable)
        g_GameHooks.InitStationTimetable(index);

    // The first argument counts the lines including the platform, the second is the track count
    // less one: 2 tracks pass 3 and 1.
    PlaceStationCells(tracks + 1, tracks - 1, length, direction, x, y, level);
    if (g_GameHooks.DevelopStructurePlaced)
        g_GameHooks.DevelopStructurePlaced(x, y, level, tracks - 1);
    ClearTrainLinksTo(index);
    return 1;
}

// Gives up the record only and leaves the grid cells alone. The removal hook is called before the
// reset, while the record still holds the station's data. Answers 0 when no station is found at
// the cell.
int CStationTable::RemoveStation(int x, int y, int level)
{
    StationRecord* record = FindStationAt(x, y, level);
    if (!record)
        return 0;
    const int index = static_cast<int>(record - Records);
    if (g_GameHooks.DevelopStructureRemoved)
        g_GameHooks.DevelopStructureRemoved(x, y, level);
    ResetStationRecord(*record);
    ClearTrainLinksTo(index);
    return 1;
}

void CStationTable::BuildStationSupports(int tracks, int length, int direction, int x, int y, int level)
{
    // The corners of the track area (FindStationPillarColumn's numbering) of the
    // far line's two end columns and of the near line's, by direction.
    static constexpr int kFarLine[4][2] = {{0, 1}, {0, 2}, {2, 3}, {1, 3}};
    static constexpr int kNearLine[4][2] = {{2, 3}, {1, 3}, {0, 1}, {0, 2}};
    const int d = direction & 3;
    // With a single track the far line is the near line, so its pillars would be placed twice.
    if (tracks > 1)
        for (int corner : kFarLine[d])
            PlaceStationPillars(corner, x, y, length, tracks, level, d);
    for (int corner : kNearLine[d])
        PlaceStationPillars(corner, x, y, length, tracks, level, d);
    PlaceStationUnderstructure(length, x, y, tracks, level, d);
}

// Works back from the record and the owner cell's direction to the columns that hold supports, so
// it must run while both still exist. Any cell of the station will do, since it is resolved to the
// owner cell first; stations that are not elevated are left alone.
void CStationTable::RemoveElevatedStationSupports(int x, int y, int level)
{
    CStructMap* grid = g_pStructMap;
    if (!grid || !grid->Allocated() || !StationBuildTerrainReady() || !IsStructMapCell(x, y) ||
        !IsStructLevel(level))
        return;
    ResolveOwnerCell(grid, &level, &x, &y);
    if (level < 0)
        return;
    const StationRecord* record = FindStationAt(x, y, level);
    if (!record || record->Kind != kStationElevated)
        return;
    const int length = record->PlatformLength;
    const int t = record->TrackCount;
    const int d = GetCellDirection(level, x, grid, y) & 3;

    struct Column {
        int X;
        int Y;
    };
    Column pillars[4];
    int count = 0;
    // The owner cell has the highest x and y of the footprint, and pillars stand at the ends of
    // the outer track lines. For direction 0, owner (20, 10), length 5 and 2 tracks they are at x
    // 16 and 20 in rows 9 and 8, row 10 being the platform. Directions 2 and 3 have the platform
    // on the low side, so their tracks begin at the owner's own line.
    switch (d) {
    case 0:
        pillars[count++] = {x - length + 1, y - 1};
        pillars[count++] = {x, y - 1};
        if (t > 1) {
            pillars[count++] = {x - length + 1, y - t};
            pillars[count++] = {x, y - t};
        }
        break;
    case 1:
        pillars[count++] = {x - 1, y - length + 1};
        pillars[count++] = {x - 1, y};
        if (t > 1) {
            pillars[count++] = {x - t, y - length + 1};
            pillars[count++] = {x - t, y};
        }
        break;
    case 2:
        pillars[count++] = {x - length + 1, y};
        pillars[count++] = {x, y};
        if (t > 1) {
            pillars[count++] = {x - length + 1, y - t + 1};
            pillars[count++] = {x, y - t + 1};
        }
        break;
    default:
        pillars[count++] = {x, y - length + 1};
        pillars[count++] = {x, y};
        if (t > 1) {
            pillars[count++] = {x - t + 1, y - length + 1};
            pillars[count++] = {x - t + 1, y};
        }
        break;
    }
    for (int i = 0; i < count; ++i)
        StationBuildRemoveSupportColumn(grid, pillars[i].X, pillars[i].Y, level, {kStationPillar});

    // One column under the platform line. For directions 0 and 3 it is the middle cell: 2 back
    // from the owner for length 5, 3 back for length 7. For directions 1 and 2 it lies one cell
    // nearer the owner.
    const bool longPlatform = length == kStationBuildLongLength;
    Column under{};
    switch (d) {
    case 0:
        under = {x - (longPlatform ? 3 : 2), y};
        break;
    case 1:
        under = {x, y - (longPlatform ? 2 : 1)};
        break;
    case 2:
        under = {x - (longPlatform ? 2 : 1), y - t};
        break;
    default:
        under = {x - t, y - (longPlatform ? 3 : 2)};
        break;
    }
    StationBuildRemoveSupportColumn(grid, under.X, under.Y, level,
                                    {kStationUnderstructureLow, kStationUnderstructureHigh});
}

// Goes by the grid alone and needs no station record. (x, y) is the corner with the highest
// coordinates, and `span` counts the lines beyond the first, so span 2 covers three. What is
// removed depends on where `level` lies against the platform pieces found. With platforms on
// levels 3 and 6, level 7 removes nothing, levels 3 to 6 clear only their own supports, and level
// 2 clears pillars on all scanned levels but understructure only up to level 2.
void CStationTable::RemoveStationSupports(int x, int y, int direction, int length, int span, int level)
{
    CStructMap* grid = g_pStructMap;
    if (!grid || !grid->Allocated())
        return;
    int x0 = 0;
    int y0 = 0;
    if ((direction & 1) == 0) {
        x0 = x - length + 1;
        y0 = y - span;
    } else {
        x0 = x - span;
        y0 = y - length + 1;
    }
    // Cuts the area to the map; one lying wholly outside ends up with its start beyond its end and
    // is dropped.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    const int x1 = std::min(x, kStructMapSide - 1);
    const int y1 = std::min(y, kStructMapSide - 1);
    if (x0 > x1 || y0 > y1)
        return;

    // The levels holding platform pieces; without any, level 0 counts as
    // lying below them and every other level above.
    int lowest = kStationBuildTopSupportLevel + 1;
    int highest = 0;
    for (int lv = 0; lv <= kStationBuildTopSupportLevel; ++lv) {
        for (int cy = y0; cy <= y1; ++cy) {
            for (int cx = x0; cx <= x1; ++cx) {
                const StructCell& cell = grid->Cell(lv, cx, cy);
                if (cell.Kind == kKindStation && cell.Index == kStationBuildPlatformPiece) {
                    lowest = std::min(lowest, lv);
                    highest = std::max(highest, lv);
                }
            }
        }
    }

    if (level > highest)
        return;
    // From the lowest to the highest platform level, supports on other levels are kept, as they
    // may carry another platform.
    if (level >= lowest) {
        if (!IsStructLevel(level))
            return;
        for (int cy = y0; cy <= y1; ++cy)
            for (int cx = x0; cx <= x1; ++cx)
                if (StationBuildIsPart(grid, level, cx, cy,
                                       {kStationPillar, kStationUnderstructureLow, kStationUnderstructureHigh}))
                    RemoveStructure(grid, cx, cy, level, 1);
        return;
    }
    // Below the lowest platform the pillars go on every scanned level, even above `level`, while
    // understructure above `level` stays.
    for (int lv = 0; lv <= kStationBuildTopSupportLevel; ++lv) {
        for (int cy = y0; cy <= y1; ++cy) {
            for (int cx = x0; cx <= x1; ++cx) {
                if (StationBuildIsPart(grid, lv, cx, cy, {kStationPillar}) ||
                    (lv <= level &&
                     StationBuildIsPart(grid, lv, cx, cy, {kStationUnderstructureLow, kStationUnderstructureHigh})))
                    RemoveStructure(grid, cx, cy, lv, 1);
            }
        }
    }
}

// Unlike the station column removal, this scans every level from 0 to 11 and does not stop at
// other cells, so separate piers in one column all go. The scene flag is raised even when none was
// found, but not when the grid is absent or the cell is off the map.
void CStationTable::RemoveTrackPierColumn(int x, int y)
{
    CStructMap* grid = g_pStructMap;
    if (!grid || !grid->Allocated() || !IsStructMapCell(x, y))
        return;
    for (int lv = 0; lv <= kStationBuildTopSupportLevel; ++lv) {
        const StructCell& cell = grid->Cell(lv, x, y);
        // The index counts only for track cells; other kinds may use the same numbers for their
        // own parts.
        if (cell.Kind == kKindTrack && (cell.Index == 3 || cell.Index == 63 || cell.Index == 120))
            RemoveStructure(grid, x, y, lv, 1);
    }
    // The track buckets of the map scene are rebuilt.
    if (g_pSceneState)
        g_pSceneState->StructureSceneFlag = 1;
}
