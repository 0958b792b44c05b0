// The track and station builder of the map scene (buckets 1 and 2) and the
// level-crossing list.
#include "render/MapScene.h"

#include "core/WorldPointers.h"
#include "render/MapSceneItems.h"
#include "render/ModelTables.h"
#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/TrackOccupancy.h"

namespace {

constexpr int kMapSceneTrackBucket = 1;
constexpr int kMapSceneWallBucket = 2;
constexpr uint32_t kMapSceneWallPieceFlags = 0x10000;
constexpr int kMapSceneWallPiece = 121;
constexpr int kMapScenePortalRow = 125;
constexpr int kMapSceneLastTunnelRow = 60;
constexpr int kMapScenePortalWallRow = 318;
constexpr int kMapScenePortalFarWallRow = 319;
constexpr int kMapScenePortalTrackRow = 124;
constexpr int kMapScenePortalLitRow = 134;
constexpr int kMapSceneFirstUndergroundStationRow = 135;
constexpr int kMapSceneLastUndergroundStationRow = 144;
constexpr int kMapSceneUndergroundStationWallOffset = 25;
constexpr int kMapSceneStationLightOff = 300;
constexpr int kMapSceneStationLightOn = 1020;
constexpr int kMapSceneStationFade = 30;

// Track parts drawn turned by the cell's direction.
bool MapSceneTurnsWithCell(int id)
{
    // Parts not named here are placed with direction 0 whatever the cell says, which also decides
    // how their footprint is centred.
    switch (id) {
    case 1: case 3: case 4: case 5: case 6: case 7: case 63: case 120: case 121: return true;
    default: return false;
    }
}

bool MapSceneIsCrossingPart(int id) { return id >= kFirstCrossingPart && id <= kLastCrossingPart; }

// The far end of a slope or portal, by direction.
void MapSceneFarEndOffset(int direction, int* dx, int* dy)
{
    // Masking with 3 keeps the index inside the table. For directions 2 and 3 the offset is zero,
    // so the caller tests the ground of the cell itself.
    static constexpr int kOffsets[4][2] = {{0, -3}, {-3, 0}, {0, 0}, {0, 0}};
    *dx = kOffsets[direction & 3][0];
    *dy = kOffsets[direction & 3][1];
}

void MapSceneRailRow(int bucket, int row, const Matrix4& world, bool detailChoice, const MapSceneLighting& lighting,
                     uint32_t flags, int groundLevel)
{
    // A row outside the rail table is dropped silently, so callers may pass computed rows
    // unchecked. Rail items submitted through here carry no tint.
    if (const ModelTableRow* model = GetRailModelRow(row))
        SubmitMapSceneRow(bucket, *model, MapSceneTable::Rail, world, detailChoice, lighting, flags, 0, groundLevel);
}

// Draws one track part of a cell. The type record gives the base row, which may move to the
// elevated variant; a part below ground is then split into separate wall, track and roof items,
// while any other part becomes a single item in the track bucket.
void MapSceneSubmitTrackPart(int id, const StructCell& cell, int x, int y, int level, int groundLevel)
{
    const StructTypeRecord* record = GetStructRecord(kKindTrack, id);
    if (!record || record->modelIndex == -1)
        return;
    int row = record->modelIndex;
    // Only parts flagged for it have an elevated variant, and only above ground level: row 5
    // becomes row 66.
    if (level - groundLevel > 0 && (record->flags & kStructFlagElevatedModel) != 0)
        row += kElevatedRowOffset;
    // The range check here comes after the elevated offset, so everything below can rely on a row
    // that is not negative.
    const ModelTableRow* model = GetRailModelRow(row);
    if (!model)
        return;
    const int direction = MapSceneTurnsWithCell(id) ? cell.Direction : 0;
    Matrix4 world;
    MakeCellWorldMatrix(&world, x, y, level, direction, model->SizeX, model->SizeY);
    const MapSceneLighting lighting = GetStructLighting(kKindTrack, id, x, y);
    // Walls, roofs and other fixed pieces use this all-zero lighting, while the track items use
    // the part's own.
    const MapSceneLighting unlit;

    // This part also puts a wall model into bucket 2, where the rail-wall pass collects it. Two
    // rows have a wall row of their own; rows below 64 find theirs at a fixed offset, so row 20
    // gives wall row 277. Other rows get no wall here.
    if (id == kMapSceneWallPiece) {
        int wallRow = -1;
        if (row == 133)
            wallRow = 320;
        else if (row == kMapScenePortalRow)
            wallRow = 134;
        else if (row < 64)
            wallRow = row + kTunnelWallRowOffset;
        if (wallRow >= 0)
            MapSceneRailRow(kMapSceneWallBucket, wallRow, world, false, unlit, 0, groundLevel);
    }

    // Being a tunnel row is not enough: the same row on or above the ground is drawn as plain
    // track further down.
    const bool undergroundRow = (row >= 0 && row <= kMapSceneLastTunnelRow) || row == kMapScenePortalRow;
    if (undergroundRow && groundLevel > level) {
        if (row == kMapScenePortalRow) {
            MapSceneRailRow(kMapSceneWallBucket, kMapScenePortalWallRow, world, false, unlit, 0, groundLevel);
            int dx, dy;
            MapSceneFarEndOffset(direction, &dx, &dy);
            // The second wall depends on the ground at the far end, which must lie more than one
            // level above the track. For track on level 0, ground level 2 adds the wall and ground
            // level 1 does not. The map check comes first because the offset can leave the grid.
            if (IsStructMapCell(x + dx, y + dy) && GetColumnGroundLevel(x + dx, y + dy) > level + 1)
                MapSceneRailRow(kMapSceneWallBucket, kMapScenePortalFarWallRow, world, false, unlit, 0, groundLevel);
            MapSceneRailRow(kMapSceneTrackBucket, kMapScenePortalTrackRow, world, false, unlit, 0, groundLevel);
            MapSceneRailRow(kMapSceneTrackBucket, kMapScenePortalLitRow, world, true, lighting, 0, groundLevel);
        } else {
            // One tunnel row fans out into three models at fixed offsets: row 10 gives wall 267,
            // track 145 and roof 206. Only the track takes lighting and a detail chosen by
            // distance.
            MapSceneRailRow(kMapSceneWallBucket, row + kTunnelWallRowOffset, world, false, unlit, 0, groundLevel);
            MapSceneRailRow(kMapSceneTrackBucket, row + kTunnelTrackRowOffset, world, true, lighting, 0, groundLevel);
            MapSceneRailRow(kMapSceneTrackBucket, row + kTunnelRoofRowOffset, world, false, unlit, 0, groundLevel);
        }
        // The split models replace the plain one, so falling through would draw the track twice.
        return;
    }
    SubmitMapSceneRow(kMapSceneTrackBucket, *model, MapSceneTable::Rail, world, true, lighting,
                      id == kMapSceneWallPiece ? kMapSceneWallPieceFlags : 0, 0, groundLevel);
}

uint32_t MapSceneStationTint(const CStructMap* grid, int x, int y, int level)
{
    // A negative X means nothing is highlighted, which saves resolving the owner for each station
    // cell.
    if (g_HighlightedStructure.X < 0)
        return 0;
    int ol = level, ox = x, oy = y;
    // The highlight names an owner cell, so each cell is traced back to its owner first; that way
    // all cells of the station are tinted, not just one.
    ResolveOwnerCell(grid, &ol, &ox, &oy);
    return ox == g_HighlightedStructure.X && oy == g_HighlightedStructure.Y && ol == g_HighlightedStructure.Level
               ? kMapSceneHighlightTint
               : 0;
}

void MapSceneSubmitStation(const CStructMap* grid, const StructCell& cell, int x, int y, int level, int groundLevel,
                           bool cut)
{
    const int part = cell.Index;
    const int direction = cell.Direction;
    int row = GetStructModelIndex(GetStructRecordNumber(kKindStation, part), 0, kKindStation);
    if (row < 0)
        return;
    // Stations share these fixed minutes, fades and colour instead of using their column's light
    // schedule.
    MapSceneLighting lighting;
    lighting.OffMinute = kMapSceneStationLightOff;
    lighting.FadeIn = kMapSceneStationFade;
    lighting.FadeOut = kMapSceneStationFade;
    lighting.Color = kStationLightColor;
    lighting.OnMinute = kMapSceneStationLightOn;
    // Parts 0 to 4 depend on the station record for their look, so without a table or a record
    // they are not drawn, and under a cut they vanish. Higher parts keep their base row and use
    // the cut table instead.
    if (part <= 4) {
        if (cut || !g_pStationTable)
            return;
        const StationRecord* station = g_pStationTable->FindStationAt(x, y, level);
        if (!station)
            return;
        // Station kinds 1 to 3 move the row by ten each and a platform longer than 5 by five more,
        // so kind 2 with length 6 lands 25 rows further on. Any other kind keeps the base row.
        if (station->Kind >= 1 && station->Kind <= 3)
            row += 10 * station->Kind;
        if (station->PlatformLength > 5)
            row += 5;
        // Underground stations get equal on and off minutes in place of the usual pair.
        if (station->Kind == kStationUnderground)
            lighting.OnMinute = kMapSceneStationLightOff;
    } else if (cut) {
        row = GetCutModelRow(row);
        if (row < 0)
            return;
    }
    // Looked up only now, because the station kind, the platform length or the cut may have
    // changed the row.
    const ModelTableRow* model = GetStructureModelRow(row);
    if (!model)
        return;
    const uint32_t tint = MapSceneStationTint(grid, x, y, level);
    Matrix4 world;
    MakeCellWorldMatrix(&world, x, y, level, direction, model->SizeX, model->SizeY);
    SubmitMapSceneRow(kMapSceneTrackBucket, *model, MapSceneTable::Structure, world, true, lighting, 0, tint, groundLevel);
    // Tests the adjusted row, not the base row: rows 135 to 144 have a matching wall 25 rows on,
    // so 135 pairs with 160 and 144 with 169. The wall reuses the platform's matrix, so both line
    // up.
    if (part <= 4 && row >= kMapSceneFirstUndergroundStationRow && row <= kMapSceneLastUndergroundStationRow) {
        const ModelTableRow* wall = GetStructureModelRow(row + kMapSceneUndergroundStationWallOffset);
        if (wall)
            SubmitMapSceneRow(kMapSceneWallBucket, *wall, MapSceneTable::Structure, world, true, lighting, 0, tint, groundLevel);
    }
}

} // namespace

