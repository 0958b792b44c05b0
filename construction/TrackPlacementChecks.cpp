/*
 * Decides whether track pieces fit into the structure grid and writes those that are to be built.
 * CheckTrackPiecePlacement asks CanPlaceTrackPiece, which tests multi-cell pieces, the slope and
 * single-cell parts in different ways, and then refines and lists the status of the cells. A
 * blocked point, crossing or crossover gets a second chance through the overlay tests, which read
 * g_pStructMap and not the grid passed in. PlaceTrackPiece does not repeat the check: it removes
 * converted track, writes the cells and allocates point schedules, so the check has to come first.
 */
#include "construction/TrackPlacementChecks.h"

#include "core/GameHooks.h"
#include "trains/PointSchedule.h"
#include "world/AffectedCells.h"
#include "world/MapData.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TerrainCell.h"
#include "world/TerrainQueries.h"
#include "world/TrackCellStatus.h"
#include "construction/TrackRemoval.h"
#include "world/TrackShapes.h"


namespace {

// A slope is one piece over four cells and two levels.
// The highest level a slope may start on.
constexpr int kTrackCheckSlopeTopLevel = 10;
constexpr int kTrackCheckSlopeCells = 4;
// The tunnel portal and the plain straights of its two axes.
constexpr int kTrackCheckTunnelPortal = 121;
constexpr int kTrackCheckStraightEven = 37;
constexpr int kTrackCheckStraightOdd = 32;
// Station indices of the track rows and of the elevated pillar.
constexpr int kTrackCheckLastStationRow = 4;
constexpr int kTrackCheckStationRampA = 17;
constexpr int kTrackCheckStationRampB = 18;
constexpr int kTrackCheckStationPillar = 19;
constexpr int kTrackCheckLowWaterLevel = 2;

// A placement check's cell answer that means "clear first".
constexpr int kTrackCheckClearStatus = 4;

bool TrackCheckTerrainReady() { return g_pMapData != nullptr && g_pMapData->Grid.Allocated(); }

bool TrackCheckGridReady(const CStructMap* grid) { return grid != nullptr && grid->Allocated(); }

bool TrackCheckOnMap(int x, int y, int level) { return IsStructMapCell(x, y) && IsStructLevel(level); }

// Whether cell `id` is a head whose cells may be laid over existing track.
bool IsOverlayHead(int id)
{
    static constexpr int kPointHeads[] = {64, 67, 71, 74, 78, 81, 85, 88, 92, 96, 99, 103, 106, 110, 113, 117};
    for (int head : kPointHeads)
        if (head == id)
            return true;
    // In this range and in the one from 183 to 211 every fourth id is a head: 127 gives 4 % 4 = 0
    // and counts, 128 gives 5 % 4 = 1 and does not.
    if (id >= 123 && id <= 151)
        return (id - 123) % 4 == 0;
    if (id == 155 || id == 159 || id == 163 || id == 167 || id == 171 || id == 177)
        return true;
    if (id >= 183 && id <= 211)
        return (id - 183) % 4 == 0;
    return false;
}

// Points, crossings and crossovers (blocked ones may still overlay track).
bool IsOverlayPiece(int id) { return (id >= 64 && id <= 119) || (id >= 123 && id <= 214); }

const TrackOverlayRecord* FindOverlayRecord(int cellId)
{
    for (const TrackOverlayRecord& record : g_TrackOverlayTable)
        if (record.CellId == cellId)
            return &record;
    return nullptr;
}

bool OverlayCovers(const TrackOverlayRecord& record, int id)
{
    // Only the first CoverCount entries are valid; the rest of the fixed array must not be
    // compared.
    for (int i = 0; i < record.CoverCount; ++i)
        if (record.Covers[i] == id)
            return true;
    return false;
}

// Cell k of the piece with head `id` at (x, y): its id and position.
struct TrackCheckCell {
    int Id;
    int X;
    int Y;
};

// The ids of a piece run consecutively from its head, in the direction GetTrackPartSign gives:
// with a sign of 1, cell 2 of head 64 has id 66. The position is not checked here, so callers test
// it against the map before they read a cell.
TrackCheckCell PieceCell(int id, int k, int x, int y)
{
    int dx = 0;
    int dy = 0;
    GetTrackPieceCellOffset(id, k, &dx, &dy);
    return {id + k * GetTrackPartSign(id), x + dx, y + dy};
}

// The blocking rule of the slope and of single-cell parts: a placement that
// needs clearing fits only where rail may stand.
bool PlacementBlocksRail(CStructMap* grid, int result, int x, int y, int level)
{
    // A refusal blocks in any case. A fit after clearing blocks only if the cell is closed to
    // rail, with station pillars left out of account; the other results pass.
    return result == kPlacementRefused ||
           (result == kPlacementFitsAfterClearing && IsRailCellBlocked(grid, x, y, level, 0) != 0);
}

int CanPlaceClassPiece(CStructMap* grid, int id, int x, int y, int level)
{
    // Obstacles are only noted in the loop, because an overlay piece may still be allowed over
    // them. A cell off the map ends the test at once, as no overlay can make up for it.
    bool blocked = false;
    const int count = GetTrackPieceCellCount(id);
    for (int k = 0; k < count; ++k) {
        const TrackCheckCell cell = PieceCell(id, k, x, y);
        if (!IsStructMapCell(cell.X, cell.Y))
            return 0;
        const int result = CheckPlacement(grid, kKindTrack, cell.Id, 0, cell.X, cell.Y, level, 5);
        const int through = ClassifyCellAgainstLevel(cell.X, cell.Y, level);
        // A basic straight tolerates the terrain answer 1, which blocks the other shapes; the
        // answer 3 blocks both.
        if (IsBasicStraightTrack(cell.Id) ? through == 3 : (through == 1 || through == 3))
            blocked = true;
        if (PlacementBlocksRail(grid, result, cell.X, cell.Y, level))
            blocked = true;
    }
    if (!blocked)
        return 1;
    // The IsOverlayPiece test has to stay in front: CanPlaceTrackPieceCells answers 1 for ids that
    // are not overlay heads, so without it a blocked plain straight would count as placeable.
    return IsOverlayPiece(id) && CanPlaceTrackPieceCells(id, x, y, level) ? 1 : 0;
}

int CanPlaceSlope(CStructMap* grid, int direction, int x, int y, int level)
{
    if (level > kTrackCheckSlopeTopLevel)
        return 0;
    // Asked once for the whole slope; the loop below combines this one result with the state of
    // each cell.
    const int result = CheckPlacement(grid, kKindTrack, kSlopeTrackPart, direction, x, y, level, 5);
    if (result == kPlacementRefused)
        return 0;
    // The slope extends from its head toward smaller coordinates, along y for even directions and
    // along x for odd ones. Direction 1 at (10, 20), level 4, tests x = 10, 9, 8 and 7 at y = 20,
    // on levels 4 and 5. A single bad cell among the eight refuses it.
    const bool alongY = (direction & 1) == 0;
    for (int lift = 0; lift < 2; ++lift) {
        const int at = level + lift;
        for (int k = 0; k < kTrackCheckSlopeCells; ++k) {
            const int cx = alongY ? x : x - k;
            const int cy = alongY ? y - k : y;
            if (!TrackCheckOnMap(cx, cy, at))
                return 0;
            const int through = ClassifyCellAgainstLevel(cx, cy, at);
            if (through == 1 || through == 3)
                return 0;
            if (PlacementBlocksRail(grid, result, cx, cy, at))
                return 0;
        }
    }
    return 1;
}

// Reduces a direction by the part's number of distinct directions.
int ReducePieceDirection(int id, int direction)
{
    const StructTypeRecord* record = GetStructRecord(kKindTrack, id);
    const int orientations = record != nullptr ? record->orientations : 0;
    // Also covers a missing catalogue record. With two orientations opposite directions are the
    // same, so direction 3 becomes 1.
    if (orientations <= 1)
        return 0;
    if (orientations == 2)
        return direction & 1;
    return direction;
}

// The status of one cell of a checked piece, listed when asked.
int CheckTrackCell(CStructMap* grid, int cellId, int direction, int x, int y, int level, int status, int record)
{
    // A cell off the map keeps the status it came with and is not listed.
    if (!TrackCheckOnMap(x, y, level))
        return status;
    int cellStatus = status;
    // A refusal is final and is not refined. For other statuses the answer "clear first" is turned
    // into buildable, so callers do not see it as a separate case.
    if (status != kTrackPieceRefused) {
        cellStatus = RefineTrackCellStatus(grid, x, y, level, status).Status;
        if (cellStatus == kTrackCheckClearStatus)
            cellStatus = kTrackPieceBuildable;
    }
    if (record == 1)
        AddSecondAffectedCell(kKindTrack, cellId, direction, x, y, level, cellStatus);
    return cellStatus;
}

// Takes the whole piece that `id` belongs to out of the cells that hold it,
// when cell (x, y, level) holds `id`; a cell without that track is left
// alone.
void RemoveConvertedTrack(CStructMap* grid, int id, int x, int y, int level)
{
    if (!TrackCheckOnMap(x, y, level))
        return;
    const StructCell& at = grid->Cell(level, x, y);
    // All three slots are searched because track parts can share a cell. RemoveTrackPieceAt checks
    // only that the cell holds track, not that it holds this id, so without this test it would
    // start removing a piece that is not there.
    if (at.Kind != kKindTrack || (at.Index != id && at.SecondPart != id && at.ThirdPart != id))
        return;
    RemoveTrackPieceAt(id, grid, x, y, level);
}

// The track a crossing or point converts: per piece two ids at each of two
// cells relative to the piece's head.
struct ConvertedTrackCell {
    int Dx;
    int Dy;
    int Ids[2];
};
struct ConvertedTrack {
    int Piece;
    ConvertedTrackCell Cells[2];
};
// Offsets count from the head cell. Laying 59 at (10, 20) looks for ids 33 and 40 at (10, 20),
// then for 43 and 50 at (10, 19). Each piece has one entry, as the search stops at the first
// match.
constexpr ConvertedTrack kConvertedTrack[] = {
    {59, {{0, 0, {33, 40}}, {0, -1, {43, 50}}}},
    {61, {{0, 0, {35, 48}}, {1, 0, {38, 45}}}},
    {123, {{0, 1, {33, 44}}, {1, -1, {34, 43}}}},
    {127, {{-1, 0, {35, 46}}, {1, -1, {36, 45}}}},
    {131, {{1, 0, {38, 49}}, {-1, -1, {39, 48}}}},
    {135, {{-1, -1, {41, 50}}, {0, 1, {40, 51}}}},
    {139, {{0, -1, {34, 43}}, {-1, 1, {33, 44}}}},
    {143, {{-1, 1, {35, 46}}, {1, 0, {36, 45}}}},
    {147, {{-1, 0, {39, 48}}, {1, 1, {38, 49}}}},
    {151, {{0, -1, {41, 50}}, {1, 1, {40, 51}}}},
    {67, {{-1, 1, {35, 46}}, {1, 0, {36, 45}}}},
    {74, {{1, 1, {40, 51}}, {0, -1, {41, 50}}}},
    {81, {{1, -1, {36, 45}}, {-1, 0, {35, 46}}}},
    {88, {{-1, -1, {41, 50}}, {0, 1, {40, 51}}}},
    {92, {{1, -1, {34, 43}}, {0, 1, {33, 44}}}},
    {99, {{-1, -1, {39, 48}}, {1, 0, {38, 49}}}},
    {106, {{0, -1, {34, 43}}, {-1, 1, {33, 44}}}},
    {113, {{-1, 0, {39, 48}}, {1, 1, {38, 49}}}},
};

void RemoveConvertedTrackOf(CStructMap* grid, int id, int x, int y, int level)
{
    for (const ConvertedTrack& piece : kConvertedTrack) {
        if (piece.Piece != id)
            continue;
        // The cell is read again for each id, so an id that is absent, or went with an earlier
        // removal, is passed over.
        for (const ConvertedTrackCell& cell : piece.Cells)
            for (int removed : cell.Ids)
                RemoveConvertedTrack(grid, removed, x + cell.Dx, y + cell.Dy, level);
        return;
    }
}

// Makes `id` the main piece of its cell when it went into a stacked slot.
void PromoteCrossingCell(CStructMap* grid, int id, int x, int y, int level)
{
    StructCell& c = grid->Cell(level, x, y);
    if (c.Kind != kKindTrack || c.Index == id)
        return;
    // Swaps the two ids so that the former main piece is kept: Index 32 with SecondPart 59 becomes
    // Index 59 with SecondPart 32. If no slot holds the id, the cell stays as it is.
    uint8_t* slot = c.SecondPart == id ? &c.SecondPart : c.ThirdPart == id ? &c.ThirdPart : nullptr;
    if (slot == nullptr)
        return;
    *slot = c.Index;
    c.Index = static_cast<uint8_t>(id);
}

} // namespace

