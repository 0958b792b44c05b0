#pragma once
#include "support/OpenWindowSet.h"
// A world for the jet and water-craft tests: the construction test world
// (structure grid, station table, materials, a scene) with a terrain of
// whole levels that the tests paint cell by cell, the area statistics with
// an empty port list, no airport and no area amounts, and the event slots,
// routes and route fields emptied. Everything global comes back afterwards.
#include "../world/ConstructionFixture.h"
#include "core/GameHooks.h"
#include "math/CameraServices.h"
#include "platform/PlatRand.h"
#include "sim/AreaStats.h"
#include "sim/EventRoute.h"
#include "sim/EventSlot.h"
#include "sim/WaterCraft.h"
#include "sim/WaterRoute.h"
#include "support/KeptGlobals.h"

#include <cstring>
#include <memory>
#include <vector>

// Terrain of flat cells at whole levels: a cell at level L has its corners
// at 20 L world units.
class CraftTerrain : public ICameraTerrain {
public:
    CraftTerrain() : Levels(kMapCellCount, 2) {}
    int& Level(int x, int y) { return Levels[static_cast<size_t>(y * kMapCells + x)]; }
    void Fill(int x0, int y0, int x1, int y1, int level)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Level(x, y) = level;
    }

    bool PickTerrainUnderCursor(const CCamera&, float, float, Vector3*) override { return false; }
    int GetHeight(int, int) const override { return 8; }
    bool GetHeightCut(float*) const override { return false; }
    int GetCellLevel(int x, int y) const override { return At(x, y); }
    bool IsCellSloped(int, int) const override { return false; }
    int GetCellTopLevel(int x, int y) const override { return At(x, y); }
    void GetCellCornerHeightsWorld(int column, int row, float heights[4]) const override
    {
        for (int i = 0; i < 4; ++i)
            heights[i] = 20.0f * static_cast<float>(At(column, row));
    }
    void RedrawRect(int, int, int, int, int) override {}

    std::vector<int> Levels;

private:
    int At(int x, int y) const { return Levels[static_cast<size_t>(y * kMapCells + x)]; }
};

// What the hooks answer and record.
struct CraftHookState {
    int ConstructionMode = 0;
    OpenWindowSet WindowsOpen;
};

class CraftWorldTest : public ConstructionWorldTest {
protected:
    void SetUp() override
    {
        ConstructionWorldTest::SetUp();
        std::memcpy(m_Slots, g_EventSlots, sizeof(m_Slots));
        std::memcpy(m_RouteX, g_EventRouteX, sizeof(m_RouteX));
        std::memcpy(m_RouteY, g_EventRouteY, sizeof(m_RouteY));
        std::memcpy(m_RouteH, g_EventRouteH, sizeof(m_RouteH));
        std::memset(g_EventSlots, 0, sizeof(m_Slots));
        std::memset(g_EventRouteX, 0, sizeof(m_RouteX));
        std::memset(g_EventRouteY, 0, sizeof(m_RouteY));
        std::memset(g_EventRouteH, 0, sizeof(m_RouteH));
        std::memset(g_WaterRouteField, 0, sizeof(g_WaterRouteField));
        for (WaterFieldSearch& s : g_WaterFieldSearch)
            s = WaterFieldSearch{};
        for (int k = 0; k < kEventSlotCount; ++k)
            ResetEventSlot(k);
        Hooks() = CraftHookState{};
        m_PortList = g_PortList;
        g_PortList = PortListState{};
        m_Kept.Keep(g_AirportCell, g_CityStats, g_AreaStats);
        g_AirportCell = AirportCellState{};
        g_CityStats = CityStatsState{};
        std::memset(&g_AreaStats, 0, sizeof g_AreaStats);
        g_GameHooks.IsMapConstructionMode = []() { return Hooks().ConstructionMode; };
        Hooks().WindowsOpen.clear();
        SetCameraTerrain(&Terrain);
        PlatSrand(1);
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        SetCameraTerrain(nullptr);
        g_PortList = m_PortList;
        m_Kept.Restore();
        std::memcpy(g_EventSlots, m_Slots, sizeof(m_Slots));
        std::memcpy(g_EventRouteX, m_RouteX, sizeof(m_RouteX));
        std::memcpy(g_EventRouteY, m_RouteY, sizeof(m_RouteY));
        std::memcpy(g_EventRouteH, m_RouteH, sizeof(m_RouteH));
        ConstructionWorldTest::TearDown();
    }

    static CraftHookState& Hooks()
    {
        static CraftHookState state;
        return state;
    }
    // Entry k of the area statistics' port list.
    static void SetPort(int k, int x, int y, int direction)
    {
        g_PortList.X[k] = x;
        g_PortList.Y[k] = y;
        g_PortList.Direction[k] = direction;
    }
    // Waypoint k of route `slot`.
    static void SetWaypoint(int slot, int k, float x, float y, float h)
    {
        g_EventRouteX[slot * kEventRouteStride + k] = x;
        g_EventRouteY[slot * kEventRouteStride + k] = y;
        g_EventRouteH[slot * kEventRouteStride + k] = h;
    }
    static float WaypointX(int slot, int k) { return g_EventRouteX[slot * kEventRouteStride + k]; }
    static float WaypointY(int slot, int k) { return g_EventRouteY[slot * kEventRouteStride + k]; }
    static float WaypointH(int slot, int k) { return g_EventRouteH[slot * kEventRouteStride + k]; }
    // Runs field steps until the slot's field is finished; the steps taken.
    static int RunFieldToEnd(int slot, int limit = 100000)
    {
        int steps = 0;
        do {
            WaterFieldStep(slot);
            ++steps;
        } while (g_EventSlots[slot].HarbourState != kHarbourFieldReady && steps < limit);
        return steps;
    }

    CraftTerrain Terrain;

private:
    EventSlot m_Slots[kEventSlotCount]{};
    PortListState m_PortList;
    float m_RouteX[kEventRouteFloats]{};
    float m_RouteY[kEventRouteFloats]{};
    float m_RouteH[kEventRouteFloats]{};
    KeptGlobals m_Kept;
};
