// What the construction windows quote is what the build tool books: the
// airport from the construction window, a straight from the rail-laying
// window and a rural station from the station facilities window, each at
// the structure price table's price with the land under it, frame by frame
// as the program runs them (the tool's step, then the window's frame that
// hands the item and the total over), and the press that builds it.
#include "ui/GameMessages.h"
#include "construction/BuildModeFixture.h"

#include "sim/AreaStats.h"
#include "sim/StructPriceTable.h"
#include "ui/BuildItemLists.h"
#include "ui/windows/game/ConstructionWindow.h"
#include "ui/windows/game/RailLayingWindow.h"
#include "ui/windows/game/StationFacilitiesWindow.h"
#include "world/StationTable.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

namespace {

constexpr int kQuoteX = 100;
constexpr int kQuoteY = 100;
// Every cell's land at 30,000 yen (3 units of 10,000).
constexpr uint32_t kQuoteLandUnits = 3;
constexpr int kQuoteAirportTab = 11; // the airport is its first entry
constexpr int64_t kQuoteAirportPrice = 141'500'000'000;
constexpr int64_t kQuoteStraightPrice = 4'000'000;
constexpr int64_t kQuoteRuralStationPrice = 1'448'000'000;

uint32_t QuoteLandPrice(int, int) { return kQuoteLandUnits; }

class ConstructionQuoteTest : public BuildModeTest {
protected:
    void SetUp() override
    {
        BuildModeTest::SetUp();
        m_Choice = g_ConstructionWindowChoice;
        m_List = g_ConstructionItemList;
        m_RailList = g_RailItemList;
        m_StationList = g_StationItemList;
        m_TabCount = g_ConstructionTabCount;
        m_MapMode = g_MapConstructionMode;
        m_City = g_CityStats;

        g_PriceServices.GetBuildPrice = GetStructBuildPrice;
        g_PriceServices.GetLandPrice = QuoteLandPrice;
        g_ConstructionWindowChoice = {};
        g_ConstructionTabCount = kConstructionGameTabs;
        g_MapConstructionMode = 0;
        g_CityStats = {};
        g_GameHooks.IsMapConstructionMode = nullptr;
        SetCash(1'000'000'000'000);
        PointAt(kQuoteX, kQuoteY);
    }
    void TearDown() override
    {
        g_CityStats = m_City;
        g_MapConstructionMode = m_MapMode;
        g_ConstructionTabCount = m_TabCount;
        g_StationItemList = m_StationList;
        g_RailItemList = m_RailList;
        g_ConstructionItemList = m_List;
        g_ConstructionWindowChoice = m_Choice;
        BuildModeTest::TearDown();
    }

    // One running frame: the build tool's step with the frame's command,
    // then the window's frame, which hands the item and the total it shows
    // to the tool. Returns the total shown.
    int64_t ConstructionFrame(int command = 0)
    {
        Command = command;
        ExecuteBuildTool();
        RebuildConstructionItemList();
        const ConstructionWindowView v = GetConstructionWindowView();
        HandConstructionViewToBuildTool(v);
        Shown = {v.Amounts[0], v.Amounts[1], v.CostTotal};
        return v.CostTotal;
    }
    int64_t RailFrame(int x, int y, int command = 0)
    {
        PointAt(x, y);
        Command = command;
        ExecuteBuildTool();
        const RailLayingWindowView v = GetRailLayingWindowView();
        HandRailLayingViewToBuildTool(v);
        Shown = {v.Amounts[0], v.Amounts[1], v.CostTotal};
        ShownKind = v.ItemKind;
        ShownSub = v.ItemSub;
        return v.CostTotal;
    }
    int64_t StationFrame(int command = 0)
    {
        Command = command;
        ExecuteBuildTool();
        const StationWindowView v = GetStationWindowView();
        HandStationViewToBuildTool(v);
        Shown = {v.Amounts[0], v.Amounts[1], v.CostTotal};
        return v.CostTotal;
    }

