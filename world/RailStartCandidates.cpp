/*
 * Works out, from one map cell, which pieces or continuations new track may begin with.
 * BuildRailStartCandidates clears the list and the start state, then hands over to a station
 * branch or a track branch. The track branch tries straights, then crossings, then corner halves,
 * then the open ends of longer pieces. Two kinds of entry come out: branch pieces expanded from
 * constant offset rows, and plain continuations that give a cell and a heading. The answer is
 * either the number of entries or a kRailStart code, so it must not be taken for a count
 * unchecked.
 */
#include "world/RailStartCandidates.h"

#include "core/WorldPointers.h"
#include "world/RailLayingTable.h"
#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/TrackShapes.h"

RailStartCandidate g_RailCandidates[kRailCandidateCapacity];
int32_t g_RailCandidateCount = 0;
int32_t g_RailCandidateResult = 0;
// Each build sets it to 0, or to the path corner when the start cell holds a lone corner half.
int32_t g_RailStartCornerMask = 0;
// Each build sets it to 1, then to 0 if a shared diagonal cell offered branch rows.
int32_t g_RailStartMoved = 0;
int32_t g_RailPressedAtStart = 0;

namespace {

constexpr RailBranchRow kRowsEnd = {kRailBranchRowsEnd, 0, 0, 0, 0, 0, -1};

} // namespace

// A row holds the offset of the new piece with its level, the offset of the cell after it, a
// heading and the piece id. Both offsets count from the start cell.
const RailBranchRow kRailBranchRowsAlongX[16] = {
    {0, 0, 0, 1, -1, 24, 64},    {0, 0, 0, -1, 1, 56, 78},    {0, 0, 0, 1, 1, 8, 103},    {0, 0, 0, -1, -1, 40, 117},
    {2, -1, 0, 3, -1, 16, 187},  {-2, 1, 0, -3, 1, 48, 195},  {-2, -1, 0, -3, -1, 48, 203}, {2, 1, 0, 3, 1, 16, 211},
    {0, 0, 0, 3, -1, 16, 155},   {0, 0, 0, 3, 1, 16, 163},    {0, 0, 0, 1, -1, 16, 171},  {0, 0, 0, 1, -1, 24, 123},
    {0, 0, 0, 0, -1, 40, 151},   {0, 0, 0, -1, -1, 40, 135},  {0, 0, 0, 0, -1, 24, 139},  kRowsEnd,
};

const RailBranchRow kRailBranchRowsAlongY[16] = {
    {0, 0, 0, -1, -1, 40, 71},   {0, 0, 0, 1, 1, 8, 85},      {0, 0, 0, -1, 1, 56, 96},   {0, 0, 0, 1, -1, 24, 110},
    {1, 2, 0, 1, 3, 0, 183},     {-1, -2, 0, -1, -3, 32, 191}, {-1, 2, 0, -1, 3, 0, 199},  {1, -2, 0, 1, -3, 32, 207},
    {0, 0, 0, -1, -3, 32, 159},  {0, 0, 0, 1, -3, 32, 167},   {0, 0, 0, -1, -3, 32, 177}, {0, 0, 0, 1, -1, 24, 127},
    {0, 0, 0, -1, -1, 40, 131},  {0, 0, 0, 1, 0, 24, 143},    {0, 0, 0, -1, 0, 40, 147},  kRowsEnd,
};

const RailDiagonalBranchRows kRailDiagonalBranchRows[8] = {
    {35, {{1, -1, 0, 1, -2, 32, 67}, {0, 0, 0, 2, 0, 16, 123}, kRowsEnd}},
    {34, {{-1, 1, 0, -2, 1, 48, 92}, {0, 1, 0, 0, -1, 32, 127}, kRowsEnd}},
    {40, {{-1, -1, 0, -2, -1, 48, 74}, {0, 0, 0, 0, -2, 32, 131}, kRowsEnd}},
    {39, {{1, 1, 0, 1, 2, 0, 99}, {1, 0, 0, 2, 0, 16, 135}, kRowsEnd}},
    {36, {{-1, 1, 0, -1, 2, 0, 81}, {-1, 0, 0, 1, 0, 16, 123}, kRowsEnd}},
    {33, {{1, -1, 0, 2, -1, 16, 106}, {0, 0, 0, 0, -2, 32, 127}, kRowsEnd}},
    {38, {{-1, -1, 0, -1, -2, 32, 113}, {0, 0, 0, 1, 0, 16, 135}, kRowsEnd}},
    {41, {{1, 1, 0, 2, 1, 16, 88}, {0, 1, 0, 0, -1, 32, 131}, kRowsEnd}},
};

