#pragma once
// A structure world for the tests: the catalogue, an empty structure grid
// and a station table installed as g_pStructCatalog, g_pStructMap and
// g_pStationTable (the previous pointers come back afterwards), and writers
// of hand-made structures that put the bytes the grid stores.
#include "support/StructCellWriter.h"
#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

class StructureWorld {
public:
    StructureWorld()
        : m_PreviousCatalog(g_pStructCatalog), m_PreviousGrid(g_pStructMap), m_PreviousStations(g_pStationTable)
    {
        g_pStructCatalog = &Catalog;
        InitStructCatalog();
        Grid = std::make_unique<CStructMap>();
        EXPECT_TRUE(AllocateStructMap(Grid.get()));
        g_pStructMap = Grid.get();
        Stations = std::make_unique<CStationTable>();
        g_pStationTable = Stations.get();
    }
    ~StructureWorld()
    {
        g_pStructCatalog = m_PreviousCatalog;
        g_pStructMap = m_PreviousGrid;
        g_pStationTable = m_PreviousStations;
        std::memset(g_CellFlagTable, 0, sizeof(g_CellFlagTable));
    }
    StructureWorld(const StructureWorld&) = delete;
    StructureWorld& operator=(const StructureWorld&) = delete;

    // An owner cell at (x, y, level) and the continuation cells of a
    // footprint of sizeX by sizeY cells towards lower x and y.
    void PlaceOwner(int level, int x, int y, int kind, int index, int direction, int sizeX = 1, int sizeY = 1)
    {
        WriteStructOwner(*Grid, level, x, y, kind, index, direction, sizeX, sizeY);
    }
    // A single cell with the offset bytes a yard cell keeps.
    void PlaceYardCell(int level, int x, int y, int kind, int index, uint8_t dx, uint8_t dy, uint8_t state = 0)
    {
        WriteStructYardCell(*Grid, level, x, y, kind, index, dx, dy, state);
    }
    // A whole station of `tracks` tracks (catalogue index tracks - 1) in the
    // grid and its record in slot `slot`.
    StationRecord& PlaceStation(int slot, int kind, int tracks, int length, int direction, int x, int y, int level)
    {
        const bool alongX = direction == 0 || direction == 2;
        PlaceOwner(level, x, y, kKindStation, tracks - 1, direction, alongX ? length : tracks + 1,
                   alongX ? tracks + 1 : length);
        StationRecord& r = Stations->Records[slot];
        r.Flags = kStationInUse;
        r.Kind = kind;
        r.TrackCount = tracks;
        r.OwnerX = x;
        r.OwnerY = y;
        r.OwnerLevel = level;
        r.OwnIndex = slot;
        r.PlatformLength = length;
        const char16_t name[] = u"Station-001";
        std::memcpy(r.Name, name, sizeof(name));
        return r;
    }
    void UpdateAllColumns()
    {
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x)
                UpdateColumnLevelRange(Grid.get(), x, y);
    }

    std::vector<uint8_t> SaveCells() const
    {
        std::vector<uint8_t> bytes(kStructMapSectionSize);
        SaveStructMapSection(*Grid, bytes.data());
        return bytes;
    }
    std::vector<uint8_t> SaveStations() const
    {
        std::vector<uint8_t> bytes(kStationSectionSize);
        Stations->SaveStationSection(bytes.data());
        return bytes;
    }

    CStructCatalog Catalog;
    std::unique_ptr<CStructMap> Grid;
    std::unique_ptr<CStationTable> Stations;

private:
    CStructCatalog* m_PreviousCatalog;
    CStructMap* m_PreviousGrid;
    CStationTable* m_PreviousStations;
};

// The hand-made sample: a 3 x 2 building with its owner at (10, 20), a small
// factory at (41, 40) with a yard cell at (40, 42) (offset bytes 0x81, 0x02),
// a 2 x 2 material yard with its corner at (60, 60), a two-track station
// with its owner at (80, 50) on level 2 in slot 0, a level crossing at
// (100, 100) and a column with structures on levels 2 and 5 at (120, 30);
// three columns owned by the company.
inline void BuildStructureSample(StructureWorld& world)
{
    world.PlaceOwner(2, 10, 20, 24, 0, 0, 3, 2);
    world.PlaceOwner(2, 41, 40, kKindFactory, 0, 0, 2, 1);
    world.PlaceYardCell(2, 40, 42, kKindFactory, 3, 0x81, 0x02);
    world.PlaceYardCell(2, 60, 60, kKindMaterialYard, 5, 0, 0, 2);
    world.PlaceYardCell(2, 59, 60, kKindMaterialYard, 0, 1, 0);
    world.PlaceYardCell(2, 60, 59, kKindMaterialYard, 0, 0, 1);
    world.PlaceYardCell(2, 59, 59, kKindMaterialYard, 0, 1, 1);
    world.PlaceStation(0, kStationGround, 2, 5, 0, 80, 50, 2);
    world.PlaceOwner(2, 100, 100, kKindTrack, 52, 1);
    world.PlaceOwner(2, 120, 30, 11, 0, 0);
    world.PlaceOwner(5, 120, 30, kKindTrack, 32, 0);
    g_CellFlagTable[StructColumnOffset(10, 20)] = kCellOwnedFlag;
    g_CellFlagTable[StructColumnOffset(9, 19)] = kCellOwnedFlag;
    g_CellFlagTable[StructColumnOffset(60, 60)] = kCellOwnedFlag;
    world.UpdateAllColumns();
}
