// Stocked material yards beside the benchmark city's stations.
#include "GenDevelopment.h"

#include "world/StructMap.h"

#include <cstdlib>
#include <set>
#include <utility>

// Stations are served in plan order, so where two reach the same cells the earlier one gets them;
// a station short of free cells simply ends up with fewer.
std::vector<DevelopmentYardCell> PlanDevelopmentYards(const CityPlan& plan, const TerrainGrid& terrain,
                                                      const std::function<bool(int, int, int)>& isFree)
{
    std::vector<DevelopmentYardCell> cells;
    std::set<std::pair<int, int>> taken;
    for (const PlanItem& item : plan.Items) {
        if (item.Op != PlanOp::Station || !IsStructMapCell(item.X, item.Y))
            continue;
        // The terrain's level under the owner cell, not item.Level, so an elevated station is
        // still matched with yards on the ground.
        const int ground = terrain.Cell(item.X, item.Y).Level;
        int placed = 0;
        // Square rings around the owner cell, nearest first; within a ring
        // rows top to bottom, cells left to right.
        for (int r = kDevelopmentYardInner; r <= kDevelopmentYardReach && placed < kDevelopmentYardCellsPerStation;
             ++r)
            for (int dy = -r; dy <= r && placed < kDevelopmentYardCellsPerStation; ++dy)
                for (int dx = -r; dx <= r && placed < kDevelopmentYardCellsPerStation; ++dx) {
                    // Keeps only the ring's edge. Ring 4 has 32 cells: with all free, row -4 gives
                    // 9, rows -3 to 3 two each, and the first cell of row 4 is the 24th.
                    if (std::abs(dx) != r && std::abs(dy) != r)
                        continue;
                    const int x = item.X + dx;
                    const int y = item.Y + dy;
                    // The bounds test must come before the terrain is read.
                    if (!IsStructMapCell(x, y) || taken.count({x, y}))
                        continue;
                    const int level = terrain.Cell(x, y).Level;
                    if (std::abs(level - ground) > 1 || !isFree(x, y, level))
                        continue;
                    cells.push_back({x, y, level, kDevelopmentYardUnits});
                    taken.insert({x, y});
                    ++placed;
                }
    }
    return cells;
}
