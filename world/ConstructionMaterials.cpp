/*
 * Moves building material between requests and the yard cells of the map, and places the yards
 * themselves. A yard cell has no separate counter: its structure index encodes the units it holds,
 * so a transfer rewrites the index. Loading, unloading and counting share one spiral search around
 * the request's position, which visits near cells first. A request is reset or begun, then stepped
 * by TransportMaterials until it is satisfied, and a global gate lets a caller force one step
 * without waiting for the interval.
 */
#include "world/ConstructionMaterials.h"

#include "Common/LittleEndian.h"
#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "world/SceneState.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"

#include <algorithm>

// Valid for a single call: the caller sets it directly before TransportMaterials, which clears it.
// Constructing or resetting a request clears it too, so neither may come between the two.
int32_t g_MaterialTransportGate = 0;

namespace {

constexpr int kMaterialsMapCells = 256;
constexpr int kMaterialsMaxLevel = 15;
constexpr int kMaterialsCountAll = 1000; // what a count with need 0 looks for
constexpr int kMaterialsFirstFactoryYard = 3;
constexpr int kMaterialsFirstPortYard = 1;
constexpr int kMaterialsFirstBigYard = 13;
constexpr int kMaterialsLastBigYard = 15;
constexpr int kMaterialsPlatformLength = 5;
constexpr int kMaterialsPortLevel = 2;

// The index a yard cell of `kind` gets for `units`.
int MaterialsYardIndex(int kind, int units)
{
    // The inverse of GetYardCellUnits: 2 units become index 5 in a factory yard, 3 in a port yard
    // and 2 in a material yard.
    if (kind == kKindFactory)
        return units + kMaterialsFirstFactoryYard;
    if (kind == kKindPort)
        return units + kMaterialsFirstPortYard;
    return units;
}

// Visits the search positions of a request at (x, y, level): three passes
// at level, level + 1 and level - 1, each a square spiral of rings 0 to 15
// around (x, y). Ring r starts at (x - r, y - r), runs along +x to x + r,
// along +y to y + r, back along -x to x - r and along -y to y - r + 1.
// `visit(px, py, level)` answers false to end the search.
template <typename Visit>
void MaterialsSearch(int x, int y, int level, Visit visit)
{
    // All rings at the request's own level come first, so a distant yard on that level is used
    // before an adjacent one a level higher or lower.
    const int levels[3] = {level, level + 1, level - 1};
    for (const int lv : levels) {
        for (int r = 0; r <= kMaterialSearchRadius; ++r) {
            if (r == 0) {
                if (!visit(x, y, lv))
                    return;
                continue;
            }
            for (int px = x - r; px <= x + r; ++px)
                if (!visit(px, y - r, lv))
                    return;
            for (int py = y - r + 1; py <= y + r; ++py)
                if (!visit(x + r, py, lv))
                    return;
            for (int px = x + r - 1; px >= x - r; --px)
                if (!visit(px, y + r, lv))
                    return;
            // Stopping one short of y - r keeps the ring's starting corner from being visited
            // twice; ring 1 thus has 3 + 2 + 2 + 1 = 8 cells.
            for (int py = y + r - 1; py >= y - r + 1; --py)
                if (!visit(x - r, py, lv))
                    return;
        }
    }
}

// The yard cell of g_pStructMap at (level, x, y), or null when the position
// is off the grid, outside the column's occupied levels or no yard cell.
StructCell* MaterialsYardCell(int x, int y, int level)
{
    CStructMap* grid = g_pStructMap;
    if (!grid || !grid->Allocated() || x < 0 || y < 0 || x >= kMaterialsMapCells || y >= kMaterialsMapCells ||
        level < 0 || level > kMaterialsMaxLevel)
        return nullptr;
    const ColumnLevelRange& range = grid->Range(x, y);
    if (range.Highest == kEmptyColumnLevel || level > range.Highest || level < range.Lowest)
        return nullptr;
    StructCell& cell = grid->Cell(level, x, y);
    // An empty yard holds 0 units and still counts as a yard, which unloading needs. The pointer
    // leads into the grid, so writing through it changes the map.
    return GetYardCellUnits(cell.Kind, cell.Index) >= 0 ? &cell : nullptr;
}

// Whether the port yard cell at (x, y) belongs to the port whose owner cell
// is the request's position.
bool MaterialsIsRequestPort(const MaterialRequest& request, int x, int y)
{
    // The coordinates are by-value copies, so the owner lookup can overwrite them without
    // disturbing the search. It starts at the fixed port level, not at the level being searched.
    int level = kMaterialsPortLevel;
    ResolveOwnerCell(g_pStructMap, &level, &x, &y);
    return x == request.X && y == request.Y && level == request.Level;
}

bool MaterialsMayLoad(const MaterialRequest& request, const StructCell& cell, int x, int y)
{
    // Any-yard requests may draw from all three yard kinds, whereas a port request is tied to its
    // own port and ignores others nearby.
    switch (request.Source) {
    case kMaterialSourceAnyYard:
        return true;
    case kMaterialSourcePort:
        return cell.Kind == kKindPort && MaterialsIsRequestPort(request, x, y);
    case kMaterialSourceMaterialYards:
        return cell.Kind == kKindMaterialYard;
    default:
        return false;
    }
}

// Narrower than loading: an any-yard request gives back to material yards alone, and a request
// limited to material yards cannot unload at all.
bool MaterialsMayUnload(const MaterialRequest& request, const StructCell& cell, int x, int y)
{
    switch (request.Source) {
    case kMaterialSourceAnyYard:
        return cell.Kind == kKindMaterialYard;
    case kMaterialSourcePort:
        return cell.Kind == kKindPort && MaterialsIsRequestPort(request, x, y);
    default:
        return false;
    }
}

void MaterialsRaiseYardRedraw()
{
    if (g_pSceneState)
        g_pSceneState->ObjectSceneFlag = 1;
}

// The worse of two placement answers (2 over 1 over 0).
int MaterialsWorse(int a, int b)
{
    return std::max(a, b);
}

} // namespace

