// The builders of shops and amusement: convenience stores, family
// restaurants, department stores and amusement facilities.
#include "platform/PlatRand.h"
#include "sim/DevelopAgent.h"
#include "sim/DevelopBuild.h"
#include "sim/DevelopCellTests.h"
#include "sim/DevelopManager.h"

namespace {

// Remainders 0 to 2 of TerrainVariant % 5 give type 0, and 3 and 4 give type 1; a variant of 8
// gives 8 % 5 = 3 and so type 1. The variant must not be negative, or the lookup would leave the
// array.
constexpr int kDevelopStoreIndexes[5] = {0, 0, 0, 1, 1};
// Index 2 is missing because only mode 2 may draw it.
constexpr int kDevelopDepartmentIndexes[4] = {0, 1, 3, 4};
// Index 1 is missing here; it is what mode 0 gets.
constexpr int kDevelopAmusementIndexes[4] = {0, 2, 3, 4};

int DevelopAgentMode(const CDevelopManager& manager)
{
    // Having no agent counts as mode 0.
    return manager.CurrentAgent ? manager.CurrentAgent->Mode : 0;
}

} // namespace

int CDevelopManager::DevelopConvenienceStores(int x, int y, int level)
{
    const int index = kDevelopStoreIndexes[TerrainVariant % 5];
    const int start = PlatRand() % 4;
    // Attractiveness must reach 5 + 2 * TerrainVariant: with a variant of 4, 13 passes and 12 does
    // not. One store already in the stamp is tolerated, two are not.
    if (CountInStamp(3, x, y, IsConvenienceStoreCell) > 1 || Attractiveness - 2 * TerrainVariant < 5)
        return 0;
    return BuildPlainDeveloped(*this, 21, index, start, x, y, level);
}

int CDevelopManager::DevelopFamilyRestaurants(int x, int y, int level)
{
    const int start = PlatRand() % 4;
    if (CountInStamp(3, x, y, IsFamilyRestaurantCell) > 1)
        return 0;
    return BuildPlainDeveloped(*this, 22, 0, start, x, y, level);
}

int CDevelopManager::DevelopDepartmentStores(int x, int y, int level)
{
    const int mode = DevelopAgentMode(*this);
    // Mode 0 keeps index 4 without a draw, mode 2 draws from 0 to 3, and other modes use the
    // table.
    int index = 4;
    if (mode == 2)
        index = PlatRand() % 4;
    else if (mode != 0)
        index = kDevelopDepartmentIndexes[PlatRand() % 4];
    const int start = PlatRand() % 4;
    // The largest store only in the busiest places.
    if (mode == 2 && index == 2 && LocalInfluence < 230)
        return 0;
    return BuildPlainDeveloped(*this, 23, index, start, x, y, level);
}

int CDevelopManager::DevelopAmusement(int x, int y, int level)
{
    const int mode = DevelopAgentMode(*this);
    // Mode 0 keeps index 1 and mode 5 is fixed on 4; only the remaining modes draw from the table.
    int index = 1;
    if (mode == 5)
        index = 4;
    else if (mode != 0)
        index = kDevelopAmusementIndexes[PlatRand() % 4];
    return BuildPlainDeveloped(*this, 35, index, TerrainVariant & 3, x, y, level);
}
