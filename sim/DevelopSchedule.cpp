// The development's schedule: the three passes of every frame (agent steps
// each game second, road seeds each game hour, weekly resets and malls each
// game day) and the post-load order.
#include "sim/DevelopManager.h"
#include "sim/DevelopStations.h"

#include "sim/GameClock.h"
#include "world/ConstructionMaterials.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"

namespace {

constexpr int64_t kScheduleSecondMs = 1'000;
constexpr int64_t kScheduleHourMs = 3'600'000;
constexpr int64_t kScheduleDayMs = 86'400'000;
constexpr int kScheduleWeekDays = 7;
constexpr int kScheduleSeedBudget = 100;     // an hourly seed needs more than this
constexpr int kScheduleMaterialSource = kMaterialSourceMaterialYards;

} // namespace

void CDevelopManager::Update()
{
    Advance(g_GameClock.FrameDelta);
}

void CDevelopManager::Advance(int64_t deltaMs)
{
    if (deltaMs <= 0)
        return;

    // Second pass: one agent step per game second.
    SecondAccum += deltaMs;
    const int64_t steps = SecondAccum / kScheduleSecondMs;
    for (int64_t i = 0; i < steps; ++i)
        AgentStep();
    SecondAccum %= kScheduleSecondMs;

    // Hour pass: the road seeds of the hourly station.
    HourAccum += deltaMs;
    StationRecord* const savedStation = CurrentStation;
    CDevelopAgent* const savedAgent = CurrentAgent;
    for (int64_t hours = HourAccum / kScheduleHourMs; hours > 0; --hours) {
        StationRecord* station = DevelopStationRecord(HourlyStation);
        CDevelopAgent& agent = Agents[HourlyStation];
        if (station != nullptr && agent.Budget > kScheduleSeedBudget &&
            IsStructMapCell(agent.StationX, agent.StationY)) {
            const int ground = g_pMapData != nullptr ? GetTerrainLevel(agent.StationX, agent.StationY) : 0;
            if (CountNearbyMaterials(kScheduleMaterialSource, 1, agent.StationX, agent.StationY, ground) >= 1) {
                CurrentStation = station;
                CurrentAgent = &agent;
                SeedRoads();
            }
        }
        HourlyStation = (HourlyStation + 1) % kDevelopAgentCount;
    }
    HourAccum %= kScheduleHourMs;
    CurrentStation = savedStation;
    CurrentAgent = savedAgent;

    // Day pass: weekly resets and the underground malls.
    DayAccum += deltaMs;
    for (int64_t days = DayAccum / kScheduleDayMs; days > 0; --days) {
        DayOfWeek = (DayOfWeek + 1) % kScheduleWeekDays;
        if (DayOfWeek == 0) {
            for (int i = 0; i < kDevelopAgentCount; ++i) {
                if (DevelopStationRecord(i) != nullptr)
                    Agents[i].WeeklyReset();
            }
        }
        GrowMalls();
    }
    DayAccum %= kScheduleDayMs;
}

void CDevelopManager::AgentStep()
{
    const int k = AgentIndex;
    StationRecord* station = DevelopStationRecord(k);
    if (station != nullptr) {
        CurrentStation = station;
        CurrentAgent = &Agents[k];
        DevelopStep();
        UpkeepStep();
        CDevelopAgent& agent = Agents[k];
        agent.Sample();
        agent.Step += 1;
        if (agent.Step >= kDevelopCycleSteps) {
            agent.Step = 0;
            agent.EndCycle();
        }
    }
    AgentIndex = (k + 1) % kDevelopAgentCount;
    MapPassStep();
    RebuildInfluenceStep();
}

void CDevelopManager::AfterLoad(bool levelGridLoaded)
{
    Init();
    for (CDevelopAgent& agent : Agents)
        agent.Reset();
    RegisterAllStructures();
    RebuildInfluenceGrids();
    if (!levelGridLoaded)
        ResetLevelGrid();
}