    struct Amounts {
        int64_t Price, Site, Total;
    } Shown{};
    int32_t ShownKind = 0, ShownSub = 0;

private:
    ConstructionWindowChoice m_Choice{};
    ConstructionItemList m_List{};
    RailItemList m_RailList{};
    StationItemList m_StationList{};
    int32_t m_TabCount = 0, m_MapMode = 0;
    CityStatsState m_City{};
};

TEST_F(ConstructionQuoteTest, TheAirportCostsWhatTheConstructionWindowQuotes)
{
    Ui.Top(kConstructionWindow);
    g_BuildTool.ConstructionSubMode = 0;
    SettleMode(kBuildModeStructure);
    g_ConstructionWindowChoice.Tab = kQuoteAirportTab;
    // A stranger's house stands where the airport goes: it is bought out.
    World.PlaceOwner(2, kQuoteX - 3, kQuoteY - 1, 11, 0, 0);

    ConstructionFrame(); // the window hands the airport over
    ConstructionFrame(); // the tool prices its site at the cursor
    const int64_t quoted = ConstructionFrame();
    ASSERT_EQ(g_BuildTool.ItemCategory, 34);
    EXPECT_EQ(Shown.Price, kQuoteAirportPrice);
    EXPECT_GT(Shown.Site, 0) << "the house and the land under the airport";
    EXPECT_EQ(quoted, Shown.Price + Shown.Site);

    const int64_t cash = Cash();
    ConstructionFrame(1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(At(2, kQuoteX, kQuoteY).Kind, 34) << "the airport stands";
    EXPECT_EQ(cash - Cash(), quoted);
    EXPECT_EQ(g_Finance.Years[0].Cost[kCostAirport], quoted);
}

TEST_F(ConstructionQuoteTest, AStraightCostsWhatTheRailLayingWindowQuotes)
{
    constexpr int kCells = 6;
    Ui.Top(kRailLayingWindow);
    g_RailWindowChoice = {0, 0, 0};
    SettleMode(kBuildModeRailLaying);
    RailFrame(kQuoteX, kQuoteY);
    RailFrame(kQuoteX, kQuoteY, 1);
    ASSERT_EQ(Rail().State, 1) << "the press fixed the start";
    RailFrame(kQuoteX + kCells / 2, kQuoteY);
    RailFrame(kQuoteX + kCells - 1, kQuoteY);
    const int64_t quoted = RailFrame(kQuoteX + kCells - 1, kQuoteY);
    // The window names the first piece: a straight, at its price a piece.
    EXPECT_EQ(ShownKind, 45);
    EXPECT_EQ(ShownSub, 0);
    EXPECT_EQ(Shown.Price, kQuoteStraightPrice * kCells) << "one straight a cell";
    EXPECT_EQ(quoted, Shown.Price + Shown.Site);

    const int64_t cash = Cash();
    RailFrame(kQuoteX + kCells - 1, kQuoteY, 1);
    EXPECT_EQ(Rail().State, 0) << "the press laid the segment";
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(cash - Cash(), quoted);
    EXPECT_EQ(g_Finance.Years[0].Cost[kCostRailway], quoted);
}

TEST_F(ConstructionQuoteTest, ARuralStationCostsWhatTheStationWindowQuotes)
{
    Ui.Top(kStationFacilitiesWindow);
    g_StationWindowChoice = {0, 0, 0};
    g_StationTypePlatforms[0] = 1;
    g_StationTypePlatformLength[0] = 5;
    SettleMode(kBuildModeStation);

    StationFrame();
    StationFrame();
    const int64_t quoted = StationFrame();
    ASSERT_EQ(g_BuildTool.ItemCategory, 57);
    ASSERT_EQ(g_BuildTool.ItemIndex, 0);
    // One track with short platforms costs the rural station's price.
    EXPECT_EQ(Shown.Price, kQuoteRuralStationPrice);
    EXPECT_EQ(quoted, Shown.Price + Shown.Site);

    const int64_t cash = Cash();
    StationFrame(1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(World.Stations->GetFreeStationCount(), kStationCount - 1) << "the station stands";
    EXPECT_EQ(cash - Cash(), quoted);
    EXPECT_EQ(g_Finance.Years[0].Cost[kCostRailway], quoted);
}

} // namespace
