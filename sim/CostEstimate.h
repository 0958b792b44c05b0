#pragma once
// The cost estimates the build tool shows before it acts: the demolition,
// land and compensation of every structure an action would touch (the
// affected-cell lists), the clearing of a footprint, the removal of listed
// track and of a picked track cell with its supports. Every estimate is
// kept as the last estimate; the one before it stays beside it.
#include <cstdint>

struct CostEstimateParts {
    int64_t Total;
    int64_t Demolition;
    int64_t Land;
    int64_t Compensation;  // negative: the land's resale value given back
    int64_t TrackRemoval;  // the listed track's removal (EstimateListedCellsCost)
    int32_t CellCount;     // entries counted
    int32_t AirportMet;    // 1 when an airport (kind 34) was among them
};

struct CostEstimateState {
    CostEstimateParts Last;
    CostEstimateParts Previous;
    // The first track piece of the listed cells: its piece group (-1 for a
    // piece of no group or none met) and its structure class.
    int32_t FirstTrackGroup;
    int32_t FirstTrackStructClass;
    // The rail tool's estimate of the path being laid: the laying cost and
    // the path's first piece as a build item (kind 45 + piece group, or 56
    // for a support column, with its variant); kind 0 while none is laid.
    int64_t TrackLayingCost;
    int32_t FirstLaidKind;
    int32_t FirstLaidVariant;
    // 1 when a piece of the rail tool's planned chain would stand in the
    // airport's approach (the build tool sets it with the chain's estimate).
    int32_t ApproachMet;
};
extern CostEstimateState g_CostEstimate;

// The estimate modes of CalcCostBreakdown.
constexpr int kEstimatePlace = 0;      // building over the cells
constexpr int kEstimateClear = 1;      // clearing a footprint (and any other mode)
constexpr int kEstimateRemove = 3;     // removing what stands there
constexpr int kEstimateDemolish = 4;   // demolition only

// Walks the main affected-cell list (g_AffectedCells) in the given mode and
// makes the result the last estimate; returns its total. A list that a
// placement check marked as blocked estimates 0 and is emptied.
int64_t CalcCostBreakdown(int mode);
// Collect the cells of the rectangle between the corners (on the ground, or
// at one level) and estimate them in `mode`.
int64_t EstimateAreaCostOnGround(int x1, int y1, int x2, int y2, int mode);
int64_t EstimateAreaCostAtLevel(int x1, int y1, int x2, int y2, int level, int mode);
// Clearing the footprint of (kind, index) in `direction` ending at cell
// (x, y) on `level` (mode 1).
int64_t EstimateFootprintClearingCost(int kind, int index, int direction, int x, int y, int level);
// The second affected-cell list: its track's removal, then the removal
// (mode 3) of its cells through the main list. Returns the mode-3 total.
int64_t EstimateListedCellsCost();

// The edge line's area estimate (mode 0): column x from y + 1 (orientation
// 0) or row y from x + 1 (orientation 1) to the map edge, on the ground.
int64_t EstimateEdgeLineRow(int orientation, int x, int y);

// 20 % of the build cost (CalcStructureCost) of the tool's picked cell; 0
// for kind 0. Book: cost 4.
int64_t CalcPickedStructureRemovalCost(int kind, int index, int height, int rotationCode, int length, int book);
// The removal of the picked track cell at (x, y, level), priced at height
// offset d, and of the supports in its column. Never booked.
int64_t CalcPickedColumnRemovalCost(int x, int y, int level, int d);
