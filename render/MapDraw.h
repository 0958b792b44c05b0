#pragma once
#include "world/MapData.h"

#include <cstdint>

class CDynamicIndexBuffer;

// The terrain and water passes of the map (world/MapData.h): its current
// geometry buffer drawn with the terrain programs (full path) or the simple
// programs and fixed-function stages (simple path), the roof over the height
// cut, and the water quads of the visible tiles. Each returns the triangles
// it drew (the water pass 0).
uint32_t DrawTerrain(CMapData& map, const Vector3& lightA, const Vector3& lightB, const Matrix4& view,
                     const Matrix4& projection);
uint32_t DrawTerrainSimple(CMapData& map, const Vector3& lightA, const Vector3& lightB, const Matrix4& view,
                           const Matrix4& projection);
uint32_t DrawWater(CMapData& map, const TerrainTileList& tiles, const Vector3& lightA, const Vector3& lightB,
                   const Matrix4& view, CDynamicIndexBuffer* indices, const Matrix4& projection);

// Gives the map its nine terrain textures from the renderer's main texture
// table (package 0 of g_pGLib); null where there is no table or no such
// texture. The world load calls it once the map is registered.
void LoadTerrainTextures(CMapData& map);
