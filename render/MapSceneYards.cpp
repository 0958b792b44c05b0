// The yard builder of the map scene: material yards, factories and ports,
// one draw item per cell (bucket 5).
#include "render/MapScene.h"

#include "core/GameOptions.h"
#include "render/MapSceneItems.h"
#include "render/ModelTables.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

namespace {
constexpr int kMapSceneYardBucket = 5;
} // namespace

// Draws each yard, factory or port cell as its own item, without asking IsMapSceneCellCut; the
// level cut acts only through the range of levels visited.
void SubmitColumnYards(CStructMap* grid, int x, int y, int groundLevel, int levelCut)
{
    const ColumnLevels levels = GetVisitedLevels(grid, x, y, levelCut);
    for (int level = levels.Top; level >= levels.Bottom && level >= 0; --level) {
        const StructCell& cell = grid->Cell(level, x, y);
        const int kind = cell.Kind;
        if (kind != kKindMaterialYard && kind != kKindFactory && kind != kKindPort)
            continue;
        const int row = GetStructModelIndex(GetStructRecordNumber(kind, cell.Index), 0, kind);
        // The lookup also rejects a negative row, so a type without a model is skipped here.
        const ModelTableRow* model = GetStructureModelRow(row);
        if (!model)
            continue;
        uint32_t tint = 0;
        if (GetOptionFlag(kOptionPropertyColours) != 0) {
            // The ownership flag is read at the owner cell, so all cells of one structure agree on
            // the tint. The resolved position is checked against the map before it indexes the
            // flag table.
            int ol = level, ox = x, oy = y;
            ResolveOwnerCell(grid, &ol, &ox, &oy);
            const bool owned =
                IsStructMapCell(ox, oy) && (g_CellFlagTable[oy * kStructMapSide + ox] & kCellOwnedFlag) != 0;
            // Material yards take the company tint whatever the flag says; factories and ports
            // need it set.
            if (kind == kKindMaterialYard || owned)
                tint = kMapSceneCompanyTint;
        }
        Matrix4 world;
        // Placed from the cell's own position, not the owner's, since each cell brings its own
        // model.
        MakeCellWorldMatrix(&world, x, y, level, cell.Direction, model->SizeX, model->SizeY);
        SubmitMapSceneRow(kMapSceneYardBucket, *model, MapSceneTable::Structure, world, true, GetStructLighting(kind, cell.Index, x, y), 0, tint,
                          groundLevel);
    }
}
