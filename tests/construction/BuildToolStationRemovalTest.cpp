// The build tool's station-side removal: a whole station never while a
// train stands in it, the target it shows, an elevated station's pillar
// column, and a concourse with its property record.
#include "sim/PropertyTable.h"
#include "trains/TrainOperation.h"
#include "construction/BuildModeFixture.h"
#include "world/StationTable.h"
#include "world/StructPlacement.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The owner cell of each structure under test. A station spreads from it towards lower x and y, so
// the tests point at cells such as (77, 49) and still expect the owner at (80, 50).
constexpr int kStationRemovalX = 80;
constexpr int kStationRemovalY = 50;

// Runs the removal against a train operation of its own, so that a test decides alone which trains
// stand where. The property table is copied and put back whole, because removals clear records in
// it.
class BuildStationRemovalTest : public BuildModeTest {
protected:
    void SetUp() override
    {
        BuildModeTest::SetUp();
        m_Properties.assign(std::begin(g_PropertyTable), std::end(g_PropertyTable));
        m_Trains = g_pTrainOperation;
        Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Trains.get();
        Ui.Top(kStationFacilitiesWindow);
        g_StationWindowChoice = {1, 0, 0};
        // A frame that changes the mode carries out no press, so the mode is settled here and the
        // first Press of a test already acts.
        SettleMode(kBuildModeStationRemoval);
    }
    void TearDown() override
    {
        // The global pointer goes back before the fixture destroys Trains, or it would dangle into
        // the next test.
        g_pTrainOperation = m_Trains;
        std::copy(m_Properties.begin(), m_Properties.end(), std::begin(g_PropertyTable));
        BuildModeTest::TearDown();
    }
    // Runs one frame of the tool with the recorders emptied first, so expectations see that press
    // alone. Command 0 only refreshes the target; 1 confirms.
    void Press(int command = 1)
    {
        BuildModeRecorder::Messages().clear();
        BuildModeRecorder::Clicks() = 0;
        Command = command;
        ExecuteBuildTool();
    }
    // Train 4 with the rear end of its car on cell (x, y) at level 2.
    void TrainAt(int x, int y)
    {
        Trains->slotType[4] = 1;
        Trains->placed[4] = 1;
        Trains->formation[4] = 1;
        TrainCar& car = Trains->Car(4, 0);
        // A cell is 32 units wide and the 5 keeps the point inside it: x 74 gives 2373, which
        // divides back to 74. Both ends share the point, so the car touches a single cell.
        car.endA[0] = static_cast<float>(x) * 32 + 5, car.endA[1] = static_cast<float>(y) * 32 + 5;
        car.endA[2] = 2.0f * 32;
        car.endB[0] = car.endA[0], car.endB[1] = car.endA[1], car.endB[2] = car.endA[2];
    }
    int StationsInUse() const { return kStationCount - World.Stations->GetFreeStationCount(); }

    std::unique_ptr<CTrainOperation> Trains;

private:
    std::vector<PropertyRecord> m_Properties;
    CTrainOperation* m_Trains = nullptr;
};

TEST_F(BuildStationRemovalTest, AStationIsRemovedOnlyWithoutATrainInIt)
{
    // Two tracks of length 7 reach from (80, 50) to (74, 48). The cursor is on an inner cell and
    // the train in the far corner, so neither touches the owner cell.
    World.PlaceStation(0, kStationGround, 2, 7, 0, kStationRemovalX, kStationRemovalY, 2);
    PointAt(kStationRemovalX - 3, kStationRemovalY - 1);
    TrainAt(kStationRemovalX - 6, kStationRemovalY - 2);
    const int64_t cash = Cash();

    Press(0);
    const BuildToolRecord& t = g_BuildTool;
    EXPECT_EQ(t.TargetCategory, 57);
    EXPECT_EQ(t.TargetIndex, kStationGround);
    EXPECT_EQ(t.TargetTracks, 2);
    EXPECT_EQ(t.TargetLength, 7);
    EXPECT_EQ(t.CursorX, kStationRemovalX) << "the cursor moves to the owner cell";
    EXPECT_EQ(t.CursorY, kStationRemovalY);

    Press();
    EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{{7, 12}}));
    EXPECT_EQ(StationsInUse(), 1);
    EXPECT_EQ(At(2, kStationRemovalX, kStationRemovalY).Kind, kKindStation);
    EXPECT_EQ(Cash(), cash);
    EXPECT_EQ(Clicks(), 0);

    // Only the placed flag changes, so the train alone accounts for the earlier refusal.
    Trains->placed[4] = 0;
    Press();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(StationsInUse(), 0);
    EXPECT_EQ(At(2, kStationRemovalX, kStationRemovalY).Kind, kKindEmpty);
    EXPECT_EQ(At(2, kStationRemovalX - 6, kStationRemovalY - 2).Kind, kKindEmpty);
    EXPECT_LT(Cash(), cash) << "the removal is paid";
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(BuildStationRemovalTest, APillarColumnGoesWithoutTheStationAbove)
{
    World.PlaceStation(0, kStationElevated, 1, 5, 0, kStationRemovalX, kStationRemovalY, 5);
    for (int level = 2; level < 5; ++level)
        World.PlaceOwner(level, kStationRemovalX, kStationRemovalY, kKindStation, kStationPillar, 0);
    // The pillar removal charges this displayed total, hence the exact 700 expected below.
    g_BuildCostTotal = 700;
    const int64_t cash = Cash();
    PointAt(kStationRemovalX, kStationRemovalY);

    Press();

    EXPECT_TRUE(Messages().empty());
    for (int level = 2; level < 5; ++level)
        EXPECT_EQ(At(level, kStationRemovalX, kStationRemovalY).Kind, kKindEmpty) << "level " << level;
    EXPECT_EQ(At(5, kStationRemovalX, kStationRemovalY).Kind, kKindStation);
    EXPECT_EQ(StationsInUse(), 1);
    EXPECT_EQ(Cash(), cash - 700);
    EXPECT_EQ(g_BuildTool.TargetCategory, kKindStation);
    EXPECT_EQ(g_BuildTool.TargetIndex, kStationPillar);

    // Short of the money: the funds test refuses.
    World.PlaceOwner(2, kStationRemovalX, kStationRemovalY, kKindStation, kStationPillar, 0);
    // One short of the 700 still displayed; a single pillar put back is enough to give the press a
    // target.
    SetCash(699);
    Press();
    EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{{3, 8}}));
    EXPECT_EQ(At(2, kStationRemovalX, kStationRemovalY).Kind, kKindStation);
}

TEST_F(BuildStationRemovalTest, AConcourseGoesWithItsPropertyRecord)
{
    constexpr int kConcourse = 38;
    PlaceStructure(World.Grid.get(), kConcourse, 0, 0, kStationRemovalX, kStationRemovalY, 2);
    // The record is set separately from the cells, so the test has to see both disappear.
    SetPropertyRecord(kStationRemovalX, kStationRemovalY, kConcourse, 0, 0, 2, 50'000);
    const int64_t cash = Cash();
    PointAt(kStationRemovalX, kStationRemovalY);

    Press();

    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(At(2, kStationRemovalX, kStationRemovalY).Kind, kKindEmpty);
    EXPECT_EQ(g_PropertyTable[PropertyCellIndex(kStationRemovalX, kStationRemovalY)].Present, 0);
    EXPECT_LT(Cash(), cash);
    EXPECT_EQ(Clicks(), 1);
}

} // namespace
