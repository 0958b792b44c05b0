#pragma once
// The structure world on flat level-2 ground with hand-shaped terrain for
// the port, marina and ski resort tests: a straight shore with low water on
// one side, and a ramp of one-level steps.
#include "StructureWorldFixture.h"
#include "world/AffectedCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

// The cell positions (x, y, level) of the main affected-cell list.
inline std::set<std::tuple<int, int, int>> AffectedCellPositions()
{
    std::set<std::tuple<int, int, int>> cells;
    for (int i = 0; i < g_AffectedCells.MainCount; ++i) {
        const AffectedCellEntry& e = g_AffectedCells.Main[i];
        cells.insert({e.X, e.Y, e.Level});
    }
    return cells;
}

class WaterSlopeTest : public StructureWorldTest {
protected:
    // The region MakeShore shapes: vertices 80..120 both ways.
    static constexpr int kFirst = 80;
    static constexpr int kLast = 120;
    // The heights of the shore: the land and the water's edge at the ground
    // (level 2), the water bed one level lower.
    static constexpr int kGround = 8;
    static constexpr int kBed = 4;

    // Sets vertex (vx, vy) without recomputing the cells.
    void SetVertex(int vx, int vy, int height) { Map->Grid.Height(vx, vy) = static_cast<uint8_t>(height); }

    // Recomputes the cells x0..x1, y0..y1 (those on the map).
    void RecomputeCells(int x0, int y0, int x1, int y1)
    {
        TerrainGrid& t = Map->Grid;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (x >= 0 && y >= 0 && x < kMapCells && y < kMapCells)
                    t.Cell(x, y).Level = CMapData::CalcCellShape(y, x, t);
    }

    // A straight shore around (100, 100) with water on the side a port
    // facing `direction` placed at (100, 100) looks onto:
    //   0: water cells y >= 100,  1: x >= 100,  2: y <= 98,  3: x <= 98.
    // The water cells along the edge keep their two land-side corners at the
    // ground height (they are shore cells); every land cell is flat level 2.
    void MakeShore(int direction)
    {
        for (int vy = kFirst; vy <= kLast; ++vy)
            for (int vx = kFirst; vx <= kLast; ++vx) {
                bool bed = false;
                switch (direction) {
                case 0:
                    bed = vy >= 101;
                    break;
                case 1:
                    bed = vx >= 101;
                    break;
                case 2:
                    bed = vy <= 98;
                    break;
                default:
                    bed = vx <= 98;
                    break;
                }
                SetVertex(vx, vy, bed ? kBed : kGround);
            }
        RecomputeCells(kFirst - 1, kFirst - 1, kLast, kLast);
    }

    // A ramp for a ski resort facing `direction` at (x, y, level): the
    // cells (x, y) and the one behind it ((x, y - 1) for even directions,
    // (x - 1, y) for odd ones) each rise one level in the direction, the
    // lower one with its low side at `level`.
    void MakeSkiRamp(int direction, int x, int y, int level)
    {
        const bool alongY = (direction & 1) == 0;
        // Three vertex lines along the slope, two across it.
        for (int along = 0; along < 3; ++along)
            for (int across = 0; across < 2; ++across) {
                // Vertex line `along` counted from the low-coordinate side.
                const int line = (alongY ? y - 1 : x - 1) + along;
                // Steps above the low side: directions 0 and 1 rise towards
                // the low coordinates, 2 and 3 towards the high ones.
                const int steps = direction < 2 ? 2 - along : along;
                const int vx = alongY ? x + across : line;
                const int vy = alongY ? line : y + across;
                SetVertex(vx, vy, (level + steps) * kHeightUnitsPerLevel);
            }
        RecomputeCells(x - 2, y - 2, x + 1, y + 1);
    }
};
