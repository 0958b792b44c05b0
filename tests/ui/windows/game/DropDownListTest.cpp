/*
 * Checks which rows a drop-down list gets, which of them is marked, what they show and where they
 * stand, and then that drawing agrees with this. Most tests go through Layout, which names the
 * owner window and the box in g_GuideList and lays the list out under a fixed rectangle without
 * drawing. The last three tests draw instead: they first register the box's rectangle in
 * g_UiParts, as the list hangs under it, and then read back the rows' hit rectangles, the fills
 * and g_GuideList. The cases are tables whose Setup functions change game globals, which the
 * fixture saves and restores around each test.
 */
#include "ui/UiCommands.h"
#include "ui/windows/game/DropDownList.h"

#include "core/GameSections.h"
#include "sim/Loans.h"
#include "sim/Stocks.h"
#include "core/Weather.h"
#include "trains/TrainCatalogueFixture.h"
#include "trains/TrainCatalogueRecord.h"
#include "trains/TrainTypeList.h"
#include "ui/LanguageTexts.h"
#include "ui/ReportPages.h"
#include "ui/windows/WindowContentsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The box the lists hang under in most tests: left 100, right 179 (80 wide),
// bottom 50, so the first row's top is 52.
constexpr int kListTestBoxLeft = 100;
constexpr int kListTestBoxRight = 179;
constexpr int kListTestBoxBottom = 50;
// Both edges belong to the box, so the width is 179 - 100 + 1 = 80. The constants are not derived
// from each other, so a change to an edge has to be made here too.
constexpr int kListTestBoxWidth = 80;
constexpr int kListTestFirstTop = 52;

// The same id is used to load the train type and to select it, so the selection finds the loaded
// record.
constexpr int kListTestTypeId = 7;

