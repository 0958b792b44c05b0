/*
 * Turns grid cells into 2D isometric screen positions with fixed integer formulas, one pair per
 * view rotation. InitIsoProjection stores the results in shared tables, and it must run before
 * GetCellScreenPosition is called with a scale of 0 or more, as that path reads them. Both paths
 * of GetCellScreenPosition use the rotation 0 formula, whatever view rotation the projection
 * holds.
 */
#include "world/IsoProjection.h"

int32_t g_IsoScreenX[kIsoRotations][256][256];
int32_t g_IsoScreenY[kIsoRotations][256][256];
int32_t g_IsoLevelHeights[16];

namespace {

constexpr int kIsoSide = 256;

bool IsIsoCell(int x, int y) { return x >= 0 && y >= 0 && x < kIsoSide && y < kIsoSide; }

} // namespace

// The constants shift each view so that its smallest value on the map is 0 or -1: under rotation
// 3, cell (255, 255) gives -6375 - 9690 + 16065 = 0.
int GridToScreenX(int rotation, int x, int y)
{
    switch (rotation) {
    case 0: return 38 * x - 25 * y + 6374;
    case 1: return 25 * x + 38 * y;
    case 2: return -38 * x + 25 * y + 9690;
    case 3: return -25 * x - 38 * y + 16065;
    default: return 0;
    }
}

int GridToScreenY(int rotation, int x, int y)
{
    switch (rotation) {
    case 0: return 19 * x + 25 * y;
    case 1: return 19 * y - 25 * x + 6374;
    case 2: return -25 * y - 19 * x + 11219;
    case 3: return 25 * x - 19 * y + 4844;
    default: return 0;
    }
}

// Leaves the zoom, the view rotation and the offsets as they are.
void InitIsoProjection(CIsoProjection* projection)
{
    // The projection's slot array is not kept: nothing in the program reads
    // it, so its count stays 0.
    projection->SlotCount = 0;
    for (int r = 0; r < kIsoRotations; ++r)
        for (int y = 0; y < kIsoSide; ++y)
            for (int x = 0; x < kIsoSide; ++x) {
                g_IsoScreenX[r][y][x] = GridToScreenX(r, x, y);
                g_IsoScreenY[r][y][x] = GridToScreenY(r, x, y);
            }
    for (int level = 0; level < 16; ++level)
        g_IsoLevelHeights[level] = level * kIsoLevelHeight;
    projection->Words[1] = 0;
}

void GetCellScreenPosition(const CIsoProjection& projection, int* sx, int* sy, int x, int y, int level, int width,
                           int sub, float scale)
{
    const bool ownZoom = scale < 0.0f;
    const float s = ownZoom ? projection.Zoom : scale;
    int baseX = 0, baseY = 0;
    int levelHeight = 0;
    // Each term is scaled and cut to an integer on its own. At zoom 0.5, cell (10, 4) on level 2
    // gives 6654 x 0.5 = 3327, 290 x 0.5 = 145 and a level height of 33.
    if (ownZoom) {
        baseX = static_cast<int>(static_cast<float>(38 * x - 25 * y + 6374) * s);
        baseY = static_cast<int>(static_cast<float>(25 * y + 19 * x) * s);
        levelHeight = static_cast<int>(static_cast<float>(level * kIsoLevelHeight) * s);
    } else {
        // The tables hold the rotation-0 formula; a cell off the map takes
        // the formula itself.
        baseX = IsIsoCell(x, y) ? g_IsoScreenX[0][y][x] : GridToScreenX(0, x, y);
        baseY = IsIsoCell(x, y) ? g_IsoScreenY[0][y][x] : GridToScreenY(0, x, y);
        // Levels outside 0 to 15 have no table entry, so their height is computed.
        levelHeight = level >= 0 && level < 16 ? g_IsoLevelHeights[level] : level * kIsoLevelHeight;
    }
    *sx = baseX - projection.OffsetX - static_cast<int>(static_cast<float>(38 * (width - 1)) * s);
    *sy = baseY - projection.OffsetY - static_cast<int>(s * static_cast<float>(sub - 45)) - levelHeight;
}