MaterialRequest::MaterialRequest()
{
    // Default construction has this global side effect, so create requests before setting the
    // gate. Copying a request does not run this body.
    g_MaterialTransportGate = 0;
}

void WriteMaterialRequest(const MaterialRequest& request, uint8_t* out)
{
    LeWrite16(out, request.State);
    LeWrite16(out + 2, request.Direction);
    LeWrite16(out + 4, request.Amount);
    LeWrite16(out + 6, request.Moved);
    LeWrite16(out + 8, request.Source);
    LeWrite16(out + 10, request.MovedThisCall);
    LeWrite32(out + 12, static_cast<uint32_t>(request.Interval));
    // The 64-bit time is split on its unsigned form, low half first; ReadMaterialRequest joins the
    // halves in the same order. Both functions must keep identical offsets across the 32 bytes.
    const auto elapsed = static_cast<uint64_t>(request.Elapsed);
    LeWrite32(out + 16, static_cast<uint32_t>(elapsed));
    LeWrite32(out + 20, static_cast<uint32_t>(elapsed >> 32));
    LeWrite16(out + 24, static_cast<uint16_t>(request.X));
    LeWrite16(out + 26, static_cast<uint16_t>(request.Y));
    LeWrite16(out + 28, static_cast<uint16_t>(request.Level));
    LeWrite16(out + 30, request.Reserved);
}

void ReadMaterialRequest(const uint8_t* in, MaterialRequest& request)
{
    request.State = LeRead16(in);
    request.Direction = LeRead16(in + 2);
    request.Amount = LeRead16(in + 4);
    request.Moved = LeRead16(in + 6);
    request.Source = LeRead16(in + 8);
    request.MovedThisCall = LeRead16(in + 10);
    request.Interval = static_cast<int32_t>(LeRead32(in + 12));
    request.Elapsed = static_cast<int64_t>(static_cast<uint64_t>(LeRead32(in + 16)) |
                                           static_cast<uint64_t>(LeRead32(in + 20)) << 32);
    request.X = static_cast<int16_t>(LeRead16(in + 24));
    request.Y = static_cast<int16_t>(LeRead16(in + 26));
    request.Level = static_cast<int16_t>(LeRead16(in + 28));
    request.Reserved = LeRead16(in + 30);
}

int GetYardCellUnits(int kind, int index)
{
    if (kind == kKindMaterialYard)
        return index;
    // Lower factory indices are the buildings themselves, sizes 0 to 2, so they fall through to
    // -1, as does port index 0. Index 3 is an empty factory yard, index 7 one with 4 units.
    if (kind == kKindFactory && index >= kMaterialsFirstFactoryYard)
        return index - kMaterialsFirstFactoryYard;
    if (kind == kKindPort && index >= kMaterialsFirstPortYard)
        return index - kMaterialsFirstPortYard;
    return -1;
}