void ClearRailStartCandidate(RailStartCandidate& candidate)
{
    candidate = RailStartCandidate{-1, -1, -1, 0, 0, 0, -1, -1};
}

void ClearRailStartCandidates(RailStartCandidate* list)
{
    if (list == nullptr)
        return;
    for (int i = 0; i < kRailCandidateCapacity; ++i)
        ClearRailStartCandidate(list[i]);
}

int ExpandRailOffsetList(RailStartCandidate* out, const RailBranchRow* rows, int x, int y, int level)
{
    int n = 0;
    if (out == nullptr || rows == nullptr)
        return 0;
    // Stops at the end row or at capacity. The capacity counts from `out`, so a caller appending
    // to a list must see to the room itself.
    for (; n < kRailCandidateCapacity && rows[n].Dx < kRailBranchRowsEnd; ++n) {
        const RailBranchRow& r = rows[n];
        // The step is taken from the new piece, not from the start cell: row {2, -1, 0, 3, -1, 16,
        // 187} at (10, 10) puts piece 187 at (12, 9) with step (1, 0).
        out[n] = RailStartCandidate{x + r.Dx, y + r.Dy, level + r.DLevel, r.Ex - r.Dx, r.Ey - r.Dy,
                                    r.Heading, 16,       r.PieceId};
    }
    return n;
}

int CountPendingRailCandidates(const RailStartCandidate* list)
{
    int n = 0;
    if (list == nullptr)
        return 0;
    // Counts up to the first entry without a piece, so a plain continuation stored with piece -1
    // counts as 0.
    while (n < kRailCandidateCapacity && list[n].PieceId != -1)
        ++n;
    return n;
}

