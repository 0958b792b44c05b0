// The structure builders of the map scene: buildings, trees, construction
// sites and the airport (buckets 3 and 4), and the scene object list.
#include "render/MapScene.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "render/DrawItem.h"
#include "render/MapSceneItems.h"
#include "render/ModelTables.h"
#include "world/ConstructionManager.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/TrackOccupancy.h"

namespace {

constexpr int kMapSceneTreeBucket = 4;
constexpr int kMapSceneStructureBucket = 3;
constexpr uint32_t kMapSceneTreeFlags = 0x2000;
constexpr int kMapSceneAirportLevel = 2;
constexpr int kMapSceneQuarterTurnRow = 111;

// Tall finished structures that carry warning lights.
bool MapSceneCarriesWarningLights(int kind, int index)
{
    // Matched by kind and index together. Staged kinds do not depend on this list, because
    // SubmitColumnStructures records them before it asks here.
    switch (kind) {
    case 41: return index == 3 || index == 9;
    case 30: return index == 0 || index == 1;
    case 15: return index == 0 || index == 1 || index == 3;
    case 18: return index == 1 || index == 2 || index == 3;
    default: return false;
    }
}

bool MapSceneIsStagedKind(int kind) { return kind == kKindHighRise || kind == kKindSuperHighRise; }

// Kinds another builder draws.
bool MapSceneSkipsStructureKind(int kind)
{
    // Track and stations go through SubmitColumnTrackAndStations, yards, factories and ports
    // through SubmitColumnYards, and the airport through SubmitAirportModel. Letting one of them
    // pass here would draw it twice.
    return kind == kKindEmpty || kind == kKindContinuation || kind == kKindMaterialYard || kind == kKindFactory ||
           kind == kKindPort || kind == kKindTrack || kind == kKindStation || kind == kKindAirport;
}

bool MapSceneIsCompanyProperty(int kind, int x, int y)
{
    // The range test must stay ahead of the class lookup, which counts from kind 7: kind 7 asks
    // for class entry 0 and kind 42 for entry 35. The flag table is read row by row at y *
    // kStructMapSide + x, so (x, y) must lie on the map.
    return GetOptionFlag(kOptionPropertyColours) != 0 && kind >= 7 && kind <= 42 &&
           GetStructKindClass(kind - 7) == 1 && (g_CellFlagTable[y * kStructMapSide + x] & kCellOwnedFlag) != 0;
}

int MapSceneStructureModelRow(int kind, int index)
{
    return GetStructModelIndex(GetStructRecordNumber(kind, index), 0, kind);
}

// Without a construction manager the stage is 0, which makes the piece loop of
// SubmitConstructionSitePieces draw nothing.
int MapSceneStage(int x, int y) { return g_pConstructionManager ? g_pConstructionManager->GetStage(x, y) : 0; }

bool MapSceneStageComplete(int x, int y, int level)
{
    // Without a construction manager every site counts as complete, so the finished model is drawn
    // instead of pieces.
    return !g_pConstructionManager || IsBuildStageComplete(*g_pConstructionManager, x, y, level) != 0;
}

// One structure row at a cell, the detail chosen by distance.
void MapSceneSubmitStructureRow(int bucket, int row, int x, int y, int level, int direction,
                                const MapSceneLighting& lighting, uint32_t flags, uint32_t tint, int groundLevel)
{
    const ModelTableRow* model = GetStructureModelRow(row);
    if (!model)
        return;
    Matrix4 world;
    MakeCellWorldMatrix(&world, x, y, level, direction, model->SizeX, model->SizeY);
    SubmitMapSceneRow(bucket, *model, MapSceneTable::Structure, world, true, lighting, flags, tint, groundLevel);
}

} // namespace

