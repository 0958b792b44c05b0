#pragma once
// The trunk-line projects on the generated world's empty grid (flat terrain
// at level 2, so every route can be built until a test lays track across
// it), with both edge lines created, the projects at their start values and
// a known estimate for the land under a route. The project records, the
// edge lines, the economy and the message queue are put back afterwards.
#include "support/FinanceSnapshot.h"
#include "support/GeneratedMapWorld.h"
#include "support/StructCellWriter.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/Prices.h"
#include "trains/EdgeLines.h"
#include "ui/GameMessages.h"
#include "ui/LineProjects.h"
#include "world/StructMap.h"

#include <cstring>
#include <memory>

class LineProjectWorld {
public:
    LineProjectWorld()
        : m_Edge(g_pEdgeLines), m_Mode(g_LineProjectMode), m_Buildable(g_LinePlanBuildable),
          m_Changed(g_LinePlanChanged), m_Estimate(g_PriceServices.EstimateEdgeLineRow), m_Accounts(g_AccountsServices),
          m_AreaStats(g_AreaStatsServices), m_Construction(g_MapConstructionMode), m_Sandbox(g_SandboxMode)
    {
        std::memcpy(m_Projects, g_LineProjects, sizeof m_Projects);
        g_pEdgeLines = nullptr;
        World = std::make_unique<GeneratedMapWorld>();
        CreateEdgeLines();
        ResetLineProjects();
        g_LineProjectMode = 0;
        g_LinePlanBuildable = 0;
        g_LinePlanChanged = 0;
        g_MapConstructionMode = 0;
        g_SandboxMode = 0;
        g_MoneyTier.GameOver = 0;
        g_PriceServices.EstimateEdgeLineRow = LandEstimate;
        ClearGameMessages();
        Today(2010, 4, 1);
        SetStartingCash(10'000'000'000'000);
    }
    ~LineProjectWorld()
    {
        ClearGameMessages();
        FreeEdgeLines();
        World.reset();
        g_pEdgeLines = m_Edge;
        std::memcpy(g_LineProjects, m_Projects, sizeof m_Projects);
        g_LineProjectMode = m_Mode;
        g_LinePlanBuildable = m_Buildable;
        g_LinePlanChanged = m_Changed;
        g_PriceServices.EstimateEdgeLineRow = m_Estimate;
        g_AccountsServices = m_Accounts;
        g_AreaStatsServices = m_AreaStats;
        g_MapConstructionMode = m_Construction;
        g_SandboxMode = m_Sandbox;
    }
    LineProjectWorld(const LineProjectWorld&) = delete;
    LineProjectWorld& operator=(const LineProjectWorld&) = delete;

    // The land under a route as the estimate prices it: it tells the
    // direction and the start cell it was asked for.
    static int64_t LandEstimate(int direction, int x, int y)
    {
        return 1'000'000 * (direction + 1) + 1'000 * x + y;
    }
    // The fixed amounts of the four budget rows but the land.
    static constexpr int64_t kOpening[2] = {59'136'000'000, 991'488'000'000};
    static constexpr int64_t kStations[2] = {2'656'000'000, 3'872'000'000};
    static constexpr int64_t kSignals[2] = {1'215'400'000, 2'365'700'000};
    static int64_t Total(int line, int direction, int x, int y)
    {
        return kOpening[line] + kStations[line] + LandEstimate(direction, x, y) + kSignals[line];
    }

    static void Today(int32_t year, int32_t month, int32_t day)
    {
        GameDate.Year = year;
        GameDate.Month = month;
        GameDate.Day = day;
    }
    // A track cell on the line's level, which no route may cross.
    static void LayTrack(int line, int x, int y)
    {
        WriteStructOwner(*g_pStructMap, 5 + line, x, y, kKindTrack, 0, 0);
    }
    static LineProjectRecord& Plan(int project, int p, int q, int direction)
    {
        LineProjectRecord& r = g_LineProjects[project];
        r.P = p;
        r.Q = q;
        r.Direction = direction;
        return r;
    }
    static bool MessageQueued(int group, int id)
    {
        for (const GameMessageSlot& slot : g_MessageQueue.entries)
            if (slot.active != 0 && slot.group == group && slot.id == id)
                return true;
        return false;
    }
    static bool AnyMessage()
    {
        for (const GameMessageSlot& slot : g_MessageQueue.entries)
            if (slot.active != 0)
                return true;
        return false;
    }

    std::unique_ptr<GeneratedMapWorld> World;

private:
    FinanceSnapshot m_Finance;
    EdgeLineBlock* m_Edge;
    LineProjectRecord m_Projects[kLineProjectCount];
    int32_t m_Mode, m_Buildable, m_Changed;
    int64_t (*m_Estimate)(int, int, int);
    AccountsServices m_Accounts;
    AreaStatsServices m_AreaStats;
    int32_t m_Construction;
    int32_t m_Sandbox;
};
