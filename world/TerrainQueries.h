#pragma once
// The small read-only questions the program asks the terrain map of
// g_pMapData (levels, corner heights, variants), the variant hash, the far
// distance of the terrain passes, the terrain samplers, and the setters of
// the tool settings. Cell coordinates are the caller's to keep
// within 0..255 unless a query says otherwise.
#include "math/VectorTypes.h"

#include <cstdint>

class CMapData;
struct TerrainTileList;

// 0..n - 1 for a non-negative seed: six steps of the logistic map in single
// precision. n must not be 0.
int32_t LogisticHash(int32_t seed, int32_t n);

int GetTerrainLevel(int x, int y);
// 2 when x or y is negative.
int GetTerrainLevelOrDefault(int x, int y);
int GetTerrainTopLevelAt(int x, int y);
// The four corner heights of cell (x, y) under grid rotation r (0..3).
void ReadCellCornerHeights(int rotation, int x, int y, uint8_t out[4]);
// The corner heights x 5.0; 1 when the cell is flat at an even level.
int GetCellCornerHeightsWorld(int x, int y, float* h0, float* h1, float* h2, float* h3);
// 2 at or below the floor of level L, 0 above it, 3 within it, 1 through it.
int ClassifyCellAgainstLevel(int x, int y, int level);
int GetTerrainCellByte3(int x, int y);
// Bits 3-6 of the cell's first byte; the index is taken modulo 65,536.
int GetTerrainVariant(int x, int y);

// The grid rotations and their inverses.
using GridRotation = void (*)(int x, int y, int* outX, int* outY);
void RotateGrid0(int x, int y, int* outX, int* outY);
void RotateGrid90(int x, int y, int* outX, int* outY);
void RotateGrid180(int x, int y, int* outX, int* outY);
void RotateGrid270(int x, int y, int* outX, int* outY);
extern const GridRotation g_GridRotations[4];
extern const GridRotation g_GridInverseRotations[4];

// 370, 300 or 250 by the terrain distance options 17, 18, 19.
float GetFarDistance();
// The terrain draw distance of the frame: 230 while option 16 is on, else
// GetFarDistance.
float GetTerrainDrawDistance();
// Linear filtering and wrap addressing on a sampler.
void SetTerrainSamplerStates(uint32_t sampler);

// The terrain editing window's settings and their copies into the map.
extern int32_t g_TerrainToolLowerLimit;
extern int32_t g_TerrainToolRaiseLimit;
extern int32_t g_TerrainToolLevelling;
extern int32_t g_TerrainToolLevelSetting;
// The position in the undo ring that the window's undo box and slider show;
// an emptied ring puts it back to 0.
extern int32_t g_TerrainUndoPosition;
void SetTerrainEditMinLevel();
void SetTerrainEditMaxLevel();
void SetTerrainEditLevelling();
void SetTerrainEditToolLevel();

// The scene's list of visible tiles (null without a scene).
TerrainTileList* GetSceneTileList();