int IsRailCellBlocked(CStructMap* grid, int x, int y, int level, int withPillars)
{
    // Here 0 means free, so a cell off the map is not reported as blocked. Callers that must
    // refuse such cells test the position themselves.
    if (!TrackCheckGridReady(grid) || !TrackCheckTerrainReady() || !TrackCheckOnMap(x, y, level))
        return 0;
    // A structure on the ground can reach up into the tested level even when that cell itself
    // looks empty. With ground level 3 and height 2 it closes levels 3 and 4 and leaves 5 open,
    // provided its ownership class is 3 or 4.
    const int ground = g_pMapData->Grid.Cell(x, y).Level;
    if (IsStructLevel(ground)) {
        const int kind = GetCellKind(ground, x, grid, y);
        if (kind != kKindEmpty) {
            const int index = GetCellIndex(ground, x, grid, y);
            int height = 1;
            // The catalogue is asked only for kinds below kStructKindCount. Kinds beyond it count
            // as one level high, except gradient parts with index 0, which take two.
            if (kind < kStructKindCount)
                height = GetStructHeightLevels(kind, index);
            else if (kind == kKindGradientParts)
                height = index > 0 ? 1 : 2;
            const int owner = GetCellOwnershipClass(grid, ground, x, y);
            if (ground <= level && level < ground + height && (owner == 3 || owner == 4))
                return 1;
        }
    }
    // Independently of the ground, whatever occupies the tested level itself can block.
    const int kind = GetCellKind(level, x, grid, y);
    if (kind == kKindTrack || kind == kKindHighSpeedLine || kind == kKindMaglevLine)
        return 1;
    if (kind == kKindStation) {
        const int index = GetCellIndex(level, x, grid, y);
        if (index <= kTrackCheckLastStationRow || index == kTrackCheckStationRampA ||
            index == kTrackCheckStationRampB || (index == kTrackCheckStationPillar && withPillars != 0))
            return 1;
    }
    return 0;
}

