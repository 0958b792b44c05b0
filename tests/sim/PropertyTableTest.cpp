/*
 * Tests the table of property records: which cells count as properties, what they are worth, how
 * they age each year and what they earn when the pass goes over them. Structures are placed on the
 * fixture's flat map, and the pass turns them into records one row per call. It takes two visits
 * to earn: the first prices the cell and creates the record, a later one adds revenue and expense.
 * The company's accounts are touched only if the cell carries the ownership flag. Records, land
 * prices and book values are in units of 10,000, while prices and accounts are in single units.
 */
#include "PropertyFixture.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

namespace {

PropertyRecord& Rec(int x, int y) { return g_PropertyTable[PropertyCellIndex(x, y)]; }

} // namespace

TEST(PropertyCategoryTest, KindsMapToTheRealEstateCategories)
{
    // A result of -1 means no category. Kind 40 is among these although a yard can be a property,
    // so the category must not be used as the test for property.
    const struct {
        int Kind;
        int Category;
    } cases[] = {{36, 0}, {38, 0}, {37, 1}, {39, 1}, {21, 2}, {23, 2}, {14, 3}, {16, 3}, {13, 4}, {17, 5},
                 {18, 6}, {19, 6}, {42, 6}, {20, 7}, {26, 8}, {35, 8}, {24, 9}, {27, 9}, {29, 10}, {30, 10},
                 {41, 10}, {28, 11}, {34, 11}, {40, -1}, {9, -1}, {5, -1}, {0, -1}, {43, -1}, {44, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPropertyCategory(c.Kind), c.Category) << c.Kind;
}

TEST_F(PropertyWorldTest, PropertyTestAcceptsOnlyPropertyCellsAndReportsYardClasses)
{
    PlaceOwner(2, 10, 10, kKindCondominium, 0, 1);
    PlaceOwner(2, 12, 10, 9, 0, 0);                  // road: class 0
    PlaceOwner(2, 14, 10, 37, 0, 0);                 // park: class 3
    PlaceOwner(2, 16, 10, 34, 1, 0);                 // airport, not its main cell
    PlaceOwner(2, 18, 10, 34, 0, 2);                 // airport main cell
    PlaceYardCell(2, 20, 10, kKindMaterialYard, 0, 0, 0, 4); // yard class 14
    PlaceYardCell(2, 22, 10, kKindMaterialYard, 0, 0, 0, 0); // no yard class
    // The out values are filled in even when the result is 0, as the road at x = 12 shows. For the
    // yard at x = 20 the index reported is its yard class 14, not the cell's index 0; without a
    // yard class it is no property.
    const struct {
        int X;
        int Result;
        int Kind;
        int Index;
        int Direction;
    } cases[] = {{10, 1, kKindCondominium, 0, 1},
                 {12, 0, 9, 0, 0},
                 {14, 0, 37, 0, 0},
                 {16, 0, 34, 1, 0},
                 {18, 1, 34, 0, 2},
                 {20, 1, 40, 14, 0},
                 {22, 0, 40, 0, 0},
                 {24, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        // Starting at -1 shows whether the call wrote the values, since none of the expected ones
        // is -1.
        int kind = -1, index = -1, direction = -1;
        EXPECT_EQ(GetPropertyCellInfo(c.X, 10, 2, &kind, &index, &direction), c.Result) << c.X;
        EXPECT_EQ(kind, c.Kind) << c.X;
        EXPECT_EQ(index, c.Index) << c.X;
        EXPECT_EQ(direction, c.Direction) << c.X;
    }
    // The yard counts as the company's without the ownership bit; the
    // condominium only with it.
    EXPECT_EQ(IsCompanyProperty(20, 10, 2), 1);
    EXPECT_EQ(IsCompanyProperty(10, 10, 2), 0);
    Own(10, 10);
    EXPECT_EQ(IsCompanyProperty(10, 10, 2), 1);
    // Off the map nothing is read.
    int kind = -1, index = -1, direction = -1;
    // Even when the cell is off the map the kind is still set, to 0, so callers don't keep a stale
    // value.
    EXPECT_EQ(GetPropertyCellInfo(-1, 300, 2, &kind, &index, &direction), 0);
    EXPECT_EQ(kind, 0);
}

TEST_F(PropertyWorldTest, AppraisalAndSaleOfAPropertyWorthTwelveMillion)
{
    // No land price: the price is half the book value plus ten times the
    // average profit, in units of 10,000.
    SetPropertyRecord(30, 40, kKindCondominium, 0, 0, 2, 24'680'000);
    // The amount passed in is in single units and the record keeps it divided by 10,000:
    // 24,680,000 becomes 2,468.
    EXPECT_EQ(Rec(30, 40).BookValue, 2'468);
    // Half of 2,468 is 1,234; with no profit and no land that gives 12,340,000.
    EXPECT_EQ(CalcPropertyPrice(30, 40), 12'340'000);
    // The seller gets 80 % of the price. With a last argument of 0 the sum is only worked out, and
    // cash stays at 0; with 1 it is also booked as income.
    EXPECT_EQ(CalcPropertySaleProceeds(30, 40, 0), 9'872'000);
    EXPECT_EQ(GetCash(), 0);
    EXPECT_EQ(CalcPropertySaleProceeds(30, 40, 1), 9'872'000);
    EXPECT_EQ(g_Finance.Years[0].Income[kIncomeProperty], 9'872'000);
    // The fee is a tenth of the proceeds, or 8 % of the price. The call both returns and books it,
    // which leaves 8,884,800 in cash.
    EXPECT_EQ(ChargePropertySaleFee(30, 40), 987'200);
    EXPECT_EQ(g_Finance.Years[0].Cost[kCostProperty], 987'200);
    EXPECT_EQ(GetCash(), 9'872'000 - 987'200);
}

TEST_F(PropertyWorldTest, AppraisalTableCoversProfitYearsAndLand)
{
    // The average profit is the total divided by the years held. In the second row 300 / 3 = 100,
    // times ten is 1,000, plus half the book value 500 makes 1,500 units. In the third, -10,000 /
    // 2 x 10 pulls the sum far below 0, so it is held at 0, and only then is 60 % of the land
    // price added. Half of 1,001 is rounded down to 500.
    const struct {
        int32_t Book;
        int32_t Profit;
        uint8_t Years;
        uint32_t Land; // per cell, units of 10,000
        int64_t Price;
    } cases[] = {
        {1'000, 0, 1, 0, 5'000'000},
        {1'000, 300, 3, 0, (500 + 1'000) * 10'000LL},
        {1'000, -10'000, 2, 0, 0},                 // never below 0 before the land
        {1'000, -10'000, 2, 100, 60 * 10'000LL},  // the land's 60 % still counts
        {1'001, 7, 0, 0, (500 + 70) * 10'000LL}, // years 0 counts as 1
    };
    for (const auto& c : cases) {
        SetPropertyRecord(50, 50, kKindConvenienceStore, 0, 0, 2, 0);
        Rec(50, 50).BookValue = c.Book;
        Rec(50, 50).Profit = c.Profit;
        Rec(50, 50).YearsHeld = c.Years;
        g_LandPriceTable[50 * 256 + 50] = c.Land;
        EXPECT_EQ(CalcPropertyPrice(50, 50), c.Price) << c.Book << " " << c.Profit;
    }
    ClearPropertyRecord(50, 50);
    EXPECT_EQ(CalcPropertyPrice(50, 50), 0);
    // An empty record holds 1 year rather than 0, so the years can serve as a divisor.
    EXPECT_EQ(Rec(50, 50).YearsHeld, 1);
}

TEST_F(PropertyWorldTest, YearlyAgeingCapsYearsAndTakesATenthOfProfitFromTheTenthYear)
{
    // The years go up first and the cut looks at the new number: 9 becomes 10 and loses a tenth at
    // once, while 8 becomes 9 and keeps its profit. A loss shrinks too: nine tenths of -1,001 is
    // -900.9, which is rounded toward zero to -900.
    const struct {
        uint8_t Years;
        int32_t Profit;
        uint8_t YearsAfter;
        int32_t ProfitAfter;
    } cases[] = {{1, 1'000, 2, 1'000}, {8, 1'000, 9, 1'000}, {9, 1'000, 10, 900}, {10, 1'000, 10, 900},
                 {10, -1'001, 10, -900}};
    int y = 0;
    for (const auto& c : cases) {
        // Every case has its own row in column 5, so that one ageing call handles them all.
        SetPropertyRecord(5, y, kKindConvenienceStore, 0, 0, 2, 0);
        Rec(5, y).YearsHeld = c.Years;
        Rec(5, y).Profit = c.Profit;
        Rec(5, y).Revenue = 77;
        Rec(5, y).Expense = 66;
        ++y;
    }
    Rec(6, 0).YearsHeld = 4; // an empty record is left alone
    // The pass is stopped halfway with a partial sum. Ageing has to start it afresh, or the sum
    // would mix values from before and after the change of year.
    g_PropertyPass = PropertyPassState{0, 120, 5'000};
    g_FacilityBalances[3] = 12;
    AgePropertyRecords();
    y = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(Rec(5, y).YearsHeld, c.YearsAfter) << y;
        EXPECT_EQ(Rec(5, y).Profit, c.ProfitAfter) << y;
        EXPECT_EQ(Rec(5, y).Revenue, 0);
        EXPECT_EQ(Rec(5, y).Expense, 0);
        ++y;
    }
    EXPECT_EQ(Rec(6, 0).YearsHeld, 4);
    EXPECT_EQ(g_PropertyPass.CursorY, 0);
    EXPECT_EQ(g_PropertyPass.RunningSum, 0);
    EXPECT_EQ(g_FacilityBalances[3], 0);
}

TEST_F(PropertyWorldTest, InitPropertyTablePricesPropertiesAndOwnsFactoriesAndConcourses)
{
    PlaceOwner(2, 10, 10, kKindCondominium, 0, 0);
    PlaceOwner(2, 12, 12, 38, 0, 0);
    PlaceOwner(2, 14, 14, 9, 0, 0);
    // 3 units of land add 30,000 to the build price in the expected book value.
    g_LandPriceTable[10 * 256 + 10] = 3;
    SetPropertyRecord(20, 20, kKindConvenienceStore, 0, 0, 2, 0); // nothing stands there
    g_FacilityBalances[0] = 5;
    InitPropertyTable();
    EXPECT_EQ(Rec(10, 10).Present, 1);
    EXPECT_EQ(Rec(10, 10).BookValue, (30'000 + GetStructBuildPrice(kKindCondominium, 0)) / 10'000);
    EXPECT_EQ(Rec(12, 12).Present, 1);
    // Kind 38 becomes the company's through the init itself, as the test never calls Own; the
    // condominium stays a stranger's.
    EXPECT_EQ(IsCompanyProperty(12, 12, 2), 1);
    EXPECT_EQ(IsCompanyProperty(10, 10, 2), 0);
    EXPECT_EQ(Rec(14, 14).Present, 0);
    EXPECT_EQ(Rec(20, 20).Present, 0);
    EXPECT_EQ(g_FacilityBalances[0], 0);
    // An existing record keeps its value.
    Rec(10, 10).BookValue = 1;
    // The init may run again on a filled table: it adds missing records and drops those without a
    // structure, but doesn't price an existing one anew.
    InitPropertyTable();
    EXPECT_EQ(Rec(10, 10).BookValue, 1);
}

// The pass over the row of a condominium at (40, 40): one block of area
// amount around it, a station five cells away.
class PropertyPassTest : public PropertyWorldTest {
protected:
    static constexpr int kX = 40;
    static constexpr int kY = 40;
    // A block is 16 x 16 cells and 40 / 16 = 2 on both axes, so the block number is 34.
    static constexpr int kBlock = 2 * 16 + 2; // centre (40, 40)

    void SetUp() override
    {
        PropertyWorldTest::SetUp();
        PlaceOwner(2, kX, kY, kKindCondominium, 0, 0);
        StationRecord& s = PlaceStation(0, kStationGround, 1, 5, 0, kX, kY + 5, 2);
        // With the same number in all three entries their average is that number too, which keeps
        // the expected bonus easy to work out.
        s.ArrivedHistory[0] = s.ArrivedHistory[1] = s.ArrivedHistory[2] = 300;
        UpdateAllColumns();
    }
    // Sets the cursor to the start of the condominium's row, so that one call covers the cell
    // without going through the rows before it.
    void RunRow()
    {
        g_PropertyPass.CursorX = 0;
        g_PropertyPass.CursorY = kY;
        UpdatePropertyStats();
    }
    // The expense base the pass derives from the local climate.
    static int64_t ExpenseBase(int64_t base)
    {
        // The wave depends on the time and on the cell, here with 30 x (40 % 12) = 120 for both
        // axes. It counts for one third and the general index for two thirds. The divisions are on
        // integers, so their order has to match the pass.
        const int32_t w = CalcBusinessClimateWave(g_GameClock.Time, 30 * (kX % 12), 30 * (kY % 12), 0);
        const int64_t m = (w + 2 * int64_t{g_BusinessClimate.Index}) / 3;
        return 7 * (base + m * (base / 2) / 100);
    }
};

TEST_F(PropertyPassTest, StationBonusFollowsDistanceAndCap)
{
    // The bonus is the average arrivals times (20 - distance) / 20: at 5 cells 300 x 15 / 20 =
    // 225, at 9 cells 165. From 10 cells on it is 0, and it never exceeds 10,000.
    const struct {
        int Dy;
        int32_t Arrived;
        int64_t Bonus;
    } cases[] = {{5, 300, 225}, {0, 300, 300}, {9, 300, 165}, {10, 300, 0}, {0, 50'000, 10'000}, {3, 0, 0}};
    for (const auto& c : cases) {
        StationRecord& s = Stations->Records[0];
        s.OwnerY = kY + c.Dy;
        s.ArrivedHistory[0] = s.ArrivedHistory[1] = s.ArrivedHistory[2] = c.Arrived;
        EXPECT_EQ(CalcPropertyStationBonus(kX, kY), c.Bonus) << c.Dy << " " << c.Arrived;
    }
    // A nearer station wins; at equal distance the lower number stays.
    Stations->Records[0].OwnerY = kY + 4;
    Stations->Records[0].ArrivedHistory[0] = Stations->Records[0].ArrivedHistory[1] =
        Stations->Records[0].ArrivedHistory[2] = 100;
    // Station 1 is also 4 cells away, so station 0 keeps the cell despite fewer arrivals: 16 x 100
    // / 10 / 2 = 80. Moved to 3 cells, station 1 wins with 17 x 900 / 10 / 2 = 765.
    StationRecord& other = PlaceStation(1, kStationGround, 1, 5, 0, kX + 4, kY, 2);
    other.ArrivedHistory[0] = other.ArrivedHistory[1] = other.ArrivedHistory[2] = 900;
    EXPECT_EQ(CalcPropertyStationBonus(kX, kY), (16 * 100 / 10) / 2);
    other.OwnerX = kX + 3;
    EXPECT_EQ(CalcPropertyStationBonus(kX, kY), (17 * 900 / 10) / 2);
}

TEST_F(PropertyPassTest, FirstPassPricesTheCellAndTheNextEarnsAndBooksForTheCompany)
{
    g_AreaStats.CategoryAmounts[kBlock][14] = 100'000;
    Own(kX, kY);
    // This run only creates and prices the record; the revenue stays 0 and the cursor moves on to
    // the next row.
    RunRow();
    ASSERT_EQ(Rec(kX, kY).Present, 1);
    EXPECT_EQ(Rec(kX, kY).Revenue, 0);
    EXPECT_EQ(g_PropertyPass.CursorY, kY + 1);
    EXPECT_EQ(g_PropertyPass.CursorX, 0);

    // 15 June 12:00, cloudy, neutral climate: category 14 draws
    // 70 x 10 / 50 = 14 %; the area gives 14,000 and the station 225.
    PlatSrand(1); // first draw 41
    RunRow();
    const int64_t base = FindStructPriceRecord(kKindCondominium, 0)->RevenueBase;
    // The divisor 541 goes with the seeded draw of 41, so the seed is set right before the run and
    // no other draw may come between. The order of multiplying and dividing matters too, as each
    // division drops its remainder.
    const int64_t revenue = 7 * ((14'000 + 225) * base / 541);
    // 55 % of the revenue plus 70 % of the expense base, so part of the expense arises even
    // without revenue.
    const int64_t expense = revenue * 55 / 100 + ExpenseBase(base) * 70 / 100;
    const int64_t profit = revenue - expense;
    EXPECT_EQ(Rec(kX, kY).Revenue, revenue);
    EXPECT_EQ(Rec(kX, kY).Expense, expense);
    EXPECT_EQ(Rec(kX, kY).Profit, profit);
    // The record counts in units of 10,000 and the accounts in single units, hence the factor.
    EXPECT_EQ(g_Finance.Years[0].Income[kIncomeProperty], revenue * 10'000);
    EXPECT_EQ(g_Finance.Years[0].Cost[kCostProperty], expense * 10'000);
    EXPECT_EQ(GetCash(), profit * 10'000);
    EXPECT_EQ(g_PropertyBalance, profit * 10'000);
    EXPECT_EQ(g_FacilityBalances[0], profit * 10'000);
    EXPECT_EQ(g_FacilityBalances[5], profit * 10'000);
    EXPECT_EQ(g_PropertyPass.RunningSum, CalcPropertyPrice(kX, kY));
}

TEST_F(PropertyPassTest, RevenueIsClampedAndAStrangersPropertyBooksNothing)
{
    // An area this large overflows a 32-bit product; the revenue is held
    // at 500,000.
    g_AreaStats.CategoryAmounts[kBlock][14] = 2'000'000'000;
    // Two runs are needed, as the first one only prices the cell.
    RunRow();
    RunRow();
    EXPECT_EQ(Rec(kX, kY).Revenue, 500'000);
    EXPECT_EQ(g_Finance.Years[0].Income[kIncomeProperty], 0);
    EXPECT_EQ(GetCash(), 0);
    EXPECT_EQ(g_PropertyBalance, 0);

    // Nothing drawn: the revenue is 0 and the profit is the negative
    // expense base.
    g_AreaStats.CategoryAmounts[kBlock][14] = 0;
    // Clearing the flags takes the station out of the reckoning, so that its bonus can't bring in
    // revenue.
    Stations->Records[0].Flags = 0;
    const int32_t before = Rec(kX, kY).Profit;
    RunRow();
    // The record adds up its revenue over the passes, so earning 0 leaves the 500,000 in place
    // while the profit drops by the expense.
    EXPECT_EQ(Rec(kX, kY).Revenue, 500'000);
    EXPECT_LT(Rec(kX, kY).Profit, before);
}

TEST_F(PropertyPassTest, ChangedStructuresAreRepricedAndUnfinishedHighRisesEarnNothing)
{
    g_AreaStats.CategoryAmounts[kBlock][14] = 100'000;
    RunRow();
    // Another structure now stands there: re-priced, nothing earned.
    PlaceOwner(2, kX, kY, kKindConvenienceStore, 0, 0);
    RunRow();
    EXPECT_EQ(Rec(kX, kY).Kind, kKindConvenienceStore);
    EXPECT_EQ(Rec(kX, kY).Revenue, 0);
    // Demolished: the record is cleared.
    Grid->Cell(2, kX, kY) = kEmptyStructCell;
    RunRow();
    EXPECT_EQ(Rec(kX, kY).Present, 0);
    // A port earns through its own bookings, never in the pass.
    PlaceOwner(2, kX, kY, kKindPort, 0, 0);
    RunRow();
    ASSERT_EQ(Rec(kX, kY).Present, 1);
    // The second run is the one that would earn for another kind of property.
    RunRow();
    EXPECT_EQ(Rec(kX, kY).Revenue, 0);
}

TEST_F(PropertyPassTest, AFullPassPublishesTheBookValueAndTheShowCell)
{
    PlaceOwner(2, 60, 70, 35, 2, 1);
    Own(60, 70);
    Own(kX, kY);
    g_AreaStats.CategoryAmounts[kBlock][14] = 100'000;
    // 512 calls are two rounds of the 256 rows: the first prices both properties, the second lets
    // them earn and adds up their prices. When the cursor returns to row 0 the sum is published
    // and set back to 0.
    for (int i = 0; i < 512; ++i)
        UpdatePropertyStats();
    EXPECT_EQ(g_PropertyPass.CursorY, 0);
    EXPECT_EQ(g_NightShow.Cell[0], 60);
    EXPECT_EQ(g_NightShow.Cell[1], 70);
    EXPECT_EQ(g_NightShow.Cell[2], 2);
    EXPECT_EQ(g_Finance.Years[0].PropertyValue, CalcPropertyPrice(kX, kY) + CalcPropertyPrice(60, 70));
    EXPECT_EQ(g_PropertyPass.RunningSum, 0);
    // Worked out on its own from the records, the total has to agree with the one the pass
    // published.
    EXPECT_EQ(CalcPropertyAssetValue(), CalcPropertyPrice(kX, kY) + CalcPropertyPrice(60, 70));
}

TEST_F(PropertyWorldTest, BuildToolSeesACompanyPropertyOfTheSameStructureUnderTheCursor)
{
    PlaceOwner(2, 10, 10, kKindConvenienceStore, 0, 0);
    // Kind and index must both match the structure in the cell, and the company must own it. The
    // last case shows that the ownership flag alone is not enough on a cell without a property.
    const struct {
        int Kind, Index, X, Y;
        bool Owned;
        int32_t Result;
    } cases[] = {
        {kKindConvenienceStore, 0, 10, 10, true, 1},
        {kKindConvenienceStore, 0, 10, 10, false, 0}, // a stranger's shop
        {kKindConvenienceStore, 1, 10, 10, true, 0},  // another index
        {9, 0, 10, 10, true, 0},                      // roads are never properties
        {kKindConvenienceStore, 0, 11, 11, true, 0},  // the cursor cell holds no property
    };
    for (const auto& c : cases) {
        g_CellFlagTable[StructColumnOffset(c.X, c.Y)] = c.Owned ? kCellOwnedFlag : 0;
        EXPECT_EQ(SelectionHasCompanyProperty(c.Kind, c.Index, c.X, c.Y, 2), c.Result)
            << c.Kind << " " << c.Index << " " << c.X;
        g_CellFlagTable[StructColumnOffset(c.X, c.Y)] = 0;
    }
}

TEST_F(PropertyWorldTest, AnchorCellOfAFactoryIsShiftedByItsSize)
{
    // The direction that shifts an axis depends on the index: direction 0 moves index 0 by one
    // cell in y, but index 1 by two cells in x. Index 0 in direction 2 stays where it is.
    const struct {
        int Index, Direction, Dx, Dy;
    } cases[] = {{0, 0, 0, 1}, {0, 1, 1, 0}, {0, 2, 0, 0}, {1, 3, 0, 2}, {1, 0, 2, 0}, {2, 0, 0, 2}, {2, 1, 2, 0}};
    for (const auto& c : cases) {
        PlaceOwner(2, 100, 100, kKindFactory, c.Index, c.Direction);
        int x = 100, y = 100, level = 2;
        ResolvePropertyAnchorCell(&x, &y, &level);
        EXPECT_EQ(x, 100 + c.Dx) << c.Index << " " << c.Direction;
        EXPECT_EQ(y, 100 + c.Dy) << c.Index << " " << c.Direction;
    }
}
