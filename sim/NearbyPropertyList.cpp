/*
 * Walks a cursor over the map and keeps in g_NearbyPropertyList the cells that pass ExamineCell.
 * ScanNearbyProperties holds the one loop: it resumes from the cursor in that shared state, and
 * EndScan closes a pass and prepares the next. RebuildNearbyPropertyList runs a pass to its end,
 * then leaves a smaller budget for later calls; before the first rebuild the budget is 0 and a
 * scan does nothing. Entries hold a cell and level but no figures, so the accessors look those up
 * when called.
 */
#include "sim/NearbyPropertyList.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "math/MapView.h"
#include "sim/PropertyTable.h"
#include "core/GameWindowIds.h"

#include <algorithm>

NearbyPropertyListState g_NearbyPropertyList = {};
int32_t g_RealEstateCategory = 0;
int32_t (*g_NearbyGameStartPending)() = nullptr;

namespace {

constexpr int kNearbySide = 256;
constexpr int kNearbyHalfWindow = 12;
// Runs grow 1, 1, 2, 2 up to 99, 99, so a full spiral examines 2 x (1 + ... + 99) = 9,900 cells
// and strays at most 50 cells from its start on either axis.
constexpr int kSpiralMaxRun = 100;

void NearbyCameraCell(int* x, int* y)
{
    int level = 0;
    GetTargetCell(x, y, &level);
}

bool SpiralMode() { return GetOptionFlag(kOptionNearbySpiral) == 1; }

void CentreWindow(NearbyPropertyListState& s)
{
    int cx = 0, cy = 0;
    NearbyCameraCell(&cx, &cy);
    // Four corners, of which the scan takes the minimum and maximum: camera cell (100, 100) gives
    // 88..112 on both axes. They may lie off the map, because ExamineCell drops such cells itself.
    const int xs[4] = {cx - kNearbyHalfWindow, cx + kNearbyHalfWindow, cx - kNearbyHalfWindow, cx + kNearbyHalfWindow};
    const int ys[4] = {cy - kNearbyHalfWindow, cy - kNearbyHalfWindow, cy + kNearbyHalfWindow, cy + kNearbyHalfWindow};
    for (int i = 0; i < 4; ++i) {
        s.WindowX[i] = xs[i];
        s.WindowY[i] = ys[i];
    }
}

void StartScan(NearbyPropertyListState& s)
{
    if (SpiralMode()) {
        int cx = 0, cy = 0;
        NearbyCameraCell(&cx, &cy);
        s.CursorX = cx;
        s.CursorY = cy;
        s.Direction = 0;
        s.RunLength = 1;
        s.StepsLeft = 1;
    } else {
        s.CursorX = 0;
        s.CursorY = 0;
    }
}

// A pass overwrites the list from entry 0, so rows of the previous pass stay until the tail is
// cleared here. Count must be read before it is zeroed: with 3 found, entries 3..49 become invalid
// and ShownCount is 9; with 12 found it is 12.
void EndScan(NearbyPropertyListState& s)
{
    CentreWindow(s);
    StartScan(s);
    for (int i = s.Count; i < kNearbyPropertyCapacity; ++i)
        s.Entries[i].Valid = 0;
    s.ShownCount = std::max(s.Count, kNearbyPropertyMinRows);
    s.Count = 0;
}

void ExamineCell(NearbyPropertyListState& s, bool spiral, int minX, int maxX, int minY, int maxY)
{
    const int x = s.CursorX, y = s.CursorY;
    // The spiral may leave the map and come back, so an outside cell is skipped without ending the
    // scan.
    if (x < 0 || y < 0 || x >= kNearbySide || y >= kNearbySide)
        return;
    const PropertyRecord& r = g_PropertyTable[PropertyCellIndex(x, y)];
    if (!r.Present)
        return;
    if (spiral) {
        // The window shifts towards larger x and y with the property's level: at level 10 by 6 and
        // 8, so a window of 88..112 accepts x 94..118 and y 96..120.
        const int sx = r.Level * 62 / 100, sy = r.Level * 85 / 100;
        if (x < minX + sx || x > maxX + sx || y < minY + sy || y > maxY + sy)
            return;
    }
    if (!IsCompanyProperty(x, y, r.Level) || GetPropertyCategory(r.Kind) != g_RealEstateCategory)
        return;
    // The index is in range because ScanNearbyProperties enters its loop with Count below 50 and
    // ends the pass as soon as it reaches 50.
    s.Entries[s.Count] = NearbyPropertyEntry{1, static_cast<uint8_t>(x), static_cast<uint8_t>(y), r.Level};
    s.Count += 1;
}

// Moves the cursor; false when the scan has ended.
bool StepCursor(NearbyPropertyListState& s, bool spiral)
{
    if (!spiral) {
        if (++s.CursorX < kNearbySide)
            return true;
        s.CursorX = 0;
        return ++s.CursorY < kNearbySide;
    }
    static constexpr int kStepX[4] = {1, 0, -1, 0};
    static constexpr int kStepY[4] = {0, 1, 0, -1};
    const int d = s.Direction & 3;
    s.CursorX += kStepX[d];
    s.CursorY += kStepY[d];
    if (--s.StepsLeft >= 1)
        return true;
    // The run lengthens only after a vertical run, which gives each length one horizontal and one
    // vertical run and leaves no gaps between the rings.
    if (d == 1 || d == 3)
        s.RunLength += 1;
    if (s.RunLength >= kSpiralMaxRun)
        return false;
    s.StepsLeft = s.RunLength;
    s.Direction = (d + 1) % 4;
    return true;
}

// Checks the index but not Valid, so a row past the end of the list still reads the cell it last
// held.
const PropertyRecord* EntryRecord(int i)
{
    if (i < 0 || i >= kNearbyPropertyCapacity)
        return nullptr;
    const NearbyPropertyEntry& e = g_NearbyPropertyList.Entries[i];
    return &g_PropertyTable[PropertyCellIndex(e.X, e.Y)];
}

} // namespace

