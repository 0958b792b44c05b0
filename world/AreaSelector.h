#pragma once
// The rectangle of cells that an area tool marks with two clicks on the map:
// whether an area tool is active, which click comes next, the two corners
// and the rectangle taken at the second click, and the box the terrain and
// the renderer draw for the selection or the cursor. One selector, created
// by the world load and reached through g_pAreaSelector.
#include "core/WorldPointers.h"

#include <cstdint>

// What the tool cursor stands for: the item's catalogue category (0 none),
// its footprint in cells (structures: the catalogue's base size; stations:
// length and tracks), its direction and the cell it is anchored at (the
// footprint's corner of highest x and y).
struct ToolCursorFootprint {
    int32_t Category = 0;
    int32_t Length = 0;     // a station's platform length, 0 for anything else
    int32_t Tracks = 0;     // a station's track-count index 0..5
    int32_t BaseSizeX = 1;  // a structure's base size
    int32_t BaseSizeY = 1;
    int32_t Direction = 0;
    int32_t X = 0;
    int32_t Y = 0;
};
// Installed by the tool cursor; without it the cursor stands for nothing.
using ToolCursorFootprintQuery = void (*)(ToolCursorFootprint* out);
void SetToolCursorFootprintQuery(ToolCursorFootprintQuery query);
// The installed query (null: none).
ToolCursorFootprintQuery GetToolCursorFootprintQuery();
// What the tool cursor stands for now: the installed query's answer, or
// category 0 when none is installed.
void GetToolCursorFootprint(ToolCursorFootprint* out);
// The cells a footprint covers, ending at its cell: a station is its length
// clamped to 5..7 by 0, 2, 3, 4, 5 or 6 cells for track-count index 0..5, a
// structure its base size; an odd direction swaps the two.
void GetToolCursorFootprintRect(const ToolCursorFootprint& footprint, int32_t* x, int32_t* y, int32_t* w,
                                int32_t* d);

// (x0, z0, x1, z1) in world units, x0 < x1 and z1 < z0; all zeros: nothing.
struct SelectionBoxF {
    float X0 = 0.0f, Z0 = 0.0f, X1 = 0.0f, Z1 = 0.0f;
};

class CAreaSelector {
public:
    void Reset();
    void SetMode(int32_t mode);
    void FollowCursor();
    // 1 when the rectangle is complete.
    int Click();
    void StepBack();
    // 1 and the rectangle (inclusive) when one is complete, else 0 and zeros.
    int TakeRect(int32_t* xMin, int32_t* yMin, int32_t* xMax, int32_t* yMax);
    void GetBox(float out[4]) const;
    SelectionBoxF GetBox() const;

    int32_t Mode = 0;
    int32_t Stage = 0;
    int32_t CornerX[2] = {};
    int32_t CornerY[2] = {};
    int32_t RectX0 = 0, RectX1 = 0, RectY0 = 0, RectY1 = 0;
    int32_t Rotation = 0;
    int32_t CursorX = 0, CursorY = 0;

private:
    void TakeCursor(int corner);
};