int IsRailCellBlockedGlobal(int x, int y, int level) { return IsRailCellBlocked(g_pStructMap, x, y, level, 0); }

int CanPlaceTrackPiece(CStructMap* grid, int id, int direction, int x, int y, int level)
{
    if (!TrackCheckGridReady(grid) || !TrackCheckTerrainReady() || !TrackCheckOnMap(x, y, level))
        return 0;
    // The direction is not passed on for these pieces; their cells are checked and written with
    // direction 0, so the id alone determines the shape.
    if (IsTrackPieceId(id))
        return CanPlaceClassPiece(grid, id, x, y, level);
    if (id == kSlopeTrackPart)
        return CanPlaceSlope(grid, direction, x, y, level);
    const int result = CheckPlacement(grid, kKindTrack, id, direction, x, y, level, 5);
    return PlacementBlocksRail(grid, result, x, y, level) ? 0 : 1;
}

int CanPlaceTrackPieceCells(int id, int x, int y, int level)
{
    if (!IsOverlayHead(id))
        return 1;
    const int count = GetTrackPieceCellCount(id);
    for (int k = 0; k < count; ++k) {
        const TrackCheckCell cell = PieceCell(id, k, x, y);
        if (!IsStructMapCell(cell.X, cell.Y))
            return 0;
        // One cell that cannot be overlaid refuses the whole piece.
        if (CanOverlayTrackCell(cell.Id, cell.X, cell.Y, level) != 1)
            return 0;
    }
    return 1;
}