void RebuildNearbyPropertyList()
{
    NearbyPropertyListState& s = g_NearbyPropertyList;
    CentreWindow(s);
    StartScan(s);
    s.Count = 0;
    // Equals 256 x 256 cells, enough for either scan order to finish, so EndScan has marked the
    // unused entries before this function returns.
    s.Budget = kNearbyRebuildBudget;
    ScanNearbyProperties();
    StartScan(s);
    s.Count = 0;
    // An allowance per call that is not used up: a pass over the whole map in rows spreads over
    // 128 calls.
    s.Budget = kNearbyScanBudget;
}

void ScanNearbyProperties()
{
    NearbyPropertyListState& s = g_NearbyPropertyList;
    if (s.CursorX >= kNearbySide || s.CursorY >= kNearbySide) {
        s.CursorX = 0;
        s.CursorY = 0;
    }
    const int minX = *std::min_element(s.WindowX, s.WindowX + 4), maxX = *std::max_element(s.WindowX, s.WindowX + 4);
    const int minY = *std::min_element(s.WindowY, s.WindowY + 4), maxY = *std::max_element(s.WindowY, s.WindowY + 4);
    if (s.Budget < 1)
        return;
    // A count outside the list (only from damaged state) starts it over.
    if (s.Count < 0 || s.Count >= kNearbyPropertyCapacity)
        s.Count = 0;
    const bool spiral = SpiralMode();
    for (int examined = 0; examined < s.Budget;) {
        ExamineCell(s, spiral, minX, maxX, minY, maxY);
        if (s.Count >= kNearbyPropertyCapacity || !StepCursor(s, spiral)) {
            EndScan(s);
            return;
        }
        if (++examined >= s.Budget)
            return;
    }
}

void UpdateNearbyPropertyList()
{
    if (!WindowOpenViaHook(kRealEstateWindow) || !SpiralMode() ||
        (g_NearbyGameStartPending && g_NearbyGameStartPending() != 0))
        return;
    NearbyPropertyListState& s = g_NearbyPropertyList;
    int cx = 0, cy = 0;
    NearbyCameraCell(&cx, &cy);
    if (cx != s.LastCameraX || cy != s.LastCameraY)
        RebuildNearbyPropertyList();
    // Not reached on the early return above, so a camera move made while the window was closed
    // still causes a rebuild at the next check that gets through.
    s.LastCameraX = cx;
    s.LastCameraY = cy;
}

int32_t GetNearbyPropertyKind(int i)
{
    const PropertyRecord* r = EntryRecord(i);
    return r ? r->Kind : 0;
}

int64_t GetNearbyPropertyValue(int i)
{
    const PropertyRecord* r = EntryRecord(i);
    return r ? static_cast<int64_t>(r->BookValue) * kPropertyUnit : 0;
}

int64_t GetNearbyPropertyRevenue(int i)
{
    const PropertyRecord* r = EntryRecord(i);
    // Widened before multiplying, as the record counts in units of 10,000: 300,000 units are
    // 3,000,000,000, too much for 32 bits.
    return r ? static_cast<int64_t>(r->Revenue) * kPropertyUnit : 0;
}

int64_t GetNearbyPropertyExpense(int i)
{
    const PropertyRecord* r = EntryRecord(i);
    return r ? static_cast<int64_t>(r->Expense) * kPropertyUnit : 0;
}

int64_t GetNearbyPropertyProfit(int i)
{
    const PropertyRecord* r = EntryRecord(i);
    return r ? static_cast<int64_t>(r->Profit) * kPropertyUnit : 0;
}

int64_t GetNearbyPropertyOfferPrice(int i)
{
    if (i < 0 || i >= kNearbyPropertyCapacity)
        return 0;
    const NearbyPropertyEntry& e = g_NearbyPropertyList.Entries[i];
    return CalcPropertySaleProceeds(e.X, e.Y, 0);
}
