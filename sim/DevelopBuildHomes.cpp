// The builders of fields and homes (houses, condominiums, hotels, hot-spring
// inns), and the choice of a builder by structure kind.
#include "platform/PlatRand.h"
#include "sim/DevelopBuild.h"
#include "sim/DevelopCellTests.h"
#include "sim/DevelopManager.h"
#include "world/StructMap.h"

namespace {

// Repeated entries weight the draw: indexes 0, 3 and 4 have 3 chances in 14 each, 1 and 5 have 2,
// and index 2 has 1.
constexpr int kDevelopHouseIndexes[14] = {0, 0, 0, 3, 3, 3, 1, 1, 2, 4, 4, 4, 5, 5};
constexpr int kDevelopFieldIndexes[4] = {0, 1, 2, 4};
// The four neighbours a new field looks at for a field to continue.
constexpr int kDevelopFieldNeighbours[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

bool IsContinuedFieldIndex(int index)
{
    // The same indexes as kDevelopFieldIndexes; a field of index 3 is neither drawn nor continued.
    return index == 0 || index == 1 || index == 2 || index == 4;
}

} // namespace

int CDevelopManager::DevelopFields(int x, int y, int level)
{
    if (LocalInfluence >= 6)
        return 0;
    // Kept apart from index, which a neighbour may override. The budget test, the grade test and
    // the price all use the drawn index, even when the field built copies its neighbour.
    const int randomIndex = kDevelopFieldIndexes[PlatRand() % 4];
    int index = randomIndex;
    int direction = PlatRand() % 4;
    for (int n = 0; n < 4; ++n) {
        // TerrainVariant picks the neighbour looked at first, and the first match wins. A variant
        // of 2 looks at (0, 1), (-1, 0), (0, -1), then (1, 0).
        const int* step = kDevelopFieldNeighbours[(TerrainVariant + n) & 3];
        const StructCell* next = GetDevelopGroundCell(x + step[0], y + step[1]);
        if (next && next->Kind == 4 && IsContinuedFieldIndex(next->Index)) {
            index = next->Index;
            direction = next->Direction & 3;
            break;
        }
    }
    if (!PassesDevelopFrame(*this, 4, randomIndex, x, y, false, true))
        return 0;
    const int cost = GetDevelopBuildCost(4, randomIndex);
    // Half the attempts first try to extend a field nearby. The extension pays for itself, so a
    // built one returns without a charge here.
    if (PlatRand() & 1) {
        const DevelopExtendResult r =
            ExtendDevelopedStructure(*this, 2, 4, -1, x, y, true, false, 4, randomIndex);
        if (r == DevelopExtendResult::Built)
            return 1;
        // Only when there was no field to extend does the attempt go on to a new one; a field
        // whose places all failed ends it.
        if (r != DevelopExtendResult::NoneFound)
            return 0;
    }
    const int d = ChooseDirection(*this, 4, index, direction, x, y, CanReplaceCell);
    if (d < 0)
        return 0;
    // CanReplaceCell may accept a standing structure, so this extra test keeps a new field off an
    // occupied candidate cell.
    const StructCell* here = GetDevelopGroundCell(x, y);
    if (!here || here->Kind != kKindEmpty)
        return 0;
    if (PlaceDevelopedStructure(4, index, d, x, y, level) != 1)
        return 0;
    PayDevelopCost(*this, cost);
    return 1;
}

int CDevelopManager::DevelopHouses(int x, int y, int level)
{
    const int index = kDevelopHouseIndexes[PlatRand() % 14];
    const int start = PlatRand() % 4;
    if (!PassesDevelopFrame(*this, 11, index, x, y, true, true))
        return 0;
    // An Attractiveness of 36 or more gives q of at least 12 and skips the crowding test, but then
    // cells of kinds 1 to 3 are refused.
    const int q = Attractiveness / 3;
    const StructCell* here = GetDevelopGroundCell(x, y);
    if (q >= 12) {
        if (here && (here->Kind == 1 || here->Kind == 2 || here->Kind == 3))
            return 0;
    } else if (GetInfluence(x, y) < 60) {
        // Counts the houses in the 3 x 3 block, the candidate included. With Attractiveness 10, q
        // is 3: a variant of 1 and two houses make 3 and pass, while a third house makes 4 and
        // refuses. An influence of 60 or more skips this.
        int houses = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const StructCell* cell = GetDevelopGroundCell(x + dx, y + dy);
                if (cell && cell->Kind == kKindHouse)
                    ++houses;
            }
        if (TerrainVariant + houses > q)
            return 0;
    }
    if (CountInStamp(0, x, y, TallBuildingScore) >= 2)
        return 0;
    return BuildNewDeveloped(*this, 11, index, start, x, y, level, GetDevelopBuildCost(11, index));
}

