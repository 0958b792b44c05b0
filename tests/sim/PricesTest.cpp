/*
 * Pins down the amounts of fares, train costs, land and structure prices, upkeep and edge lines,
 * and the account that each booking reaches. Land and build prices come from two simple formulas
 * put into the price services, so expected values can be worked out by hand. Several functions
 * either quote a price or also book it, depending on an argument, and the tests check both uses.
 * Bookings add up in the shared finance record, which is why it is zeroed between groups of
 * checks.
 */
#include "AccountsFixture.h"


namespace {

uint32_t PricesTestLandPrice(int x, int y) { return static_cast<uint32_t>(1 + x + 10 * y); }
// Kind 9 with index 3 costs a round 100, so factors and percentages can be read straight off the
// expected values.
int64_t PricesTestBuildPrice(int kind, int index) { return kind == 9 && index == 3 ? 100 : 1'000 * kind + index; }

// The train fixture with the land and build prices of the tests.
class PricesTest : public AccountsTrainTest {
protected:
    void SetUp() override
    {
        // The base goes first, so these two prices replace whatever it leaves in the services.
        AccountsTrainTest::SetUp();
        g_PriceServices.GetLandPrice = PricesTestLandPrice;
        g_PriceServices.GetBuildPrice = PricesTestBuildPrice;
    }
};

TEST_F(PricesTest, FareRisesWithDistanceInStepsOfFourCells)
{
    struct Case {
        int Distance;
        int64_t PerPassenger;
    } cases[] = {{0, 150}, {-5, 150}, {3, 150}, {4, 150}, {8, 300}, {40, 3'100}};
    for (const Case& c : cases) {
        std::memset(&g_Finance, 0, sizeof(g_Finance));
        EXPECT_EQ(CollectFare(0, 10, c.Distance), 10 * c.PerPassenger) << c.Distance;
        EXPECT_EQ(Year0().Income[kIncomeFares], 10 * c.PerPassenger);
        EXPECT_EQ(Year0().Cash, 10 * c.PerPassenger);
    }
    // A trip: straight-line distance 40 between the cells.
    std::memset(&g_Finance, 0, sizeof(g_Finance));
    // The offsets are 24 and 32, and the root of 576 + 1'024 is 40.
    EXPECT_EQ(CollectTripFare(10, 10, 2, 34, 42, 2, 0, 1), 3'100);
}

// A slot that is empty or whose type the catalogue lacks earns nothing
// (its base fare would be -1 a passenger).
TEST_F(PricesTest, UnknownTrainTypeBooksNoFare)
{
    UseTrain(1, 77, 2);
    for (int train : {1, 2, -1, 60}) {
        EXPECT_EQ(CollectFare(train, 50, 40), 0) << train;
        EXPECT_EQ(Year0().Income[kIncomeFares], 0);
        EXPECT_EQ(Year0().Cash, 0);
    }
}

TEST_F(PricesTest, RunningCostAndCarPrices)
{
    // Two cars of the fixture's type: running costs 1,000 and 1,010 (stored
    // halved when the record is built), prices 500,000 and 501,000.
    const FormationTable& f = Type->formations[1];
    const int64_t perUnit = f.runningCost[0] + f.runningCost[1];
    // A count of -1 asks for the cost of one unit without booking it; the call with 3 below also
    // books.
    EXPECT_EQ(ChargeTrainRunningCost(0, -1), perUnit);
    EXPECT_EQ(Year0().CostTotal, 0);
    EXPECT_EQ(ChargeTrainRunningCost(0, 3), 3 * perUnit);
    EXPECT_EQ(Year0().Cost[kCostRailway], 3 * perUnit);
    EXPECT_EQ(Year0().Cash, -3 * perUnit);
    // No type: no cost (and no money gained).
    EXPECT_EQ(ChargeTrainRunningCost(5, 3), 0);
    EXPECT_EQ(SumTrainCarPrices(2, 0), f.price[0] + f.price[1]);
    EXPECT_EQ(SumTrainCarPrices(5, 0), -1);
    // A type or formation that cannot be found gives -1, not 0, so callers must check before
    // adding the result up.
    EXPECT_EQ(SumTrainCarPrices(0, 0), -1);
    EXPECT_EQ(SumTrainCarPrices(2, 9), -1);
    // 60 percent of the car prices: 1'001'000 gives 600'600.
    EXPECT_EQ(CalcTrainAssetValue(), (f.price[0] + f.price[1]) * 60 / 100);
    std::memset(&g_Finance, 0, sizeof(g_Finance));
    EXPECT_EQ(CalcTrainSaleValue(0, 1), (f.price[0] + f.price[1]) * 60 / 100);
    EXPECT_EQ(Year0().Income[kIncomeFares], (f.price[0] + f.price[1]) * 60 / 100);
    EXPECT_EQ(CalcTrainPlacementCost(3, 0), 1'500'000);
    EXPECT_EQ(CalcTrainPlacementCost(0, 0), 0);
}

TEST_F(PricesTest, LandCostClampsAtTheMapEdge)
{
    struct Case {
        int Kind, Index, X, Y;
        int64_t Expected;
    } cases[] = {
        {0, 0, 0, 0, 10'000},
        // 3 x 3 ending at (1, 1): cell (0, 0) four times, (1, 0) and (0, 1) twice.
        {40, 14, 1, 1, (4 * 1 + 2 * 2 + 2 * 11 + 12) * 10'000},
        {40, 14, -5, -5, 9 * 10'000},
        {0, 0, 300, 255, (1 + 255 + 2'550) * 10'000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcLandCost(c.Kind, c.Index, 0, 0, c.X, c.Y), c.Expected) << c.Kind << " " << c.X;
    EXPECT_EQ(CalcLandResaleValue(0, 0, 0, 0, 0), 6'000);
    EXPECT_EQ(CalcLandCost(0, 0, 0, 1, 0, 0), 10'000);
    // Exactly one cell's price, so the earlier calls with 0 as fourth argument booked nothing.
    EXPECT_EQ(Year0().Cost[kCostProperty], 10'000);
}

TEST_F(PricesTest, HeightScalesThePrice)
{
    // At a base price of 100, going up costs 6 times the base at 1 and 10 times at 3; going down
    // costs 16 times at -1 and 24 times at -2.
    struct Case {
        int D;
        int64_t Expected;
    } cases[] = {{1, 600}, {0, 100}, {-1, 1'600}, {3, 1'000}, {-2, 2'400}};
    for (const Case& c : cases)
        EXPECT_EQ(CalcPriceByHeight(9, 3, c.D), c.Expected) << c.D;
    EXPECT_EQ(CalcStructurePrice(0, 5, 0), 0);
    EXPECT_EQ(CalcDemolitionCost(9, 3, 0), 20);
    // Linear pieces: (n + 3) x (p / 4), half again for rotation code 7.
    EXPECT_EQ(CalcStructureCost(9, 3, 0, 0, 0, 5), 8 * 25);
    EXPECT_EQ(CalcStructureCost(9, 3, 0, 0, 7, 5), 300);
    EXPECT_EQ(CalcStructureCost(9, 17, 0, 0, 7, 5), 9'017 / 4 * 3);
    // The division by 4 comes before the multiplication and drops the remainder: 9'001 * 22 / 4 is
    // 49'505, and four of these make 198'020, not 198'022.
    EXPECT_EQ(CalcStructureCost(9, 1, 20, 0, 0, 1), 4 * (9'001 * 22 / 4));
}

TEST_F(PricesTest, CostsAreBookedByKind)
{
    struct Case {
        int Kind, Category;
    } cases[] = {{1, kCostGreenery}, {4, kCostGreenery}, {37, kCostGreenery}, {39, kCostGreenery},
                 {5, kCostRailway},  {6, kCostRailway},  {40, kCostRailway},  {45, kCostRailway},
                 {57, kCostRailway}, {28, kCostPorts},   {34, kCostAirport},  {0, kCostProperty},
                 {-3, kCostProperty}, {11, kCostProperty}, {44, kCostProperty}};
    for (const Case& c : cases) {
        std::memset(&g_Finance, 0, sizeof(g_Finance));
        BookCost(c.Kind, 70);
        EXPECT_EQ(Year0().Cost[c.Category], 70) << c.Kind;
        EXPECT_EQ(Year0().CostTotal, 70);
        EXPECT_EQ(Year0().Cash, -70);
    }
}

TEST_F(PricesTest, UpkeepFeesAndEdgeLines)
{
    struct Case {
        int Kind, Length, Index, Depth;
        int64_t Expected;
    } cases[] = {{0, 7, 1, 1, 5'600}, {1, 5, 2, 1, 12'000}, {2, 7, 1, 3, 33'600}, {3, 5, 1, 1, 2'000}, {4, 7, 1, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ChargeStationUpkeep(c.Kind, c.Length, c.Index, c.Depth), c.Expected) << c.Kind;
    EXPECT_EQ(Year0().Cost[kCostRailway], 5'600 + 12'000 + 33'600 + 2'000);

    std::memset(&g_Finance, 0, sizeof(g_Finance));
    ChargeUnitFee(3);
    EXPECT_EQ(Year0().Cost[kCostRailway], 15'000);
    BookFreightSale(40'000);
    BookFreightPurchase(1'000);
    EXPECT_EQ(Year0().Income[kIncomeFares], 40'000);
    // The 16'000 is the unit fee of 15'000 plus the purchase of 1'000.
    EXPECT_EQ(Year0().Cash, 40'000 - 16'000);

    struct EdgeCase {
        int Line, Bits;
        int64_t Expected;
    } edges[] = {{0, 1 | 2, 61'792'000'000}, {1, 1, 991'488'000'000}, {0, 8, 1'215'400'000},
                 {1, 2 | 8, 3'872'000'000 + 2'365'700'000}, {0, 4, 0}};
    for (const EdgeCase& e : edges)
        EXPECT_EQ(CalcEdgeLineCost(0, e.Line, e.Bits, 0, 10, 10), e.Expected) << e.Line << " " << e.Bits;
    // From here the row estimate is a fixed 123, which the mask 15 must add exactly once. The
    // first argument 1 books the total as well.
    g_PriceServices.EstimateEdgeLineRow = [](int, int, int) { return int64_t{123}; };
    std::memset(&g_Finance, 0, sizeof(g_Finance));
    EXPECT_EQ(CalcEdgeLineCost(1, 0, 15, 0, 10, 10), 61'792'000'000 + 123 + 1'215'400'000);
    EXPECT_EQ(Year0().Cost[kCostRailway], 61'792'000'000 + 123 + 1'215'400'000);
}

} // namespace
