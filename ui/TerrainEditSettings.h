#pragma once
// The terrain editing window's own settings. The four tool settings that the
// terrain map receives (the raising and lowering limits, the levelling flag
// and the levelling height) live with their setters in
// world/TerrainQueries.h (g_TerrainTool*); these are the ones only the
// window and its commands use. All of them live for the whole process.
#include "world/TerrainQueries.h"

#include <cstdint>

// 0 raise and lower, 1 level, 2 new map. Starts at 0; the interface reset
// puts it back to 0.
extern int32_t g_TerrainEditMode;
// What clearing the map does: 0 removes every structure, 1 also makes the
// land flat, 2 also turns it into sea. Starts at 0.
extern int32_t g_TerrainInitKind;
// The position in the terrain undo ring that the undo box and slider show
// (g_TerrainUndoPosition, counted from the oldest stored step) stands with
// the tool settings: emptying the ring puts it back to 0 wherever that
// happens (a world load, the slope shaping of the rail tools).

constexpr int kTerrainModeRaiseLower = 0;
constexpr int kTerrainModeLevel = 1;
constexpr int kTerrainModeNewMap = 2;

constexpr int kTerrainInitStructures = 0;
constexpr int kTerrainInitFlat = 1;
constexpr int kTerrainInitSea = 2;

// The highest terrain level the limits and the levelling height reach.
constexpr int kTerrainTopLevel = 11;
// The levelling height setting runs 1..12; the level it makes is 12 - setting.
constexpr int kTerrainLevelSettingMax = 12;

// The steps stored in the terrain map's undo ring, (end - start + size) mod
// size; 0 without a map.
int GetUndoStepCount();
// The ring's current position counted from its start, (current - start +
// size) mod size; 0 without a map.
int GetUndoPosition();
