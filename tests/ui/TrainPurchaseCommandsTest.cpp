// The train purchase window's commands: the purchase through the accounts
// for every marked free slot, its refusals (which change nothing), the sort
// order's cycle, choosing a type by row and by scroll key with its
// commentary, the formation list, and the ways back to the train window.
#include "core/GameOptions.h"
#include "ui/TrainPurchaseCommands.h"

#include "sim/Prices.h"
#include "trains/TrainCatalogue.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/windows/game/TrainPurchaseWindow.h"

#include "ui/TrainPurchaseFixture.h"
#include "support/KeptWindowTable.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {


class TrainPurchaseCommandsTest : public TrainPurchaseFixture {
protected:
    // The windows the commands open and close, with their stack and the
    // active window ids.
    KeptGlobals m_WindowTable;

    void SetUp() override
    {
        TrainPurchaseFixture::SetUp();
        KeepWindowTable(m_WindowTable);
        CopyWindowDefaults();
        g_UiCommand = 0;
    }
    void TearDown() override
    {
        g_UiCommand = 0;
        TrainPurchaseFixture::TearDown();
    }

    static void OpenPurchase()
    {
        ShowGameWindow(kTrainPurchaseWindow, 1);
        ASSERT_EQ(g_ActiveWindow, kTrainPurchaseWindow);
    }
    static bool Open(int id) { return IsGameWindowOpen(id) != 0; }
    static std::vector<int> UsedSlots()
    {
        std::vector<int> out;
        for (int slot = 0; slot < kTrainCount; ++slot)
            if (g_pTrainOperation->IsTrainSlotUsed(slot))
                out.push_back(slot);
        return out;
    }
    static void Mark(const std::vector<int>& slots)
    {
        std::fill(std::begin(g_TrainMarks), std::end(g_TrainMarks), 0);
        for (int slot : slots)
            g_TrainMarks[slot] = 1;
    }
};

TEST_F(TrainPurchaseCommandsTest, APurchaseFillsEveryMarkedFreeSlotAndChargesEachTrain)
{
    AddTypes({{10, 0, 130, 0, 0, 1, 4, 3}});
    Choose(10);
    // Slot 7 holds a placed two-car train of the same type: marked, but not
    // free, so it stays as it is; its value is the fleet's.
    Occupy(7, 10);
    Trains->placed[7] = 1;
    Mark({2, 5, 7});
    g_SelectedTrain = 2;
    SetCash(100 * kCarPrice);
    OpenPurchase();

    EXPECT_TRUE(HandleTrainPurchaseCommand(kPartAction));
    EXPECT_EQ(UsedSlots(), (std::vector<int>{2, 5, 7}));
    for (int slot : {2, 5}) {
        EXPECT_EQ(Trains->GetTrainTypeId(slot), 10) << slot;
        EXPECT_EQ(Trains->CarCount(slot), 3) << slot;
        EXPECT_EQ(Trains->placed[slot], 0) << slot;
    }
    EXPECT_EQ(Trains->CarCount(7), 2);
    const FinanceRecord& year = g_Finance.Years[0];
    EXPECT_EQ(Cash(), 100 * kCarPrice - 2 * 3 * kCarPrice);
    EXPECT_EQ(year.Cost[kCostRailway], 2 * 3 * kCarPrice);
    EXPECT_EQ(year.CostTotal, 2 * 3 * kCarPrice);
    EXPECT_EQ(year.TrainFleetValue, 2 * kCarPrice * 60 / 100);
    EXPECT_EQ(FrontMessage(), (std::pair<int, int>{-1, -1}));
    EXPECT_FALSE(Open(kTrainPurchaseWindow));
    EXPECT_TRUE(Open(kTrainWindow));
}