int CanOverlayTrackCell(int cellId, int x, int y, int level)
{
    const CStructMap* grid = g_pStructMap;
    if (!TrackCheckGridReady(grid) || !TrackCheckTerrainReady() || !TrackCheckOnMap(x, y, level))
        return 0;
    const TrackOverlayRecord* record = FindOverlayRecord(cellId);
    // A cell id without a record may not be laid over anything, not even an empty cell.
    if (record == nullptr)
        return 0;
    const StructCell& cell = grid->Cell(level, x, y);
    if (cell.Kind == kKindEmpty)
        return IsRailCellBlockedGlobal(x, y, level) ? 0 : IsWaterTrackLevel(x, y, level);
    // Every part sharing the cell must be in the cover list, since one incompatible part is enough
    // to refuse. This case must return before the IsRailCellBlockedGlobal test further down, which
    // reports any track cell as blocked.
    if (cell.Kind == kKindTrack) {
        if (!OverlayCovers(*record, cell.Index))
            return 0;
        if (cell.SecondPart != kNoTrackPart && !OverlayCovers(*record, cell.SecondPart))
            return 0;
        if (cell.ThirdPart != kNoTrackPart && !OverlayCovers(*record, cell.ThirdPart))
            return 0;
        return 1;
    }
    // GetCellKind can name a different kind from the one stored in the cell: a continuation cell
    // may belong to a track piece, and such a cell is refused.
    const int owner = GetCellKind(level, x, grid, y);
    if (owner == kKindStation || owner == kKindHighSpeedLine || owner == kKindMaglevLine)
        return 0;
    if (owner == kKindTrack && cell.Kind == kKindContinuation)
        return 0;
    if (IsRailCellBlockedGlobal(x, y, level))
        return 0;
    return IsWaterTrackLevel(x, y, level);
}

