// The builders of office buildings (low-, mid-, high- and super-high-rise)
// and industrial complexes.
#include "platform/PlatRand.h"
#include "sim/DevelopBuild.h"
#include "sim/DevelopCellTests.h"
#include "sim/DevelopManager.h"
#include "sim/DevelopScores.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"

#include <algorithm>

namespace {

// A tall building: the cost, grade and passenger test use index i0 = rand() % 4;
// the building placed is i0 + min((rand() % 100 + I - threshold) / 100, 2).
int DevelopTallBuilding(CDevelopManager& manager, int kind, int threshold, int x, int y, int level)
{
    const int base = PlatRand() % 4;
    // The quotient is cut toward zero and capped at 2, so placed is at most 5. With threshold 150,
    // influence 250 and a draw of 60, 160 / 100 gives one step up. Influence 20 and a draw of 10
    // give -120 / 100 = -1, which turns base 0 into -1 and is refused below; sums from -99 to 99
    // leave base unchanged.
    const int placed = base + std::min((PlatRand() % 100 + manager.LocalInfluence - threshold) / 100, 2);
    if (!PassesDevelopFrame(manager, kind, base, x, y, true, true))
        return 0;
    // A weak influence would step below the first type: there is none.
    if (placed < 0)
        return 0;
    return BuildNewDeveloped(manager, kind, placed, manager.TerrainVariant & 3, x, y, level,
                             GetDevelopBuildCost(kind, base));
}

} // namespace

int CDevelopManager::DevelopLowRise(int x, int y, int level)
{
    const int index = PlatRand() % 12;
    const int start = PlatRand() % 4;
    return BuildPlainDeveloped(*this, 17, index, start, x, y, level);
}

int CDevelopManager::DevelopMidRise(int x, int y, int level)
{
    const int index = PlatRand() % 4;
    // One such cell in stamp 3 is tolerated and a second blocks the attempt, whichever index was
    // drawn.
    if (CountInStamp(3, x, y, IsMidRiseThreeCell) > 1)
        return 0;
    return BuildPlainDeveloped(*this, 18, index, TerrainVariant & 3, x, y, level);
}

int CDevelopManager::DevelopHighRise(int x, int y, int level)
{
    return DevelopTallBuilding(*this, 19, 150, x, y, level);
}

int CDevelopManager::DevelopSuperHighRise(int x, int y, int level)
{
    return DevelopTallBuilding(*this, 20, 200, x, y, level);
}

int CDevelopManager::DevelopIndustrialComplexes(int x, int y, int /*level*/)
{
    // This frame check is made for the original cell and leaves out the grade test, since the site
    // is still to be drawn; CheckGrade is applied to each drawn site instead.
    if (!PassesDevelopFrame(*this, 41, 4, x, y, true, false))
        return 0;
    bool taken = false;
    int nx = 0;
    int ny = 0;
    for (int attempt = 0; attempt < 4 && !taken; ++attempt) {
        // PlatRand() % 11 is 0 to 10, so each coordinate lands 10 to 20 cells beyond the original
        // one, both toward higher values.
        nx = x + 20 - PlatRand() % 11;
        ny = y + 20 - PlatRand() % 11;
        StructCell* cell = GetDevelopGroundCell(nx, ny);
        if (!cell)
            continue;
        // The manager's candidate moves to the drawn site, and it stays at the last site examined
        // even when all four are refused. TryDevelopAt reads CandidateX and CandidateY again after
        // CheckCell, so its level nudge follows this move.
        CandidateX = nx;
        CandidateY = ny;
        CandidateLevel = GetTerrainLevel(nx, ny);
        CandidateCell = cell;
        Attractiveness = CalcAttractiveness(*this, nx, ny, AttemptStationX, AttemptStationY);
        Closeness = CalcCloseness(nx, ny, AttemptStationX, AttemptStationY);
        taken = Closeness >= 10 && CheckGrade(*this, 3, nx, ny);
    }
    if (!taken)
        return 0;
    // With the road check off NoRoad cannot come back, so any result but Built leads to a new
    // complex at the drawn site.
    if (ExtendDevelopedStructure(*this, 3, 41, 4, nx, ny, false, false, 41, 4) == DevelopExtendResult::Built)
        return 1;
    // The TerrainVariant field is not updated with the site in this function, so the variant is
    // read afresh; CandidateLevel was updated and replaces the ignored level argument.
    return BuildNewDeveloped(*this, 41, 4, GetTerrainVariant(nx, ny) & 3, nx, ny, CandidateLevel,
                             GetDevelopBuildCost(41, 4));
}
