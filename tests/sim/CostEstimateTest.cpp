// The cost estimates over the affected-cell lists: the breakdown by mode for
// each sort of structure, the blocked list, the breakwater under the sea,
// the listed track's removal, the edge line's row and the picked column.
#include "PropertyFixture.h"

#include "sim/CostEstimate.h"
#include "world/AffectedCells.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/TrackShapes.h"

#include <gtest/gtest.h>

namespace {

// Land price 3 (30,000 a cell) everywhere; build price kind x 1,000 + index.
uint32_t CostEstimateLandPrice(int, int) { return 3; }
// Kind and index stay readable in the price, so a wrong lookup shows up in the expected sum:
// 44,006 is kind 44, index 6.
int64_t CostEstimateBuildPrice(int kind, int index) { return 1'000 * kind + index; }

} // namespace

// Runs each estimate with fixed prices and empty cell lists, and puts the global estimate state
// back afterwards, so that neither listed cells nor totals carry over into another test.
class CostEstimateTest : public PropertyWorldTest {
protected:
    void SetUp() override
    {
        PropertyWorldTest::SetUp();
        // Set after the base set-up, so that nothing installed there can replace these two prices.
        g_PriceServices.GetLandPrice = CostEstimateLandPrice;
        g_PriceServices.GetBuildPrice = CostEstimateBuildPrice;
        m_Estimate = g_CostEstimate;
        ClearAffectedCells();
        ClearSecondAffectedCells();
    }
    void TearDown() override
    {
        ClearAffectedCells();
        ClearSecondAffectedCells();
        g_CostEstimate = m_Estimate;
        PropertyWorldTest::TearDown();
    }

private:
    CostEstimateState m_Estimate{};
};

TEST_F(CostEstimateTest, BreakdownByModeForEachSortOfStructure)
{
    PlaceOwner(2, 10, 10, kKindCondominium, 0, 0); // a stranger's property
    PlaceOwner(2, 12, 10, kKindCondominium, 0, 0); // the company's
    // Ownership removes the land part in modes 0, 1 and 3, while the compensation in modes 1 and 3
    // stays.
    Own(12, 10);
    PlaceOwner(2, 14, 10, 9, 0, 0);                     // road: no property
    // Track adds nothing to the breakdown in any mode; its removal is priced separately, as
    // TrackRemoval.
    PlaceOwner(2, 16, 10, kKindTrack, 32, 0);           // track
    PlaceYardCell(2, 20, 10, kKindMaterialYard, 0, 0, 0, 4); // yard (class 14)
    PlaceOwner(2, 22, 10, 34, 0, 2);                    // the airport's main cell
    // Bits for the parts a mode should charge: demolition, land and compensation. The sums below
    // are built from them.
    enum Part { kNone = 0, kD = 1, kL = 2, kC = 4 };
    const struct {
        const char* Name;
        int X;
        int Parts[5]; // by mode 0, 1, (2 unused), 3, 4
    } cases[] = {
        {"stranger's condominium", 10, {kD | kL, kL | kC, 0, kD | kL | kC, kD}},
        {"company condominium", 12, {kD, kC, 0, kD | kC, kD}},
        {"road", 14, {kL, kL | kC, 0, kD | kL | kC, kD}},
        {"track", 16, {0, 0, 0, 0, 0}},
        {"empty ground", 18, {kL, 0, 0, 0, kD}},
        {"material yard", 20, {kD, 0, 0, kD | kC, 0}},
        {"airport", 22, {kD | kL, kL | kC, 0, kD | kL | kC, kD}},
    };
    for (const auto& c : cases)
        for (int mode : {0, 1, 3, 4}) {
            // Each round needs a list of one cell, since Main[0] and a CellCount of 1 are checked.
            ClearAffectedCells();
            AddAffectedCell(c.X, 10, 2);
            const AffectedCellEntry e = g_AffectedCells.Main[0];
            const int dir = g_pStructMap->Cell(2, c.X, 10).Direction;
            const int64_t land = CalcLandCost(e.Kind, e.Index, dir, 0, c.X, 10);
            const int parts = c.Parts[mode];
            // Demolition is 20 % of the build price: the road, kind 9, gives 9,000 x 20 / 100 =
            // 1,800. Compensation is negative, 60 % of the land: land of 30,000 gives -18,000, so
            // land and compensation together come to 12,000.
            const int64_t d = parts & kD ? (1'000 * e.Kind + e.Index) * 20 / 100 : 0;
            const int64_t l = parts & kL ? land : 0;
            const int64_t comp = parts & kC ? -(land * 60 / 100) : 0;
            EXPECT_EQ(CalcCostBreakdown(mode), d + l + comp) << c.Name << " mode " << mode;
            const CostEstimateParts& est = g_CostEstimate.Last;
            EXPECT_EQ(est.Demolition, d) << c.Name << " mode " << mode;
            EXPECT_EQ(est.Land, l) << c.Name << " mode " << mode;
            EXPECT_EQ(est.Compensation, comp) << c.Name << " mode " << mode;
            EXPECT_EQ(est.CellCount, 1);
            EXPECT_EQ(est.AirportMet, c.X == 22 ? 1 : 0) << c.Name;
        }
    // The previous estimate is kept beside the last one.
    ClearAffectedCells();
    AddAffectedCell(10, 10, 2);
    AddAffectedCell(14, 10, 2);
    const int64_t both = CalcCostBreakdown(3);
    // Copied, because the next estimate overwrites Last and moves its values to Previous.
    const CostEstimateParts first = g_CostEstimate.Last;
    EXPECT_EQ(first.CellCount, 2);
    CalcCostBreakdown(4);
    EXPECT_EQ(g_CostEstimate.Previous.Total, both);
    EXPECT_EQ(g_CostEstimate.Previous.CellCount, first.CellCount);
}

TEST_F(CostEstimateTest, BlockedListEstimatesNothingAndIsEmptied)
{
    PlaceOwner(2, 10, 10, kKindCondominium, 0, 0);
    AddAffectedCell(10, 10, 2);
    // The flag alone makes the estimate 0, as mode 3 would otherwise charge this condominium. The
    // call also empties the list and resets the flag, so the next placement starts afresh.
    g_AffectedCells.PlacementFailed = 1;
    EXPECT_EQ(CalcCostBreakdown(3), 0);
    EXPECT_EQ(g_CostEstimate.Last.CellCount, 0);
    EXPECT_EQ(g_AffectedCells.Main[0].Active, 0);
    EXPECT_EQ(g_AffectedCells.PlacementFailed, 0);
}

TEST_F(CostEstimateTest, BareCellUnderTheSeaCountsTheBreakwaterAbove)
{
    PlaceOwner(2, 30, 30, kKindWaterside, 6, 0);
    g_AffectedCells.Main[0] = AffectedCellEntry{1, 0, 0, 30, 30, 1};
    // The entry is written directly instead of through AddAffectedCell, so the count has to be set
    // by hand. Both estimates below use this one entry.
    g_AffectedCells.MainCount = 1;
    // Mode 4: the breakwater's demolition; mode 1: index 6 is cleared with
    // its land.
    EXPECT_EQ(CalcCostBreakdown(4), 44'006 * 20 / 100);
    const int64_t land = CalcLandCost(kKindWaterside, 6, 0, 0, 30, 30);
    EXPECT_EQ(CalcCostBreakdown(1), land - land * 60 / 100);
}

TEST_F(CostEstimateTest, AreaAndFootprintEstimatesCountEveryCell)
{
    // Bare ground in mode 0: the land of each cell.
    EXPECT_EQ(EstimateAreaCostOnGround(5, 5, 7, 6, 0), 6 * 30'000);
    EXPECT_EQ(g_CostEstimate.Last.CellCount, 6);
    // The corners may come in either order: 5 to 7 by 5 to 6 is 3 x 2 = 6 cells, both ends
    // included.
    EXPECT_EQ(EstimateAreaCostAtLevel(7, 6, 5, 5, 2, 0), 6 * 30'000);
    int32_t w = 0, h = 0;
    GetStructureFootprint(kKindCondominium, 0, 1, &w, &h);
    ASSERT_GT(w * h, 0);
    EXPECT_EQ(EstimateFootprintClearingCost(kKindCondominium, 0, 1, 50, 50, 2), 0); // bare ground, mode 1
    EXPECT_EQ(g_CostEstimate.Last.CellCount, w * h);
    // The edge line's row or column from the cell after the start.
    EXPECT_EQ(EstimateEdgeLineRow(1, 250, 10), 5 * 30'000);
    // The row runs to the map's edge at 255: from 253 it covers 254 and 255, and from 255 nothing
    // is left. The first argument picks the direction, 1 along x and 0 along y.
    EXPECT_EQ(EstimateEdgeLineRow(0, 10, 253), 2 * 30'000);
    EXPECT_EQ(EstimateEdgeLineRow(0, 10, 255), 0);
    // CalcEdgeLineCost reaches the row estimate through this hook. The total, 2,656,150,000, is
    // beyond a signed 32-bit value.
    g_PriceServices.EstimateEdgeLineRow = EstimateEdgeLineRow;
    EXPECT_EQ(CalcEdgeLineCost(0, 0, 6, 1, 250, 10), 2'656'000'000 + 5 * 30'000);
}

TEST_F(CostEstimateTest, ListedCellsPriceTheTrackRemovalAndRemoveTheRest)
{
    const int plain = 32;
    const TrackPieceClass piece = ClassifyTrackPiece(plain);
    // A negative group would make the expected price below refer to a wrong kind.
    ASSERT_GE(piece.Group, 0);
    PlaceOwner(2, 10, 10, kKindCondominium, 0, 0);
    AddSecondAffectedCell(kKindTrack, 3, 0, 40, 40, 4, 0);     // a pier: class 1 support
    AddSecondAffectedCell(kKindTrack, plain, 0, 41, 40, 2, 0);
    AddSecondAffectedCell(kKindCondominium, 0, 0, 10, 10, 2, 0);
    // Each piece is rounded down on its own; the pier gives 56,001 x 20 / 100 = 11,200.
    const int64_t removal =
        (56'000 + 1) * 20 / 100 + (1'000 * (kKindFirstTrackGroup + piece.Group) + piece.Variant) * 20 / 100;
    ClearAffectedCells();
    AddAffectedCell(10, 10, 2);
    const int64_t condo = CalcCostBreakdown(3);
    // The result holds only the condominium's cost, and the track goes to TrackRemoval instead.
    // The first track piece listed is the pier, so its support class is recorded and the track
    // group stays -1.
    EXPECT_EQ(EstimateListedCellsCost(), condo);
    EXPECT_EQ(g_CostEstimate.Last.TrackRemoval, removal);
    EXPECT_EQ(g_CostEstimate.Last.CellCount, 3);
    EXPECT_EQ(g_CostEstimate.FirstTrackGroup, -1);
    EXPECT_EQ(g_CostEstimate.FirstTrackStructClass, 1);
}

TEST_F(CostEstimateTest, PickedColumnAddsTheSupportsBelowAndTheScaledOnesAbove)
{
    const int plain = 32;
    PlaceOwner(5, 60, 60, kKindTrack, plain, 0);
    PlaceOwner(4, 60, 60, kKindTrack, 3, 0);   // class 1
    PlaceOwner(3, 60, 60, kKindTrack, 63, 0);  // class 2
    PlaceOwner(6, 60, 60, kKindTrack, 120, 0); // class 3, d = 6 - 2 = 4: x 12
    PlaceOwner(8, 60, 60, kKindTrack, 3, 0);   // beyond a gap: not counted
    // The factor is 2 x (d + 2): 6 for the picked track, 6,032 x 6 x 20 / 100 = 7,238, and 12 for
    // the support above, 134,407. The two supports below are not scaled and give 11,200 each, so
    // the column costs 164,045. Level 7 is empty, which ends the count upwards before level 8.
    const int64_t picked = (6'000 + plain) * 2 * (1 + 2) * 20 / 100; // d = 1
    const int64_t below = 56'001 * 20 / 100 + 56'002 * 20 / 100;
    const int64_t above = 56'003 * 12 * 20 / 100;
    EXPECT_EQ(CalcPickedColumnRemovalCost(60, 60, 5, 1), picked + below + above);
    EXPECT_EQ(CalcPickedColumnRemovalCost(-1, 60, 5, 1), 0);
    // Pricing the column has booked nothing, so the amount checked below comes from the picked
    // structure's removal alone.
    EXPECT_EQ(g_Finance.Years[0].CostTotal, 0);
    // The picked structure's removal: 20 % of its build cost, booked as cost 4.
    const int64_t build = CalcStructureCost(9, 4, 0, 0, 0, 5);
    EXPECT_EQ(CalcPickedStructureRemovalCost(9, 4, 0, 0, 5, 1), build * 20 / 100);
    EXPECT_EQ(g_Finance.Years[0].Cost[kCostProperty], build * 20 / 100);
    EXPECT_EQ(CalcPickedStructureRemovalCost(0, 4, 0, 0, 5, 0), 0);
}
