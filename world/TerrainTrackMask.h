#pragma once
// The terrain's track mask: the cells the terrain leaves out where a tunnel
// slope or a wall piece cuts into it (g_pMapData's MaskLayer), kept for the
// area around the visible terrain under the level cut.

class CStructMap;

// Marks the terrain cells of column (x, y) cut away for track: the four
// cells of an underground slope piece and the cells of wall piece 121.
// Marks that fall off the map are skipped.
void MarkColumnTrackTerrain(CStructMap* grid, int x, int y, int groundLevel, int levelCut);
// The mask over the area around the visible terrain (world/MapSceneWalk.h),
// cleared first. Nothing happens for an empty visible rectangle.
void RebuildTrackTerrainMask();
