#pragma once
// A terrain map without a graphics device, registered and installed as
// g_pMapData for the test.
#include "world/MapData.h"
#include "support/KeptSavedState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class TerrainTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    void SetUp() override
    {
        m_Previous = g_pMapData;
        Map.Register();
        g_pMapData = &Map;
    }
    void TearDown() override { g_pMapData = m_Previous; }

    // Section 9 of a flat level-2 map with one vertex changed.
    static std::vector<uint8_t> FlatSection()
    {
        TerrainGrid grid;
        CMapData::InitFlat(grid);
        std::vector<uint8_t> bytes(kTerrainSectionSize);
        EXPECT_TRUE(CMapData::SaveTerrain(grid, bytes.data()));
        return bytes;
    }
    static uint8_t& SectionHeight(std::vector<uint8_t>& section, int vx, int vy)
    {
        return section[kTerrainSectionCellBytes + static_cast<size_t>(vy * kMapVertices + vx)];
    }

    // Sets the four corners of cell (x, y) and recomputes it.
    void SetCorners(int x, int y, int c0, int c1, int c2, int c3)
    {
        Map.Grid.Height(x, y) = static_cast<uint8_t>(c0);
        Map.Grid.Height(x + 1, y) = static_cast<uint8_t>(c1);
        Map.Grid.Height(x + 1, y + 1) = static_cast<uint8_t>(c2);
        Map.Grid.Height(x, y + 1) = static_cast<uint8_t>(c3);
        Map.Grid.Cell(x, y).Level = CMapData::CalcCellShape(y, x, Map.Grid);
    }

    CMapData Map;

private:
    CMapData* m_Previous = nullptr;
};