int CDevelopManager::DevelopCondominiums(int x, int y, int level)
{
    const int index = PlatRand() % 3;
    if (!PassesDevelopFrame(*this, 13, index, x, y, true, true))
        return 0;
    // At least nine house cells must stand in stamp 1 before a condominium is considered.
    if (CountInStamp(1, x, y, IsHouseCell) < 9)
        return 0;
    // Unlike fields, any failed extension falls through to a new building. Its price is that of
    // the drawn index, though -1 lets it continue any index.
    if (ExtendDevelopedStructure(*this, 3, 13, -1, x, y, false, false, 13, index) == DevelopExtendResult::Built)
        return 1;
    return BuildNewDeveloped(*this, 13, index, TerrainVariant & 3, x, y, level, GetDevelopBuildCost(13, index));
}

int CDevelopManager::DevelopHotels(int x, int y, int level)
{
    const int index = PlatRand() % 4;
    // The first direction tried follows TerrainVariant instead of a random draw, so only the index
    // is random here.
    return BuildPlainDeveloped(*this, 15, index, TerrainVariant & 3, x, y, level);
}

int CDevelopManager::DevelopInns(int x, int y, int level)
{
    const int index = PlatRand() % 2;
    return BuildPlainDeveloped(*this, 16, index, TerrainVariant & 3, x, y, level);
}

int RunDevelopBuilder(CDevelopManager& manager, int kind, int x, int y, int level)
{
    // A kind needs a case here to be built through this function. No kind listed is one that
    // IsDevelopFixedKind protects, so what is built here is not shut out of replacement by that
    // list.
    switch (kind) {
    case 4:
        return manager.DevelopFields(x, y, level);
    case 11:
        return manager.DevelopHouses(x, y, level);
    case 13:
        return manager.DevelopCondominiums(x, y, level);
    case 15:
        return manager.DevelopHotels(x, y, level);
    case 16:
        return manager.DevelopInns(x, y, level);
    case 17:
        return manager.DevelopLowRise(x, y, level);
    case 18:
        return manager.DevelopMidRise(x, y, level);
    case 19:
        return manager.DevelopHighRise(x, y, level);
    case 20:
        return manager.DevelopSuperHighRise(x, y, level);
    case 21:
        return manager.DevelopConvenienceStores(x, y, level);
    case 22:
        return manager.DevelopFamilyRestaurants(x, y, level);
    case 23:
        return manager.DevelopDepartmentStores(x, y, level);
    case 24:
        return manager.DevelopLeisure(x, y, level);
    case 26:
        return manager.DevelopAquariums(x, y, level);
    case 29:
        return manager.DevelopExhibitionHalls(x, y, level);
    case 31:
        return manager.DevelopGolfCourses(x, y, level);
    case 33:
        return manager.DevelopShrines(x, y, level);
    case 35:
        return manager.DevelopAmusement(x, y, level);
    case 37:
        return manager.DevelopParks(x, y, level);
    case 39:
        return manager.DevelopSchools(x, y, level);
    case 41:
        return manager.DevelopIndustrialComplexes(x, y, level);
    default:
        return 0;
    }
}
