// The facilities' money: port and airport upkeep, the airport's gate
// income, the factories' costs and the material freight bookings, each for
// a company facility and a stranger's.
#include "PropertyFixture.h"

#include "core/GameHooks.h"
#include "sim/AccountsHooks.h"
#include "sim/PricesFacilities.h"
#include "sim/PropertyFactoryProduction.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

namespace {

constexpr int kFacPortX = 60, kFacPortY = 60;
constexpr int kFacAirportX = 18, kFacAirportY = 10;
constexpr int kFacFactoryX = 41, kFacFactoryY = 40;
constexpr int kFacYardX = 20, kFacYardY = 10;
// The road is the control cell: it is no property, so bookings on it must leave the books alone.
constexpr int kFacRoadX = 30, kFacRoadY = 30;

} // namespace

// Places one facility of each sort on level 2 and leaves ownership to the tests, which set it with
// Own or by writing the cell flag. The same booking is then compared for the company and for a
// stranger: the cell's record moves for both, the company's accounts for its own facilities.
class PricesFacilitiesTest : public PropertyWorldTest {
protected:
    void SetUp() override
    {
        PropertyWorldTest::SetUp();
        PlaceOwner(2, kFacAirportX, kFacAirportY, 34, 0, 2);
        PlaceOwner(2, kFacPortX, kFacPortY, kKindPort, 0, 0);
        PlaceOwner(2, kFacFactoryX, kFacFactoryY, kKindFactory, 0, 0, 2, 1);
        PlaceYardCell(2, kFacYardX, kFacYardY, kKindMaterialYard, 0, 0, 0, 4);
        PlaceOwner(2, kFacRoadX, kFacRoadY, 9, 0, 0);
    }
    static FinanceRecord& Year0() { return g_Finance.Years[0]; }
    static PropertyRecord& RecordAt(int x, int y) { return g_PropertyTable[PropertyCellIndex(x, y)]; }
    // Zeroes the yearly accounts, the property records and the facility balances between cases, so
    // that expected values need no carry-over. The cell flags are not touched, so ownership
    // survives the call.
    static void ClearMoney()
    {
        std::memset(&g_Finance, 0, sizeof(g_Finance));
        std::memset(g_PropertyTable, 0, sizeof(g_PropertyTable));
        std::memset(g_FacilityBalances, 0, sizeof(g_FacilityBalances));
    }
};

// Guards the other tests: if a facility were not recognised as a property, the cases that expect
// zero could pass for the wrong reason.
TEST_F(PricesFacilitiesTest, TheFixturesFacilitiesAreProperties)
{
    int kind = 0, index = 0, direction = 0;
    for (auto [x, y] : {std::pair{kFacAirportX, kFacAirportY}, std::pair{kFacPortX, kFacPortY},
                        std::pair{kFacFactoryX, kFacFactoryY}, std::pair{kFacYardX, kFacYardY}})
        EXPECT_EQ(GetPropertyCellInfo(x, y, 2, &kind, &index, &direction), 1) << x << " " << y;
}