int IsWaterTrackLevel(int x, int y, int level)
{
    // Without terrain, or off the map, the answer is 1, meaning no objection from water.
    if (!TrackCheckTerrainReady() || !IsStructMapCell(x, y))
        return 1;
    const TerrainCell& cell = g_pMapData->Grid.Cell(x, y);
    const int terrainClass = cell.Flags & kCellClassMask;
    const bool wet = terrainClass == kCellWater || terrainClass == kCellShore;
    // The result is 1 when the level is acceptable, despite the name. On a water cell of terrain
    // level 1, levels 1 and 2 give 0, while 0 and 3 give 1.
    return wet && level <= kTrackCheckLowWaterLevel && level >= cell.Level ? 0 : 1;
}

int CheckTrackPiecePlacement(CStructMap* grid, int id, int direction, int x, int y, int level, int status,
                             int record)
{
    int checked = status;
    if (CanPlaceTrackPiece(grid, id, direction, x, y, level) == 0)
        checked = kTrackPieceRefused;

    // A portal that cannot be dug is shown and checked as the plain straight
    // of its axis.
    if (id == kTrackCheckTunnelPortal && (checked == kTrackPieceRefused || status == kTrackPieceRefused)) {
        // Even directions become part 37 and odd ones part 32, both with direction 0. The straight
        // is then tested afresh, but an incoming refusal stays a refusal because the status is
        // passed through.
        id = (direction & 1) == 0 ? kTrackCheckStraightEven : kTrackCheckStraightOdd;
        direction = 0;
        checked = CanPlaceTrackPiece(grid, id, direction, x, y, level) == 0 ? kTrackPieceRefused : status;
    }

    // Crossings, level crossings and piers convert what they meet.
    if (status == kTrackPieceBuildable && (id == 58 || id == 52 || id == 3 || id == 120 || id == 63))
        checked = kTrackPieceBuildable;

    if (!IsTrackPieceId(id))
        return CheckTrackCell(grid, id, direction, x, y, level, checked, record);

    // Each join cell needs its own point schedule when the piece is laid, so a piece with two
    // joins is refused when only one record is free. This comes after the exception for converting
    // pieces and can overrule it.
    const int count = GetTrackPieceCellCount(id);
    int joins = 0;
    for (int k = 0; k < count; ++k)
        joins += IsTrackJoinPiece(PieceCell(id, k, x, y).Id);
    if (joins > CountFreeDiagrams())
        checked = kTrackPieceRefused;

    // The return value is the status of the piece's last cell; refined statuses of earlier cells
    // appear only in the affected-cell list.
    int last = checked;
    for (int k = 0; k < count; ++k) {
        const TrackCheckCell cell = PieceCell(id, k, x, y);
        last = CheckTrackCell(grid, cell.Id, 0, cell.X, cell.Y, level, checked, record);
    }
    return last;
}

