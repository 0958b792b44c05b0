// The generated city under the development: the benchmark map loaded as the
// program loads it, with its trains carrying passengers to the stations,
// then ten game days at the top time speed (16 ms frames at factor 16,200)
// with the development running every frame. Passengers fill the stations'
// budgets and the city around the stations changes.
#include "tests/support/GeneratedMapWorld.h"
#include "tests/support/TrainPostLoadSteps.h"

#include "core/GameClockState.h"
#include "core/WorldPointers.h"
#include "sim/AreaStats.h"
#include "sim/DevelopManager.h"
#include "sim/DevelopWorld.h"
#include "trains/EdgeLines.h"
#include "trains/PointSchedule.h"
#include "trains/PointScheduleSection.h"
#include "trains/StationStops.h"
#include "trains/StationTimetableSection.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainRunning.h"
#include "trains/TrainSections.h"
#include "trains/TrainWorld.h"
#include "world/StationTable.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int64_t kCityRunFrameMs = 16 * 16'200;
constexpr int64_t kCityRunDays = 10;

// The owner cells of the map as (level, x, y, kind, index) words.
std::vector<uint64_t> CityOwnerCells()
{
    std::vector<uint64_t> cells;
    for (int level = 0; level < kStructLevels; ++level)
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x) {
                const StructCell& c = g_pStructMap->Cell(level, x, y);
                if (c.Kind != kKindEmpty && c.Kind != kKindContinuation)
                    cells.push_back(static_cast<uint64_t>(StructCellOffset(level, x, y)) << 16 |
                                    static_cast<uint64_t>(c.Kind) << 8 | c.Index);
            }
    return cells;
}

} // namespace

class DevelopCityRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Clock = g_GameClock;
        m_Speed = g_TimeSpeed;
        World = std::make_unique<GeneratedMapWorld>();
        ASSERT_EQ(CreateTrainCatalogue(), 1);
        CreateTrainWorld();
        CreateDevelopWorld();
        ASSERT_TRUE(World->Load());
        RunTrainPostLoadSteps();
        // The post-load steps before the development: the column level ranges.
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x)
                UpdateColumnLevelRange(x, y);
        RebuildLevelCrossingFlags();
        DevelopAfterLoad(true);
        // The passengers that board come from the station areas' pools.
        ForceRecomputeAreaStats();
        g_GameHooks.CollectAreaAmount = [](int x, int y, int mode, int limit) {
            return static_cast<int>(CollectAreaAmount(x, y, mode, limit));
        };
        std::fill(std::begin(g_TimeSpeed.PauseFlags), std::end(g_TimeSpeed.PauseFlags), 0);
    }
    void TearDown() override
    {
        FreeDevelopWorld();
        ResetAreaStats();
        FreeTrainWorld();
        ClearTrainTimeGlobals();
        ReleaseTrainCatalogue();
        World.reset();
        g_GameClock = m_Clock;
        g_TimeSpeed = m_Speed;
    }

    std::unique_ptr<GeneratedMapWorld> World;

private:
    GameClockState m_Clock{};
    TimeSpeedState m_Speed{};
};

TEST_F(DevelopCityRunTest, TenGameDaysAtTopSpeedChangeTheCity)
{
    ASSERT_NE(g_pDevelopManager, nullptr);
    CDevelopManager& manager = *g_pDevelopManager;
    int bound = 0;
    for (int i = 0; i < kStationCount; ++i)
        if (g_pStationTable->Records[i].InUse()) {
            ++bound;
            EXPECT_EQ(manager.Agents[i].StationX, g_pStationTable->Records[i].OwnerX) << "station " << i;
        }
    ASSERT_GT(bound, 0);
    const std::vector<uint64_t> before = CityOwnerCells();

    int64_t peakBudget = 0;
    const int64_t frames = kCityRunDays * 86'400'000 / kCityRunFrameMs;
    for (int64_t f = 0; f < frames; ++f) {
        const int64_t hour = g_GameClock.Time / 3'600'000;
        g_GameClock.Time += kCityRunFrameMs;
        g_GameClock.FrameDelta = kCityRunFrameMs;
        // The station areas' passenger pools refill hourly, as the hour's
        // minute-5 step does.
        for (int64_t h = hour; h < g_GameClock.Time / 3'600'000; ++h)
            SmoothAreaPools();
        UpdateTrains();
        UpdateDevelopment();
        for (const CDevelopAgent& agent : manager.Agents)
            peakBudget = std::max<int64_t>(peakBudget, agent.Budget);
    }
    int64_t alighted = 0;
    for (int i = 0; i < kStationCount; ++i)
        alighted += g_pStationTable->Records[i].ArrivedTotal;
    EXPECT_GT(peakBudget, 0) << "no passengers reached a station (" << alighted << " alighted)";

    const std::vector<uint64_t> after = CityOwnerCells();
    std::vector<uint64_t> placed;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(placed));
    std::vector<uint64_t> removed;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(removed));
    EXPECT_GT(placed.size(), 0u) << "the development placed nothing";
    std::printf("ten days: %zu structures placed, %zu removed, peak budget %lld\n", placed.size(), removed.size(),
                static_cast<long long>(peakBudget));
}
