#include "sim/DevelopOwnership.h"

#include "world/StructMap.h"

namespace {
constexpr int kDevelopFirstClassKind = 7;
constexpr int kDevelopLastClassKind = 42;
constexpr int kDevelopPropertyClass = 1;
} // namespace

bool IsPlayerOwnedKind(int kind, int ownerX, int ownerY)
{
    if (!IsStructMapCell(ownerX, ownerY))
        return false;
    if (kind < kDevelopFirstClassKind || kind > kDevelopLastClassKind)
        return false;
    if (GetStructKindClass(kind - kDevelopFirstClassKind) != kDevelopPropertyClass)
        return false;
    return (g_CellFlagTable[StructColumnOffset(ownerX, ownerY)] & kCellOwnedFlag) != 0;
}

bool IsPlayerOwned(int level, int x, int y)
{
    if (g_pStructMap == nullptr || !g_pStructMap->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return false;
    int ol = level, ox = x, oy = y;
    ResolveOwnerCell(g_pStructMap, &ol, &ox, &oy);
    if (ol < 0)
        return false;
    return IsPlayerOwnedKind(g_pStructMap->Cell(ol, ox, oy).Kind, ox, oy);
}