void PlaceTrackPiece(CStructMap* grid, int id, int direction, int x, int y, int level)
{
    if (!TrackCheckGridReady(grid) || !TrackCheckTerrainReady() || !TrackCheckOnMap(x, y, level))
        return;
    // Has to run before anything is written, because the converted track lies in cells that the
    // new piece uses as well.
    RemoveConvertedTrackOf(grid, id, x, y, level);
    direction = ReducePieceDirection(id, direction);

    if (!IsTrackPieceId(id)) {
        PlaceStructure(grid, kKindTrack, id, direction, x, y, level);
        return;
    }
    const bool diagonalCrossing = id >= 59 && id <= 62;
    const int count = GetTrackPieceCellCount(id);
    for (int k = 0; k < count; ++k) {
        const TrackCheckCell cell = PieceCell(id, k, x, y);
        // A cell off the map is skipped and the remaining cells are still written.
        if (!IsStructMapCell(cell.X, cell.Y))
            continue;
        PlaceStructure(grid, kKindTrack, cell.Id, 0, cell.X, cell.Y, level);
        // RemoveTrackPieceAt frees the schedule by the same position, level and cell id, so these
        // four values must match what is written to the grid.
        if (IsTrackJoinPiece(cell.Id))
            AllocDiagram(static_cast<uint32_t>(cell.X), static_cast<uint32_t>(cell.Y), static_cast<uint32_t>(level),
                         static_cast<uint16_t>(cell.Id));
        // Runs after PlaceStructure, since the id must already be in one of the cell's slots to be
        // swapped to the front.
        if (diagonalCrossing)
            PromoteCrossingCell(grid, cell.Id, cell.X, cell.Y, level);
    }
}

void InstallTrackPlacementHooks()
{
    g_GameHooks.IsRailCellBlocked = IsRailCellBlocked;
    g_GameHooks.CheckTrackPiecePlacement = CheckTrackPiecePlacement;
}

void RemoveTrackPlacementHooks()
{
    ReleaseHook(g_GameHooks.IsRailCellBlocked, &IsRailCellBlocked);
    ReleaseHook(g_GameHooks.CheckTrackPiecePlacement, &CheckTrackPiecePlacement);
}
