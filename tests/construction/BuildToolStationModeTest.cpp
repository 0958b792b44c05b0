// The build tool's station building: the level rule of each station type,
// the refusal chain of one press, the funds, a new station booked and an
// extension closing the station's windows.
#include "render/ConstructionPreviews.h"
#include "sim/EventRoute.h"
#include "sim/EventSlot.h"
#include "sim/JetFlight.h"
#include "construction/BuildModeFixture.h"
#include "world/StationTable.h"
#include "world/StructPlacement.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

namespace {

constexpr int kBuildStationX = 100;
constexpr int kBuildStationY = 100;
constexpr int kBuildStationPark = 37; // must be taken away before a station

std::vector<std::pair<int, int>>& BuildStationWindowCalls()
{
    static std::vector<std::pair<int, int>> calls;
    return calls;
}
void BuildStationShowWindow(int id, int state) { BuildStationWindowCalls().emplace_back(id, state); }

// The airport at (100, 100), facing direction 0.
constexpr int kBuildStationAirportX = 100;
constexpr int kBuildStationAirportY = 100;

class BuildStationModeTest : public BuildModeTest {
protected:
    void SetUp() override
    {
        BuildModeTest::SetUp();
        BuildStationWindowCalls().clear();
        g_GameHooks.ShowGameWindow = BuildStationShowWindow;
        Ui.Top(kStationFacilitiesWindow);
        PointAt(kBuildStationX, kBuildStationY);
        Choose(kStationGround, 1, 5);
    }
    // Station type `type` chosen in tab 0 with its track count and length.
    void Choose(int type, int tracks, int length)
    {
        g_StationWindowChoice = {0, 0, type};
        g_StationTypePlatforms[type] = tracks;
        g_StationTypePlatformLength[type] = length;
        g_BuildTool.ItemCategory = kKindStation;
        g_BuildTool.ItemIndex = type;
        g_BuildTool.ItemDirection = 0;
        SettleMode(kBuildModeStation);
    }
    void Press()
    {
        BuildModeRecorder::Messages().clear();
        BuildModeRecorder::Clicks() = 0;
        Command = 1;
        ExecuteBuildTool();
    }
    int StationsInUse() const { return kStationCount - World.Stations->GetFreeStationCount(); }
    // Every record but `keep` free ones taken by stations far away.
    void FillStationTable(int keep)
    {
        int taken = 0;
        for (StationRecord& r : World.Stations->Records) {
            if (taken >= kStationCount - keep)
                break;
            if (r.InUse())
                continue;
            r.Flags |= kStationInUse;
            ++taken;
        }
    }
};

TEST_F(BuildStationModeTest, EachStationTypeKeepsItsLevelRule)
{
    struct Case {
        int Type;
        int Ground; // the terrain level of the cursor cell
        int Level;  // the build cursor's level (through the height cut)
        int Refusal; // message of group 3, 0 for none
    } cases[] = {
        {kStationGround, 1, 2, 14},      {kStationGround, 1, 3, 37},     {kStationGround, 2, 3, 37},
        {kStationGround, 3, 2, 38},      {kStationRailYard, 1, 2, 14},   {kStationRailYard, 2, 2, 0},
        {kStationElevated, 1, 2, 14},    {kStationElevated, 1, 6, 14},   {kStationElevated, 3, 2, 38},
        {kStationElevated, 2, 4, 0},     {kStationUnderground, 1, 2, 14}, {kStationUnderground, 2, 2, 36},
        {kStationUnderground, 3, 2, 0},  {kStationUnderground, 1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.Type << ", ground " << c.Ground << ", level " << c.Level);
        FlatCell(kBuildStationX, kBuildStationY, c.Ground);
        HeightCutAt(c.Level);
        Choose(c.Type, 1, 5);
        const int before = StationsInUse();
        Press();
        ASSERT_EQ(g_BuildTool.CursorLevel, c.Level);
        if (c.Refusal != 0) {
            EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{{3, c.Refusal}}));
            EXPECT_EQ(StationsInUse(), before);
        } else {
            for (const auto& m : Messages())
                EXPECT_FALSE(m.first == 3 && (m.second == 14 || m.second >= 36)) << m.first << "/" << m.second;
        }
    }
}