// ProvideTrainType is public because the Setup functions call it through a DropDownListTest
// reference. The test classes derive from this one, and C++ does not let them reach protected
// members through a reference to the base.
class DropDownListTest : public WindowContentsFixture {
public:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Guide = g_GuideList;
        m_Date = GameDate;
        m_Weather = g_Weather;
        m_Funds = g_GameHeader.StartingFunds;
        m_Loan = g_LoanPage;
        m_Stock = g_StockPage;
        m_TradeMode = g_StockTradeMode;
        m_TypeList = g_TrainTypeList;
        m_Grouping = g_OptionTable[kOptionDigitGrouping].value;
        // Groups digits by four, which the expected money texts rely on: 100,000,000 is split into
        // 1, 0000 and 0000.
        g_OptionTable[kOptionDigitGrouping].value = 4;
        // Starts each test on 1 January 2008. The year is a leap year and the month has 31 days,
        // so the day list has its full length unless a case changes the date.
        GameDate.Year = 2008;
        GameDate.Month = 1;
        GameDate.Day = 1;
    }
    void TearDown() override
    {
        // Ends the catalogue scope here. Left to the member's own destruction, it would outlast
        // the base fixture's TearDown.
        m_Catalogue.reset();
        g_GuideList = m_Guide;
        GameDate = m_Date;
        g_Weather = m_Weather;
        g_GameHeader.StartingFunds = m_Funds;
        g_LoanPage = m_Loan;
        g_StockPage = m_Stock;
        g_StockTradeMode = m_TradeMode;
        g_TrainTypeList = m_TypeList;
        g_OptionTable[kOptionDigitGrouping].value = m_Grouping;
        WindowContentsFixture::TearDown();
    }

    // A catalogue holding one train type of `shortest`..`longest` cars,
    // selected in the purchase list; `stored` is the length stored for it
    // (the shortest, its default, when negative).
    void ProvideTrainType(int shortest, int longest, int stored)
    {
        // The new scope is built before the assignment destroys an old one, so two would overlap
        // for a moment. The case loops therefore reset m_Catalogue before they run a Setup.
        m_Catalogue = std::make_unique<TrainCatalogueScope>();
        TrainFileRecordBytes file;
        file.Word(TrainFileOffset::MinCars, shortest).Word(TrainFileOffset::MaxCars, longest);
        file.Word(TrainFileOffset::DefaultCars, shortest);
        const auto block = TrainRecordBlock({file});
        // A failed ASSERT leaves this helper only, not the test that called it. The type would
        // then stay unselected and the caller's own checks would run on.
        ASSERT_EQ((*m_Catalogue)->ParseTrainRecords(block.data(), kListTestTypeId, 1), 1);
        // A negative length stores nothing and so keeps the default from the record, which is the
        // shortest formation.
        if (stored >= 0)
            (*m_Catalogue)->SetChosenFormationLength(kListTestTypeId, static_cast<uint8_t>(stored));
        g_TrainTypeList.selectedTypeId = kListTestTypeId;
    }

    // Sets only the owner and the box. The row count and current value in g_GuideList stay as the
    // case left them, which the lists with stored counts depend on.
    static DropDownLayout Layout(int owner, int box)
    {
        g_GuideList.sourceWindow = owner;
        g_GuideList.sourcePart = box;
        return LayoutDropDownList(kListTestBoxLeft, kListTestBoxRight, kListTestBoxBottom);
    }
    // Collects all marked rows in ascending order, so a second mark by mistake shows up as well as
    // a missing one.
    static std::vector<int> MarkedRows(const DropDownLayout& list)
    {
        std::vector<int> out;
        for (size_t i = 0; i < list.Rows.size(); ++i)
            if (list.Rows[i].Marked)
                out.push_back(static_cast<int>(i));
        return out;
    }
    // Registers box part `box` of window `owner` at the standard rectangle.
    static void RegisterBox(int box)
    {
        UiPart& p = g_UiParts[box];
        p.HitLeft = kListTestBoxLeft;
        p.HitTop = kListTestBoxBottom - 16;
        p.HitRight = kListTestBoxRight;
        p.HitBottom = kListTestBoxBottom;
    }
    // The order is left, top, right, bottom. After ClearRowHits, four times -1 means that the row
    // was not registered.
    static std::array<int, 4> HitOf(int part)
    {
        const UiPart& p = g_UiParts[part];
        return {p.HitLeft, p.HitTop, p.HitRight, p.HitBottom};
    }
    // A draw writes the parts of its own rows only. Without this reset, a row left by an earlier
    // draw would look as if it had been registered again.
    static void ClearRowHits()
    {
        for (int part = kCmdGuideRowBase; part < kCmdGuideRowBase + kDropDownMaxRows; ++part) {
            UiPart& p = g_UiParts[part];
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
    }

    std::unique_ptr<TrainCatalogueScope> m_Catalogue;

private:
    GuideListRequest m_Guide{};
    GameDateRecord m_Date{};
    WeatherState m_Weather{};
    int64_t m_Funds = 0;
    LoanPageState m_Loan;
    StockPageState m_Stock;
    int32_t m_TradeMode = 0;
    TrainTypeListState m_TypeList{};
    int32_t m_Grouping = 0;
};

