#pragma once
// A small world for the structure tests: a flat level-2 terrain without a
// graphics device, the structure catalogue, an empty structure grid and the
// station table, installed as the global world pointers for the test. The
// affected-cell lists start empty; g_GameHooks is put back afterwards.
#include "app/GameHooks.h"
#include "app/WorldPointers.h"
#include "world/AffectedCells.h"
#include "world/MapData.h"
#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <memory>

class StructureWorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Hooks = g_GameHooks;
        m_Map = g_pMapData;
        m_Catalog = g_pStructCatalog;
        m_Grid = g_pStructMap;
        m_Stations = g_pStationTable;

        Map = std::make_unique<CMapData>();
        Map->Register();
        g_pMapData = Map.get();
        Catalog = std::make_unique<CStructCatalog>();
        g_pStructCatalog = Catalog.get();
        InitStructCatalog();
        Grid = std::make_unique<CStructMap>();
        ASSERT_TRUE(AllocateStructMap(Grid.get()));
        g_pStructMap = Grid.get();
        Stations = std::make_unique<CStationTable>();
        Stations->InitStationTable();
        g_pStationTable = Stations.get();
        ClearAffectedCells();
        ClearSecondAffectedCells();
    }

    void TearDown() override
    {
        g_GameHooks = m_Hooks;
        g_pStationTable = m_Stations;
        g_pStructMap = m_Grid;
        g_pStructCatalog = m_Catalog;
        g_pMapData = m_Map;
    }

    // Sets the four corner heights of cell (x, y) (corners (x, y),
    // (x + 1, y), (x + 1, y + 1), (x, y + 1)) and recomputes the cells
    // around, which share those corners.
    void SetCorners(int x, int y, int c0, int c1, int c2, int c3)
    {
        TerrainGrid& t = Map->Grid;
        t.Height(x, y) = static_cast<uint8_t>(c0);
        t.Height(x + 1, y) = static_cast<uint8_t>(c1);
        t.Height(x + 1, y + 1) = static_cast<uint8_t>(c2);
        t.Height(x, y + 1) = static_cast<uint8_t>(c3);
        for (int cy = y - 1; cy <= y + 1; ++cy)
            for (int cx = x - 1; cx <= x + 1; ++cx)
                if (cx >= 0 && cy >= 0 && cx < kMapCells && cy < kMapCells)
                    t.Cell(cx, cy).Level = CMapData::CalcCellShape(cy, cx, t);
    }
    // A whole cell at one height.
    void SetFlat(int x, int y, int height) { SetCorners(x, y, height, height, height, height); }

    StructCell& At(int level, int x, int y) { return Grid->Cell(level, x, y); }

    // Number of non-empty cells of the grid.
    int CountOccupiedCells() const
    {
        int n = 0;
        for (int level = 0; level < kStructLevels; ++level)
            for (int y = 0; y < kStructMapSide; ++y)
                for (int x = 0; x < kStructMapSide; ++x)
                    if (!IsEmptyStructCell(Grid->Cell(level, x, y)))
                        ++n;
        return n;
    }

    std::unique_ptr<CMapData> Map;
    std::unique_ptr<CStructCatalog> Catalog;
    std::unique_ptr<CStructMap> Grid;
    std::unique_ptr<CStationTable> Stations;

private:
    GameHooks m_Hooks;
    CMapData* m_Map = nullptr;
    CStructCatalog* m_Catalog = nullptr;
    CStructMap* m_Grid = nullptr;
    CStationTable* m_Stations = nullptr;
};