TEST_F(BuildStationModeTest, OnePressPostsEveryRefusalOfTheChainInOrder)
{
    FillStationTable(0);
    World.PlaceOwner(2, kBuildStationX - 2, kBuildStationY, kBuildStationPark, 0, 0);
    g_CostEstimate.Last.AirportMet = 1;
    const int64_t cash = Cash();
    Press();
    EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{{3, 18}, {3, 9}, {1, 20}}));
    EXPECT_EQ(Cash(), cash);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(At(2, kBuildStationX, kBuildStationY).Kind, 0);
}

TEST_F(BuildStationModeTest, ANewStationIsBuiltAndBooked)
{
    g_CostEstimate.Last.Total = 300; // the clearing the window showed
    const int64_t station = CalcStructureCost(kKindStation, kStationGround, 0, 0, 5, 1);
    g_BuildCostTotal = station + 300;
    const int64_t cash = Cash();
    Press();
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(StationsInUse(), 1);
    EXPECT_NE(World.Stations->FindStationAt(kBuildStationX, kBuildStationY, 2), nullptr);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Cash(), cash - station - 300);
    EXPECT_EQ(g_Finance.Years[0].Cost[kCostRailway], station + 300);
    EXPECT_TRUE(BuildStationWindowCalls().empty()) << "a new station leaves the windows alone";

    // Without money, or without a free record, the next one is refused.
    PointAt(150, 150);
    SetCash(station - 1);
    Press();
    EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{{3, 8}}));
    SetCash(cash);
    FillStationTable(0);
    Press();
    EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{{3, 18}}));
    EXPECT_EQ(At(2, 150, 150).Kind, 0);
}

TEST_F(BuildStationModeTest, AnExtensionClosesTheStationWindowsEvenWithTheTableFull)
{
    Press();
    ASSERT_EQ(StationsInUse(), 1);
    FillStationTable(0);

    Choose(kStationGround, 2, 5);
    Press();
    EXPECT_TRUE(Messages().empty()) << "an extension needs no free record";
    const StationRecord* record = World.Stations->FindStationAt(kBuildStationX, kBuildStationY, 2);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->TrackCount, 2);
    EXPECT_EQ(BuildStationWindowCalls(), (std::vector<std::pair<int, int>>{{30, 0}, {32, 0}}));
    EXPECT_EQ(Clicks(), 1);
}

// The jet passes cell (64, 97) of the approach band (rows 96..98) at about
// level 6: an elevated station at that height whose platform reaches under
// the path is refused, the same station lower down is not.
TEST_F(BuildStationModeTest, AStationInTheJetsPathIsRefused)
{
    const EventSlot slot = g_EventSlots[kJetSlot];
    World.PlaceOwner(2, kBuildStationAirportX, kBuildStationAirportY, 34, 0, 0);
    // The area statistics found it (the fixture puts them back).
    g_AirportCell = AirportCellState{kBuildStationAirportX, kBuildStationAirportY, 0};
    g_CityStats.AirportCount = 1;
    ASSERT_EQ(BuildJetRoute(kJetSlot, kBuildStationAirportX, kBuildStationAirportY, 0), 0);

    struct Case {
        int X;
        int Y;
        int Level;
        bool Refused;
    } cases[] = {
        {68, 97, 6, true},  // from x 63: under the path
        {68, 97, 3, false}, // below it
        {68, 93, 6, false}, // outside the band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.X << ", " << c.Y << ", level " << c.Level);
        PointAt(c.X, c.Y);
        HeightCutAt(c.Level);
        Choose(kStationElevated, 1, 5);
        const int before = StationsInUse();
        Press();
        const bool refused = !Messages().empty() && Messages().back() == std::make_pair(1, 42);
        EXPECT_EQ(refused, c.Refused);
        if (c.Refused) {
            EXPECT_EQ(StationsInUse(), before);
        }
    }
    ResetEventRoute(kJetSlot);
    g_EventSlots[kJetSlot] = slot;
}

TEST_F(BuildStationModeTest, AFrameOfAModeChangeBuildsNothingEvenOnAPress)
{
    SettleMode(kBuildModeCursorOnly);
    Press();
    EXPECT_EQ(g_BuildToolMode, kBuildModeStation);
    EXPECT_EQ(StationsInUse(), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Clicks(), 0);

    // The rail window with a sub-mode of 2 only keeps the cursor.
    Ui.Top(kRailLayingWindow);
    g_RailWindowChoice = {2, 0, 0};
    Press();
    Press();
    EXPECT_EQ(g_BuildToolMode, kBuildModeCursorOnly);
    EXPECT_EQ(StationsInUse(), 0);
    EXPECT_TRUE(Messages().empty());
}

} // namespace
