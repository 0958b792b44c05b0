// Construction sites as the running program drives them: the world load's
// install puts the construction progress and the crane animation into the
// periodic steps, the economy gives a site its need per stage, and the game
// clock's hour step takes one unit for each site at 12:00 and 16:00 of every
// working day.
#include "ConstructionFixture.h"
#include "core/GameWindowIds.h"
#include "sim/GameClock.h"
#include "sim/SimTicks.h"
#include "sim/StructPriceTable.h"
#include "support/OpenWindowSet.h"
#include "support/SimClockSnapshot.h"
#include "world/ConstructionAnimation.h"
#include "world/StructPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kHighRise = 19; // 19/0: 3 x 2 cells, 6 levels, 35 units a stage
constexpr int kSiteGround = 2;
constexpr int64_t kMinuteMs = 60'000;

} // namespace

class ConstructionProgressTest : public ConstructionWorldTest {
protected:
    void SetUp() override
    {
        ConstructionWorldTest::SetUp();
        m_Clock.Take();
        m_Slots = g_SimTickSlots;
        m_Animation = g_ConstructionAnimation;
        g_SimTickSlots = SimTickSlots{};
        m_Windows.clear();
        g_TimeSpeed.PauseFlags[kPauseFlagStart] = 0;
        g_DiagramWizardActive = 0;
        g_CraneWorking = 0;
        // Tuesday 1 April 2008, 09:00: a working day.
        GameDate = GameDateRecord{2008, 4, 1, 9, 0, 0, 2, 0};
        SetGameClock();
        InstallConstructionServices();
        g_GameHooks.GetStageMaterialNeed = GetStageMaterialNeed;
    }
    void TearDown() override
    {
        RemoveConstructionServices();
        m_Windows.clear();
        g_SimTickSlots = m_Slots;
        g_ConstructionAnimation = m_Animation;
        m_Clock.Restore();
        ConstructionWorldTest::TearDown();
    }

    // One game minute as the clock's tick runs it.
    static void RunMinute()
    {
        g_GameClock.Time += kMinuteMs;
        g_GameClock.FrameDelta = kMinuteMs;
        AdvanceGameMinute();
    }

    OpenWindowSet m_Windows;

private:
    SimClockSnapshot m_Clock;
    SimTickSlots m_Slots;
    ConstructionAnimationState m_Animation;
};

TEST_F(ConstructionProgressTest, TheWorldLoadInstallsTheStepsAndTheReleaseTakesThemOut)
{
    EXPECT_EQ(g_SimTickSlots.RunConstructionProgress, &RunConstructionProgress);
    EXPECT_EQ(g_SimTickSlots.UpdateConstructionAnimations, &UpdateConstructionAnimations);
    RemoveConstructionServices();
    EXPECT_EQ(g_SimTickSlots.RunConstructionProgress, nullptr);
    EXPECT_EQ(g_SimTickSlots.UpdateConstructionAnimations, nullptr);
    // What another owner put in since stays.
    g_SimTickSlots.RunConstructionProgress = [] {};
    RemoveConstructionServices();
    EXPECT_NE(g_SimTickSlots.RunConstructionProgress, nullptr);
    InstallConstructionServices();
}