void SubmitColumnTrackAndStations(CStructMap* grid, int x, int y, int groundLevel, int levelCut)
{
    const ColumnLevels levels = GetVisitedLevels(grid, x, y, levelCut);
    for (int level = levels.Top; level >= levels.Bottom && level >= 0; --level) {
        const StructCell& cell = grid->Cell(level, x, y);
        const bool cut = IsMapSceneCellCut(cell, level, groundLevel, levelCut);
        if (cell.Kind == kKindTrack) {
            // Cut track has no replacement model and is simply left out, unlike stations, which
            // decide for themselves.
            if (cut)
                continue;
            // A cell can hold up to three overlapping track parts, each drawn on its own with the
            // cell's direction.
            for (const int id : {static_cast<int>(cell.Index), static_cast<int>(cell.SecondPart),
                                 static_cast<int>(cell.ThirdPart)}) {
                // Crossing parts are left to SubmitLevelCrossings, which draws them each frame
                // from the list that CollectColumnLevelCrossings fills.
                if (id == kNoTrackPart || MapSceneIsCrossingPart(id))
                    continue;
                MapSceneSubmitTrackPart(id, cell, x, y, level, groundLevel);
            }
        } else if (cell.Kind == kKindStation) {
            MapSceneSubmitStation(grid, cell, x, y, level, groundLevel, cut);
        }
    }
}

