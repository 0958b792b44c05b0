// The generated benchmark map's construction sites over ten game days: the
// map loaded as the program loads it, the construction steps installed as
// the world load installs them, and the game clock stepping minute by
// minute. Each site rises one level at a time, only at 12:00 and 16:00 of
// working days, and every tower stands finished by the tenth day.
#include "tests/support/GeneratedMapWorld.h"

#include "sim/GameClock.h"
#include "sim/SimTicks.h"
#include "sim/StructPriceTable.h"
#include "support/OpenWindowSet.h"
#include "support/SimClockSnapshot.h"
#include "world/ConstructionAnimation.h"
#include "world/ConstructionManager.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"
#include "tests/support/KeptSavedState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMapRunDays = 10;
constexpr int64_t kMapRunMinuteMs = 60'000;

struct MapSite {
    int X;
    int Y;
    int Level;
    int Height;
    int Stage;
};

} // namespace

class ConstructionMapRunTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    void SetUp() override
    {
        m_Clock.Take();
        m_Slots = g_SimTickSlots;
        m_Animation = g_ConstructionAnimation;
        g_SimTickSlots = SimTickSlots{};
        World = std::make_unique<GeneratedMapWorld>();
        ASSERT_TRUE(World->Load());
        // The post-load step: the column level ranges, which the material
        // search reads.
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x)
                UpdateColumnLevelRange(x, y);
        // The economy's per-stage need, as the world load installs it.
        g_GameHooks.GetStageMaterialNeed = GetStageMaterialNeed;
        m_Windows.clear();
        g_TimeSpeed.PauseFlags[kPauseFlagStart] = 0;
    }
    void TearDown() override
    {
        World.reset();
        m_Windows.clear();
        g_SimTickSlots = m_Slots;
        g_ConstructionAnimation = m_Animation;
        m_Clock.Restore();
    }

    // The open sites with the height of the tower each raises.
    static std::vector<MapSite> Sites()
    {
        std::vector<MapSite> sites;
        for (const ConstructionSiteEntry& e : g_pConstructionManager->GetSiteList()) {
            const int level = GetTerrainLevel(e.X, e.Y);
            const int height = GetStructHeightLevels(GetCellKind(level, e.X, g_pStructMap, e.Y),
                                                     GetCellIndex(level, e.X, g_pStructMap, e.Y));
            sites.push_back({e.X, e.Y, level, height, g_pConstructionManager->GetStage(e.X, e.Y)});
        }
        return sites;
    }

    std::unique_ptr<GeneratedMapWorld> World;
    OpenWindowSet m_Windows;

private:
    SimClockSnapshot m_Clock;
    SimTickSlots m_Slots;
    ConstructionAnimationState m_Animation;
};

