// Save section 15, the stations (world/StationTable): the section's records
// read into a station table over a structure grid, then every in-use
// station's platform geometry and area asked as the trains and the terrain
// colours ask it.
#include "fuzz/FuzzSupport.h"

#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A grid holding a station at one of the seeds' owner cells and a table for
// the whole process, installed as the program's own for each input.
CStationTable& FuzzStationTable()
{
    static CStructCatalog catalog;
    static std::unique_ptr<CStructMap> grid;
    static const std::unique_ptr<CStationTable> table = [] {
        g_pStructCatalog = &catalog;
        InitStructCatalog();
        grid = std::make_unique<CStructMap>();
        AllocateStructMap(grid.get());
        StructCell& owner = grid->Cell(2, 80, 50);
        owner.Kind = kKindStation;
        owner.Index = 1;
        return std::make_unique<CStationTable>();
    }();
    g_pStructCatalog = &catalog;
    g_pStructMap = grid.get();
    g_pStationTable = table.get();
    return *table;
}

StationRecord FuzzStationRecord(int slot, int kind, int tracks, int length, int x, int y, int level)
{
    StationRecord r{};
    CStationTable::ResetStationRecord(r);
    r.Flags = kStationInUse;
    r.Kind = kind;
    r.TrackCount = tracks;
    r.OwnerX = x, r.OwnerY = y, r.OwnerLevel = level;
    r.OwnIndex = slot;
    r.PlatformLength = length;
    const char16_t name[] = u"Station-001";
    std::memcpy(r.Name, name, sizeof(name));
    return r;
}

} // namespace

DOVRIN_FUZZ_TARGET(StationSection)
{
    FuzzSetUp();
    CStationTable& table = FuzzStationTable();
    table.InitStationTable();
    if (table.LoadStationSection(data, size)) {
        int sum = table.GetFreeStationCount();
        for (const StationRecord& r : table.Records) {
            if (!r.InUse())
                continue;
            int x = 0, y = 0, w = 0, d = 0, dir = 0;
            GetStationAreaRect(r, &x, &y, &w, &d, &dir);
            for (int side = 0; side < 4; ++side) {
                int ex = r.OwnerX, ey = r.OwnerY;
                table.GetPlatformExitCell(r, side, &ex, &ey);
                sum += table.GetPlatformCellIndex(r, side, r.OwnerX, r.OwnerY) + ex + ey;
            }
            sum += table.FindStationIndexAt(r.OwnerX, r.OwnerY, r.OwnerLevel) +
                   table.GetStationTrackOffset(r.OwnerX, r.OwnerY, r.OwnerLevel, &dir) + x + y + w + d +
                   static_cast<int>(std::u16string(r.Name).size());
        }
        int distance = 20, x = 80, y = 50, level = 0, average = 0, index = 0;
        sum += table.FindStationInRange(&distance, &x, &y, &level, &average, &index);
        (void)sum;
    }
    return 0;
}

DOVRIN_FUZZ_SEEDS(StationSection)
{
    (void)context;
    // Written by the table's own writer: all records free, and stations of
    // every kind, track count and platform length.
    CStationTable table;
    std::vector<uint8_t> bytes(kStationSectionSize);
    table.SaveStationSection(bytes.data());
    AddSeed("free.bin", bytes, seeds);
    table.Records[0] = FuzzStationRecord(0, kStationGround, 2, 5, 80, 50, 2);
    table.Records[1] = FuzzStationRecord(1, kStationElevated, 1, 7, 125, 184, 5);
    table.Records[57] = FuzzStationRecord(57, kStationUnderground, 5, 7, 0, 255, 0);
    table.Records[99] = FuzzStationRecord(99, kStationRailYard, 3, 5, 255, 0, 15);
    table.Records[99].ArrivedHistory[0] = 1000;
    table.SaveStationSection(bytes.data());
    AddSeed("stations.bin", bytes, seeds);
}
