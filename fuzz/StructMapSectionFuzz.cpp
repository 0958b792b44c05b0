// Save section 10, the structure grid (world/StructMap): the section's cells
// read into a grid over the catalogue, then the owner of every cell, the
// column ranges and the level-crossing flags asked as the rest of the program
// asks them, and the night-light schedule the load seeds.
#include "fuzz/FuzzSupport.h"

#include "platform/PlatRand.h"
#include "tests/support/StructCellWriter.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

#include <memory>
#include <vector>

namespace {

// One catalogue and one grid for the whole process, installed as the
// program's own for each input.
CStructMap& FuzzStructGrid()
{
    static CStructCatalog catalog;
    static const std::unique_ptr<CStructMap> grid = [] {
        g_pStructCatalog = &catalog;
        InitStructCatalog();
        auto made = std::make_unique<CStructMap>();
        AllocateStructMap(made.get());
        return made;
    }();
    g_pStructCatalog = &catalog;
    g_pStructMap = grid.get();
    return *grid;
}

std::vector<uint8_t> FuzzGridSeed(const CStructMap& grid)
{
    std::vector<uint8_t> bytes(kStructMapSectionSize);
    SaveStructMapSection(grid, bytes.data());
    return bytes;
}

} // namespace

DOVRIN_FUZZ_TARGET(StructMapSection)
{
    FuzzSetUp();
    CStructMap& grid = FuzzStructGrid();
    PlatSrand(1);
    ClearAllLightScheduleCells();
    if (LoadStructMapSection(&grid, data, size)) {
        int sum = 0;
        for (int level = 0; level < kStructLevels; ++level)
            for (int y = 0; y < kStructMapSide; y += 3)
                for (int x = 0; x < kStructMapSide; ++x) {
                    sum += GetCellKind(level, x, &grid, y) + GetCellIndex(level, x, &grid, y) +
                           GetCellOwnershipClass(&grid, level, x, y);
                    int l = level, ox = x, oy = y;
                    ResolveOwnerCell(&grid, &l, &ox, &oy);
                    if (l >= 0)
                        sum += grid.Cell(l, ox, oy).Kind;
                }
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x)
                UpdateColumnLevelRange(&grid, x, y);
        RebuildLevelCrossingFlags(&grid);
        for (int y = 0; y < kStructMapSide; y += 7)
            for (int x = 0; x < kStructMapSide; x += 5)
                sum += GetColumnTopStructureKind(x, y) + GetLightScheduleCell(x, y).onMinute;
        (void)sum;
    }
    return 0;
}

DOVRIN_FUZZ_SEEDS(StructMapSection)
{
    (void)context;
    // Written by the grid's own writer: an empty grid, a few structures of
    // every owner rule, and a dense block of buildings, yards and track.
    CStructCatalog catalog;
    CStructCatalog* previousCatalog = g_pStructCatalog;
    g_pStructCatalog = &catalog;
    InitStructCatalog();
    CStructMap grid;
    AllocateStructMap(&grid);
    AddSeed("empty.bin", FuzzGridSeed(grid), seeds);

    WriteStructOwner(grid, 2, 10, 20, 24, 0, 0, 3, 2);        // 3 x 2 building
    WriteStructOwner(grid, 2, 41, 40, 36, 0, 0, 2, 1);        // small factory
    WriteStructYardCell(grid, 2, 40, 42, 36, 3, 0x81, 0x02);  // its yard cell
    WriteStructYardCell(grid, 2, 60, 60, 40, 5, 0, 0);        // material yard corner
    WriteStructYardCell(grid, 2, 59, 59, 40, 0, 1, 1);
    WriteStructOwner(grid, 2, 30, 30, 28, 0, 0, 5, 2);        // port
    WriteStructYardCell(grid, 2, 26, 31, 28, 1, 0x84, 0x01);  // its yard cell
    WriteStructOwner(grid, 5, 80, 50, 5, 1, 0, 5, 3);         // station
    WriteStructOwner(grid, 2, 100, 100, 6, 52, 1, 1, 1);      // level crossing
    WriteStructOwner(grid, 6, 120, 30, 15, 0, 0, 2, 2);       // hotel up high
    AddSeed("sample.bin", FuzzGridSeed(grid), seeds);

    for (int y = 130; y < 250; y += 2)
        for (int x = 1; x < 250; x += 3) {
            const int pick = (x * 7 + y * 3) % 4;
            if (pick == 0)
                WriteStructOwner(grid, 2, x, y, 15, 0, x & 3, 2, 2);
            else if (pick == 1)
                WriteStructOwner(grid, 2 + (x % 5), x, y, 11, y % 6, 0, 1, 1);
            else if (pick == 2)
                WriteStructOwner(grid, 3, x, y, 6, 32, 0, 1, 1);
            else
                WriteStructYardCell(grid, 2, x, y, 40, x % 13, 0, 0);
        }
    AddSeed("dense.bin", FuzzGridSeed(grid), seeds);
    g_pStructCatalog = previousCatalog;
}
