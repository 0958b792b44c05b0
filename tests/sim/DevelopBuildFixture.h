#pragma once
// The development world (support/DevelopFixture.h) set up for the building
// step: the game hooks emptied (no airport, no booking), a ground station in
// record 0 at (100, 100) whose agent 0 is the current agent with a large
// budget, and writers of roads and material yards. Helpers read the shared
// random sequence to tell how many values a step drew.
#include "support/DevelopFixture.h"

#include "core/GameHooks.h"
#include "platform/PlatRand.h"
#include "sim/DevelopAgent.h"
#include "sim/DevelopManager.h"
#include "world/ConstructionMaterials.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"

#include <gtest/gtest.h>

#include <vector>

class DevelopBuildTest : public DevelopWorldTest {
protected:
    static constexpr int kStationX = 100;
    static constexpr int kStationY = 100;

    DevelopBuildTest()
    {
        g_GameHooks = GameHooks{};
        StationRecord& s = Structures.Stations->Records[0];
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

    CDevelopAgent& Agent() { return Manager->Agents[0]; }

    // A straight road from (x0, y0) to (x1, y1) along x or along y.
    void RoadLine(int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Put(kKindRoad, 0, x, y, 1, 1, x0 == x1 ? 0 : 1);
    }
    // Material yard cells holding 12 units each, a row of `count` from (x, y)
    // towards higher x.
    void Yards(int x, int y, int count)
    {
        for (int i = 0; i < count; ++i)
            Put(kKindMaterialYard, 12, x + i, y);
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
};
