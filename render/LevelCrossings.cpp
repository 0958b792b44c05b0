// The gates of the level crossings of the level-crossing list, submitted
// into bucket 0 every frame: up while the crossing is free, down while a
// train stands on it.
#include "render/MapScene.h"

#include "core/WorldPointers.h"
#include "render/MapSceneItems.h"
#include "render/ModelPlacement.h"
#include "render/ModelTables.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

void SubmitLevelCrossings()
{
    CStructMap* grid = g_pStructMap;
    if (!grid || !grid->Allocated())
        return;
    if (grid->LevelCrossingCount > kSceneListCapacity)
        grid->LevelCrossingCount = kSceneListCapacity;
    // Crossings whose track is gone leave the list at once.
    for (int i = 0; i < grid->LevelCrossingCount;) {
        const LevelCrossingEntry& e = grid->LevelCrossings[i];
        if (grid->CrossingLayer[StructColumnOffset(e.X, e.Y)] == 0)
            grid->LevelCrossings[i] = grid->LevelCrossings[--grid->LevelCrossingCount];
        else
            ++i;
    }
    for (int i = 0; i < grid->LevelCrossingCount; ++i) {
        const LevelCrossingEntry& e = grid->LevelCrossings[i];
        const bool closed = grid->CrossingClosedLayer[StructColumnOffset(e.X, e.Y)] != 0;
        const StructTypeRecord* record = GetStructRecord(kKindTrack, closed ? kLastCrossingPart : kFirstCrossingPart);
        if (!record || record->modelIndex == -1)
            continue;
        int row = record->modelIndex;
        if (e.Level >= 1 && (record->flags & kStructFlagElevatedModel) != 0)
            row += kElevatedRowOffset;
        const ModelTableRow* model = GetRailModelRow(row);
        if (!model)
            continue;
        Matrix4 world;
        MakeCellWorldMatrix(&world, e.X, e.Y, e.Level, e.Direction, model->SizeX, model->SizeY);
        const float distance = DistanceSqXZFromEye(world);
        SubmitDrawModel(0, GetRailModel(*model, ChooseModelDetail(distance)), distance, world, 0, 0, 0, 0, 0, 0, 0,
                        1.0f, e.Level);
    }
}
