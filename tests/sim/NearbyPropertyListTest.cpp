/*
 * Checks which cells the nearby property list takes in, in what order, and what its accessors
 * return. The fixture lays out a small map with known owners and kinds, a rebuild fills the shared
 * global list, and the tests compare its valid entries and scan cursor with walks worked out by
 * hand. The spiral option, the category and the camera pointer are globals that steer the scan, so
 * they are set before the rebuild.
 */
#include "PropertyFixture.h"

#include "core/GameOptions.h"
#include "math/CameraControl.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

} // namespace

// Company shops at (2, 0), (0, 1), (2, 2) and (1, 2), a stranger's shop at
// (1, 1) and a company condominium (another category) at (0, 2); the camera
// (none) looks at cell (0, 0).
class NearbyPropertyListTest : public PropertyWorldTest {
protected:
    void SetUp() override
    {
        PropertyWorldTest::SetUp();
        m_Spiral = GetOptionFlag(kOptionNearbySpiral);
        // No camera controller: the scan centres on cell (0, 0).
        m_Control = g_pCameraControl;
        g_pCameraControl = nullptr;
        for (auto [x, y] : {std::pair{2, 0}, {0, 1}, {2, 2}, {1, 2}, {1, 1}}) {
            PlaceOwner(2, x, y, kKindConvenienceStore, 0, 0);
            SetPropertyRecord(x, y, kKindConvenienceStore, 0, 0, 2, 1'000'000);
            if (x != 1 || y != 1)
                Own(x, y);
        }
        PlaceOwner(2, 0, 2, 13, 0, 0);
        SetPropertyRecord(0, 2, 13, 0, 0, 2, 0);
        Own(0, 2);
        g_RealEstateCategory = 2;
    }
    void TearDown() override
    {
        SetSpiral(m_Spiral == 1);
        g_pCameraControl = m_Control;
        PropertyWorldTest::TearDown();
    }
    // The option is changed by a toggle, so the current state is compared first; toggling blindly
    // would switch off a spiral that is already on.
    static void SetSpiral(bool on)
    {
        if ((GetOptionFlag(kOptionNearbySpiral) == 1) != on)
            ToggleOptionFlag(kOptionNearbySpiral);
    }
    // Keeps the list order but passes over invalid entries, so a gap between valid ones does not
    // show in the result.
    static std::vector<std::pair<int, int>> Listed()
    {
        std::vector<std::pair<int, int>> cells;
        for (const NearbyPropertyEntry& e : g_NearbyPropertyList.Entries)
            if (e.Valid)
                cells.emplace_back(e.X, e.Y);
        return cells;
    }

private:
    int m_Spiral = 0;
    CCameraControl* m_Control = nullptr;
};

TEST_F(NearbyPropertyListTest, WithoutTheSpiralTheMapIsListedRowByRow)
{
    SetSpiral(false);
    RebuildNearbyPropertyList();
    // x runs fastest. Row 1 gives (0, 1) but not the stranger's (1, 1), and row 2 drops the
    // condominium at (0, 2).
    const std::vector<std::pair<int, int>> expected = {{2, 0}, {0, 1}, {1, 2}, {2, 2}};
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(g_NearbyPropertyList.ShownCount, 9);
    EXPECT_EQ(g_NearbyPropertyList.Budget, kNearbyScanBudget);
    EXPECT_EQ(g_NearbyPropertyList.CursorX, 0);
    EXPECT_EQ(g_NearbyPropertyList.CursorY, 0);
}

TEST_F(NearbyPropertyListTest, TheSpiralRunsLegsOfOneOneTwoTwoAndSkipsCellsOffTheMap)
{
    SetSpiral(true);
    RebuildNearbyPropertyList();
    // (0, 0), (1, 0), (1, 1), (0, 1), [-1 .. off the map], (2, 0), (2, 1),
    // (2, 2), (1, 2), ...
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {2, 0}, {2, 2}, {1, 2}};
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(g_NearbyPropertyList.RunLength, 1);
    EXPECT_EQ(g_NearbyPropertyList.StepsLeft, 1);
    EXPECT_EQ(g_NearbyPropertyList.Direction, 0);

    // The budgeted scan walks the legs: after five cells the cursor stands on
    // the third leg's end.
    g_NearbyPropertyList.Budget = 5;
    // Directions 0 to 3 step +x, +y, -x and -y. Five moves lead from (0, 0) over (1, 0), (1, 1),
    // (0, 1) and (-1, 1) to (-1, 0), so a cell off the map uses up budget too. That is one step
    // into a leg of two, hence one step left.
    ScanNearbyProperties();
    EXPECT_EQ(g_NearbyPropertyList.CursorX, -1);
    EXPECT_EQ(g_NearbyPropertyList.CursorY, 0);
    EXPECT_EQ(g_NearbyPropertyList.Direction, 3);
    EXPECT_EQ(g_NearbyPropertyList.RunLength, 2);
    EXPECT_EQ(g_NearbyPropertyList.StepsLeft, 1);
}

TEST_F(NearbyPropertyListTest, OtherCategoriesListNothingAndAccessorsStayInRange)
{
    SetSpiral(false);
    g_RealEstateCategory = 1; // parks and schools are never properties
    RebuildNearbyPropertyList();
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(g_NearbyPropertyList.ShownCount, 9);

    g_RealEstateCategory = 2;
    RebuildNearbyPropertyList();
    // Written after the rebuild, so the accessors have to read the record when called. Record
    // amounts are in units of 10'000.
    g_PropertyTable[PropertyCellIndex(2, 0)].Revenue = 3;
    g_PropertyTable[PropertyCellIndex(2, 0)].Profit = -2;
    EXPECT_EQ(GetNearbyPropertyKind(0), kKindConvenienceStore);
    EXPECT_EQ(GetNearbyPropertyValue(0), 1'000'000);
    EXPECT_EQ(GetNearbyPropertyRevenue(0), 30'000);
    EXPECT_EQ(GetNearbyPropertyProfit(0), -20'000);
    // The order of the integer steps matters: 80 percent, then cut to full hundreds. A price of
    // 123'456 gives 12'345, 98'760 and at last 98'700.
    EXPECT_EQ(GetNearbyPropertyOfferPrice(0), CalcPropertyPrice(2, 0) / 10 * 8 / 100 * 100);
    for (int i : {-1, 50, 1'000}) {
        EXPECT_EQ(GetNearbyPropertyKind(i), 0);
        EXPECT_EQ(GetNearbyPropertyValue(i), 0);
        EXPECT_EQ(GetNearbyPropertyRevenue(i), 0);
        EXPECT_EQ(GetNearbyPropertyExpense(i), 0);
        EXPECT_EQ(GetNearbyPropertyProfit(i), 0);
        EXPECT_EQ(GetNearbyPropertyOfferPrice(i), 0);
    }
}
