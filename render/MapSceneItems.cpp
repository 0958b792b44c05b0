/*
 * Looks up model-table rows with a range check and queues them as draw items with night lighting.
 * GetStructLighting joins the column's light schedule with the type's colour, and
 * SubmitMapSceneRow takes that lighting and a row of either table, measures the distance to the
 * eye, picks the model and submits it. The scene builders find the row and build the matrix first.
 */
#include "render/MapSceneItems.h"

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "render/MapScene.h"
#include "render/ModelPlacement.h"
#include "render/ModelTables.h"
#include "core/NightColors.h"
#include "world/MapData.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

#include <algorithm>

int GetCutModelRow(int row)
{
    return row >= 0 && row < kStructureModelRows ? g_CutModelRows[static_cast<size_t>(row)] : -1;
}

uint32_t GetStructNightColor(int kind, int index)
{
    // Colour index 0 stands in when no hook is installed.
    const int colour =
        g_GameHooks.GetStructNightColorIndex ? g_GameHooks.GetStructNightColorIndex(kind, index) : 0;
    return GetNightColor(colour);
}

MapSceneLighting GetStructLighting(int kind, int index, int x, int y)
{
    MapSceneLighting lighting;
    // An unlit type keeps the all-zero lighting, so its column's schedule is not read.
    if ((GetStructFlags(kind, index) & kStructFlagLit) == 0)
        return lighting;
    const LightScheduleCell& cell = GetLightScheduleCell(x, y);
    lighting.OnMinute = static_cast<uint16_t>(cell.onMinute);
    lighting.OffMinute = static_cast<uint16_t>(cell.offMinute);
    lighting.FadeIn = cell.onFade;
    lighting.FadeOut = cell.offFade;
    lighting.Color = GetStructNightColor(kind, index);
    return lighting;
}

const ModelTableRow* GetStructureModelRow(int row)
{
    return row >= 0 && row < kStructureModelRows ? &g_StructureModels[row] : nullptr;
}

const ModelTableRow* GetRailModelRow(int row)
{
    return row >= 0 && row < kRailModelRows ? &g_RailModels[row] : nullptr;
}

void SubmitMapSceneRow(int bucket, const ModelTableRow& row, MapSceneTable table, const Matrix4& world,
                       bool detailChoice, const MapSceneLighting& lighting, uint32_t flags, uint32_t tint,
                       int groundLevel)
{
    // One distance serves both the detail choice and the draw item's sort key, so the matrix must
    // already hold its final position.
    const float distance = DistanceSqXZFromEye(world);
    const int detail = detailChoice ? ChooseModelDetail(distance) : kModelDetailFull;
    CXModel* model = table == MapSceneTable::Rail ? GetRailModel(row, detail) : GetStructureModel(row, detail);
    SubmitDrawModel(bucket, model, distance, world, static_cast<int16_t>(lighting.OnMinute),
                    static_cast<int16_t>(lighting.OffMinute), lighting.FadeIn, lighting.FadeOut, lighting.Color, flags,
                    tint, 1.0f, static_cast<uint16_t>(groundLevel));
}