TEST_F(TrainPurchaseCommandsTest, RefusedPurchasesChangeNothing)
{
    // 10 an ordinary type, 50 a high-speed type, 99 the maglev.
    AddTypes({{10, 0, 130, 0, 0, 1, 4, 3}, {50, 5, 300, 0, 1, 1, 4, 3}, {99, 5, 500, 0, 2, 1, 4, 3}});
    struct Case {
        const char* Name;
        int TypeId;
        int Construction = 0;
        int GameOver = 0;
        int8_t PurchaseStatus = 2;
        int HighSpeedOpen = 1, MaglevOpen = 1;
        int64_t Cash = 100 * kCarPrice;
        int ChosenCars = 3;
        std::pair<int, int> Message;
    } const cases[] = {
        {"game over", 10, 0, 1, 2, 1, 1, 100 * kCarPrice, 3, {2, 1}},
        {"high-speed type in map construction", 50, 1, 0, 2, 1, 1, 100 * kCarPrice, 3, {1, 29}},
        {"type not offered", 10, 0, 0, 0, 1, 1, 100 * kCarPrice, 3, {1, 28}},
        {"high-speed line not open", 50, 0, 0, 2, 0, 1, 100 * kCarPrice, 3, {1, 1}},
        {"maglev line not open", 99, 0, 0, 2, 1, 0, 100 * kCarPrice, 3, {1, 2}},
        {"money for one train of two", 10, 0, 0, 2, 1, 1, 5 * kCarPrice, 3, {7, 8}},
        {"a length the type does not offer", 10, 0, 0, 2, 1, 1, 100 * kCarPrice, 6, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CopyWindowDefaults();
        ClearGameMessages();
        Mark({1, 2});
        g_MapConstructionMode = c.Construction;
        g_MoneyTier.GameOver = c.GameOver;
        g_TrainTypeStatus.current[c.TypeId] = c.PurchaseStatus;
        g_CityStats.LineOpen[0] = c.HighSpeedOpen;
        g_CityStats.LineOpen[1] = c.MaglevOpen;
        g_pTrainDataManager->SetChosenFormationLength(c.TypeId, static_cast<uint8_t>(c.ChosenCars));
        g_TrainTypeList.selectedTypeId = c.TypeId;
        SetCash(c.Cash);
        OpenPurchase();

        EXPECT_TRUE(HandleTrainPurchaseCommand(kPartAction));
        EXPECT_EQ(FrontMessage(), c.Message);
        EXPECT_TRUE(UsedSlots().empty());
        EXPECT_EQ(Cash(), c.Cash);
        EXPECT_EQ(g_Finance.Years[0].Cost[kCostRailway], 0);
        EXPECT_TRUE(Open(kTrainPurchaseWindow));
        EXPECT_FALSE(Open(kTrainWindow));

        g_TrainTypeStatus.current[c.TypeId] = 2;
        g_pTrainDataManager->SetChosenFormationLength(c.TypeId, 3);
    }
}

TEST_F(TrainPurchaseCommandsTest, TheSortButtonCyclesThroughClassSpeedAndCompany)
{
    // Class order 10, 11, 12; speed order 12, 10, 11; company order 11, 12, 10.
    AddTypes({{10, 0, 200, 3}, {11, 1, 300, 1}, {12, 2, 100, 2}});
    Choose(11);
    OpenPurchase();
    const struct {
        int Mode;
        std::vector<int32_t> Order;
    } steps[] = {{1, {12, 10, 11}}, {2, {11, 12, 10}}, {0, {10, 11, 12}}};
    for (const auto& step : steps) {
        EXPECT_TRUE(HandleTrainPurchaseCommand(kTrainPurchaseSortPart));
        EXPECT_EQ(g_TrainTypeList.sortMode, step.Mode);
        EXPECT_EQ(std::vector<int32_t>(g_TrainTypeList.typeIds, g_TrainTypeList.typeIds + g_TrainTypeList.count),
                  step.Order);
        EXPECT_EQ(g_TrainTypeList.selectedTypeId, 11);
    }
    // The debug order by id goes back to the first too.
    BuildTrainTypeList(3);
    EXPECT_TRUE(HandleTrainPurchaseCommand(kTrainPurchaseSortPart));
    EXPECT_EQ(g_TrainTypeList.sortMode, 0);
}

TEST_F(TrainPurchaseCommandsTest, ARowOrAPageKeyChoosesATypeAndShowsItsCommentary)
{
    // Sixteen types, two more than the rows: the list scrolls by two.
    std::vector<PurchaseType> types;
    for (int id = 10; id < 26; ++id)
        types.push_back({id});
    AddTypes(types);
    for (int id : {12, 13}) {
        TrainTypeRecord* type = FindTrainType(id);
        ASSERT_NE(type, nullptr);
        const std::u16string text = u"Type " + std::u16string(1, static_cast<char16_t>(u'0' + id - 10));
        std::copy(text.begin(), text.end(), type->description);
    }
    g_LanguageIndex = 0;
    Choose(10);
    OpenPurchase();
    // Opening centres the list on the chosen type; scroll it by one.
    EXPECT_EQ(g_TrainTypeList.firstRow, 0);
    g_TrainTypeList.firstRow = 1;

    EXPECT_TRUE(HandleTrainPurchaseCommand(kPartFirstRow + 1));
    EXPECT_EQ(g_TrainTypeList.selectedPosition, 2);
    EXPECT_EQ(g_TrainTypeList.selectedTypeId, 12);
    EXPECT_EQ(g_MessageQueue.textSlot.busy, 0); // the commentary option is off

    g_OptionTable[kOptionTypeCommentary].flag = 1;
    // The scroll bar's track as the window registered it.
    UiPart& bar = g_UiParts[kPartScrollTrack];
    bar.HitLeft = 462;
    bar.HitTop = 100;
    bar.HitRight = 478;
    bar.HitBottom = 100 + 30 * 14 - 1;
    g_UiCommand = kUiCmdPageDown;
    HandleTrainPurchaseCommand(g_UiCommand);
    EXPECT_EQ(g_TrainTypeList.selectedPosition, 3);
    EXPECT_EQ(g_TrainTypeList.selectedTypeId, 13);
    EXPECT_EQ(g_TrainTypeList.firstRow, 1);
    EXPECT_EQ(g_MessageQueue.textSlot.busy, 1);
    EXPECT_EQ(std::u16string(g_MessageQueue.textSlot.text), u"Type 3");
    EXPECT_EQ(g_MessageQueue.textSlot.firstValue, 7);
    EXPECT_EQ(g_MessageQueue.textSlot.secondValue, 2);

    // A row below a short list chooses nothing.
    g_UiCommand = 0;
    SetList({10, 11, 12}, 11);
    ClampTrainTypeSelection();
    EXPECT_TRUE(HandleTrainPurchaseCommand(kPartFirstRow + 5));
    EXPECT_EQ(g_TrainTypeList.selectedTypeId, 11);
    EXPECT_EQ(g_TrainTypeList.selectedPosition, 1);
}

TEST_F(TrainPurchaseCommandsTest, TheFormationListSetsTheChosenLength)
{
    AddTypes({{10, 0, 130, 0, 0, 2, 5, 3}});
    Choose(10);
    OpenPurchase();
    UiPart& box = g_UiParts[kTrainPurchaseFormationPart];
    box.HitLeft = 700;
    box.HitTop = 146;
    box.HitRight = 779;
    box.HitBottom = 160;

    // Not open yet: a row command is not the list's.
    EXPECT_FALSE(HandleTrainPurchaseGuideRow(kCmdGuideRowBase));
    EXPECT_TRUE(HandleTrainPurchaseCommand(kTrainPurchaseFormationPart));
    ASSERT_TRUE(Open(kDropDownWindow));
    EXPECT_EQ(g_GuideList.sourceWindow, kTrainPurchaseWindow);
    EXPECT_EQ(g_GuideList.sourcePart, kTrainPurchaseFormationPart);
    EXPECT_EQ(g_GameWindows[kDropDownWindow].x, 779);
    EXPECT_EQ(g_GameWindows[kDropDownWindow].y, 160);

    // Rows past the type's longest formation (2 + 4 = 6 cars) or past the
    // seven rows are not taken: the list stays open.
    for (int k : {4, 7}) {
        EXPECT_FALSE(HandleTrainPurchaseGuideRow(kCmdGuideRowBase + k)) << k;
        EXPECT_TRUE(Open(kDropDownWindow)) << k;
    }
    EXPECT_EQ(g_pTrainDataManager->GetChosenFormationLength(10), 3);
    EXPECT_TRUE(HandleTrainPurchaseGuideRow(kCmdGuideRowBase + 3));
    EXPECT_EQ(g_pTrainDataManager->GetChosenFormationLength(10), 5);
    EXPECT_FALSE(Open(kDropDownWindow));
    EXPECT_EQ(SumTrainCarPrices(5, 10), 5 * kCarPrice);
}

TEST_F(TrainPurchaseCommandsTest, CancelGoesBackToTheTrainWindowAndEscapeClosesBoth)
{
    AddTypes({{10}});
    OpenPurchase();
    g_GameWindows[kTrainWindow].slideX = 40;
    EXPECT_TRUE(HandleTrainPurchaseCommand(kPartCancel));
    EXPECT_FALSE(Open(kTrainPurchaseWindow));
    EXPECT_TRUE(Open(kTrainWindow));

    // Window 12 is active now: the purchase window's commands do not act.
    EXPECT_FALSE(HandleTrainPurchaseCommand(kTrainPurchaseSortPart));
    EXPECT_EQ(g_TrainTypeList.sortMode, 0);

    OpenPurchase();
    EXPECT_TRUE(HandleTrainPurchaseCommand(465));
    EXPECT_FALSE(Open(kTrainPurchaseWindow));
    EXPECT_FALSE(Open(kTrainWindow));
}

} // namespace
