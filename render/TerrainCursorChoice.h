#pragma once
// Which box the terrain cursor draws: the tool's footprint, the cursor cell,
// or the rectangle an area tool is selecting.
#include "world/AreaSelector.h"

#include <cstdint>

enum class TerrainCursorBoxKind : uint8_t { None, Cell, Footprint };

struct TerrainCursorBox {
    TerrainCursorBoxKind Kind = TerrainCursorBoxKind::None;
    // The cell box: first cell and extents.
    int32_t X = 0, Y = 0, Width = 0, Depth = 0;
    // The footprint box: what the tool cursor reported.
    ToolCursorFootprint Footprint;
};

// Without an area tool (no selector, or its mode 0): the footprint when the
// tool reports a structure (category above 0), else the 1 x 1 box at the
// cursor cell. With an area tool before its first click: the cursor cell.
// After it: the rectangle between the selector's two corners. A cursor cell
// (or footprint cell) outside 0..255 on either axis gives no box.
TerrainCursorBox ChooseTerrainCursorBox(const CAreaSelector* selector, const ToolCursorFootprint& footprint,
                                        int32_t cursorX, int32_t cursorY);
