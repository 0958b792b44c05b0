/*
 * Resolves a cell to the owner cell of its structure, then counts it as the player's when the
 * owner's kind has the right property class and its column carries the company flag.
 */
#include "sim/DevelopOwnership.h"

#include "world/StructMap.h"

namespace {
constexpr int kDevelopPropertyClass = 1;
} // namespace

bool IsPlayerOwnedKind(int kind, int ownerX, int ownerY)
{
    if (!IsStructMapCell(ownerX, ownerY))
        return false;
    if (kind < kFirstClassKind || kind > kLastClassKind)
        return false;
    // The class lookup counts kinds from kFirstClassKind, so the range test has to come first.
    if (GetStructKindClass(kind - kFirstClassKind) != kDevelopPropertyClass)
        return false;
    return (g_CellFlagTable[StructColumnOffset(ownerX, ownerY)] & kCellOwnedFlag) != 0;
}

DevelopOwner FindDevelopOwner(int level, int x, int y)
{
    const DevelopOwner none{&kEmptyStructCell, -1, -1, -1};
    if (g_pStructMap == nullptr || !g_pStructMap->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return none;
    int ol = level, ox = x, oy = y;
    ResolveOwnerCell(g_pStructMap, &ol, &ox, &oy);
    if (ol < 0)
        return none;
    return {&g_pStructMap->Cell(ol, ox, oy), ol, ox, oy};
}

bool IsPlayerOwned(int level, int x, int y)
{
    const DevelopOwner owner = FindDevelopOwner(level, x, y);
    // Level -1 ends the test here, before the X and Y of -1 are used.
    return owner.Level >= 0 && IsPlayerOwnedKind(owner.Cell->Kind, owner.X, owner.Y);
}