int BeginMaterialTransport(MaterialRequest& request)
{
    request.State = kMaterialRequestRunning;
    // Interval 0 lets the call move everything at once, as far as the yards allow.
    request.Interval = 0;
    if (request.Direction != kMaterialLoad)
        request.Amount = request.Moved;
    return TransportMaterials(request);
}

void ResetMaterialRequest(MaterialRequest& request)
{
    request.State = kMaterialRequestIdle;
    // Moved counts up from 0 to the amount when loading and down from the amount to 0 when
    // unloading, so each direction restarts at its own end. Amount, source, position and interval
    // are kept.
    request.Moved = request.Direction != kMaterialLoad ? request.Amount : 0;
    request.Elapsed = 0;
    request.MovedThisCall = 0;
    g_MaterialTransportGate = 0;
}

int TransportMaterials(MaterialRequest& request)
{
    request.MovedThisCall = 0;
    const bool gate = g_MaterialTransportGate != 0;
    g_MaterialTransportGate = 0; // every return leaves it cleared
    // A finished request moves nothing more until ResetMaterialRequest or BeginMaterialTransport
    // changes its state.
    if (request.State == kMaterialRequestSatisfied || request.State == kMaterialRequestEnded)
        return request.State;

    const int64_t frameDelta = g_GameClock.FrameDelta;
    // Waiting adds up frame time and restarts from 0 once the interval is reached, dropping any
    // surplus: with an interval of 100, 90 elapsed plus a frame of 30 triggers a step and leaves
    // 0, not 20. Before that the call answers running without touching the state field. An
    // interval of 0 passes at once.
    if (!gate) {
        request.Elapsed += frameDelta;
        if (request.Elapsed >= request.Interval)
            request.Elapsed = 0;
        else if (request.Interval > 0)
            return kMaterialRequestRunning;
    }

    // What this call may move.
    int take = 1;
    // With an interval, one unit per call is the limit in either direction.
    int give = 1;
    if (request.Interval == 0) {
        give = request.Amount;
        // An any-yard request resumes where it stopped: amount 10 with 4 already moved leaves 6 to
        // take.
        take = request.Source == kMaterialSourceAnyYard ? request.Amount - request.Moved : request.Amount;
    }
    // The gate caps loading alone; the unloading capacity stays as computed above.
    if (gate)
        take = 1;
    const bool loading = request.Direction == kMaterialLoad;
    const int source = request.Source;
    const int64_t interval = request.Interval;
    int64_t remaining = frameDelta;
    bool transferred = false;

    // With an interval, the frame's remaining game time ends the search
    // unless it covers two more intervals; it then covers exactly one more.
    auto timeUp = [&]() {
        if (interval <= 0)
            return false;
        // Calling this changes `remaining`: with interval 100 and a frame of 250, the first call
        // cuts it to 100 and answers false, and the next answers true.
        if (remaining < 2 * interval)
            return true;
        remaining = interval;
        return false;
    };

    MaterialsSearch(request.X, request.Y, request.Level, [&](int x, int y, int level) {
        // Time limits the search only after a first transfer, so a yard far out in the spiral can
        // still be reached.
        if (transferred && timeUp())
            return false;
        StructCell* cell = MaterialsYardCell(x, y, level);
        if (!cell)
            return true;
        int units = GetYardCellUnits(cell->Kind, cell->Index);
        if (loading) {
            if (units <= 0 || !MaterialsMayLoad(request, *cell, x, y))
                return true;
            // The call's capacity spent: nothing more can move.
            if (take <= 0)
                return false;
            // One cell may cover only part of the need. With 5 to take and 3 units here, 3 are
            // taken and the search goes on for the other 2.
            const int n = std::min(units, take);
            request.Moved = static_cast<uint16_t>(request.Moved + n);
            request.MovedThisCall = static_cast<uint16_t>(request.MovedThisCall + n);
            take -= n;
            units -= n;
            // The count goes back through the kind's offset, so an emptied yard remains a yard: a
            // factory yard cell at index 4 drops to 3, not to a building's index.
            cell->Index = static_cast<uint8_t>(MaterialsYardIndex(cell->Kind, units));
            MaterialsRaiseYardRedraw();
            // The hook runs after the cell and the request are updated, once per cell drawn from,
            // with the units taken there.
            if (g_GameHooks.BookMaterialLoad)
                g_GameHooks.BookMaterialLoad(source, n, x, y, level);
            transferred = true;
            if (request.Moved >= request.Amount) {
                request.State = kMaterialRequestSatisfied;
                return false;
            }
            if (timeUp())
                return false;
            // A cell that still holds units keeps the search only while the
            // call can take more, and it cannot: end here.
            return units == 0 && take > 0;
        }
        if (units >= kMaxYardCellUnits || !MaterialsMayUnload(request, *cell, x, y))
            return true;
        if (give <= 0)
            return false;
        // The cell's free room bounds the share, so no yard rises above kMaxYardCellUnits.
        const int n = std::min(kMaxYardCellUnits - units, give);
        request.Moved = static_cast<uint16_t>(request.Moved - n);
        request.MovedThisCall = static_cast<uint16_t>(request.MovedThisCall + n);
        give -= n;
        units += n;
        cell->Index = static_cast<uint8_t>(MaterialsYardIndex(cell->Kind, units));
        MaterialsRaiseYardRedraw();
        if (g_GameHooks.BookMaterialUnload)
            g_GameHooks.BookMaterialUnload(source, n, x, y, level);
        transferred = true;
        // Unloading is complete when nothing is left aboard, the reverse of the loading test
        // against the amount.
        if (request.Moved == 0) {
            request.State = kMaterialRequestSatisfied;
            return false;
        }
        if (timeUp())
            return false;
        // The search continues only past a cell that was filled up while units remain to be given;
        // a cell with room left means the capacity is spent.
        return units >= kMaxYardCellUnits && give > 0;
    });
    g_MaterialTransportGate = 0;
    // When the yards run out first, the state is unchanged and Moved keeps the partial progress
    // for a later call.
    return request.State;
}

