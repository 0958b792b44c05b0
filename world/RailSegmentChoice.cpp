#include "world/RailSegmentChoice.h"

#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/TrackShapes.h"

namespace {

constexpr int kDiagonalPairIds[] = {33, 35, 38, 40, 43, 45, 48, 50};

bool IsAxisHeading(int heading) { return heading % 16 == 0; }

int ReverseHeading(int heading) { return (heading + 32) % 64; }

// The halves of the diagonal straights: 33..51 without the basic straights.
bool IsDiagonalHalf(int id) { return id >= 33 && id <= 51 && IsBasicStraightTrack(id) == 0; }

bool IsDiagonalPair(int id)
{
    for (const int pair : kDiagonalPairIds)
        if (pair == id)
            return true;
    return false;
}

bool IsSingleSlipCell(int id) { return id >= 123 && id <= 154; }

// The cell of `previous` where a chain going on with `heading` leaves it:
// the far-end cell, or the crossing cell that carries the heading.
int LeavingCell(int previous, int heading)
{
    int cell = GetTrackPieceEndCell(previous);
    if (cell < 0)
        cell = previous;
    const int crossing = GetCrossingCellForHeading(cell, heading);
    return crossing >= 0 ? crossing : cell;
}

// The cell a piece entered at `end` is entered in: its own first cell at
// end 0, its far-end cell at end 1.
int EnteredCell(int pieceId, int end)
{
    if (end == 0)
        return pieceId;
    const int far = GetTrackPieceEndCell(pieceId);
    return far >= 0 ? far : pieceId;
}

// The track parts of a cell whose own kind byte is track, up to three.
int TrackPartsAt(const CStructMap* grid, int x, int y, int level, int parts[3])
{
    if (grid == nullptr || !grid->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return 0;
    const StructCell& c = grid->Cell(level, x, y);
    if (c.Kind != kKindTrack)
        return 0;
    int n = 0;
    parts[n++] = c.Index;
    if (c.SecondPart != kNoTrackPart)
        parts[n++] = c.SecondPart;
    if (c.ThirdPart != kNoTrackPart)
        parts[n++] = c.ThirdPart;
    return n;
}

bool IsCornerPart(int id) { return (GetStructFlags(kKindTrack, id) & kStructFlagSharedTrack) != 0; }

} // namespace

const RailLayingRecord* ChooseRailStraight(int previous, int heading)
{
    if (IsBasicStraightTrack(previous) != 0 || (!IsDiagonalHalf(previous) && IsAxisHeading(heading))) {
        for (const int id : {32, 37}) {
            const RailLayingRecord* record = FindRailLayingRecord(id);
            if (record != nullptr && (record->EntryHeading[0] == heading || record->EntryHeading[1] == heading))
                return record;
        }
        return nullptr;
    }
    // A half whose partner lies the other way is where a piece entered at
    // its far end was left: the chain goes on from the piece's own cell.
    int cell = LeavingCell(previous, heading);
    const int partner = GetPartnerCellHeading(cell);
    if (partner >= 0 && partner != heading)
        cell = previous;
    const int corner = GetRailPathCorner(cell, heading);
    if (corner == 0)
        return nullptr;
    for (const int id : kDiagonalPairIds) {
        const RailLayingRecord* record = FindRailLayingRecord(id);
        if (record == nullptr)
            continue;
        for (int end = 0; end < 2; ++end)
            if (record->EntryHeading[end] == heading &&
                GetRailPathCorner(EnteredCell(id, end), heading) == corner)
                return record;
    }
    return nullptr;
}

const RailLayingRecord* ChooseRailCurve(int heading, int previous, int clockwise)
{
    const int exit = (heading + (clockwise != 0 ? 8 : 56)) % 64;
    int corner = 0;
    if (!IsAxisHeading(heading)) {
        int cell = LeavingCell(previous, heading);
        if (GetPartnerCellHeading(cell) != heading)
            cell = previous;
        corner = GetRailPathCorner(cell, heading);
        if (corner == 0)
            return nullptr;
    }
    for (const RailLayingRecord& record : g_RailLayingTable) {
        if (record.PieceId == -1)
            break;
        if (record.PieceId < 8 || record.PieceId > 31)
            continue;
        for (int end = 0; end < 2; ++end) {
            if (record.EntryHeading[end] != heading || record.ExitHeading[end] != exit)
                continue;
            if (corner == 0)
                return &record;
            const int far = GetTrackPieceEndCell(record.PieceId);
            if (GetRailPathCorner(far >= 0 ? far : record.PieceId, heading) == corner)
                return &record;
        }
    }
    return nullptr;
}

int CheckCrossingNeighbourCorners(CStructMap* grid, int piece, int x, int y, int level)
{
    // Per single slip: its diagonal's headings and the two cells beside the
    // crossing on its diagonal side, each with the heading that leads there.
    struct SlipSide {
        int Piece;
        int Dx[2];
        int Dy[2];
        int Toward[2];
    };
    static constexpr SlipSide kSides[] = {
        {123, {0, 1}, {1, -1}, {56, 24}},  {127, {1, -1}, {-1, 0}, {24, 56}},
        {131, {1, -1}, {0, -1}, {8, 40}},  {135, {-1, 0}, {-1, 1}, {40, 8}},
        {139, {0, -1}, {-1, 1}, {24, 56}}, {143, {-1, 1}, {1, 0}, {56, 24}},
        {147, {-1, 1}, {0, 1}, {40, 8}},   {151, {1, 0}, {1, -1}, {8, 40}},
    };
    const SlipSide* side = nullptr;
    for (const SlipSide& s : kSides)
        if (s.Piece == piece)
            side = &s;
    if (side == nullptr)
        return 1;
    for (int n = 0; n < 2; ++n) {
        const int nx = x + side->Dx[n];
        const int ny = y + side->Dy[n];
        if (!IsStructMapCell(nx, ny))
            return 0;
        const int toward = side->Toward[n];
        // The corner a diagonal running on from the crossing takes there.
        const int expected = GetRailPathCorner(GetCrossingCellForHeading(piece, toward), toward);
        int parts[3];
        const int count = TrackPartsAt(grid, nx, ny, level, parts);
        for (int i = 0; i < count; ++i) {
            if (!IsCornerPart(parts[i]))
                continue;
            const int partner = GetPartnerCellHeading(parts[i]);
            if (partner < 0 || partner % 32 != toward % 32)
                continue;
            if (GetRailPathCorner(parts[i], toward) != expected)
                return 0;
        }
    }
    return 1;
}

int CheckCellCornerConflict(CStructMap* grid, int piece, int heading, int x, int y, int level)
{
    if (IsSingleSlipCell(piece))
        return 1;
    int parts[3];
    const int count = TrackPartsAt(grid, x, y, level, parts);
    if (count == 0)
        return 1;
    const int newCorner = GetRailPathCorner(piece, heading);
    for (int i = 0; i < count; ++i) {
        if (!IsCornerPart(parts[i]))
            continue;
        const int partner = GetPartnerCellHeading(parts[i]);
        if (partner != heading && partner != ReverseHeading(heading))
            continue;
        // An existing half is taken where its piece is left going on with
        // the heading: at its far-end cell when that one leads on that way.
        int cell = parts[i];
        const int far = GetTrackPieceEndCell(parts[i]);
        if (far >= 0 && GetPartnerCellHeading(far) == heading)
            cell = far;
        if (GetRailPathCorner(cell, heading) != newCorner)
            return 0;
    }
    return 1;
}

int CheckDiagonalCornerClash(CStructMap* grid, int piece, int heading, int x, int y, int level)
{
    if (!IsDiagonalPair(piece))
        return 0;
    const int partner = GetPartnerCellHeading(piece);
    const int corner = GetRailPathCorner(piece, heading);
    int parts[3];
    const int count = TrackPartsAt(grid, x, y, level, parts);
    for (int i = 0; i < count; ++i)
        if (IsCornerPart(parts[i]) && GetPartnerCellHeading(parts[i]) == partner &&
            GetRailPathCorner(parts[i], heading) == corner)
            return 1;
    return 0;
}
