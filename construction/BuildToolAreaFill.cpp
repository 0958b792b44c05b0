// Map construction's area fill: the structure chosen in the construction
// window copied onto every cell of a rectangle that is flat ground at the
// build height, free of the airport's approach and of the structures that
// are not cleared for it; with the varied fill each cell draws its own
// direction and variant.
#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "math/CameraServices.h"
#include "math/MapView.h"
#include "platform/PlatRand.h"
#include "sim/Accounts.h"
#include "sim/CostEstimate.h"
#include "sim/DevelopManager.h"
#include "sim/JetFlight.h"
#include "sim/Prices.h"
#include "sim/PropertyTable.h"
#include "construction/BuildTool.h"
#include "construction/BuildToolSteps.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TerrainQueries.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kFillLowestLevel = 2;
constexpr int kFillHighestLevel = 11;
// What a fill never builds over.
constexpr int kFillKeptKinds[] = {5, 6, 7, 8, 9, 19, 20, 27, 28, 34, 37, 38, 40, 44};
constexpr int kFillMarkMargin = 30;
constexpr int kFillMarkSide = 61;
constexpr int kFillMarkMode = 2;

// The variant a varied fill places on one cell of category `c` chosen as
// item `i`; false when the cell stays empty.
bool DrawFillVariant(int c, int i, int* index)
{
    int r = i;
    switch (c) {
    case 1:
        r = PlatRand() % 16;
        if (r >= 8)
            return false;
        break;
    case 4:
        r = PlatRand() % 10;
        if (r >= 5 || (i != 3 && r == 3))
            return false;
        break;
    case 11:
        r = PlatRand() % 12;
        if (r >= 6)
            return false;
        if (i == 2) {
            if (r == 2 && PlatRand() % 5 != 0)
                return false;
        } else if (r == 2) {
            return false;
        }
        break;
    case 17:
        r = PlatRand() % 24;
        if (r >= 12 || r == 6)
            return false;
        break;
    case 37:
        if (PlatRand() % 2 != 0)
            return false;
        r = 2;
        break;
    default:
        break;
    }
    *index = r;
    return true;
}

// Whether the fill may build on (x, y, level) a structure `c`/`index` facing
// `direction`.
bool FillCellFree(int c, int index, int direction, int x, int y, int level)
{
    if (GetTerrainCellByte3(x, y) != 0)
        return false;
    if (IsInAirportApproach(c, index, direction, x, y, level, 0) != 0)
        return false;
    const int standing = GetCellKind(level, x, g_pStructMap, y);
    if (std::find(std::begin(kFillKeptKinds), std::end(kFillKeptKinds), standing) != std::end(kFillKeptKinds))
        return false;
    const int top = level + GetStructHeightLevels(c, index) - 1;
    for (int l = level + 1; l <= top; ++l)
        if (!IsStructLevel(l) || !IsEmptyStructCell(g_pStructMap->Cell(l, x, y)))
            return false;
    return true;
}

// The clearing of the structure standing at (x, y, level); 0 on an empty
// cell.
int64_t FillClearingCost(int x, int y, int level)
{
    int ox = x, oy = y, ol = level;
    ResolveOwnerCell(g_pStructMap, &ol, &ox, &oy);
    if (ox < 0)
        return 0;
    const StructCell& owner = g_pStructMap->Cell(ol, ox, oy);
    return EstimateFootprintClearingCost(owner.Kind, owner.Index, owner.Direction, ox, oy, ol);
}

// Map construction builds for nobody: the column is not the company's, and
// a facility gets its property record.
void RecordFilledProperty(int c, int index, int direction, int x, int y, int level, int64_t value)
{
    ResolveOwnerCell(g_pStructMap, &level, &x, &y);
    if (x < 0)
        return;
    uint8_t& flags = g_CellFlagTable[StructColumnOffset(x, y)];
    flags = static_cast<uint8_t>(flags & ~kCellOwnedFlag);
    if (c >= 7 && c <= 42 && GetStructKindClass(c - 7) == 1)
        SetPropertyRecord(x, y, c, index, direction, level, value);
}

} // namespace

void FillBuildArea(int c, int i, int x0, int y0, int x1, int y1)
{
    if (!g_pStructMap || !g_pStructMap->Allocated())
        return;
    const ICameraOptions& options = GetCameraOptions();
    const bool heightCut = options.GetOptionFlag(kOptionHeightCut) != 0;
    const bool varied = options.GetOptionFlag(kOptionAreaVaried) != 0 && (x1 > x0 || y1 > y0);
    const int itemDirection = ShownToGridDirection(g_BuildTool.ItemDirection);

    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            if (!IsStructMapCell(x, y))
                continue;
            const int ground = GetTerrainLevel(x, y);
            const int level = heightCut ? options.GetOptionValue(kOptionHeightCut) : ground;
            if (ground != level || level < kFillLowestLevel || level > kFillHighestLevel)
                continue;
            int direction = PlatRand() % 4;
            int index = i;
            if (!varied)
                direction = itemDirection;
            else if (!DrawFillVariant(c, i, &index))
                continue;
            if (!FillCellFree(c, index, direction, x, y, level))
                continue;

            const int64_t clearing = FillClearingCost(x, y, level);
            const int64_t price = GetStructurePrice(c, index);
            BookCost(c, price);
            const int64_t land = CalcLandCost(c, index, direction, 1, x, y);
            PlaceStructure(g_pStructMap, c, index, direction, x, y, level, 0, 0);
            BookConstructionCost(c, clearing);
            if (g_pDevelopManager)
                g_pDevelopManager->InitCellLevel(c, index, x, y);
            PlayBuildClick();
            RecordFilledProperty(c, index, direction, x, y, level, WrapAdd(WrapAdd(price, land), clearing));
        }
    }

    RebuildBuildPropertyList();
    RaiseBuildRedraw(true, true, true);
    const BuildToolRecord& t = g_BuildTool;
    MarkMapRect(t.CursorY - kFillMarkMargin, t.CursorX - kFillMarkMargin, kFillMarkSide, kFillMarkSide,
                kFillMarkMode);
}
