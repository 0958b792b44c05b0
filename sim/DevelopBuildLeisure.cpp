// The builders of leisure and public structures: leisure facilities,
// aquariums, exhibition halls, golf courses, shrines and temples, parks and
// schools.
#include "platform/PlatRand.h"
#include "sim/DevelopBuild.h"
#include "sim/DevelopCellTests.h"
#include "sim/DevelopManager.h"
#include "sim/DevelopRoads.h"
#include "world/StructCatalog.h"

// Types 0 to 2 of kind 24 are equally open to the draw, but type 1 has its own path: it is capped,
// and it first tries to grow an existing group before a fresh one is started at (x, y). The result
// is 1 only when something was placed and paid for.
int CDevelopManager::DevelopLeisure(int x, int y, int level)
{
    const int index = PlatRand() % 3;
    const int start = PlatRand() % 4;
    if (!PassesDevelopFrame(*this, 24, index, x, y, true, true))
        return 0;
    if (index == 1) {
        // Tennis courts gather, up to a few in the neighbourhood.
        if (CountInStamp(7, x, y, IsTennisCourtCell) >= 4)
            return 0;
        // Only Built and NoRoad end the attempt here. With no court in stamp 3, or when all four
        // places beside the one found fail, control falls through to a new court at (x, y).
        const DevelopExtendResult r = ExtendDevelopedStructure(*this, 3, 24, 1, x, y, false, true, 24, 1);
        if (r == DevelopExtendResult::Built)
            return 1;
        if (r == DevelopExtendResult::NoRoad)
            return 0;
    }
    return BuildNewDeveloped(*this, 24, index, start, x, y, level, GetDevelopBuildCost(24, index));
}

int CDevelopManager::DevelopAquariums(int x, int y, int level)
{
    // The start direction comes from the cell's TerrainVariant, masked to 0 to 3, so the same cell
    // begins its search for a direction at the same side each time.
    return BuildPlainDeveloped(*this, 26, 0, TerrainVariant & 3, x, y, level);
}

int CDevelopManager::DevelopExhibitionHalls(int x, int y, int level)
{
    if (!PassesDevelopFrame(*this, 29, 0, x, y, true, true))
        return 0;
    if (CountInStamp(5, x, y, IsExhibitionHallCell) >= 3)
        return 0;
    const DevelopExtendResult r = ExtendDevelopedStructure(*this, 4, 29, 0, x, y, false, true, 29, 0);
    if (r == DevelopExtendResult::Built)
        return 1;
    // Stricter than the tennis courts: a hall that was found but could not be extended also ends
    // the attempt. A separate hall is started only where stamp 4 shows no (29, 0) at all.
    if (r != DevelopExtendResult::NoneFound)
        return 0;
    return BuildNewDeveloped(*this, 29, 0, TerrainVariant & 3, x, y, level, GetDevelopBuildCost(29, 0));
}

int CDevelopManager::DevelopGolfCourses(int x, int y, int level)
{
    const int index = PlatRand() % 2;
    if (CountInStamp(7, x, y, IsGolfCourseCell) > 0)
        return 0;
    return BuildPlainDeveloped(*this, 31, index, TerrainVariant & 3, x, y, level);
}

int CDevelopManager::DevelopShrines(int x, int y, int level)
{
    const int index = PlatRand() % 3;
    // A shrine needs Attractiveness of at least 26 + 2 * TerrainVariant. With a variant of 3, 32
    // passes (32 - 6 - 25 = 1) and 31 does not.
    if (CountInStamp(5, x, y, IsShrineCell) > 0 || Attractiveness - 2 * TerrainVariant - 25 < 1)
        return 0;
    return BuildPlainDeveloped(*this, 33, index, TerrainVariant & 3, x, y, level);
}

int CDevelopManager::DevelopParks(int x, int y, int level)
{
    // The second draw happens only above an influence of 80, so weaker places always get index 0
    // and use up no random number.
    const int index = LocalInfluence > 80 && (PlatRand() & 1) ? 1 : 0;
    if (!PassesDevelopFrame(*this, 37, index, x, y, true, true))
        return 0;
    if (CountInStamp(4, x, y, IsParkCell) > 0)
        return 0;
    // The direction is chosen here rather than in BuildNewDeveloped because the road test below
    // needs the footprint size, which depends on the direction, and must come before anything is
    // placed.
    const int d = ChooseDirection(*this, 37, index, TerrainVariant & 3, x, y, CanReplaceCell);
    if (d < 0)
        return 0;
    // The larger park opens onto a road.
    if (index == 1 && !RoadBeside(x, y, GetStructSizeX(37, 1, d), GetStructSizeY(37, 1, d)))
        return 0;
    if (PlaceDevelopedStructure(37, index, d, x, y, level) != 1)
        return 0;
    // Payment follows a successful placement, so a refused park costs nothing.
    PayDevelopCost(*this, GetDevelopBuildCost(37, index));
    return 1;
}

int CDevelopManager::DevelopSchools(int x, int y, int level)
{
    if (CountInStamp(9, x, y, IsSchoolCell) > 0)
        return 0;
    // The final false switches off the grade test of the frame check; the other checks of the
    // frame still apply.
    return BuildPlainDeveloped(*this, 39, 0, TerrainVariant & 3, x, y, level, false);
}
