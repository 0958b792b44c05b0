#pragma once
// The translucent box that marks the cells a tool will act on: 120 units
// high on the cursor's level, its sides fading out upward, drawn with the
// terrain's world matrix through the simple effect while the map's
// tool-cursor flag is set.
#include "Common/CSimpleShaders.h"
#include "math/VectorTypes.h"

#include <cstdint>

class CMapData;
struct ToolCursorFootprint;

// The vertices of one box in the terrain's object space: the four side faces
// as a triangle list (z0, x1, z1, x0 sides, each inset by 0.07 in its own
// plane), the four vertical edges as a line list, and, when the box floats
// (level above 2), the drop lines from the bottom corners to height 0 and the
// bottom outline as a line list.
struct CursorBoxGeometry {
    SimpleVertex Faces[24];
    SimpleVertex Edges[8];
    SimpleVertex Drops[16];
    uint32_t DropVertexCount = 0;
};

// The box over w x d cells from cell (x, y) on level `level`; w and d below
// 1 count as 1.
CursorBoxGeometry MakeCursorBoxGeometry(int32_t x, int32_t y, int32_t w, int32_t d, int32_t level);

// Draws the box over the rectangle of cells on the cursor's level. Nothing
// (and no state change) while the map's tool-cursor flag is 0.
void DrawCursorCellBox(CMapData* map, const Matrix4& view, const Matrix4& projection, int32_t x, int32_t y,
                       int32_t w, int32_t d);
// Draws the box over the footprint the tool cursor reports (it ends at the
// footprint's cell).
void DrawCursorFootprintBox(CMapData* map, const Matrix4& view, const Matrix4& projection,
                            const ToolCursorFootprint& footprint);
