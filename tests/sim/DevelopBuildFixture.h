#pragma once
// A small development world for the building tests: flat terrain at level 2,
// an empty structure grid with the catalogue and a station table, and a
// development manager installed as g_pDevelopManager whose agent 0 is the
// current agent, at a ground station (record 0) in the middle of the map.
// The game hooks are emptied (no airport, no booking) and put back.
#include "world/StructureFixture.h"

#include "app/GameHooks.h"
#include "platform/PlatRand.h"
#include "sim/DevelopAgent.h"
#include "sim/DevelopManager.h"
#include "world/ConstructionMaterials.h"
#include "world/MapData.h"
#include "world/StructPlacement.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class DevelopBuildTest : public ::testing::Test {
protected:
    static constexpr int kGround = 2;
    static constexpr int kStationX = 100;
    static constexpr int kStationY = 100;

    DevelopBuildTest() : m_PreviousMap(g_pMapData), m_PreviousManager(g_pDevelopManager), m_Hooks(g_GameHooks)
    {
        g_GameHooks = GameHooks{};
        m_Map = std::make_unique<CMapData>();
        CMapData::InitFlatAtLevel(m_Map->Grid, kGround);
        g_pMapData = m_Map.get();
        Manager = std::make_unique<CDevelopManager>();
        Manager->MapAutoUpdate = 0;
        g_pDevelopManager = Manager.get();
        StationRecord& s = World.Stations->Records[0];
        s.Flags = kStationInUse;
        s.Kind = 0;
        s.OwnerX = kStationX;
        s.OwnerY = kStationY;
        s.OwnerLevel = kGround;
        s.OwnIndex = 0;
        CDevelopAgent& a = Agent();
        a.StationX = kStationX;
        a.StationY = kStationY;
        a.StationLevel = kGround;
        a.Mode = 0;
        a.Budget = 1'000'000;
        Manager->CurrentStation = &s;
        Manager->CurrentAgent = &a;
        Manager->AttemptStationX = kStationX;
        Manager->AttemptStationY = kStationY;
        Manager->AttemptStationLevel = kGround;
    }
    ~DevelopBuildTest() override
    {
        g_pDevelopManager = m_PreviousManager;
        g_pMapData = m_PreviousMap;
        g_GameHooks = m_Hooks;
    }

    CDevelopAgent& Agent() { return Manager->Agents[0]; }
    StructCell& Ground(int x, int y) { return World.Grid->Cell(kGround, x, y); }

    // A structure of (kind, index) with its owner on the ground at (x, y).
    void Put(int x, int y, int kind, int index, int direction = 0, int sizeX = 1, int sizeY = 1)
    {
        World.PlaceOwner(kGround, x, y, kind, index, direction, sizeX, sizeY);
        for (int dy = 0; dy < sizeY; ++dy)
            for (int dx = 0; dx < sizeX; ++dx)
                UpdateColumnLevelRange(World.Grid.get(), x - dx, y - dy);
    }
    // A straight road from (x0, y0) to (x1, y1) along x or along y.
    void RoadLine(int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Put(x, y, kKindRoad, 0, x0 == x1 ? 0 : 1);
    }
    // Material yard cells holding 12 units each, a row of `count` from (x, y)
    // towards higher x.
    void Yards(int x, int y, int count)
    {
        for (int i = 0; i < count; ++i)
            World.PlaceYardCell(kGround, x + i, y, kMaterialYardKind, 12, 0, 0);
        for (int i = 0; i < count; ++i)
            UpdateColumnLevelRange(World.Grid.get(), x + i, y);
    }
    int YardUnits(int x, int y, int count)
    {
        int n = 0;
        for (int i = 0; i < count; ++i)
            n += GetYardCellUnits(Ground(x + i, y).Kind, Ground(x + i, y).Index);
        return n;
    }
    // The current attempt at (x, y) on the ground with A, V and I.
    void Attempt(int x, int y, int a, int v, int influence)
    {
        Manager->CandidateX = x;
        Manager->CandidateY = y;
        Manager->CandidateLevel = kGround;
        Manager->CandidateCell = &Ground(x, y);
        Manager->Attractiveness = a;
        Manager->TerrainVariant = v;
        Manager->LocalInfluence = influence;
    }
    // The terrain variant (bits 3..6 of the terrain cell's first byte).
    void SetVariant(int x, int y, int v)
    {
        uint8_t& flags = g_pMapData->Grid.Cells[static_cast<size_t>(y * kStructMapSide + x)].Flags;
        flags = static_cast<uint8_t>((flags & ~0x78) | ((v & 15) << 3));
    }
    void SetInfluence(int x, int y, int value) { Manager->FrontInfluence()[CDevelopManager::GridIndex(x, y)] = value; }
    void SetStationArea(int x, int y, int value) { Manager->StationAreaGrid[CDevelopManager::GridIndex(x, y)] = value; }

    // The first n values of the random sequence from `seed` (the sequence
    // is left seeded with `seed` again).
    static std::vector<int> Draws(uint32_t seed, int n)
    {
        PlatSrand(seed);
        std::vector<int> v;
        for (int i = 0; i < n; ++i)
            v.push_back(PlatRand());
        PlatSrand(seed);
        return v;
    }
    // How many values were drawn since the sequence was seeded with `seed`:
    // the position of the next three values in it (up to `limit`); -1 when
    // they are not found.
    static int DrawsTaken(uint32_t seed, int limit = 200)
    {
        const int next[3] = {PlatRand(), PlatRand(), PlatRand()};
        const std::vector<int> seq = Draws(seed, limit + 3);
        for (int i = 0; i <= limit; ++i)
            if (seq[static_cast<size_t>(i)] == next[0] && seq[static_cast<size_t>(i) + 1] == next[1] &&
                seq[static_cast<size_t>(i) + 2] == next[2])
                return i;
        return -1;
    }

    StructureWorld World;
    std::unique_ptr<CDevelopManager> Manager;

private:
    std::unique_ptr<CMapData> m_Map;
    CMapData* m_PreviousMap;
    CDevelopManager* m_PreviousManager;
    GameHooks m_Hooks;
};