TEST_F(ConstructionMapRunTest, TheTowersRiseStageByStageAndStandFinishedAfterTenDays)
{
    ASSERT_NE(g_SimTickSlots.RunConstructionProgress, nullptr) << "the world load installs the construction steps";
    const std::vector<MapSite> start = Sites();
    ASSERT_EQ(start.size(), 4u);
    for (const MapSite& s : start) {
        ASSERT_LT(s.Stage, s.Height) << s.X << "," << s.Y;
        // The map carries the economy's per-stage need of each tower, and
        // each is a few units short of its last level.
        const ConstructionSite* site = g_pConstructionManager->GetSite(s.X, s.Y);
        ASSERT_NE(site, nullptr);
        const int need = GetStageMaterialNeed(GetCellKind(s.Level, s.X, g_pStructMap, s.Y),
                                              GetCellIndex(s.Level, s.X, g_pStructMap, s.Y));
        EXPECT_GE(need, 35) << s.X << "," << s.Y;
        EXPECT_EQ(site->Amount, need) << s.X << "," << s.Y;
        EXPECT_LT(site->Moved, site->Amount) << s.X << "," << s.Y;
    }

    std::vector<int> stages;
    for (const MapSite& s : start)
        stages.push_back(s.Stage);
    std::vector<int> rises(start.size(), 0);
    std::string log = "day 0 " + std::to_string(GameDate.Month) + "/" + std::to_string(GameDate.Day) + ":";
    for (const MapSite& s : start)
        log += " (" + std::to_string(s.X) + "," + std::to_string(s.Y) + ") " + std::to_string(s.Stage) + "/" +
               std::to_string(s.Height);
    log += "\n";

    for (int day = 1; day <= kMapRunDays; ++day) {
        for (int minute = 0; minute < 24 * 60; ++minute) {
            g_GameClock.Time += kMapRunMinuteMs;
            g_GameClock.FrameDelta = kMapRunMinuteMs;
            AdvanceGameMinute();
            for (size_t i = 0; i < start.size(); ++i) {
                const int stage = g_pConstructionManager->GetStage(start[i].X, start[i].Y);
                if (stage == stages[i])
                    continue;
                // One level at a time, at the hourly step of 12:00 or 16:00
                // on a working day.
                EXPECT_EQ(stage, stages[i] + 1) << start[i].X << "," << start[i].Y;
                EXPECT_TRUE(GameDate.Minute == 0 && (GameDate.Hour == 12 || GameDate.Hour == 16))
                    << GameDate.Hour << ":" << GameDate.Minute;
                EXPECT_EQ(GameDate.DayOff, 0) << GameDate.Month << "/" << GameDate.Day;
                stages[i] = stage;
                ++rises[i];
            }
        }
        log += "day " + std::to_string(day) + " " + std::to_string(GameDate.Month) + "/" +
               std::to_string(GameDate.Day) + (GameDate.DayOff ? " (day off):" : ":");
        for (size_t i = 0; i < start.size(); ++i)
            log += " " + std::to_string(stages[i]) + (g_pConstructionManager->GetSite(start[i].X, start[i].Y)
                                                          ? ""
                                                          : " done");
        log += "\n";
    }
    std::printf("%s", log.c_str());

    for (size_t i = 0; i < start.size(); ++i) {
        const MapSite& s = start[i];
        EXPECT_EQ(stages[i], s.Height) << s.X << "," << s.Y;
        EXPECT_EQ(rises[i], s.Height - s.Stage) << s.X << "," << s.Y;
        EXPECT_EQ(g_pConstructionManager->GetSite(s.X, s.Y), nullptr) << s.X << "," << s.Y;
        EXPECT_EQ(IsBuildStageComplete(*g_pConstructionManager, s.X, s.Y, s.Level), 1) << s.X << "," << s.Y;
    }
    EXPECT_TRUE(g_pConstructionManager->GetSiteList().empty());
}

// The lit structures of the generated city take several of the night
// colours: the map scene's night colour of each (through the hook the world
// load installs), counted over the owner cells.
TEST_F(ConstructionMapRunTest, TheLitCityTakesSeveralNightColours)
{
    g_GameHooks.GetStructNightColorIndex = GetStructNightColorIndex;
    int counts[8] = {};
    for (int level = 0; level < kStructLevels; ++level)
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x) {
                const StructCell& c = g_pStructMap->Cell(level, x, y);
                if (c.Kind == kKindEmpty || c.Kind == kKindContinuation ||
                    (GetStructFlags(c.Kind, c.Index) & kStructFlagLit) == 0)
                    continue;
                const int colour = g_GameHooks.GetStructNightColorIndex(c.Kind, c.Index);
                ASSERT_GE(colour, 0);
                ASSERT_LT(colour, 8);
                ++counts[colour];
            }
    int used = 0;
    std::printf("lit owner cells by night colour:");
    for (int i = 0; i < 8; ++i) {
        std::printf(" %d: %d", i, counts[i]);
        used += counts[i] > 0;
    }
    std::printf("\n");
    EXPECT_GE(used, 4);
}
