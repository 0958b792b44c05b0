// The services the program installs at start-up without its window: what
// they answer the rest of the program, and their removal.
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "app/ProgramServices.h"
#include "sim/EventRoute.h"
#include "sim/NearbyPropertyList.h"
#include "ui/GameWindows.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"
#include "ui/UiFrame.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

namespace {

// Starts each test with empty hook tables, so an entry found filled was put there during the test.
// The tables, the construction mode and the three option flags are kept and put back.
class ProgramServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Hooks = g_GameHooks;
        m_FrameHooks = g_UiFrameHooks;
        m_Construction = g_MapConstructionMode;
        for (int i = 0; i < 3; ++i)
            m_Flags[i] = g_OptionTable[kConstructionOptions[i]].flag;
        g_GameHooks = GameHooks{};
        g_UiFrameHooks = UiFrameHooks{};
    }
    void TearDown() override
    {
        // Must come before the tables are put back: removal works on the same globals and could
        // otherwise empty entries that were there before the test.
        RemoveProgramServices();
        g_GameHooks = m_Hooks;
        g_UiFrameHooks = m_FrameHooks;
        g_MapConstructionMode = m_Construction;
        for (int i = 0; i < 3; ++i)
            g_OptionTable[kConstructionOptions[i]].flag = m_Flags[i];
    }

    // The options that only count in map-construction mode.
    static constexpr int kConstructionOptions[3] = {79, 80, 104};

private:
    GameHooks m_Hooks;
    UiFrameHooks m_FrameHooks;
    int32_t m_Construction = 0;
    int8_t m_Flags[3] = {};
};

TEST_F(ProgramServicesTest, TheMapConstructionModeReachesTheOptionsAndTheEventRoutes)
{
    InstallProgramServices();
    // The stored flags are all 1, so a 0 read below can come from the mode alone.
    for (const int option : kConstructionOptions)
        g_OptionTable[option].flag = 1;
    // Going back to 0 shows that the mode is read at each call and not held from the first.
    for (const int32_t mode : {0, 1, 0}) {
        g_MapConstructionMode = mode;
        ASSERT_NE(g_GameHooks.IsMapConstructionMode, nullptr);
        EXPECT_EQ(g_GameHooks.IsMapConstructionMode(), mode);
        EXPECT_EQ(IsMapConstructionModeOn(), mode != 0);
        for (const int option : kConstructionOptions)
            EXPECT_EQ(GetOptionFlag(option), mode) << option << " in mode " << mode;
    }
    // Other options do not ask.
    EXPECT_EQ(GetOptionFlag(kOptionSatelliteMap), g_OptionTable[kOptionSatelliteMap].flag);
}

TEST_F(ProgramServicesTest, TheWindowContentsBringTheSequences)
{
    InstallProgramServices();
    EXPECT_NE(g_GameHooks.IsEventSequenceRunning, nullptr);
    EXPECT_NE(g_UiFrameHooks.RunSequenceStep, nullptr);
}

// The real-estate window's nearby list follows the camera, except while a
// game start is pending.
TEST_F(ProgramServicesTest, APendingGameStartHoldsTheNearbyPropertyList)
{
    // The fixture does not keep these four, so the test restores them itself. Its checks are
    // EXPECTs, which carry on after a failure, so the restoring lines are still reached.
    const NearbyPropertyListState list = g_NearbyPropertyList;
    const int32_t open = g_GameWindows[kRealEstateWindow].open;
    const int8_t spiral = g_OptionTable[kOptionNearbySpiral].flag;
    const int request = g_GameStartRequest;
    InstallProgramServices();
    // The window and the option stay on in both rounds, so the pending start is the one condition
    // that changes.
    g_GameWindows[kRealEstateWindow].open = 1;
    g_OptionTable[kOptionNearbySpiral].flag = 1;

    for (const int pending : {1, 0}) {
        g_GameStartRequest = pending;
        EXPECT_EQ(g_NearbyGameStartPending(), pending);
        g_NearbyPropertyList.LastCameraX = 777; // not a cell: any refresh replaces it
        UpdateNearbyPropertyList();
        // With a start pending the marker 777 survives the update; with none the refresh
        // overwrites it. Both sides of the comparison are then true in the first round and false
        // in the second.
        EXPECT_EQ(g_NearbyPropertyList.LastCameraX == 777, pending == 1) << pending;
    }

    g_NearbyPropertyList = list;
    g_GameWindows[kRealEstateWindow].open = open;
    g_OptionTable[kOptionNearbySpiral].flag = spiral;
    g_GameStartRequest = request;
}

TEST_F(ProgramServicesTest, RemovalLeavesWhatAnotherOwnerHasPutInSince)
{
    InstallProgramServices();
    // The plus turns the lambda into a plain function pointer, which the hook can hold and the
    // test can compare.
    const auto other = +[] { return 7.0f; };
    g_GameHooks.GetFarDistanceSetting = other;
    // TearDown calls this again, so removal also has to work when the services are already gone.
    RemoveProgramServices();
    EXPECT_EQ(g_GameHooks.GetFarDistanceSetting, other);
    // The entries nobody replaced go back to null, in both hook tables and in the single pointer
    // checked last.
    EXPECT_EQ(g_GameHooks.IsMapConstructionMode, nullptr);
    EXPECT_EQ(g_GameHooks.InstallLanguageTexts, nullptr);
    EXPECT_EQ(g_GameHooks.IsEventSequenceRunning, nullptr);
    EXPECT_EQ(g_UiFrameHooks.ResetSequences, nullptr);
    EXPECT_EQ(g_NearbyGameStartPending, nullptr);
}

} // namespace
