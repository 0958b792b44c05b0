/*
 * Checks where a factory puts a finished unit of material and which costs it pays for it. The
 * fixture replaces the two cost services with recorders, so a production step can be judged by the
 * yard cells it changes and by the charges in their order. The yard rectangle, which decides the
 * cells that are tried, is tested on its own against a table.
 */
#include "PropertyFixture.h"

#include "sim/PropertyFactoryProduction.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The recording lambdas capture nothing, so the list has to live in static storage; it therefore
// outlasts a test and SetUp clears it.
std::vector<int>& FactoryCharges()
{
    static std::vector<int> charges;
    return charges;
}

} // namespace

// A small factory facing direction 0 with its owner at (41, 40): its yard
// rectangle is the row (40, 41), (41, 41).
class FactoryProductionTest : public PropertyWorldTest {
protected:
    void SetUp() override
    {
        PropertyWorldTest::SetUp();
        m_Services = g_FactoryProductionServices;
        FactoryCharges().clear();
        // The leading 1000 or 2000 tells the two charges apart. The fixture's factory of size 0 at
        // (41, 40) on level 2 records 1083 for operating and 2083 for a unit.
        g_FactoryProductionServices.ChargeFactoryOperatingCost = [](int size, int x, int y, int level) {
            FactoryCharges().push_back(1000 + size * 100 + x + y + level);
        };
        g_FactoryProductionServices.ChargeMaterialUnitCost = [](int size, int x, int y, int level) {
            FactoryCharges().push_back(2000 + size * 100 + x + y + level);
        };
        PlaceOwner(2, 41, 40, kKindFactory, 0, 0, 2, 1);
        g_GameClock.FrameDelta = 60'000;
    }
    void TearDown() override
    {
        g_FactoryProductionServices = m_Services;
        PropertyWorldTest::TearDown();
    }

private:
    FactoryProductionServices m_Services;
};

TEST(FactoryYardRectTest, TableOfSizesAndDirections)
{
    const struct {
        int Size, Direction;
        FactoryYardRect Rect;
    } cases[] = {
        {0, 0, {99, 101, 1, 2, 0, 1}},  {0, 3, {99, 99, 2, 1, 1, 0}},   {1, 0, {102, 99, 2, 2, 1, -1}},
        {1, 3, {100, 102, 2, 2, -1, -1}}, {2, 0, {97, 102, 2, 4, -1, 1}}, {2, 1, {102, 97, 4, 2, 1, -1}},
    };
    for (const auto& c : cases) {
        FactoryYardRect r{};
        // ASSERT, because the fields below mean nothing if no rectangle was filled in.
        ASSERT_TRUE(GetFactoryYardRect(c.Size, c.Direction, 100, 100, &r));
        EXPECT_EQ(r.FirstX, c.Rect.FirstX);
        EXPECT_EQ(r.FirstY, c.Rect.FirstY);
        EXPECT_EQ(r.Rows, c.Rect.Rows);
        EXPECT_EQ(r.Cells, c.Rect.Cells);
        EXPECT_EQ(r.RowStepY, c.Rect.RowStepY);
        EXPECT_EQ(r.ColumnStepX, c.Rect.ColumnStepX);
    }
    FactoryYardRect r{};
    EXPECT_FALSE(GetFactoryYardRect(3, 0, 0, 0, &r));
    EXPECT_FALSE(GetFactoryYardRect(0, 4, 0, 0, &r));
}

TEST_F(FactoryProductionTest, OneUnitGoesToTheFirstYardCellWithRoom)
{
    const struct {
        uint8_t First, Second;
        uint8_t FirstAfter, SecondAfter;
        bool Produced;
    } cases[] = {{3, 3, 4, 3, true}, {10, 3, 11, 3, true}, {11, 5, 11, 6, true}, {11, 15, 11, 15, false}};
    for (const auto& c : cases) {
        PlaceYardCell(2, 40, 41, kKindFactory, c.First, 0x81, 0x80);
        PlaceYardCell(2, 41, 41, kKindFactory, c.Second, 0x80, 0x80);
        FactoryCharges().clear();
        UpdateFactoryProduction();
        EXPECT_EQ(Grid->Cell(2, 40, 41).Index, c.FirstAfter);
        EXPECT_EQ(Grid->Cell(2, 41, 41).Index, c.SecondAfter);
        // The operating cost is paid even when the yard is full.
        std::vector<int> expected = {1000 + 41 + 40 + 2};
        if (c.Produced)
            expected.push_back(2000 + 41 + 40 + 2);
        EXPECT_EQ(FactoryCharges(), expected) << int(c.First) << " " << int(c.Second);
    }
    // Without game time passing nothing is produced or paid.
    g_GameClock.FrameDelta = 0;
    // Set back to a value with room, so an unchanged cell proves that the missing time, not a full
    // yard, stopped production.
    Grid->Cell(2, 40, 41).Index = 3;
    FactoryCharges().clear();
    UpdateFactoryProduction();
    EXPECT_EQ(Grid->Cell(2, 40, 41).Index, 3);
    EXPECT_TRUE(FactoryCharges().empty());
}
