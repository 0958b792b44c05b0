/*
 * Counts the terrain undo ring's steps as distances from its oldest stored one, so both results
 * stay right after the ring wraps.
 */
#include "ui/TerrainEditSettings.h"

#include "world/MapData.h"

int32_t g_TerrainEditMode = kTerrainModeRaiseLower;
int32_t g_TerrainInitKind = kTerrainInitStructures;

namespace {

int RingDistance(int32_t from, int32_t to, int32_t size)
{
    if (size <= 0)
        return 0;
    // Adding size lifts a negative remainder: from 6 to 2 in a ring of 8 gives (-4 + 8) % 8 = 4.
    return static_cast<int>(((to - from) % size + size) % size);
}

} // namespace

int GetUndoStepCount()
{
    if (!g_pMapData)
        return 0;
    const CDWUndo& ring = g_pMapData->UndoRing;
    return RingDistance(ring.Begin(), ring.End(), ring.Capacity());
}

int GetUndoPosition()
{
    if (!g_pMapData)
        return 0;
    const CDWUndo& ring = g_pMapData->UndoRing;
    return RingDistance(ring.Begin(), ring.Current(), ring.Capacity());
}
