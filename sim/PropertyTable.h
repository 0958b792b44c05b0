#pragma once
// Land and property values: one property record per map cell (index
// x x 256 + y, x-major unlike the terrain and structure grids) with the
// book value, the years held and the year's revenue, expense and profit of
// the property standing there; the background pass that lets every earning
// property earn one map row per call; appraisal and sale; the yearly
// ageing; and the company's facility balances.
//
// Amounts in the records are int32 in units of 10,000; everything else is
// signed 64-bit currency.
#include <cstddef>
#include <cstdint>

constexpr int kPropertySide = 256;
constexpr int kPropertyCellCount = kPropertySide * kPropertySide;
constexpr int kFacilityBalanceCount = 17;
constexpr int kPropertyYearsCap = 10;
constexpr int64_t kPropertyUnit = 10'000;

struct PropertyRecord {
    uint8_t Present;   // 1: the record holds a priced property
    int8_t Kind;       // structure kind
    int8_t Index;      // structure index; a material yard's class 13..15
    uint8_t Direction; // 0..3
    uint8_t Level;     // the property level when the record was made
    uint8_t YearsHeld; // 1..10
    uint8_t Reserved[2];
    int32_t BookValue; // units of 10,000
    int32_t Revenue;   // of the current year (wraps)
    int32_t Expense;
    int32_t Profit;    // accumulated since the record was made
};
static_assert(sizeof(PropertyRecord) == 24, "saved raw");

constexpr size_t PropertyCellIndex(int x, int y)
{
    return static_cast<size_t>(x) * kPropertySide + static_cast<size_t>(y);
}

extern PropertyRecord g_PropertyTable[kPropertyCellCount];

// The pass state that the save keeps: cursor x, y (x runs first) and the
// running sum of the appraised values of the company's properties.
struct PropertyPassState {
    int32_t CursorX;
    int32_t CursorY;
    int64_t RunningSum;
};
static_assert(sizeof(PropertyPassState) == 16, "saved raw");
extern PropertyPassState g_PropertyPass;

// Running profit totals of the company's properties by facility group
// (slot 0 all of them; see FacilityBalanceSlot), cleared at every year end.
extern int64_t g_FacilityBalances[kFacilityBalanceCount];
// Revenue minus expense of the company's properties booked by the pass.
extern int64_t g_PropertyBalance;

// The facility slot of kind `kind` (kind 41 by index); -1 for none.
int FacilityBalanceSlot(int kind, int index);
// 0..11 or -1.
int32_t GetPropertyCategory(int kind);
// max(terrain ground level, 2); 2 without terrain.
int GetPropertyLevel(int x, int y);
// The terrain ground level of the cell (0 without terrain).
int GetPropertyGroundLevel(int x, int y);
// A material yard's class from the cell's size bits: 0, 13, 14 or 15.
int GetMaterialYardClass(uint8_t state);

// 1 when the structure cell at (x, y, level) counts as a property. The
// outputs are the cell's kind, index (a yard's class) and direction, also
// when the answer is 0; all 0 for a cell off the map or without a grid.
int32_t GetPropertyCellInfo(int x, int y, int level, int* kind, int* index, int* direction);
int32_t GetPropertyAtOwnerCell(int x, int y, int level, int* kind, int* index, int* direction);
int32_t IsCompanyProperty(int x, int y, int level);

void SetPropertyRecord(int x, int y, int kind, int index, int direction, int level, int64_t value);
void ClearPropertyRecord(int x, int y);
void InitPropertyValue(int x, int y);
void InitPropertyTable();

// One row of the pass.
void UpdatePropertyStats();
// The year end: ages every record and restarts the pass.
void AgePropertyRecords();

int64_t CalcPropertyPrice(int x, int y);
// 80 % of the price, down to a multiple of 100; with book 1 booked as
// property income.
int64_t CalcPropertySaleProceeds(int x, int y, int book);
// 8 % of the price, down to a multiple of 100, always booked.
int64_t ChargePropertySaleFee(int x, int y);
int64_t CalcPropertyAssetValue();

int64_t GetPropertyRevenue(int x, int y);
int64_t GetPropertyExpense(int x, int y);
int64_t GetPropertyProfit(int x, int y);

// The build tool's check: 1 when structure (kind, index) selected with the
// cursor at (cx, cy, level) would stand on a company property of the same
// structure (some cell of its footprint ending at the cursor holds it).
int32_t SelectionHasCompanyProperty(int kind, int index, int cx, int cy, int level);

// Moves (x, y, level) to the structure's owner cell, factories shifted to
// their anchor.
void ResolvePropertyAnchorCell(int* x, int* y, int* level);

// The station-bonus part of the pass for a cell at level 2: 0 without a
// station in use within distance 9.
int64_t CalcPropertyStationBonus(int x, int y);

// The best appraised price of a large amusement park found by the pass in
// progress (not saved); its cell is the night show's candidate
// (g_NightShow.Candidate).
extern int64_t g_PropertyShowBestPrice;

// Puts the pass, the facility balances and the balance back to their
// program-start state (tests, new game).
void ResetPropertyPass();
