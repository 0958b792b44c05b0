// The build tool's demolition: a level crossing turned back into plain
// track without cost, a structure taken down from any of its cells with its
// booking, property record and company flag, the kinds demolition leaves to
// the other tools, and the rectangle paid for once.
#include "sim/CostEstimate.h"
#include "sim/PropertyTable.h"
#include "construction/BuildModeFixture.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kDemolishTestX = 100;
constexpr int kDemolishTestY = 100;
constexpr int kDemolishTestShop = 21;  // 1 x 1
constexpr int kDemolishTestStore = 23; // index 1: 2 x 2, two levels
constexpr int kDemolishTestRow = 60;

class BuildDemolitionTest : public BuildModeTest {
protected:
    void SetUp() override
    {
        BuildModeTest::SetUp();
        m_Properties.assign(std::begin(g_PropertyTable), std::end(g_PropertyTable));
        Ui.Top(kConstructionWindow);
        g_BuildTool.ConstructionSubMode = 1;
        SettleMode(kBuildModeDemolition);
        PointAt(kDemolishTestX, kDemolishTestY);
    }
    void TearDown() override
    {
        std::copy(m_Properties.begin(), m_Properties.end(), std::begin(g_PropertyTable));
        BuildModeTest::TearDown();
    }
    void Press(int command = 1)
    {
        BuildModeRecorder::Messages().clear();
        BuildModeRecorder::Clicks() = 0;
        Command = command;
        ExecuteBuildTool();
    }
    // The area selector with its first corner at (x0, y0) and its second at
    // (x1, y1): the next press completes the rectangle.
    void SelectRect(int x0, int y0, int x1, int y1)
    {
        Options.Flags.insert(78);
        Selector.Mode = 1;
        Selector.Stage = 1;
        Selector.CornerX[0] = x0;
        Selector.CornerY[0] = y0;
        Selector.CornerX[1] = x1;
        Selector.CornerY[1] = y1;
    }
    // A company property: the structure, its record and the column's flag.
    void Owned(int kind, int index, int x, int y)
    {
        PlaceStructure(World.Grid.get(), kind, index, 0, x, y, 2);
        g_CellFlagTable[StructColumnOffset(x, y)] = kCellOwnedFlag;
        SetPropertyRecord(x, y, kind, index, 0, 2, 50'000);
    }
    static bool OwnedColumn(int x, int y) { return (g_CellFlagTable[StructColumnOffset(x, y)] & kCellOwnedFlag) != 0; }
    static bool HasProperty(int x, int y) { return g_PropertyTable[PropertyCellIndex(x, y)].Present != 0; }
    static int64_t DemolitionOf(int kind, int index, int x, int y)
    {
        const CostEstimateState saved = g_CostEstimate;
        const int64_t cost =
            CalcDemolitionCost(kind, index, 0) + EstimateFootprintClearingCost(kind, index, 0, x, y, 2);
        g_CostEstimate = saved;
        return cost;
    }

private:
    std::vector<PropertyRecord> m_Properties;
};

TEST_F(BuildDemolitionTest, ALevelCrossingTurnsBackIntoPlainTrackForNothing)
{
    struct Case {
        int Direction; // the crossing's grid direction
        bool Area;
        int Straight;
    } cases[] = {
        {0, false, 37}, {1, false, 32}, {2, false, 37}, {3, false, 32}, {0, true, 37}, {1, true, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.Direction << (c.Area ? ", area" : ", cell"));
        World.Grid->Cell(2, kDemolishTestX, kDemolishTestY) = kEmptyStructCell;
        World.PlaceOwner(2, kDemolishTestX, kDemolishTestY, kKindTrack, 53, c.Direction);
        Selector.Mode = 0;
        if (c.Area)
            SelectRect(kDemolishTestX, kDemolishTestY, kDemolishTestX, kDemolishTestY);
        SetCash(0);
        g_BuildCostTotal = 0;

        Press();

        const StructCell& cell = At(2, kDemolishTestX, kDemolishTestY);
        EXPECT_EQ(cell.Kind, kKindTrack);
        EXPECT_EQ(cell.Index, c.Straight);
        EXPECT_EQ(cell.Direction, 0);
        EXPECT_EQ(Cash(), 0);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Clicks(), 1);
    }