TEST_F(PricesFacilitiesTest, HourlyUpkeepOfPortsAndAirportMovesRecordsAndPaysOnlyForTheCompany)
{
    // The stranger's pass has to come first, because nothing in the loop takes ownership back once
    // Own has been called.
    for (bool owned : {false, true}) {
        ClearMoney();
        if (owned) {
            Own(kFacPortX, kFacPortY);
            Own(kFacAirportX, kFacAirportY);
        }
        g_PortList = PortListState{};
        // Slots 0 and 1 stay free, so the walk over the port list must not stop at the first free
        // slot.
        g_PortList.X[2] = kFacPortX;
        g_PortList.Y[2] = kFacPortY;
        g_AirportCell = AirportCellState{kFacAirportX, kFacAirportY, 2};
        ChargeAllPortUpkeep();
        // Two calls show that the charges add up. One call costs 10'000 for the port and 50'000
        // for the airport, which the records hold as 1 and 5.
        ChargeAllPortUpkeep();
        EXPECT_EQ(RecordAt(kFacPortX, kFacPortY).Expense, 2) << owned;
        EXPECT_EQ(RecordAt(kFacPortX, kFacPortY).Profit, -2) << owned;
        EXPECT_EQ(RecordAt(kFacAirportX, kFacAirportY).Expense, 10) << owned;
        EXPECT_EQ(RecordAt(kFacAirportX, kFacAirportY).Profit, -10) << owned;
        EXPECT_EQ(Year0().Cost[kCostPorts], owned ? 20'000 : 0);
        EXPECT_EQ(Year0().Cost[kCostAirport], owned ? 100'000 : 0);
        EXPECT_EQ(Year0().Cash, owned ? -120'000 : 0);
        // Balance 14 belongs to the ports and 15 to the airport; both stay at zero for a
        // stranger's facility although its record has moved.
        EXPECT_EQ(g_FacilityBalances[14], owned ? -20'000 : 0);
        EXPECT_EQ(g_FacilityBalances[15], owned ? -100'000 : 0);
    }
    // No airport and a free port list: nothing at all.
    ClearMoney();
    g_PortList = PortListState{};
    g_AirportCell = AirportCellState{};
    ChargeAllPortUpkeep();
    EXPECT_EQ(Year0().CostTotal, 0);
    EXPECT_EQ(Year0().Cash, 0);
}

TEST_F(PricesFacilitiesTest, AirportGateIncomeIsAHundredThousandAUnit)
{
    for (bool owned : {false, true}) {
        ClearMoney();
        if (owned)
            Own(kFacAirportX, kFacAirportY);
        g_AirportCell = AirportCellState{kFacAirportX, kFacAirportY, 2};
        // The full amount is returned whoever owns the airport; ownership decides just whether the
        // accounts receive it. 300 units make 30'000'000, or 3'000 in the record.
        EXPECT_EQ(CollectAirportIncome(300), 30'000'000);
        EXPECT_EQ(RecordAt(kFacAirportX, kFacAirportY).Revenue, 3'000);
        EXPECT_EQ(RecordAt(kFacAirportX, kFacAirportY).Profit, 3'000);
        EXPECT_EQ(Year0().Income[kIncomeAirport], owned ? 30'000'000 : 0);
        EXPECT_EQ(Year0().Cash, owned ? 30'000'000 : 0);
        EXPECT_EQ(g_FacilityBalances[15], owned ? 30'000'000 : 0);
    }
    ClearMoney();
    g_AirportCell = AirportCellState{};
    CollectAirportIncome(5);
    EXPECT_EQ(Year0().IncomeTotal, 0);
}

TEST_F(PricesFacilitiesTest, FactoryOperatingAndUnitCostsBySize)
{
    // A larger factory pays more to operate but less for a unit of material. The size comes from
    // the argument, so the one factory placed by the fixture serves all three rows.
    const struct {
        int Size;
        int64_t Operating, Unit;
    } cases[] = {{0, 60'000, 120'000}, {1, 70'000, 90'000}, {2, 80'000, 60'000}};
    for (const auto& c : cases)
        for (bool owned : {false, true}) {
            ClearMoney();
            // The flag is written directly because the loop goes back from owned to not owned at
            // the next size, which Own alone could not do. The assignment replaces the cell's
            // whole flag value.
            g_CellFlagTable[StructColumnOffset(kFacFactoryX, kFacFactoryY)] = owned ? kCellOwnedFlag : 0;
            EXPECT_EQ(ChargeFactoryOperatingCost(c.Size, kFacFactoryX, kFacFactoryY, 2), c.Operating);
            EXPECT_EQ(ChargeMaterialUnitCost(c.Size, kFacFactoryX, kFacFactoryY, 2), c.Unit);
            const int64_t sum = c.Operating + c.Unit;
            // Both charges are multiples of 10'000, so booking them one after the other loses
            // nothing to rounding. Size 0 gives 60'000 + 120'000 = 180'000, an expense of 18.
            EXPECT_EQ(RecordAt(kFacFactoryX, kFacFactoryY).Expense, sum / 10'000) << c.Size << owned;
            EXPECT_EQ(RecordAt(kFacFactoryX, kFacFactoryY).Profit, -sum / 10'000) << c.Size << owned;
            EXPECT_EQ(Year0().Cost[kCostProperty], owned ? sum : 0) << c.Size << owned;
            EXPECT_EQ(Year0().Cash, owned ? -sum : 0) << c.Size << owned;
            EXPECT_EQ(g_FacilityBalances[1], owned ? -sum : 0) << c.Size << owned;
        }
    // A cell that is no property moves nothing.
    ClearMoney();
    ChargeFactoryOperatingCost(0, kFacRoadX, kFacRoadY, 2);
    EXPECT_EQ(RecordAt(kFacRoadX, kFacRoadY).Expense, 0);
    EXPECT_EQ(Year0().Cash, 0);
}

TEST_F(PricesFacilitiesTest, MaterialLoadPaysTheSourceAndTheUnitFee)
{
    // Three units each time; the unit fee is 15,000.
    const struct {
        const char* Name;
        int X, Y;
        bool Owned;
        int Action;
        // The numbered columns are the railway cost, then the fares, freight and property income.
        // Cash is the three incomes less the cost: the yard sale gives 1'200'000 - 15'000 =
        // 1'185'000.
        int64_t Cost0, Income0, Income1, Income4, Cash;
        int32_t Revenue;
        int Slot;
        int64_t Balance;
    } cases[] = {
        {"company factory, site", kFacFactoryX, kFacFactoryY, true, 0, 915'000, 0, 0, 900'000, -15'000, 90, 1, 900'000},
        {"stranger factory, site", kFacFactoryX, kFacFactoryY, false, 0, 1'215'000, 0, 0, 0, -1'215'000, 120, 1, 0},
        {"company factory, craft", kFacFactoryX, kFacFactoryY, true, 1, 0, 0, 0, 900'000, 900'000, 90, 1, 900'000},
        {"stranger port, site", kFacPortX, kFacPortY, false, 0, 1'215'000, 0, 0, 0, -1'215'000, 120, 14, 0},
        {"company port, craft", kFacPortX, kFacPortY, true, 1, 0, 0, 1'200'000, 0, 1'200'000, 120, 14, 1'200'000},
        {"yard, site", kFacYardX, kFacYardY, false, 0, 15'000, 0, 0, 0, -15'000, 0, 0, 0},
        {"yard, sale", kFacYardX, kFacYardY, false, 3, 15'000, 1'200'000, 0, 0, 1'185'000, 0, 0, 0},
        {"yard, craft", kFacYardX, kFacYardY, false, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"yard, construction site", kFacYardX, kFacYardY, false, 2, 0, 0, 0, 0, 0, 0, 0, 0},
        {"road", kFacRoadX, kFacRoadY, true, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ClearMoney();
        // Written for each row, since rows for the same cell differ in ownership and ClearMoney
        // would leave the previous row's flag in place.
        g_CellFlagTable[StructColumnOffset(c.X, c.Y)] = c.Owned ? kCellOwnedFlag : 0;
        BookMaterialLoad(c.Action, 3, c.X, c.Y, 2);
        EXPECT_EQ(Year0().Cost[kCostRailway], c.Cost0) << c.Name;
        EXPECT_EQ(Year0().Income[kIncomeFares], c.Income0) << c.Name;
        EXPECT_EQ(Year0().Income[kIncomeFreight], c.Income1) << c.Name;
        EXPECT_EQ(Year0().Income[kIncomeProperty], c.Income4) << c.Name;
        EXPECT_EQ(Year0().Cash, c.Cash) << c.Name;
        EXPECT_EQ(RecordAt(c.X, c.Y).Revenue, c.Revenue) << c.Name;
        // Loading adds no expense to the source's record, so its profit equals its revenue.
        EXPECT_EQ(RecordAt(c.X, c.Y).Profit, c.Revenue) << c.Name;
        // Rows without a facility account name slot 0 and expect it to stay at zero.
        EXPECT_EQ(g_FacilityBalances[c.Slot], c.Balance) << c.Name;
    }
    // Off the map or without a grid nothing is booked.
    ClearMoney();
    BookMaterialLoad(0, 3, -1, 300, 2);
    EXPECT_EQ(Year0().Cash, 0);
}

TEST_F(PricesFacilitiesTest, MaterialUnloadChargesThePortAndTheYardFee)
{
    const struct {
        const char* Name;
        int X, Y;
        bool Owned;
        int Action;
        int64_t Cost0, Cost1, Cash;
        int32_t Expense;
        int64_t PortBalance;
    } cases[] = {
        {"company port, craft", kFacPortX, kFacPortY, true, 1, 0, 600'000, -600'000, 60, -600'000},
        {"stranger port, craft", kFacPortX, kFacPortY, false, 1, 0, 0, 0, 60, 0},
        {"port, site", kFacPortX, kFacPortY, true, 0, 0, 0, 0, 0, 0},
        {"yard, site", kFacYardX, kFacYardY, false, 0, 15'000, 0, -15'000, 0, 0},
        {"yard, craft", kFacYardX, kFacYardY, false, 1, 0, 0, 0, 0, 0},
        {"factory, site", kFacFactoryX, kFacFactoryY, true, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ClearMoney();
        g_CellFlagTable[StructColumnOffset(c.X, c.Y)] = c.Owned ? kCellOwnedFlag : 0;
        BookMaterialUnload(c.Action, 3, c.X, c.Y, 2);
        EXPECT_EQ(Year0().Cost[kCostRailway], c.Cost0) << c.Name;
        EXPECT_EQ(Year0().Cost[kCostPorts], c.Cost1) << c.Name;
        EXPECT_EQ(Year0().Cash, c.Cash) << c.Name;
        EXPECT_EQ(RecordAt(c.X, c.Y).Expense, c.Expense) << c.Name;
        EXPECT_EQ(RecordAt(c.X, c.Y).Profit, -c.Expense) << c.Name;
        EXPECT_EQ(g_FacilityBalances[14], c.PortBalance) << c.Name;
    }
}

// The economy's install fills the hourly upkeep step and the material
// bookings the construction sites call; the property install fills the
// factory costs.
TEST_F(PricesFacilitiesTest, InstallFillsTheUpkeepStepAndTheBookings)
{
    // The install writes global tables that other tests share, so they are copied here and put
    // back at the end. The checks between must stay EXPECT: a failing ASSERT would return early
    // and skip the restore.
    const GameHooks hooks = g_GameHooks;
    const SimTickSlots slots = g_SimTickSlots;
    // Emptied first, so that a pointer found afterwards can come from the install alone.
    g_GameHooks = GameHooks{};
    g_SimTickSlots = SimTickSlots{};
    InstallEconomy();
    EXPECT_EQ(g_SimTickSlots.ChargePortUpkeep, &ChargeAllPortUpkeep);
    EXPECT_EQ(g_GameHooks.BookMaterialLoad, &BookMaterialLoad);
    EXPECT_EQ(g_GameHooks.BookMaterialUnload, &BookMaterialUnload);
    EXPECT_NE(g_PriceServices.EstimateEdgeLineRow, nullptr);
    g_GameHooks = hooks;
    g_SimTickSlots = slots;
}