int CountNearbyMaterials(int source, int need, int x, int y, int level)
{
    // Zero asks for a total, capped at 1000, while a negative need answers 0. Nothing in the map
    // is changed, so this can be asked before a transfer.
    if (need == 0)
        need = kMaterialsCountAll;
    int sum = 0;
    if (need < 0)
        return sum;
    MaterialsSearch(x, y, level, [&](int px, int py, int lv) {
        const StructCell* cell = MaterialsYardCell(px, py, lv);
        if (!cell)
            return true;
        // Any source other than 0 and 1 counts the material yards alone.
        const bool allowed = source == kMaterialSourceAnyYard ||
                             (source == kMaterialSourcePort && cell->Kind == kKindPort) ||
                             (source != kMaterialSourcePort && cell->Kind == kKindMaterialYard);
        if (!allowed)
            return true;
        // The sum is clipped to the need: for need 5, yards of 3 and 4 units add 3 and then 2, and
        // the search ends. A result equal to the need therefore means "enough", not the exact
        // stock.
        sum += std::min(GetYardCellUnits(cell->Kind, cell->Index), need - sum);
        return sum < need;
    });
    return sum;
}

int PlaceMaterialYard(CStructMap* grid, int test, int index, int direction, int x, int y, int level)
{
    // The size index sets only the area, which extends from (x, y) towards lower x and y. Each
    // cell is placed separately with index 0, an empty yard cell that can fill on its own.
    const int width = GetStructSizeX(kKindMaterialYard, index, direction);
    const int depth = GetStructSizeY(kKindMaterialYard, index, direction);
    if (test != 0) {
        // A test places nothing and reports the worst answer of the cells, so a single refused
        // cell refuses the whole yard.
        int worst = kPlacementFits;
        for (int r = 0; r < depth; ++r)
            for (int c = 0; c < width; ++c)
                worst = MaterialsWorse(worst, CheckPlacement(grid, kKindMaterialYard, 0, direction & 1, x - c, y - r,
                                                             level, kMaterialsPlatformLength));
        return worst;
    }
    for (int r = 0; r < depth; ++r)
        for (int c = 0; c < width; ++c)
            PlaceStructure(grid, kKindMaterialYard, 0, direction, x - c, y - r, level, c, r);
    // The corner remembers the yard's size: bit 1, 2 or 3.
    if (index >= kMaterialsFirstBigYard && index <= kMaterialsLastBigYard && grid && grid->Allocated() &&
        x >= 0 && y >= 0 && x < kMaterialsMapCells && y < kMaterialsMapCells && level >= 0 &&
        level <= kMaterialsMaxLevel)
        grid->Cell(level, x, y).State = static_cast<uint8_t>(1 << (index - kMaterialsFirstBigYard + 1));
    return 0;
}