void CollectColumnLevelCrossings(CStructMap* grid, int x, int y, int groundLevel, int levelCut)
{
    // Uses the same level walk and cut test as SubmitColumnTrackAndStations, so a crossing is
    // listed only where the track around it is shown.
    const ColumnLevels levels = GetVisitedLevels(grid, x, y, levelCut);
    for (int level = levels.Top; level >= levels.Bottom && level >= 0; --level) {
        const StructCell& cell = grid->Cell(level, x, y);
        if (cell.Kind != kKindTrack || IsMapSceneCellCut(cell, level, groundLevel, levelCut))
            continue;
        for (const int id : {static_cast<int>(cell.Index), static_cast<int>(cell.SecondPart),
                             static_cast<int>(cell.ThirdPart)}) {
            if (!MapSceneIsCrossingPart(id))
                continue;
            // The break leaves only the loop over parts. Later levels are still walked, but the
            // count stays at the limit, so they add nothing.
            if (grid->LevelCrossingCount < 0 || grid->LevelCrossingCount >= kSceneListCapacity)
                break;
            LevelCrossingEntry& e = grid->LevelCrossings[grid->LevelCrossingCount++];
            e.X = static_cast<uint8_t>(x);
            e.Y = static_cast<uint8_t>(y);
            e.Level = static_cast<uint8_t>(level);
            e.Direction = cell.Direction;
        }
    }
}
