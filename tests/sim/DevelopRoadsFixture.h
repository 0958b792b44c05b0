#pragma once
// A small development world for the road and mall tests: flat terrain at
// level 2, an empty structure grid with the catalogue and a station table,
// and a development manager installed as g_pDevelopManager. Writers put
// roads, level crossings, track and houses straight into the grid.
#include "world/StructureFixture.h"

#include "platform/PlatRand.h"
#include "sim/DevelopManager.h"
#include "world/MapData.h"
#include "world/StructPlacement.h"

#include <gtest/gtest.h>

#include <memory>

class DevelopRoadsTest : public ::testing::Test {
protected:
    DevelopRoadsTest() : m_PreviousMap(g_pMapData), m_PreviousManager(g_pDevelopManager)
    {
        m_Map = std::make_unique<CMapData>();
        CMapData::InitFlatAtLevel(m_Map->Grid, 2);
        g_pMapData = m_Map.get();
        Manager = std::make_unique<CDevelopManager>();
        Manager->MapAutoUpdate = 0;
        g_pDevelopManager = Manager.get();
    }
    ~DevelopRoadsTest() override
    {
        g_pDevelopManager = m_PreviousManager;
        g_pMapData = m_PreviousMap;
    }

    StructCell& Ground(int x, int y) { return World.Grid->Cell(2, x, y); }
    void Road(int x, int y, int index = 0, int direction = 0) { World.PlaceOwner(2, x, y, kKindRoad, index, direction); }
    void Crossing(int x, int y, int direction) { World.PlaceOwner(2, x, y, kKindTrack, 52, direction); }
    void Track(int x, int y, int piece) { World.PlaceOwner(2, x, y, kKindTrack, piece, 0); }
    void House(int x, int y) { World.PlaceOwner(2, x, y, 11, 0, 0); }
    void SetGroundLevel(int x, int y, int level)
    {
        m_Map->Grid.Cells[static_cast<size_t>(y * kStructMapSide + x)].Level = static_cast<uint8_t>(level);
    }
    // Road-linked ground cells in the square x0..x1, y0..y1.
    int CountRoadCells(int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += GetRoadLinkClass(Ground(x, y)) != kRoadLinkNone ? 1 : 0;
        return n;
    }
    // A station record (slot 0) the road and mall steps run for.
    StationRecord& MakeCurrentStation(int kind, int tracks, int direction, int x, int y, int level)
    {
        StationRecord& s = World.PlaceStation(0, kind, tracks, 5, direction, x, y, level);
        Manager->CurrentStation = &s;
        Manager->CurrentAgent = &Manager->Agents[0];
        Manager->Agents[0].StationX = x;
        Manager->Agents[0].StationY = y;
        Manager->Agents[0].StationLevel = level;
        Manager->AttemptStationX = x;
        Manager->AttemptStationY = y;
        return s;
    }

    StructureWorld World;
    std::unique_ptr<CDevelopManager> Manager;

private:
    std::unique_ptr<CMapData> m_Map;
    CMapData* m_PreviousMap;
    CDevelopManager* m_PreviousManager;
};