// Every list: its row count, the rows it marks, and whether the count and
// current value are worked out again from the owner's setting.
TEST_F(DropDownListTest, EveryListCountsItsRowsAndMarksTheCurrentOne)
{
    struct Case {
        const char* Name;
        int Owner, Box;
        std::function<void(DropDownListTest&)> Setup;
        int Rows;
        // Empty when the current value has no row, as for level 12 in a list that ends at 11.
        std::vector<int> Marked;
        // False for the lists of windows 17 and 15, which take the count and the current value
        // that Setup put into g_GuideList. The others work both out from the game's own settings.
        bool Recomputed;
        // The list's own measure, which need not be a row index. The level lists hold the level,
        // the platform list the number of platforms and the car list the number of cars, while the
        // remaining lists hold the row, or -1 when there is none.
        int Current;
    };
    // Levels run from the highest down, so level 11 marks row 0 and level 0 marks row 11.
    // Platforms, months and days mark one row less than their number. An order counts whole
    // millions: 2,500,000 gives 2 and so row 1, and no shares give -1. Cars count from the
    // shortest formation: 4 stored in 2..7 marks row 2. Loans and funds look their amount up in a
    // table and fall back to row 0 when it is missing. Day 29 in February 2009 gives 28, just past
    // the last of 28 rows.
    const Case cases[] = {
        {"undo history", 17, 291, [](auto&) { g_GuideList.rowCount = 6, g_GuideList.current = 4; }, 6, {4}, false, 4},
        {"undo history, stored count above the rows", 17, 291,
         [](auto&) { g_GuideList.rowCount = 500, g_GuideList.current = 59; }, 60, {59}, false, 59},
        {"highest level 11", 17, 293, [](auto&) { g_GuideList.rowCount = 12, g_GuideList.current = 11; }, 12, {0},
         false, 11},
        {"lowest level 0", 17, 295, [](auto&) { g_GuideList.rowCount = 12, g_GuideList.current = 0; }, 12, {11}, false,
         0},
        {"level above 11", 17, 293, [](auto&) { g_GuideList.rowCount = 12, g_GuideList.current = 12; }, 12, {}, false,
         12},
        {"platforms 3", 15, 255, [](auto&) { g_GuideList.rowCount = 5, g_GuideList.current = 3; }, 5, {2}, false, 3},
        {"platforms 1", 15, 255, [](auto&) { g_GuideList.rowCount = 5, g_GuideList.current = 1; }, 5, {0}, false, 1},
        {"platforms 0 marks none", 15, 255, [](auto&) { g_GuideList.rowCount = 5, g_GuideList.current = 0; }, 5, {},
         false, 0},
        {"loan 100,000,000", 27, 322, [](auto&) { g_LoanPage.Amount = 100'000'000; }, 10, {0}, true, 0},
        {"loan 20,000,000,000", 27, 322, [](auto&) { g_LoanPage.Amount = 20'000'000'000; }, 10, {7}, true, 7},
        {"loan 100,000,000,000", 27, 322, [](auto&) { g_LoanPage.Amount = 100'000'000'000; }, 10, {9}, true, 9},
        {"loan not in the table", 27, 322, [](auto&) { g_LoanPage.Amount = 300'000'000; }, 10, {0}, true, 0},
        {"buy order 3,000,000", 26, 316, [](auto&) { g_StockTradeMode = 0, g_StockPage.BuyCount = 3'000'000; }, 10,
         {2}, true, 2},
        {"buy order 2,500,000 counts whole millions", 26, 316,
         [](auto&) { g_StockTradeMode = 0, g_StockPage.BuyCount = 2'500'000; }, 10, {1}, true, 1},
        {"sell order 10,000,000 in sell mode", 26, 316,
         [](auto&) { g_StockTradeMode = 1, g_StockPage.BuyCount = 1'000'000, g_StockPage.SellCount = 10'000'000; },
         10, {9}, true, 9},
        {"sell order of no shares marks none", 26, 316,
         [](auto&) { g_StockTradeMode = 1, g_StockPage.SellCount = 0; }, 10, {}, true, -1},
        {"cars 2..7, 4 stored", 35, 444, [](auto& t) { t.ProvideTrainType(2, 7, 4); }, 6, {2}, true, 4},
        {"cars 1..1, 1 stored", 35, 444, [](auto& t) { t.ProvideTrainType(1, 1, 1); }, 1, {0}, true, 1},
        {"cars 1..4, 9 stored", 35, 444, [](auto& t) { t.ProvideTrainType(1, 4, 9); }, 4, {}, true, 9},
        {"no catalogue", 35, 444, [](auto&) { g_TrainTypeList.selectedTypeId = kListTestTypeId; }, 0, {}, true, -1},
        {"funds 500,000,000", 42, 450, [](auto&) { g_GameHeader.StartingFunds = 500'000'000; }, 20, {0}, true, 0},
        {"funds 9,000,000,000", 42, 450, [](auto&) { g_GameHeader.StartingFunds = 9'000'000'000; }, 20, {9}, true, 9},
        {"funds 10,000,000,000", 42, 450, [](auto&) { g_GameHeader.StartingFunds = 10'000'000'000; }, 20, {10}, true,
         10},
        {"funds 100,000,000,000", 42, 450, [](auto&) { g_GameHeader.StartingFunds = 100'000'000'000; }, 20, {19}, true,
         19},
        {"funds not in the table", 42, 450, [](auto&) { g_GameHeader.StartingFunds = 1'500'000'000; }, 20, {0}, true,
         0},
        {"year 2000", 42, 451, [](auto&) { GameDate.Year = 2000; }, 40, {0}, true, 0},
        {"year 2039", 42, 451, [](auto&) { GameDate.Year = 2039; }, 40, {39}, true, 39},
        {"year 2040", 42, 451, [](auto&) { GameDate.Year = 2040; }, 40, {}, true, 40},
        {"year 1999", 42, 451, [](auto&) { GameDate.Year = 1999; }, 40, {}, true, -1},
        {"month 1", 42, 452, [](auto&) { GameDate.Month = 1; }, 12, {0}, true, 0},
        {"month 12", 42, 452, [](auto&) { GameDate.Month = 12; }, 12, {11}, true, 11},
        {"day 15 of April", 42, 453, [](auto&) { GameDate.Month = 4, GameDate.Day = 15; }, 30, {14}, true, 14},
        {"day 31 of January", 42, 453, [](auto&) { GameDate.Month = 1, GameDate.Day = 31; }, 31, {30}, true, 30},
        {"February of 2008", 42, 453, [](auto&) { GameDate.Year = 2008, GameDate.Month = 2; }, 29, {0}, true, 0},
        {"February of 2009", 42, 453,
         [](auto&) { GameDate.Year = 2009, GameDate.Month = 2, GameDate.Day = 29; }, 28, {}, true, 28},
        {"month 13 has no days", 42, 453, [](auto&) { GameDate.Month = 13; }, 0, {}, true, 0},
        {"weather clear", 42, 454, [](auto&) { g_Weather.Kind = kWeatherClear; }, 4, {0}, true, 0},
        {"weather snow", 42, 454, [](auto&) { g_Weather.Kind = kWeatherSnow; }, 4, {3}, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Drops the previous case's train type, so the case without a catalogue really has none.
        m_Catalogue.reset();
        // The date goes back to the start because the day list depends on year and month together.
        // Other settings are not reset, so each case has to set those it reads.
        GameDate.Year = 2008;
        GameDate.Month = 1;
        GameDate.Day = 1;
        c.Setup(*this);
        const DropDownLayout list = Layout(c.Owner, c.Box);
        EXPECT_TRUE(list.Known);
        EXPECT_EQ(list.RowCount, c.Rows);
        // Stops the test on a wrong size, as the loop below indexes the rows by the expected
        // count.
        ASSERT_EQ(list.Rows.size(), static_cast<size_t>(c.Rows));
        EXPECT_EQ(MarkedRows(list), c.Marked);
        EXPECT_EQ(list.Recomputed, c.Recomputed);
        EXPECT_EQ(list.Current, c.Current);
        for (int i = 0; i < c.Rows; ++i)
            EXPECT_EQ(list.Rows[i].Part, 512 + i) << i;
    }
}

// Where rows stand: column and line under the box, and where the value of
// the row is drawn (right edge, or centre for the months; top).
TEST_F(DropDownListTest, RowsStandInColumnsUnderTheBox)
{
    struct Case {
        const char* Name;
        int Owner, Box;
        std::function<void(DropDownListTest&)> Setup;
        int Row;
        int Column, Line;
        // TextX is measured from the box even for rows in later columns. Day 21 stands in column
        // 2, and its right edge is 3 * 80 - 10 = 230 from the box's left edge.
        int TextX, TextTop; // from the box's left edge and the row's top
        // 2 goes with a value that ends at TextX, 1 with a month name centred on it.
        int Alignment;
    };
    const int W = kListTestBoxWidth;
    const Case cases[] = {
        {"undo history, last row", 17, 291, [](auto&) { g_GuideList.rowCount = 21; }, 20, 0, 20, W - 8, 4, 2},
        {"level list", 17, 295, [](auto&) { g_GuideList.rowCount = 12; }, 11, 0, 11, W - 8, 4, 2},
        {"loan", 27, 322, [](auto&) {}, 9, 0, 9, W - 8, 4, 2},
        {"order size", 26, 316, [](auto&) {}, 9, 0, 9, W - 8, 4, 2},
        {"cars: an inset of 12", 35, 444, [](auto& t) { t.ProvideTrainType(2, 7, 2); }, 5, 0, 5, W - 12, 4, 2},
        {"funds, first row", 42, 450, [](auto&) {}, 0, 0, 0, W - 8, 4, 2},
        {"funds, second column", 42, 450, [](auto&) {}, 19, 1, 9, 2 * W - 8, 4, 2},
        {"year 2000", 42, 451, [](auto&) {}, 0, 0, 0, W - 19, 4, 2},
        {"year 2010", 42, 451, [](auto&) {}, 10, 1, 0, 2 * W - 19, 4, 2},
        {"year 2039", 42, 451, [](auto&) {}, 39, 3, 9, 4 * W - 19, 4, 2},
        {"December: centred, one higher", 42, 452, [](auto&) {}, 11, 0, 11, W - 23, 3, 1},
        {"day 10", 42, 453, [](auto&) {}, 9, 0, 9, W - 10, 4, 2},
        {"day 21", 42, 453, [](auto&) {}, 20, 2, 0, 3 * W - 10, 4, 2},
        {"day 30", 42, 453, [](auto&) {}, 29, 2, 9, 3 * W - 10, 4, 2},
        {"day 31 under day 30", 42, 453, [](auto&) { GameDate.Month = 1; }, 30, 2, 10, 3 * W - 10, 4, 2},
        {"snow", 42, 454, [](auto&) {}, 3, 0, 3, W - 8, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The date is not reset in this loop. The day rows up to 31 exist because the month is
        // still the January set by SetUp.
        m_Catalogue.reset();
        c.Setup(*this);
        const DropDownLayout list = Layout(c.Owner, c.Box);
        ASSERT_LT(c.Row, static_cast<int>(list.Rows.size()));
        const DropDownRow& row = list.Rows[c.Row];
        EXPECT_EQ(row.X, kListTestBoxLeft + c.Column * W);
        EXPECT_EQ(row.Y, kListTestFirstTop + 17 * c.Line);
        EXPECT_EQ(row.Width, W);
        EXPECT_EQ(row.TextX, kListTestBoxLeft + c.TextX);
        EXPECT_EQ(row.TextY, row.Y + c.TextTop);
        EXPECT_EQ(row.Alignment, c.Alignment);
    }
}

TEST_F(DropDownListTest, FortyYearsFillFourColumnsOfTenOneBoxWidthApart)
{
    const DropDownLayout list = Layout(42, 451);
    ASSERT_EQ(list.Rows.size(), 40u);
    for (int column = 0; column < 4; ++column)
        for (int line = 0; line < 10; ++line) {
            const DropDownRow& row = list.Rows[column * 10 + line];
            EXPECT_EQ(row.Kind, DropDownValueKind::Number);
            EXPECT_EQ(row.Value, 2000 + column * 10 + line);
            EXPECT_EQ(row.X, kListTestBoxLeft + column * kListTestBoxWidth);
            EXPECT_EQ(row.Y, kListTestFirstTop + 17 * line);
        }
}

// What each list shows on its rows.
TEST_F(DropDownListTest, RowsShowTheirValues)
{
    using Kind = DropDownValueKind;
    struct Case {
        const char* Name;
        int Owner, Box;
        std::function<void(DropDownListTest&)> Setup;
        int Row;
        Kind ValueKind;
        int64_t Value;
        // Null for the rows that show a number. Those are compared by Value, and the text rows by
        // Text and Size.
        const char16_t* Text;
        int Size;
    };
    // The funds change their step twice: row 0 is 500 million, rows 1 to 9 are as many thousand
    // millions, and from row 10 on the step is ten thousand million, so row 18 is (18 - 9) * 10 =
    // 90 thousand million. Levels count down from 11, order sizes are row + 1 million, and cars
    // are the shortest formation plus the row: 2 + 5 = 7.
    const Case cases[] = {
        {"undo step 5", 17, 291, [](auto&) { g_GuideList.rowCount = 8; }, 5, Kind::Count, 5, nullptr, 9},
        {"highest level first", 17, 293, [](auto&) { g_GuideList.rowCount = 12; }, 0, Kind::Count, 11, nullptr, 9},
        {"lowest level last", 17, 295, [](auto&) { g_GuideList.rowCount = 12; }, 11, Kind::Count, 0, nullptr, 9},
        {"five platforms last", 15, 255, [](auto&) { g_GuideList.rowCount = 5; }, 4, Kind::Count, 5, nullptr, 9},
        {"loan row 0", 27, 322, [](auto&) {}, 0, Kind::Money, 100'000'000, nullptr, 9},
        {"loan row 5", 27, 322, [](auto&) {}, 5, Kind::Money, 5'000'000'000, nullptr, 9},
        {"loan row 9", 27, 322, [](auto&) {}, 9, Kind::Money, 100'000'000'000, nullptr, 9},
        {"order size row 0", 26, 316, [](auto&) {}, 0, Kind::Money, 1'000'000, nullptr, 9},
        {"order size row 9", 26, 316, [](auto&) {}, 9, Kind::Money, 10'000'000, nullptr, 9},
        {"cars from the shortest", 35, 444, [](auto& t) { t.ProvideTrainType(2, 7, -1); }, 0, Kind::Count, 2, nullptr,
         9},
        {"cars to the longest", 35, 444, [](auto& t) { t.ProvideTrainType(2, 7, -1); }, 5, Kind::Count, 7, nullptr, 9},
        {"funds row 0", 42, 450, [](auto&) {}, 0, Kind::Money, 500'000'000, nullptr, 9},
        {"funds row 1", 42, 450, [](auto&) {}, 1, Kind::Money, 1'000'000'000, nullptr, 9},
        {"funds row 9", 42, 450, [](auto&) {}, 9, Kind::Money, 9'000'000'000, nullptr, 9},
        {"funds row 10", 42, 450, [](auto&) {}, 10, Kind::Money, 10'000'000'000, nullptr, 9},
        {"funds row 18", 42, 450, [](auto&) {}, 18, Kind::Money, 90'000'000'000, nullptr, 9},
        {"funds row 19", 42, 450, [](auto&) {}, 19, Kind::Money, 100'000'000'000, nullptr, 9},
        {"year row 39", 42, 451, [](auto&) {}, 39, Kind::Number, 2039, nullptr, 9},
        {"April", 42, 452, [](auto&) {}, 3, Kind::Text, 0, g_MonthNames[3], 9},
        {"day 31", 42, 453, [](auto&) { GameDate.Month = 3; }, 30, Kind::Number, 31, nullptr, 9},
        {"clear", 42, 454, [](auto&) {}, 0, Kind::Text, 0, g_WeatherNames[0], 4},
        {"snow", 42, 454, [](auto&) {}, 3, Kind::Text, 0, g_WeatherNames[3], 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_Catalogue.reset();
        c.Setup(*this);
        const DropDownLayout list = Layout(c.Owner, c.Box);
        // Checked with ASSERT because the next line indexes the rows with no check of its own.
        ASSERT_LT(c.Row, static_cast<int>(list.Rows.size()));
        const DropDownRow& row = list.Rows[c.Row];
        EXPECT_EQ(row.Kind, c.ValueKind);
        if (c.Text) {
            EXPECT_EQ(row.Text, c.Text);
            EXPECT_EQ(row.Size, c.Size);
        } else {
            EXPECT_EQ(row.Value, c.Value);
        }
    }
    // The month list shows the built-in abbreviation "Apl".
    EXPECT_EQ(std::u16string(g_MonthNames[3]), u"Apl");
}

// The texts a row's value is drawn with: counts and levels read the same in
// every language, money is shown in the language's unit.
TEST_F(DropDownListTest, RowValuesAsTexts)
{
    struct Case {
        const char* Name;
        int Owner, Box;
        int Row;
        int Language;
        // In drawing order, which for money runs from the right: the lowest group comes first and
        // the leading digits last. Language 1 shows a hundredth of the amount, so 100,000,000
        // becomes 1,000,000 and is split into 100 and 0000.
        std::vector<std::u16string> Texts;
    };
    // The level lists take their length from here. Twelve rows put level 11 on row 0 and level 0
    // on row 11, the two rows the cases use.
    g_GuideList.rowCount = 12;
    const Case cases[] = {
        {"level 11", 17, 293, 0, 0, {u" 11"}},
        {"level 11, language 1", 17, 293, 0, 1, {u" 11"}},
        {"level 0, language 7", 17, 295, 11, 7, {u" 0"}},
        {"loan, language 0", 27, 322, 0, 0, {u"0000", u", ", u"0000", u", ", u" 1"}},
        {"loan, language 1", 27, 322, 0, 1, {u"0000", u", ", u" 100"}},
        {"year", 42, 451, 39, 1, {u" 2039"}},
        {"day 31", 42, 453, 30, 0, {u" 31"}},
        {"February", 42, 452, 1, 0, {u"Feb"}},
        {"rain", 42, 454, 2, 0, {u"　雨　"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set before the layout and the text call, so both work in the case's language.
        g_LanguageIndex = c.Language;
        const DropDownLayout list = Layout(c.Owner, c.Box);
        ASSERT_LT(c.Row, static_cast<int>(list.Rows.size()));
        const DropDownRow& row = list.Rows[c.Row];
        // An alpha of 200 rather than full 255 shows that the value passed in reaches each piece.
        const UiTextPieces pieces = LayoutDropDownRowText(row, 200);
        std::vector<std::u16string> texts;
        for (const UiTextPiece& piece : pieces) {
            texts.push_back(piece.Text);
            EXPECT_EQ(piece.Colour, 0xE8F0FFu);
            EXPECT_EQ(piece.Alpha, 200);
            EXPECT_EQ(piece.Y, row.TextY);
        }
        EXPECT_EQ(texts, c.Texts);
        // Has to stop the test here, since front() on an empty list is undefined.
        ASSERT_FALSE(pieces.empty());
        // The value ends at (or is centred on) the row's value position.
        EXPECT_EQ(pieces.front().X, row.TextX);
        EXPECT_EQ(pieces.front().Alignment, row.Alignment);
    }
}

TEST_F(DropDownListTest, AFormationRangeWiderThanTheRowPartsStopsAtSixtyRows)
{
    // Loads a sound record first and then changes it in place, so the odd ranges below reach the
    // layout without passing through the loader.
    ProvideTrainType(1, 7, -1);
    // A damaged record whose range no load check caught.
    TrainTypeRecord* type = FindTrainType(kListTestTypeId);
    ASSERT_NE(type, nullptr);
    // 1..100 would need 100 rows but is cut at 60. The last row is then part 512 + 59 = 571 and
    // shows 1 + 59 = 60 cars.
    type->maxCars = 100;
    DropDownLayout list = Layout(35, 444);
    EXPECT_EQ(list.RowCount, 60);
    ASSERT_EQ(list.Rows.size(), 60u);
    EXPECT_EQ(list.Rows.back().Part, 571);
    EXPECT_EQ(list.Rows.back().Value, 60);
    // An inverted range has no rows.
    type->minCars = 5;
    type->maxCars = 3;
    list = Layout(35, 444);
    EXPECT_EQ(list.RowCount, 0);
    EXPECT_TRUE(list.Rows.empty());
}

TEST_F(DropDownListTest, PairsWithoutAListHaveNoRows)
{
    struct Case {
        int Owner, Box;
    };
    // Boxes of other windows, boxes of the right window that open no list
    // here, and a closed list.
    const Case cases[] = {{42, 455}, {42, 291}, {17, 450}, {27, 316}, {35, 322}, {0, 0}, {-1, 451}, {61, 512}};
    // Owner and box have to match as a pair: 291 opens a list from window 17 but not from 42.
    // Known is what separates these from a real list that happens to be empty, such as the days of
    // month 13.
    for (const Case& c : cases) {
        const DropDownLayout list = Layout(c.Owner, c.Box);
        EXPECT_FALSE(list.Known) << c.Owner << "/" << c.Box;
        EXPECT_TRUE(list.Rows.empty()) << c.Owner << "/" << c.Box;
    }
}

// The drawn list: rows registered under the box where it was registered,
// the window's record at the origin and the draw offset applied.
TEST_F(DropDownListTest, DrawnRowsHangUnderTheBoxAndRegisterAsRows)
{
    OpenWindow(kDropDownWindow);
    // The position differs from the origin, so the zeros checked after the draw must have been
    // written by it.
    g_GameWindows[kDropDownWindow].x = 179;
    g_GameWindows[kDropDownWindow].y = 50;
    // Has to come before the draw, which takes the place of the list from the box's registered
    // rectangle.
    RegisterBox(451);
    ClearRowHits();
    // The two offsets differ in size and sign, so a mix-up of x and y would show in the rectangles
    // below.
    g_UiDrawOffsetX = 3;
    g_UiDrawOffsetY = -5;
    // The fields are owner, box, current value and row count. The last two, 0 and 1, are not the
    // list's real values: the draw has to replace them by 12 and 40.
    g_GuideList = {42, 451, 0, 1};
    GameDate.Year = 2012;
    DrawDropDownList(179, 50, 255);

    EXPECT_EQ(g_GameWindows[kDropDownWindow].x, 0);
    EXPECT_EQ(g_GameWindows[kDropDownWindow].y, 0);
    EXPECT_EQ(g_GuideList.rowCount, 40);
    EXPECT_EQ(g_GuideList.current, 12);
    // Row 0 right under the box, row 13 (2013) in the second column, row 39
    // at the bottom of the fourth; each 80 wide and 17 high.
    EXPECT_EQ(HitOf(512), (std::array<int, 4>{103, 47, 182, 63}));
    EXPECT_EQ(HitOf(525), (std::array<int, 4>{183, 98, 262, 114}));
    EXPECT_EQ(HitOf(551), (std::array<int, 4>{343, 200, 422, 216}));
    EXPECT_EQ(g_UiParts[551].HitEnabled, 1);
    // Nothing beyond the list's rows.
    EXPECT_EQ(HitOf(552), (std::array<int, 4>{-1, -1, -1, -1}));

    // The marked row's bar is the lighter one.
    int marked = 0, plain = 0;
    for (const Fill& f : Fills()) {
        // The mask removes the alpha byte, so the bars are told apart by colour alone.
        if ((f.Argb & 0xFFFFFF) == 0x688898) {
            ++marked;
            EXPECT_EQ(f.Left, 180.0f + 3.0f);
            EXPECT_EQ(f.Top, 52.0f + 2 * 17 - 5);
        } else if ((f.Argb & 0xFFFFFF) == 0x406070) {
            ++plain;
        }
    }
    // One marked bar and 39 plain ones make up the 40 rows, so each row has exactly one bar.
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(plain, 39);
}

TEST_F(DropDownListTest, StoredCountsStayAndRecomputedOnesFollowTheSetting)
{
    OpenWindow(kDropDownWindow);
    // Both boxes get the same rectangle, so which list appears depends on the request alone.
    RegisterBox(293);
    RegisterBox(322);
    // A stored list keeps the request as the opener left it.
    g_GuideList = {17, 293, 9, 12};
    DrawDropDownList(0, 0, 255);
    EXPECT_EQ(g_GuideList.rowCount, 12);
    EXPECT_EQ(g_GuideList.current, 9);

    // A recomputed list follows the owner's setting from one frame to the
    // next.
    g_GuideList = {27, 322, 0, 1};
    g_LoanPage.Amount = 2'000'000'000;
    DrawDropDownList(0, 0, 255);
    EXPECT_EQ(g_GuideList.rowCount, 10);
    EXPECT_EQ(g_GuideList.current, 4);
    g_LoanPage.Amount = 50'000'000'000;
    DrawDropDownList(0, 0, 255);
    EXPECT_EQ(g_GuideList.current, 8);
}

TEST_F(DropDownListTest, AnUnknownPairOrBoxDrawsAndRegistersNothing)
{
    OpenWindow(kDropDownWindow);
    struct Case {
        int Owner, Box;
    };
    // The first two boxes have a rectangle but open no list for their window. The last three lie
    // outside the parts or have no list, and must not be used to read a rectangle.
    const Case cases[] = {{42, 455}, {17, 298}, {0, 0}, {42, -3}, {42, 670}, {42, 100000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Box);
        // RegisterBox writes straight into g_UiParts, so it is called only for numbers that are
        // valid indices there.
        if (c.Box > 0 && c.Box < kUiPartCount)
            RegisterBox(c.Box);
        ClearRowHits();
        // Clears the log for each case, so that Draws() covers just the one call below.
        g_pD3DDevice->ClearCallLog();
        g_GuideList = {c.Owner, c.Box, 0, 5};
        // Set to 40 so that the later check for 0 shows that the window goes to the origin even
        // when no list is drawn. The stored count of 5, in contrast, has to stay.
        g_GameWindows[kDropDownWindow].x = 40;
        DrawDropDownList(0, 0, 255);
        EXPECT_TRUE(Draws().empty());
        EXPECT_EQ(HitOf(512), (std::array<int, 4>{-1, -1, -1, -1}));
        EXPECT_EQ(g_GuideList.rowCount, 5);
        EXPECT_EQ(g_GameWindows[kDropDownWindow].x, 0);
    }
}

} // namespace