namespace {

// A plain continuation from (x, y, level) with `heading`.
void SetRailContinuation(RailStartCandidate& c, int x, int y, int level, int heading, int piece)
{
    ClearRailStartCandidate(c);
    c.X = x;
    c.Y = y;
    c.Level = level;
    c.Heading = 0;
    c.ContinueHeading = heading;
    c.PieceId = piece;
}

// The pieces at the open end of a multi-cell piece and where the track goes
// on beyond them.
struct RailOpenEnds {
    int Dx;
    int Dy;
    int Heading;
    int Ids[24];
};
// Grouped by the side on which the piece's axis end lies. Piece 8 is entered with 16 at its own
// cell, so its open side is -x and the track goes on with 48. Each list fills all 24 places; a
// shorter one would be padded with 0 and match piece id 0.
constexpr RailOpenEnds kRailOpenEnds[4] = {
    {1, 0, 16, {20, 31, 65, 78, 88, 104, 106, 117, 124, 135, 139, 152, 156, 158, 164, 166, 171, 174, 187, 189, 198,
                206, 211, 213}},
    {-1, 0, 48, {8, 19, 64, 74, 79, 92, 103, 118, 123, 136, 140, 151, 155, 157, 163, 165, 173, 176, 190, 195, 197,
                 203, 205, 214}},
    {0, -1, 32, {13, 26, 67, 72, 85, 96, 111, 113, 128, 132, 143, 147, 160, 162, 168, 170, 179, 182, 186, 191, 193,
                 202, 207, 209}},
    {0, 1, 0, {14, 25, 71, 81, 86, 97, 99, 110, 127, 131, 144, 148, 159, 161, 167, 169, 177, 180, 183, 185, 194, 199,
               201, 210}},
};

// Whether the track may go on into (x, y, level): on the map, no track in
// the cell itself and no station owning it.
bool IsRailSideFree(const CStructMap* grid, int x, int y, int level)
{
    if (!IsStructMapCell(x, y))
        return false;
    return grid->Cell(level, x, y).Kind != kKindTrack && GetCellKind(level, x, grid, y) != kKindStation;
}

bool IsCornerHalf(int id) { return (GetStructFlags(kKindTrack, id) & kStructFlagSharedTrack) != 0; }

bool CellHoldsPart(const StructCell& c, int id)
{
    return c.Index == id || (c.SecondPart != kNoTrackPart && c.SecondPart == id) ||
           (c.ThirdPart != kNoTrackPart && c.ThirdPart == id);
}

// The station branch: one continuation beyond the end of a station track.
int StationStartCandidates(const CStructMap* grid, RailStartCandidate* list, int x, int y, int level)
{
    int ol = level;
    int ox = x;
    int oy = y;
    // The record is looked up by the owner cell, but the platform position below still uses the
    // start cell's x and y.
    ResolveOwnerCell(grid, &ol, &ox, &oy);
    const CStationTable* stations = g_pStationTable;
    const StationRecord* record = stations != nullptr && ol >= 0 ? stations->FindStationAt(ox, oy, ol) : nullptr;
    if (record == nullptr)
        return kRailStartRefused;
    int direction = 0;
    if (stations->GetStationTrackOffset(x, y, level, &direction) < 1)
        return 0;
    const bool alongX = direction == 0 || direction == 2;
    const int position = stations->GetPlatformCellIndex(*record, alongX ? 3 : 2, x, y);
    int nx = x;
    int ny = y;
    int heading;
    // Only the two ends of the platform lead on. With length 5 along x, position 0 goes to x - 1
    // with 48 and position 4 to x + 1 with 16; positions 1 to 3 give no candidate.
    if (position == 0) {
        (alongX ? nx : ny) -= 1;
        heading = alongX ? 48 : 32;
    } else if (position == record->PlatformLength - 1) {
        (alongX ? nx : ny) += 1;
        heading = alongX ? 16 : 0;
    } else {
        return 0;
    }
    if (!IsStructMapCell(nx, ny))
        return kRailStartRefused;
    SetRailContinuation(list[0], nx, ny, level, heading, -1);
    return 1;
}

// The piece a diagonal crossing continues with: by the corner of its path
// for `heading`, `corner1` and `corner8` naming the pieces of corners 1 and
// 8 for headings other than 24.
int CrossingContinuationPiece(int corner, int heading, int corner1, int corner8)
{
    // Corners 1 and 8 differ between the callers: with a second half present the caller also moves
    // the cell, and passes 35 and 33 instead of 36 and 34.
    switch (corner) {
    case 1:
        return heading == 24 ? 33 : corner1;
    case 2:
        return heading == 40 ? 40 : 38;
    case 4:
        return heading == 8 ? 41 : 38;
    case 8:
        return heading == 24 ? 35 : corner8;
    default:
        return 33;
    }
}

int TrackStartCandidates(const CStructMap* grid, RailStartCandidate* list, int x, int y, int level)
{
    const StructCell& cell = grid->Cell(level, x, y);
    const int id = cell.Index;

    if (id == 32 || id == 42) {
        // The lower side is tried first, so with both sides open only that one is offered. Branch
        // rows come only when neither side is free, and a side off the map counts as not free.
        if (IsRailSideFree(grid, x - 1, y, level)) {
            SetRailContinuation(list[0], x - 1, y, level, 48, -1);
            return 1;
        }
        if (IsRailSideFree(grid, x + 1, y, level)) {
            SetRailContinuation(list[0], x + 1, y, level, 16, -1);
            return 1;
        }
        return ExpandRailOffsetList(list, kRailBranchRowsAlongX, x, y, level);
    }
    if (id == 37 || id == 47) {
        if (IsRailSideFree(grid, x, y - 1, level)) {
            SetRailContinuation(list[0], x, y - 1, level, 32, -1);
            return 1;
        }
        if (IsRailSideFree(grid, x, y + 1, level)) {
            SetRailContinuation(list[0], x, y + 1, level, 0, -1);
            return 1;
        }
        return ExpandRailOffsetList(list, kRailBranchRowsAlongY, x, y, level);
    }

    int h1 = 0;
    int h2 = 0;
    if (GetCrossingHeadings(id, &h1, &h2) != 0) {
        if (cell.SecondPart == kNoTrackPart) {
            // A crossing alone: go on along either of its diagonals.
            const int piece = CrossingContinuationPiece(GetRailPathCorner(id, h1), h1, 36, 34);
            // Both entries take the piece chosen for h1, and the code returned stands for two
            // entries.
            SetRailContinuation(list[0], x, y, level, h1, piece);
            SetRailContinuation(list[1], x, y, level, h2, piece);
            return kRailStartCrossing;
        }
        if (cell.ThirdPart == kNoTrackPart) {
            // A crossing with one more half: go on along the diagonal that
            // does not run back into that half.
            const int partner = GetPartnerCellHeading(cell.SecondPart);
            // A half that leads to its partner with 24 rules out h1 when h1 is 56, so h2 is used;
            // an id without a partner keeps h1.
            const int heading = partner >= 0 && h1 == (partner + 32) % 64 ? h2 : h1;
            const int corner = GetRailPathCorner(id, heading);
            int cx = x;
            int cy = y;
            if (corner == 1 && heading != 24)
                cx -= 1;
            else if (corner == 8 && heading != 24)
                cy += 1;
            SetRailContinuation(list[0], cx, cy, level, heading, CrossingContinuationPiece(corner, heading, 35, 33));
            return kRailStartCrossing;
        }
    }

    if (IsCornerHalf(id)) {
        if (cell.SecondPart != kNoTrackPart) {
            int n = 0;
            // One cell may match several groups, one per part, and their rows are appended. Three
            // parts with two rows each give at most six entries.
            for (const RailDiagonalBranchRows& rows : kRailDiagonalBranchRows)
                if (CellHoldsPart(cell, rows.PieceId))
                    n += ExpandRailOffsetList(list + n, rows.Rows, x, y, level);
            if (n > 0)
                g_RailStartMoved = 0;
            return n;
        }
        // A lone half goes on toward the place of its partner with its own id; for 33 that is
        // heading 56.
        const int partner = GetPartnerCellHeading(id);
        if (partner >= 0) {
            SetRailContinuation(list[0], x, y, level, partner, id);
            g_RailStartCornerMask = GetRailPathCorner(id, partner);
            return kRailStartCornerHalf;
        }
    }

    for (const RailOpenEnds& ends : kRailOpenEnds)
        for (const int end : ends.Ids)
            if (end == id) {
                const int nx = x + ends.Dx;
                const int ny = y + ends.Dy;
                if (!IsStructMapCell(nx, ny))
                    return 0;
                SetRailContinuation(list[0], nx, ny, level, ends.Heading, -1);
                return 1;
            }
    return 0;
}

int BuildRailStartCandidatesAt(CStructMap* grid, RailStartCandidate* list, int x, int y, int level)
{
    if (grid == nullptr || !grid->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return 0;
    const int kind = GetCellKind(level, x, grid, y);
    const int index = GetCellIndex(level, x, grid, y);
    if (kind == kKindStation && index >= 0 && index <= 4)
        return StationStartCandidates(grid, list, x, y, level);
    if (grid->Cell(level, x, y).Kind == kKindTrack)
        return TrackStartCandidates(grid, list, x, y, level);
    return 0;
}

} // namespace

int BuildRailStartCandidates(CStructMap* grid, RailStartCandidate* list, int x, int y, int level)
{
    // The state is reset before building, because the track branch may then overwrite the mask and
    // the moved flag. The list must have kRailCandidateCapacity entries; a null list still resets
    // the state and answers 0.
    ClearRailStartCandidates(list);
    g_RailStartCornerMask = 0;
    g_RailStartMoved = 1;
    g_RailCandidateResult = list != nullptr ? BuildRailStartCandidatesAt(grid, list, x, y, level) : 0;
    return g_RailCandidateResult;
}