int GetFactoryLayout(int size, int direction, FactoryBlockLayout& out)
{
    // Per size and direction: width, depth, dx, dy.
    static constexpr int kLayouts[3][4][4] = {
        {{2, 2, 0, -1}, {2, 2, -1, 0}, {2, 2, 0, 0}, {2, 2, 0, 0}},
        {{5, 2, -2, 0}, {2, 5, 0, 0}, {5, 2, 0, 0}, {2, 5, 0, -2}},
        {{4, 4, 0, -2}, {4, 4, -2, 0}, {4, 4, 0, 0}, {4, 4, 0, 0}},
    };
    // An unknown size leaves `out` untouched, so callers must check the result before using it.
    if (size < 0 || size > 2)
        return 0;
    // Masking wraps the direction into 0..3, so 5 reads the row of direction 1.
    const int* row = kLayouts[size][direction & 3];
    out = FactoryBlockLayout{row[0], row[1], row[2], row[3]};
    return 1;
}

int GetFactoryYardLayout(int size, int direction, FactoryBlockLayout& out)
{
    // Per size and direction: width, depth, dx0, dy0.
    static constexpr int kLayouts[3][4][4] = {
        {{2, 1, -1, 1}, {1, 2, 1, -1}, {2, 1, -1, -1}, {1, 2, -1, -1}},
        {{2, 2, 1, -1}, {2, 2, -1, -4}, {2, 2, -4, -1}, {2, 2, -1, 1}},
        {{4, 2, -3, 1}, {2, 4, 1, -3}, {4, 2, -3, -3}, {2, 4, -3, -3}},
    };
    if (size < 0 || size > 2)
        return 0;
    // The offsets here count from the factory's owner cell, after the shift given by
    // GetFactoryLayout, not from the clicked cell.
    const int* row = kLayouts[size][direction & 3];
    out = FactoryBlockLayout{row[0], row[1], row[2], row[3]};
    return 1;
}

int PlaceFactoryWithYard(CStructMap* grid, int test, int size, int direction, int x, int y, int level)
{
    FactoryBlockLayout whole;
    FactoryBlockLayout yard;
    // Both layouts must exist before anything is placed. A bad size is refused in a test, but the
    // placing call returns 0 just as it does after success.
    if (!GetFactoryLayout(size, direction, whole) || !GetFactoryYardLayout(size, direction, yard))
        return test != 0 ? kPlacementRefused : 0;
    // For size 0, direction 0 at (10, 10) the owner cell is (10, 9), and the yard offset (-1, 1)
    // with width 2 covers (9, 10) and (10, 10).
    const int ownerX = x + whole.Dx;
    const int ownerY = y + whole.Dy;
    if (test != 0) {
        int worst = CheckPlacement(grid, kKindFactory, size, direction, ownerX, ownerY, level,
                                   kMaterialsPlatformLength);
        // Refused is already the worst answer, so checking the yard could not change it.
        if (worst == kPlacementRefused)
            return worst;
        for (int r = 0; r < yard.Depth; ++r)
            for (int c = 0; c < yard.Width; ++c)
                worst = MaterialsWorse(worst, CheckPlacement(grid, kKindFactory, kMaterialsFirstFactoryYard,
                                                             direction & 1, ownerX + yard.Dx + c, ownerY + yard.Dy + r,
                                                             level, kMaterialsPlatformLength));
        return worst;
    }
    // This branch does not repeat the checks above, so a caller that needs them must make the test
    // call first.
    PlaceStructure(grid, kKindFactory, size, direction, ownerX, ownerY, level);
    // Yard cells start at index 3, which is zero units. Their part offsets are measured from the
    // owner cell, tying them to the factory and not to the yard's own corner.
    for (int r = 0; r < yard.Depth; ++r)
        for (int c = 0; c < yard.Width; ++c)
            PlaceStructure(grid, kKindFactory, kMaterialsFirstFactoryYard, direction, ownerX + yard.Dx + c,
                           ownerY + yard.Dy + r, level, yard.Dx + c, yard.Dy + r);
    return 0;
}
