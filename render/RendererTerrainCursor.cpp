// The terrain cursor: after the water, the box over the cursor cell, the
// area being selected or the footprint of what the tool places.
#include "render/Renderer.h"

#include "math/MapView.h"
#include "render/TerrainCursorChoice.h"
#include "world/MapData.h"
#include "world/TerrainCursorBox.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The map is 256 x 256 cells and both ends count: 0 and 255 are on it, -1 and 256 are not.
bool TerrainCursorOnMap(int32_t x, int32_t y)
{
    return x >= 0 && x <= 255 && y >= 0 && y <= 255;
}

} // namespace

// Picks by priority: an area tool (non-null selector, Mode not 0) beats a footprint, and a
// footprint beats the plain cell. It reads only its arguments, so the choice does not depend on
// the map or the device.
TerrainCursorBox ChooseTerrainCursorBox(const CAreaSelector* selector, const ToolCursorFootprint& footprint,
                                        int32_t cursorX, int32_t cursorY)
{
    TerrainCursorBox box;
    const bool areaTool = selector && selector->Mode != 0;
    if (!areaTool && footprint.Category > 0) {
        // A footprint off the map does not fall back to the cursor cell; the box is returned as
        // constructed.
        if (TerrainCursorOnMap(footprint.X, footprint.Y)) {
            box.Kind = TerrainCursorBoxKind::Footprint;
            box.Footprint = footprint;
        }
        return box;
    }
    if (!areaTool || selector->Stage == 0) {
        if (TerrainCursorOnMap(cursorX, cursorY)) {
            box.Kind = TerrainCursorBoxKind::Cell;
            box.X = cursorX;
            box.Y = cursorY;
            box.Width = box.Depth = 1;
        }
        return box;
    }
    // From here the selector is non-null, with Mode and Stage both non-zero. The corners may come
    // in any order and both belong to the area, hence min for the origin and + 1 for the size: X
    // corners 12 and 9 give X 9 and Width 4.
    const int32_t x1 = selector->CornerX[0], x2 = selector->CornerX[1];
    const int32_t y1 = selector->CornerY[0], y2 = selector->CornerY[1];
    box.Kind = TerrainCursorBoxKind::Cell;
    box.X = std::min(x1, x2);
    box.Y = std::min(y1, y2);
    box.Width = std::abs(x1 - x2) + 1;
    box.Depth = std::abs(y1 - y2) + 1;
    return box;
}

void Renderer::DrawTerrainCursor(CMapData* map)
{
    if (!map || map->ToolCursorFlag != 1)
        return;
    ToolCursorFootprint footprint;
    // Must stay the same test as in ChooseTerrainCursorBox, which ignores the footprint for an
    // area tool; that is why the lookup can be skipped here.
    const bool areaTool = g_pAreaSelector && g_pAreaSelector->Mode != 0;
    if (!areaTool)
        GetToolCursorFootprint(&footprint);
    int cursorX = 0, cursorY = 0, level = 0;
    GetCursorBlock(&cursorX, &cursorY, &level);
    const TerrainCursorBox box = ChooseTerrainCursorBox(g_pAreaSelector, footprint, cursorX, cursorY);
    switch (box.Kind) {
    case TerrainCursorBoxKind::Footprint:
        DrawCursorFootprintBox(map, View, Projection, box.Footprint);
        break;
    case TerrainCursorBoxKind::Cell:
        DrawCursorCellBox(map, View, Projection, box.X, box.Y, box.Width, box.Depth);
        break;
    case TerrainCursorBoxKind::None:
        break;
    }
}
