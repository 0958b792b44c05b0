/*
 * Scores a cell near a station from the manager's grids, the terrain variant and the roads.
 * Closeness feeds attractiveness, which in turn feeds the target level together with the record's
 * weight and the influence grid. CheckGrade works out no attractiveness itself: it reads the value
 * held in the manager, so that value must belong to the current attempt before the test is made.
 */
#include "sim/DevelopScores.h"

#include "sim/DevelopManager.h"
#include "sim/DevelopRoads.h"
#include "sim/DevelopTable.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDevelopClosenessRange = 33;
constexpr int kDevelopAccessCap = 33;
constexpr int kDevelopRoadBonus = 6;
constexpr int kDevelopMaxWeight = 10;


int DevelopCellVariant(int x, int y)
{
    if (!IsStructMapCell(x, y) || g_pMapData == nullptr)
        return 0;
    return GetTerrainVariant(x, y);
}

} // namespace

int CalcCloseness(int x, int y, int stationX, int stationY)
{
    // 64-bit differences keep the squares from overflowing int. At offset (3, 4) the distance is 5
    // and the result 28; from distance 33 outward it is 0.
    const int64_t dx = static_cast<int64_t>(x) - stationX;
    const int64_t dy = static_cast<int64_t>(y) - stationY;
    const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    const int closeness = kDevelopClosenessRange - static_cast<int>(distance);
    return std::clamp(closeness, 0, 255);
}

int CalcAttractiveness(const CDevelopManager& manager, int x, int y, int stationX, int stationY)
{
    int access = 0;
    if (IsStructMapCell(x, y))
        access = std::max(manager.GetAccess(x, y), 0);
    const int fromAccess = std::min(static_cast<int>(std::sqrt(static_cast<double>(access))), kDevelopAccessCap);
    // Closeness is at most 33 and its half truncates to 16, so the sum peaks at 33 + 16 + 6 = 55,
    // the divisor in CalcTargetLevel.
    int a = fromAccess + CalcCloseness(x, y, stationX, stationY) / 2;
    if (RoadBeside(x, y, 1, 1))
        a += kDevelopRoadBonus;
    return a;
}

int CalcAttractiveness(int x, int y, int stationX, int stationY)
{
    if (g_pDevelopManager == nullptr)
        return 0;
    return CalcAttractiveness(*g_pDevelopManager, x, y, stationX, stationY);
}

bool CheckGrade(const CDevelopManager& manager, int grade, int x, int y)
{
    const int64_t a = manager.Attractiveness;
    const int64_t v = DevelopCellVariant(x, y);
    const int64_t noted = manager.TerrainVariant;
    // Grades 1 and 2 compare squares with the variant of this cell, so at variant 0 they need an
    // attractiveness of 6 and 16. Grades 3 to 6 use the manager's noted variant and ignore x and
    // y.
    switch (grade) {
    case 0:
        return true;
    case 1:
        return a * a > 30 && a * a - 30 > v * v;
    case 2:
        return a * a > 250 && a * a - 250 > v * v;
    case 3:
        return a - noted - 18 > 0;
    case 4:
        return a - noted - 23 > 0;
    case 5:
        return a - noted - 28 > 0;
    case 6:
        return a - noted - 32 > 0;
    default:
        return false;
    }
}

bool CheckGrade(int grade, int x, int y)
{
    if (g_pDevelopManager == nullptr)
        return grade == 0;
    return CheckGrade(*g_pDevelopManager, grade, x, y);
}

int CalcTargetLevel(const CDevelopManager& manager, int kind, int index, int x, int y, int stationX, int stationY)
{
    const int w = std::min<int>(GetDevelopRecord(kind, index).Weight, kDevelopMaxWeight);
    const int64_t f = w == 0 ? 0 : 240 * (w + 1);
    const int64_t a = CalcAttractiveness(manager, x, y, stationX, stationY);
    const int64_t s = IsStructMapCell(x, y) ? manager.GetInfluence(x, y) : 0;
    // Weight 5 gives f = 1440; with attractiveness 22, variant 3 and influence 50 the sum is 576 +
    // 6 + 5 = 587. Multiplying before dividing by 55 limits the rounding loss.
    const int64_t target = a * f / 55 + 2 * static_cast<int64_t>(DevelopCellVariant(x, y)) + s / 10;
    if (target < 0)
        return 0;
    return static_cast<int>(std::min<int64_t>(target, INT32_MAX));
}

int CalcTargetLevel(int kind, int index, int x, int y, int stationX, int stationY)
{
    if (g_pDevelopManager == nullptr)
        return 0;
    return CalcTargetLevel(*g_pDevelopManager, kind, index, x, y, stationX, stationY);
}
