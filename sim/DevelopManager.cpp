/*
 * Brings the development manager to its starting state: the constructor resets the agents and runs
 * Init, which clears the schedule and the grids other than LevelGrid.
 */
#include "sim/DevelopManager.h"

#include "sim/DevelopShuffle.h"
#include "sim/GameClock.h"

#include <cstring>

CDevelopManager::CDevelopManager()
{
    for (CDevelopAgent& agent : Agents)
        agent.Reset();
    Init();
}

CDevelopManager::~CDevelopManager() = default;

void CDevelopManager::Init()
{
    SecondAccum = 0;
    HourAccum = 0;
    DayAccum = 0;
    MapPassPosition = 0;
    RebuildPosition = 0;
    std::memset(Influence, 0, sizeof(Influence));
    std::memset(StationAreaGrid, 0, sizeof(StationAreaGrid));
    std::memset(AccessGrid, 0, sizeof(AccessGrid));
    // Overwrites whatever Reset gave the agents, so values other than zero have to be set after
    // Init.
    std::memset(static_cast<void*>(Agents), 0, sizeof(Agents));
    InfluenceIndex = 0;
    AgentIndex = 0;
    HourlyStation = 0;
    DayOfWeek = 0;
    CurrentStation = nullptr;
    CurrentAgent = nullptr;

    FillDevelopVisitOrders();

    ClockSnapshot = g_GameClock.Time;
    MapAutoUpdate = 1;
}