void AddSceneObject(CStructMap* grid, int kind, int index, int x, int y, int level, int direction, int stage,
                    int done)
{
    // The count is also the next free place, so it is checked at both ends before it is used as an
    // index.
    if (grid->SceneObjectCount < 0 || grid->SceneObjectCount >= kSceneListCapacity)
        return;
    SceneObjectEntry& e = grid->SceneObjects[grid->SceneObjectCount++];
    e.Kind = static_cast<uint32_t>(kind);
    e.Index = static_cast<uint32_t>(index);
    e.X = static_cast<uint8_t>(x);
    e.Y = static_cast<uint8_t>(y);
    e.Level = static_cast<uint8_t>(level);
    e.Direction = static_cast<uint8_t>(direction);
    e.Stage = static_cast<uint8_t>(stage);
    e.Done = static_cast<uint8_t>(done);
}

void SubmitConstructionSitePieces(int cut, int kind, int index, int x, int y, int level, int direction,
                                  uint32_t tint)
{
    // The height in levels limits how many pieces are stacked. It comes from the type record for
    // ordinary kinds, is fixed for kKindGradientParts, and stays 1 where neither applies or the
    // record is missing.
    int height = 1;
    if (kind < kStructKindCount) {
        const StructTypeRecord* record = GetStructRecord(kind, index);
        height = record ? record->heightLevels : 1;
    } else if (kind == kKindGradientParts) {
        height = index == 0 ? 2 : 1;
    }
    const int stage = MapSceneStage(x, y);
    const int groundLevel = GetColumnGroundLevel(x, y);
    // Each size class owns five consecutive piece indices starting at 12: index 0 to 2 gives base
    // 12, 3 to 5 gives 17, 6 to 8 gives 22, and anything higher 27.
    const int sizeClass = index <= 2 ? 0 : index <= 5 ? 1 : index <= 8 ? 2 : 3;
    const int base = 12 + 5 * sizeClass;
    // Piece k stands k levels above the owner cell. With height 5 and stage 3 the pieces are base,
    // base + 3 and base + 2, the last one topping the unfinished part. At stage 5 they are base,
    // three times base + 3, then base + 2. Only a stage above the height turns the bottom piece
    // into base + 1.
    for (int k = 0; k < stage && k < height; ++k) {
        int piece;
        if (k == 0)
            piece = height >= stage ? base : base + 1;
        else if (k == height - 1)
            piece = base + 2;
        else if (k == stage - 1 && height != stage)
            piece = base + 2;
        else
            piece = base + 3;
        int row = MapSceneStructureModelRow(kind, piece);
        if (row < 0)
            continue;
        // The cut form is drawn at the owner level itself, and the return keeps higher pieces from
        // appearing above the cut.
        if (cut) {
            row = GetCutModelRow(row);
            if (row >= 0)
                MapSceneSubmitStructureRow(kMapSceneStructureBucket, row, x, y, level, direction, MapSceneLighting{}, 0,
                                           tint, groundLevel);
            return;
        }
        MapSceneSubmitStructureRow(kMapSceneStructureBucket, row, x, y, level + k, direction, MapSceneLighting{}, 0,
                                   tint, groundLevel);
    }
}