// A high-rise base opens its site at stage 2 with the table's 35 units a
// stage; with enough material in the yards beside it, it rises one level for
// every 35 units, one unit at 12:00 and one at 16:00 of each working day,
// until it stands at its full six levels.
TEST_F(ConstructionProgressTest, ATowerRisesALevelForEveryStageOfMaterialOnWorkingDays)
{
    PlaceStructure(Grid.get(), kHighRise, 0, 0, 30, 30, kSiteGround);
    ASSERT_NE(Manager->GetSite(30, 30), nullptr);
    ASSERT_EQ(Manager->GetSite(30, 30)->Amount, 35);
    ASSERT_EQ(Manager->GetStage(30, 30), 2);
    // 4 stages of 35 units: 144 units in 18 yard cells two rows south.
    for (int x = 22; x <= 39; ++x)
        PutMaterials(kSiteGround, x, 33, 8);

    struct Step {
        int Stage;
        int Units; // units taken since the previous step
    };
    std::vector<Step> steps;
    int units = 0;
    int before = Manager->GetStage(30, 30);
    int taken = 0;
    for (int minute = 0; minute < 120 * 24 * 60 && Manager->GetSite(30, 30); ++minute) {
        const int yards = TotalUnits(kSiteGround, 22, 39, 33);
        RunMinute();
        const int moved = yards - TotalUnits(kSiteGround, 22, 39, 33);
        if (moved > 0) {
            // Units come only with the hourly step of 12:00 and 16:00 on
            // working days, one at a time.
            EXPECT_EQ(moved, 1);
            EXPECT_TRUE(GameDate.Minute == 0 && (GameDate.Hour == 12 || GameDate.Hour == 16))
                << GameDate.Hour << ":" << GameDate.Minute;
            EXPECT_EQ(GameDate.DayOff, 0) << GameDate.Month << "/" << GameDate.Day;
            units += moved;
            taken += moved;
        }
        const int stage = Manager->GetStage(30, 30);
        if (stage != before) {
            steps.push_back({stage, units});
            units = 0;
            before = stage;
        }
    }
    ASSERT_EQ(steps.size(), 4u);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].Stage, 3 + static_cast<int>(i));
        EXPECT_EQ(steps[i].Units, 35) << "stage " << steps[i].Stage;
    }
    EXPECT_EQ(taken, 140);
    // Finished: the site is gone, the tower stands at its height.
    EXPECT_EQ(Manager->GetSite(30, 30), nullptr);
    EXPECT_TRUE(Manager->GetSiteList().empty());
    EXPECT_EQ(IsBuildStageComplete(*Manager, 30, 30, kSiteGround), 1);
    // 140 deliveries, two a working day: 70 working days, into July.
    EXPECT_EQ(GameDate.Month, 7);
}

// While a benchmark screen holds the periodic steps, nothing is taken and
// the cranes stand.
TEST_F(ConstructionProgressTest, HeldStepsTakeNoMaterialAndLeaveTheCranes)
{
    PlaceStructure(Grid.get(), kHighRise, 0, 0, 30, 30, kSiteGround);
    PutMaterials(kSiteGround, 30, 33, 8);
    m_Windows.insert(kRunWindow);
    for (int minute = 0; minute < 24 * 60; ++minute)
        RunMinute();
    EXPECT_EQ(UnitsAt(kSiteGround, 30, 33), 8);
    EXPECT_EQ(Manager->GetSite(30, 30)->Moved, 0);
    EXPECT_EQ(g_ConstructionAnimation.Working, 0);
    EXPECT_EQ(g_ConstructionAnimation.Hour, 0);

    m_Windows.clear();
    for (int minute = 0; minute < 24 * 60; ++minute)
        RunMinute();
    EXPECT_EQ(UnitsAt(kSiteGround, 30, 33), 6);
    EXPECT_EQ(Manager->GetSite(30, 30)->Moved, 2);
}

// The cranes swing with the minute step: it takes the working flag of the
// hour step and the game time.
TEST_F(ConstructionProgressTest, TheMinuteStepMovesTheCranes)
{
    ResetConstructionAnimations();
    // 09:00 of a working day: the 09:00 hour step set the working flag.
    RunMinute();
    EXPECT_EQ(g_ConstructionAnimation.Working, 0); // the flag is set at the next hour
    while (!(GameDate.Hour == 10 && GameDate.Minute == 30))
        RunMinute();
    EXPECT_EQ(g_ConstructionAnimation.Working, 1);
    EXPECT_EQ(g_ConstructionAnimation.Hour, 10);
    EXPECT_EQ(g_ConstructionAnimation.Minute, 30);
    // Evening: the cranes rest.
    while (GameDate.Hour != 18)
        RunMinute();
    EXPECT_EQ(g_ConstructionAnimation.Working, 0);
    EXPECT_EQ(g_ConstructionAnimation.Hour, 18);
}