    // Plain track is left to the track tools.
    Selector.Mode = 0;
    Press();
    EXPECT_EQ(At(2, kDemolishTestX, kDemolishTestY).Kind, kKindTrack);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(BuildDemolitionTest, AStructureComesDownFromAnyOfItsCellsWithItsPropertyRecord)
{
    Owned(kDemolishTestStore, 1, kDemolishTestX, kDemolishTestY);
    ASSERT_EQ(At(2, kDemolishTestX - 1, kDemolishTestY - 1).Kind, kKindContinuation);
    const int64_t cost = DemolitionOf(kDemolishTestStore, 1, kDemolishTestX, kDemolishTestY);
    g_BuildCostTotal = cost;
    const int64_t cash = Cash();

    PointAt(kDemolishTestX - 1, kDemolishTestY - 1);
    Press(0);
    EXPECT_EQ(g_BuildTool.TargetCategory, kDemolishTestStore);
    EXPECT_EQ(g_BuildTool.TargetIndex, 1);
    EXPECT_EQ(g_BuildTool.CursorX, kDemolishTestX) << "the cursor moves to the owner cell";
    EXPECT_EQ(At(2, kDemolishTestX, kDemolishTestY).Kind, kDemolishTestStore);

    // Short of the displayed total by one: refused.
    SetCash(cost - 1);
    Press();
    EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{{3, 8}}));
    EXPECT_EQ(At(2, kDemolishTestX, kDemolishTestY).Kind, kDemolishTestStore);
    SetCash(cash);
    // The real-estate list shows the store until the demolition rebuilds it.
    RebuildNearbyPropertyList();
    ASSERT_EQ(RealEstateListed(), (std::vector<std::pair<int, int>>{{kDemolishTestX, kDemolishTestY}}));

    Press();
    EXPECT_TRUE(Messages().empty());
    for (int dx = 0; dx < 2; ++dx)
        for (int dy = 0; dy < 2; ++dy)
            EXPECT_EQ(At(2, kDemolishTestX - dx, kDemolishTestY - dy).Kind, kKindEmpty);
    EXPECT_EQ(Cash(), cash - cost);
    EXPECT_GT(cost, 0);
    EXPECT_FALSE(HasProperty(kDemolishTestX, kDemolishTestY));
    EXPECT_FALSE(OwnedColumn(kDemolishTestX, kDemolishTestY));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(RealEstateListed().empty());
}

TEST_F(BuildDemolitionTest, StationsTrackLinesConcoursesAndYardsAreLeftToTheirOwnTools)
{
    struct Case {
        int Kind;
        int Index;
    } cases[] = {{kKindStation, 5}, {kKindTrack, 37}, {kKindHighSpeedLine, 0}, {38, 0}, {kKindMaterialYard, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind);
        World.Grid->Cell(2, kDemolishTestX, kDemolishTestY) = kEmptyStructCell;
        World.PlaceOwner(2, kDemolishTestX, kDemolishTestY, c.Kind, c.Index, 0);
        const int64_t cash = Cash();
        Press();
        EXPECT_EQ(At(2, kDemolishTestX, kDemolishTestY).Kind, c.Kind);
        EXPECT_EQ(Cash(), cash);
        EXPECT_EQ(Clicks(), 0);
        EXPECT_EQ(g_BuildTool.TargetCategory, 0);
    }
}

TEST_F(BuildDemolitionTest, ARectangleIsPaidForOnceBeforeItsFirstCell)
{
    for (int x = 30; x <= 33; ++x)
        Owned(kDemolishTestShop, 0, x, kDemolishTestRow);
    World.PlaceOwner(2, 34, kDemolishTestRow, kKindStation, 5, 0);
    World.PlaceOwner(2, 35, kDemolishTestRow, kKindTrack, 52, 1);
    const int64_t each = DemolitionOf(kDemolishTestShop, 0, 30, kDemolishTestRow);
    ASSERT_GT(each, 0);
    // The window showed the cost of one shop: the whole rectangle is let
    // through on it.
    g_BuildCostTotal = each;

    SetCash(each - 1);
    SelectRect(30, kDemolishTestRow, 35, kDemolishTestRow);
    Press();
    EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{{3, 8}}));
    EXPECT_EQ(At(2, 30, kDemolishTestRow).Kind, kDemolishTestShop);
    EXPECT_EQ(Selector.Stage, 0) << "the rectangle is used up";

    SetCash(each);
    RebuildNearbyPropertyList();
    ASSERT_EQ(RealEstateListed().size(), 4u);
    SelectRect(30, kDemolishTestRow, 35, kDemolishTestRow);
    Press();
    EXPECT_TRUE(Messages().empty());
    for (int x = 30; x <= 33; ++x) {
        EXPECT_EQ(At(2, x, kDemolishTestRow).Kind, kKindEmpty) << "x " << x;
        EXPECT_FALSE(HasProperty(x, kDemolishTestRow));
    }
    EXPECT_EQ(At(2, 34, kDemolishTestRow).Kind, kKindStation);
    EXPECT_EQ(At(2, 35, kDemolishTestRow).Index, 32);
    EXPECT_EQ(Cash(), each - 4 * each);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(RealEstateListed().empty()) << "the list is rebuilt without the shops";

    // Cancel steps the selection back; nothing comes down.
    Owned(kDemolishTestShop, 0, 30, kDemolishTestRow);
    SelectRect(30, kDemolishTestRow, 30, kDemolishTestRow);
    Press(501);
    EXPECT_EQ(Selector.Stage, 0);
    EXPECT_EQ(At(2, 30, kDemolishTestRow).Kind, kDemolishTestShop);
}

} // namespace

namespace {

// The removal area selection is option 78's: with the option off a
// selection left running from building does not turn a press into an area
// demolition; the cursor cell alone comes down.
TEST_F(BuildDemolitionTest, WithoutTheAreaRemovalOptionOnlyTheCursorCellComesDown)
{
    Owned(kDemolishTestShop, 0, kDemolishTestX, kDemolishTestY);
    for (int x = 30; x <= 31; ++x)
        Owned(kDemolishTestShop, 0, x, kDemolishTestRow);
    SelectRect(30, kDemolishTestRow, 31, kDemolishTestRow);
    Options.Flags.erase(78);
    g_BuildCostTotal = 0;

    Press();

    EXPECT_EQ(At(2, kDemolishTestX, kDemolishTestY).Kind, kKindEmpty);
    for (int x = 30; x <= 31; ++x)
        EXPECT_EQ(At(2, x, kDemolishTestRow).Kind, kDemolishTestShop) << "x " << x;
}

} // namespace