void SubmitColumnStructures(CStructMap* grid, int x, int y, int groundLevel, int levelCut)
{
    const ColumnLevels levels = GetVisitedLevels(grid, x, y, levelCut);
    // Walks from the top down. A cell that yields nothing only skips its own level, so structures
    // below it in the same column are still drawn.
    for (int level = levels.Top; level >= levels.Bottom && level >= 0; --level) {
        const StructCell& cell = grid->Cell(level, x, y);
        const int kind = cell.Kind;
        if (MapSceneSkipsStructureKind(kind))
            continue;
        const int index = cell.Index;
        int direction = cell.Direction;
        const bool cut = IsMapSceneCellCut(cell, level, groundLevel, levelCut);

        // Kinds up to 3 go to the tree bucket with their own draw flags, all others to the
        // structure bucket without flags.
        const int bucket = kind <= 3 ? kMapSceneTreeBucket : kMapSceneStructureBucket;
        const uint32_t flags = kind <= 3 ? kMapSceneTreeFlags : 0;
        uint32_t tint = 0;
        if (MapSceneIsCompanyProperty(kind, x, y))
            tint = kMapSceneCompanyTint;
        // Tested after the company tint so that a highlighted structure shows the highlight even
        // when it is company property.
        if (IsHighlightedStructure(x, y, level))
            tint = kMapSceneHighlightTint;

        // A type without a model is left out before the scene object list is touched, so it gets
        // no cranes or warning lights either.
        int row = MapSceneStructureModelRow(kind, index);
        if (row < 0)
            continue;

        // High-rises are listed whether finished or not, since the list serves both the cranes of
        // sites and the warning lights of finished buildings; Done tells them apart. The stage is
        // stored minus one, the form SubmitSiteCranes takes, so built stage 3 is stored as 2.
        if (MapSceneIsStagedKind(kind)) {
            const bool done = MapSceneStageComplete(x, y, level);
            // A cut structure is not listed, otherwise cranes and lights would hang above the
            // removed part.
            if (!cut)
                AddSceneObject(grid, kind, index, x, y, level, direction, MapSceneStage(x, y) - 1, done ? 1 : 0);
            // An unfinished site is shown by its pieces alone; the continue keeps the finished
            // model from being drawn over them.
            if (!done) {
                SubmitConstructionSitePieces(cut ? 1 : 0, kind, index, x, y, level, direction, tint);
                continue;
            }
        } else if (!cut && MapSceneCarriesWarningLights(kind, index)) {
            AddSceneObject(grid, kind, index, x, y, level, direction, 0, 1);
        }

        // This row gets one more quarter turn than its cell says, wrapping from direction 3 to 0.
        // The test must come before the cut lookup, which replaces the row number it compares.
        if (row == kMapSceneQuarterTurnRow)
            direction = (direction + 1) % 4;
        // A row with no cut form disappears here, but the levels below it are still visited.
        if (cut) {
            row = GetCutModelRow(row);
            if (row < 0)
                continue;
        }
        MapSceneLighting lighting;
        // The underground mall takes fixed minutes and its type's colour directly, so neither the
        // lit flag nor the column's light schedule affects it.
        if (kind == kKindUndergroundMall) {
            lighting.OnMinute = 1;
            lighting.OffMinute = 1;
            lighting.Color = GetStructNightColor(kind, index);
        } else {
            lighting = GetStructLighting(kind, index, x, y);
        }
        MapSceneSubmitStructureRow(bucket, row, x, y, level, direction, lighting, flags, tint, groundLevel);
    }
}

void SubmitAirportModel(int levelCut, CStructMap* grid)
{
    // The airport stands on level 2, so a lower cut removes it whole.
    if (levelCut < 2 || !g_GameHooks.GetAirportCell)
        return;
    // Starting at -1 lets the map check reject the position if the hook reports success without
    // filling it in.
    int x = -1, y = -1;
    if (g_GameHooks.GetAirportCell(&x, &y) == 0 || !IsStructMapCell(x, y))
        return;
    const int level = kMapSceneAirportLevel;
    // Kind, index and direction come from this single cell, so the airport becomes one draw item;
    // SubmitColumnStructures passes over its cells.
    const StructCell& cell = grid->Cell(level, x, y);
    const int groundLevel = GetColumnGroundLevel(x, y);
    int row = MapSceneStructureModelRow(cell.Kind, cell.Index);
    if (row < 0)
        return;
    if (IsMapSceneCellCut(cell, level, groundLevel, levelCut)) {
        row = GetCutModelRow(row);
        if (row < 0)
            return;
    }
    const uint32_t tint = MapSceneIsCompanyProperty(cell.Kind, x, y) ? kMapSceneCompanyTint : 0;
    MapSceneSubmitStructureRow(kMapSceneStructureBucket, row, x, y, level, cell.Direction,
                               GetStructLighting(cell.Kind, cell.Index, x, y), 0, tint, groundLevel);
}
