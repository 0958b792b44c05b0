#include "trains/TrackFollowing.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "trains/PointSchedule.h"
#include "trains/TrainPoses.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/TrackShapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

TrainTrailEntry g_TrainTrail[kTrainCount][kTrailEntriesPerTrain];

namespace {

constexpr int kStationPieceEven = 32;
constexpr int kStationPieceOdd = 37;

// The scheduled point each train's front end entered last, as a moving car
// (not the look-ahead) took it: the cell, the point's piece id, the cell's
// direction, the entry heading and the path points carried into the piece.
// A changed schedule lets the train take that point again.
struct FollowPointEntry {
    bool valid = false;
    int x = 0, y = 0, level = 0;
    int pieceId = -1;
    int cellDir = 0;
    int heading = 0;
    int carry = 0;
};
FollowPointEntry g_FollowPointEntries[kTrainCount];

const TrackPieceRecord* FollowRecord(int r)
{
    if (r < 0 || r >= kTrackPieceRecordCount)
        return nullptr;
    return &g_TrackPieceTable[static_cast<size_t>(r)];
}

int FollowPointCount(const TrackPieceRecord& rec)
{
    return std::clamp(rec.PointCount, 0, kTrackPathMaxPoints);
}

// The ramp paths run four passes across a cell, one cell further each.
bool FollowIsRampPath(const TrackPieceRecord& rec)
{
    return rec.Id >= 251 && rec.Id <= 254;
}

int FollowPathHeading(int r, int index)
{
    const TrackPieceRecord* rec = FollowRecord(r);
    if (rec == nullptr)
        return 0;
    const int n = FollowPointCount(*rec);
    if (n == 0)
        return rec->Links[0] & 63;
    return rec->Points[std::clamp(index, 0, n - 1)].Heading & 63;
}

int FollowTurn(int heading, bool turn) { return turn ? (heading + 32) & 63 : heading & 63; }

// The cell whose track a train follows at (x, y, level): a track cell
// itself, or the owner of a continuation cell when that owner is track (the
// lower cells of a slope all belong to its owner's piece); null for anything
// else and off the grid. The owner stands on the same level.
const StructCell* FollowTrackCell(int x, int y, int level)
{
    const CStructMap* grid = g_pStructMap;
    if (grid == nullptr || !grid->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return nullptr;
    const StructCell& c = grid->Cell(level, x, y);
    if (c.Kind == kKindTrack)
        return &c;
    if (c.Kind != kKindContinuation)
        return nullptr;
    const int ox = x + c.OwnerDx, oy = y + c.OwnerDy;
    if (!IsStructMapCell(ox, oy))
        return nullptr;
    const StructCell& owner = grid->Cell(level, ox, oy);
    return owner.Kind == kKindTrack ? &owner : nullptr;
}

// The piece id a train finds in the structure grid at (x, y, level): the
// track piece of a track cell (a slope's continuation cells give the
// slope's), 32 or 37 on a station track row, -1 for anything else or off the
// grid.
int FollowCellPiece(int x, int y, int level)
{
    if (const StructCell* track = FollowTrackCell(x, y, level))
        return track->Index;
    const CStructMap* grid = g_pStructMap;
    if (grid == nullptr || !grid->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return -1;
    const StructCell& c = grid->Cell(level, x, y);
    if (g_pStationTable != nullptr && (c.Kind == kKindStation || c.Kind == kKindContinuation)) {
        int dir = 0;
        const int row = g_pStationTable->GetStationTrackOffset(x, y, level, &dir);
        if (row >= 1)
            return (dir & 1) != 0 ? kStationPieceOdd : kStationPieceEven;
    }
    return -1;
}

bool FollowCellHolds(int x, int y, int level, int id)
{
    const StructCell* c = FollowTrackCell(x, y, level);
    return c != nullptr && (c->Index == id || c->SecondPart == id || c->ThirdPart == id);
}

// Far outside the grid (and for values that are not numbers) the cell is
// held at a bound no grid test accepts, so the integer stays defined.
int FollowCellOf(float v)
{
    constexpr float kFarCell = 65536.0f;
    const float cell = std::floor(v / kTrackCellUnits);
    if (!(cell > -kFarCell))
        return -static_cast<int>(kFarCell);
    return static_cast<int>(std::min(cell, kFarCell));
}

// The cell corner (track units) of an end: its position less its path point.
void FollowCorner(const TrackEnd& end, float corner[3])
{
    const TrackPieceRecord* rec = FollowRecord(end.piece);
    float px = 0.0f, py = 0.0f, pz = 0.0f;
    if (rec != nullptr && FollowPointCount(*rec) > 0) {
        const TrackPathPoint& p = rec->Points[std::clamp(end.index, 0, FollowPointCount(*rec) - 1)];
        px = p.X;
        py = p.Y;
        pz = p.Height;
    }
    corner[0] = std::round((end.pos[0] - px) / kTrackCellUnits) * kTrackCellUnits;
    corner[1] = std::round((end.pos[1] - py) / kTrackCellUnits) * kTrackCellUnits;
    corner[2] = std::round((end.pos[2] - pz) / kTrackCellUnits) * kTrackCellUnits;
}

void FollowMoveToPoint(TrackEnd& end, const float corner[3])
{
    const TrackPieceRecord* rec = FollowRecord(end.piece);
    if (rec == nullptr || FollowPointCount(*rec) == 0)
        return;
    const TrackPathPoint& p = rec->Points[std::clamp(end.index, 0, FollowPointCount(*rec) - 1)];
    end.pos[0] = corner[0] + p.X;
    end.pos[1] = corner[1] + p.Y;
    end.pos[2] = corner[2] + p.Height;
}

// Moves an end to point kk of its own piece (0 <= kk < n); on a ramp each
// pass of the path lies one cell further along its axis.
void FollowMoveWithin(TrackEnd& end, const TrackPieceRecord& rec, int kk)
{
    float corner[3];
    FollowCorner(end, corner);
    if (FollowIsRampPath(rec)) {
        const int passes = kk / 32 - end.index / 32;
        const bool alongY = (rec.Links[0] & 63) == 0 || (rec.Links[0] & 63) == 32;
        corner[alongY ? 1 : 0] += static_cast<float>(passes) * kTrackCellUnits;
    }
    end.index = kk;
    FollowMoveToPoint(end, corner);
}

bool FollowInList(const int* list, size_t count, int id)
{
    return std::find(list, list + count, id) != list + count;
}

// The point partner table: old cell id, the move into the next cell that
// needs the partner (0 +x, 1 -x, 2 +y, 3 -y) and the partner id.
struct FollowPartner {
    int16_t oldId;
    int8_t move;
    int16_t partner;
};
constexpr FollowPartner kFollowPartners[] = {
    {67, 0, 70},   {74, 3, 77},   {81, 1, 84},   {88, 2, 91},   {92, 2, 95},   {99, 0, 102},
    {106, 3, 109}, {113, 1, 116}, {123, 2, 125}, {124, 3, 126}, {127, 1, 130}, {128, 0, 129},
    {131, 0, 133}, {132, 1, 134}, {135, 2, 138}, {136, 3, 137}, {139, 3, 141}, {140, 2, 142},
    {143, 0, 146}, {144, 1, 145}, {147, 1, 149}, {148, 0, 150}, {151, 3, 154}, {152, 2, 153},
};

int FollowMoveKind(int dx, int dy)
{
    if (dx > 0)
        return 0;
    if (dx < 0)
        return 1;
    if (dy > 0)
        return 2;
    if (dy < 0)
        return 3;
    return -1;
}

// Whether `cand` may continue the old cell piece `old` where both belong to
// one multi-cell piece (moving forward when dir > 0).
bool FollowContinues(int old, int cand, int dir, int dx, int dy)
{
    static constexpr int kPairCells[] = {9, 12, 15, 18, 21, 24, 27, 30};
    static constexpr int kForwardUp[] = {33, 35, 38, 40, 43, 45, 48, 50, 59, 61};
    static constexpr int kBackwardDown[] = {34, 36, 39, 41, 44, 46, 49, 51};
    static constexpr int kForwardDown[] = {60, 62};
    static constexpr int kPointPairs[] = {68, 75, 82, 89, 93, 100, 107, 114};
    if (FollowInList(kPairCells, std::size(kPairCells), old) || FollowInList(kPointPairs, std::size(kPointPairs), old))
        return cand == old + 1 || cand == old - 1;
    if (dir > 0 && FollowInList(kForwardUp, std::size(kForwardUp), old))
        return cand == old + 1;
    if (dir < 0 && FollowInList(kBackwardDown, std::size(kBackwardDown), old))
        return cand == old - 1;
    if (dir > 0 && FollowInList(kForwardDown, std::size(kForwardDown), old))
        return cand == old - 1;
    const int move = FollowMoveKind(dx, dy);
    for (const FollowPartner& p : kFollowPartners)
        if (p.oldId == old && p.move == move)
            return cand == p.partner;
    return true;
}

bool FollowIsMapEdgePiece(int id)
{
    return id == 32 || id == 37 || id == 42 || id == 47 || id == 52 || id == 53 || id == 54;
}

int64_t FollowTrainTime(int train)
{
    int64_t t = g_GameClock.Time;
    if (g_pTrainOperation != nullptr && train >= 0 && train < kTrainCount)
        t -= g_pTrainOperation->stepTimeMs[train];
    return t;
}

int FollowMinuteOfDay(int64_t time)
{
    const int64_t m = (time / 60000) % 1440;
    return static_cast<int>(m < 0 ? m + 1440 : m);
}

// How a move into the next cell is asked: by a moving car (hooks and the
// train's time) or by the look-ahead (the calendar's minute, no hooks).
struct FollowLeave {
    int train = -1;
    int forced = kPointBySchedule;
    bool scan = false;
    int minute = -1;        // the look-ahead's minute of day; -1: the train's time
    bool scanRamp = false;  // the look-ahead's rule for a ramp's level offset
};

// Steps 2 to 9 of a move: the end leaves its piece (forward when `forward`)
// carrying `carry` path points into the next cell. Returns the flags; on a
// dead end the end keeps its place and its direction is turned. `outCell`
// gets the cell entered (for the look-ahead).
uint32_t FollowLeavePiece(TrackEnd& end, bool forward, int carry, const FollowLeave& how, int outCell[3] = nullptr)
{
    const TrackPieceRecord* rec = FollowRecord(end.piece);
    auto deadEnd = [&end]() -> uint32_t {
        end.dir = end.dir < 1 ? 1 : -1;
        return kTrackStepDeadEnd;
    };
    if (rec == nullptr)
        return deadEnd();
    float corner[3];
    FollowCorner(end, corner);
    const int16_t* off = forward ? rec->ForwardExit : rec->BackwardExit;
    int dx = off[0], dy = off[1], dl = off[2];
    const int c = end.cellPiece;
    if (c == kSlopeTrackPart) {
        dx /= 4;
        dy /= 4;
        if (dl <= 0)
            dl = 0;
        if (how.scanRamp && dl > 0) {
            // The look-ahead climbs only where the cell above the ramp's
            // end, the cell the walk leaves the ramp from, holds the ramp's
            // upper part.
            if (!FollowCellHolds(FollowCellOf(corner[0]), FollowCellOf(corner[1]), FollowCellOf(corner[2]) + 1,
                                 kFirstSlopeUpperPart))
                dl = 0;
        }
    }
    const int x = FollowCellOf(corner[0]) + dx;
    const int y = FollowCellOf(corner[1]) + dy;
    int level = FollowCellOf(corner[2]) + dl;
    const bool sameCell = dx == 0 && dy == 0 && dl == 0;

    if (!IsStructMapCell(x, y))
        return FollowIsMapEdgePiece(c) ? kTrackStepLeftMap : deadEnd();
    // A level outside the grid (a ramp at the top or the bottom) ends the
    // track there.
    if (!IsStructLevel(level) || g_pStructMap == nullptr || !g_pStructMap->Allocated())
        return deadEnd();

    uint32_t flags = 0;
    int candidates[3] = {255, 255, 255};
    int cellDir = 0;
    bool levelChanged = dl != 0;
    {
        const StructCell* cell = FollowTrackCell(x, y, level);
        if (cell == nullptr) {
            const int stationPiece = FollowCellPiece(x, y, level);
            if (stationPiece < 0)
                return deadEnd();
            candidates[0] = stationPiece;
            flags |= kTrackStepStation;
        } else {
            if (cell->Index == kFirstSlopeUpperPart) {
                // The top of a slope: the slope itself lies one level down,
                // under it its owner cell or one of its continuation cells.
                --level;
                levelChanged = true;
                cell = FollowTrackCell(x, y, level);
                if (cell == nullptr)
                    return deadEnd();
            }
            candidates[0] = cell->Index;
            candidates[1] = cell->SecondPart;
            candidates[2] = cell->ThirdPart;
            cellDir = cell->Direction & 3;
        }
    }
    if (outCell != nullptr) {
        outCell[0] = x;
        outCell[1] = y;
        outCell[2] = level;
    }

    const int h = (forward ? rec->Links[1] : rec->Links[3]) & 63;
    int several = 0;
    for (int id : candidates)
        several += id != 255 ? 1 : 0;

    for (int cand : candidates) {
        if (cand == 255 || (cand > kFirstSlopeUpperPart && cand <= kLastSlopeUpperPart))
            continue;
        if (several > 1 && cand == c)
            continue;
        if (!FollowContinues(c, cand, forward ? 1 : -1, dx, dy))
            continue;
        if (cand == kSlopeTrackPart) {
            // A ramp is entered only from its front side: moving along the
            // ramp's own direction.
            const int turned = (cellDir + (levelChanged ? 4 : 2)) & 3;
            if (turned != ((h / 16) & 3))
                continue;
        }

        bool diverging = how.forced == kPointDiverging;
        uint32_t pointFlags = 0;
        int r = -1;
        const bool isPoint = cand >= 64 && cand <= 214 && (IsPointTrackPiece(cand) || IsTrackJoinPiece(cand));
        if (isPoint && how.forced == kPointBySchedule && GetTrackJoinHeading(cand, -1) == h) {
            const int64_t time = FollowTrainTime(how.train);
            const int minute = how.minute >= 0 ? how.minute : FollowMinuteOfDay(time);
            const int branch = GetPointScheduleBranch(x, y, level, cand, how.train, minute);
            if (branch >= 0) {
                pointFlags = kTrackStepPoint;
                if (!how.scan && g_GameHooks.OnTrainAtPoint != nullptr)
                    g_GameHooks.OnTrainAtPoint(x, y, level, cand, how.train, time);
                if (!how.scan && how.train >= 0 && how.train < kTrainCount)
                    g_FollowPointEntries[how.train] = {true, x, y, level, cand, cellDir, h, carry};
                if (branch > 0)
                    diverging = true;
            }
        }
        if (diverging && pointFlags != 0)
            pointFlags = kTrackStepDiverging;
        if (isPoint && GetTrackJoinHeading(cand, -1) != h && IsPointTrackPiece(cand))
            r = FindConnectingTrackPiece(cand, h);
        if (r < 0) {
            const int axis = cand == kSlopeTrackPart ? 16 * cellDir : h;
            r = GetNextTrackPiece(cand, axis, h, diverging ? 1 : 0);
        }
        const TrackPieceRecord* next = FollowRecord(r);
        if (next == nullptr)
            continue;
        const bool atStart = (next->Links[0] & 63) == h;
        const bool atEnd = (next->Links[2] & 63) == h;
        if (sameCell) {
            if (r == end.piece)
                continue;
            if ((atStart || atEnd) && (next->CornerMask & 0xFF) != (rec->CornerMask & 0xFF))
                return deadEnd();
        }
        if (!atStart && !atEnd)
            continue;
        const int n2 = FollowPointCount(*next);
        if (n2 == 0)
            continue;
        int index;
        int dir;
        if (atStart) {
            dir = 1;
            index = std::min(carry, n2 - 1);
        } else {
            dir = -1;
            index = n2 - carry;
            if (index >= n2)
                index = n2 - 1;
            index = std::max(index, 0);
        }
        end.piece = r;
        end.dir = dir;
        end.index = index;
        end.cellPiece = cand;
        const float newCorner[3] = {static_cast<float>(x) * kTrackCellUnits, static_cast<float>(y) * kTrackCellUnits,
                                    static_cast<float>(level) * kTrackCellUnits};
        FollowMoveToPoint(end, newCorner);
        return flags | pointFlags;
    }
    return deadEnd();
}

TrackEnd FollowEndA(const TrainCar& car)
{
    TrackEnd e;
    e.cellPiece = car.cellPieceA;
    std::memcpy(e.pos, car.endA, sizeof(e.pos));
    e.piece = car.pieceA;
    e.dir = car.dirA;
    e.index = car.indexA;
    return e;
}

TrackEnd FollowEndB(const TrainCar& car)
{
    TrackEnd e;
    e.cellPiece = car.cellPieceB;
    std::memcpy(e.pos, car.endB, sizeof(e.pos));
    e.piece = car.pieceB;
    e.dir = car.dirB;
    e.index = car.indexB;
    return e;
}

void FollowSetEndA(TrainCar& car, const TrackEnd& e)
{
    car.cellPieceA = e.cellPiece;
    std::memcpy(car.endA, e.pos, sizeof(e.pos));
    car.pieceA = e.piece;
    car.dirA = e.dir;
    car.indexA = e.index;
}

void FollowSetEndB(TrainCar& car, const TrackEnd& e)
{
    car.cellPieceB = e.cellPiece;
    std::memcpy(car.endB, e.pos, sizeof(e.pos));
    car.pieceB = e.piece;
    car.dirB = e.dir;
    car.indexB = e.index;
}

TrainTrailEntry FollowEntryOf(const TrackEnd& e, uint32_t flags)
{
    TrainTrailEntry t{};
    t.x = e.pos[0];
    t.y = e.pos[1];
    t.z = e.pos[2];
    t.cellPiece = static_cast<int16_t>(e.cellPiece);
    t.piece = static_cast<int16_t>(e.piece);
    t.dir = static_cast<int16_t>(e.dir);
    t.index = static_cast<int16_t>(e.index);
    t.flags = flags;
    return t;
}

void FollowCentreFromEnds(TrainCar& car)
{
    for (int a = 0; a < 3; ++a)
        car.centre[a] = (car.endA[a] + car.endB[a]) * 0.5f;
    car.x = car.centre[0];
    car.y = car.centre[1];
    car.z = car.centre[2];
    car.cellX = FollowCellOf(car.x);
    car.cellY = FollowCellOf(car.y);
    car.level = FollowCellOf(car.z);
}

int FollowCarsOf(int train)
{
    return g_pTrainOperation != nullptr ? g_pTrainOperation->CarCount(train) : 0;
}

bool FollowIsOffAxisPointCell(int id)
{
    return (id >= 64 && id <= 90) || (id >= 92 && id <= 118) || (id >= 155 && id <= 214);
}

bool FollowCarOnOffAxisPoint(const TrainCar& car)
{
    const int h = car.heading & 63;
    if (h == 0 || h == 16 || h == 32 || h == 48)
        return false;
    return FollowIsOffAxisPointCell(car.cellPieceA) || FollowIsOffAxisPointCell(car.cellPieceB);
}

// Fills car k's 32 trail entries walking back from `walk` (its direction
// pointing against the train's travel); `walk` ends where the next car's
// block begins.
void TraceTrailSegment(int train, int k, TrackEnd& walk)
{
    CTrainOperation& ops = *g_pTrainOperation;
    const int cars = ops.CarCount(train);
    const bool backward = ops.Car(train, ops.LeadCarIndex(train)).travelDir < 0;
    const int b = (backward ? cars - 1 - k : k) * kTrailStepsPerCar;
    bool offAxis = FollowCarOnOffAxisPoint(ops.Car(train, k));
    const int behind = backward ? k - 1 : k + 1;
    if (behind >= 0 && behind < cars)
        offAxis = offAxis || FollowCarOnOffAxisPoint(ops.Car(train, behind));
    const int forced = offAxis ? kPointDiverging : kPointSkipSchedule;
    for (int j = 0; j < kTrailStepsPerCar; ++j) {
        TrackEnd written = walk;
        written.dir = -walk.dir;
        const uint32_t flags = AdvanceOnTrack(train, walk, 1, forced, 1);
        g_TrainTrail[train][b + j] = FollowEntryOf(written, flags);
    }
}

} // namespace

TrackEnd TrailEntryEnd(const TrainTrailEntry& t)
{
    TrackEnd e;
    e.cellPiece = t.cellPiece;
    e.pos[0] = t.x;
    e.pos[1] = t.y;
    e.pos[2] = t.z;
    e.piece = t.piece;
    e.dir = t.dir;
    e.index = t.index;
    return e;
}

// ---- One end --------------------------------------------------------------

uint32_t AdvanceOnTrack(int train, TrackEnd& end, int step, int forced, int scan)
{
    const TrackPieceRecord* rec = FollowRecord(end.piece);
    if (rec == nullptr || FollowPointCount(*rec) == 0) {
        end.dir = end.dir < 1 ? 1 : -1;
        return kTrackStepDeadEnd;
    }
    const int n = FollowPointCount(*rec);
    const int kk = end.index + end.dir * step;
    if (kk >= 0 && kk < n) {
        FollowMoveWithin(end, *rec, kk);
        return kTrackStepMoved;
    }
    FollowLeave how;
    how.train = train;
    how.forced = forced;
    how.scan = scan != 0;
    if (kk >= n)
        return FollowLeavePiece(end, true, kk % n, how);
    return FollowLeavePiece(end, false, -kk - 1, how);
}

// ---- Laying a car -------------------------------------------------------------

void PlaceCarAtCell(TrainCar& car, int x, int y, int level, int heading)
{
    const int cx = x / 32, cy = y / 32, cl = level / 32;
    car.cellX = cx;
    car.cellY = cy;
    car.level = cl;
    const int cellPiece = FollowCellPiece(cx, cy, cl);
    int dir = 0;
    if (g_pStructMap != nullptr && g_pStructMap->Allocated() && IsStructMapCell(cx, cy) && IsStructLevel(cl))
        dir = g_pStructMap->Cell(cl, cx, cy).Direction & 3;
    const int r = cellPiece >= 0 ? ComputeNextTrackPiece(cellPiece, 16 * dir, 0, 0) : -1;
    const TrackPieceRecord* rec = FollowRecord(r);
    car.piece = r;
    car.centrePiece = cellPiece;
    car.stepLength = 1;
    car.travelDir = 1;
    if (rec == nullptr || FollowPointCount(*rec) == 0) {
        car.piece = -1;
        return;
    }
    const int n = FollowPointCount(*rec);
    const float corner[3] = {static_cast<float>(cx * 32), static_cast<float>(cy * 32), static_cast<float>(level)};
    car.pathIndex = n / 2;
    const TrackPathPoint& mid = rec->Points[n / 2];
    car.pathDir = (mid.Heading & 63) == (heading & 63) ? 1 : -1;
    car.heading = car.pathDir > 0 ? heading & 63 : FollowTurn(mid.Heading, true);
    car.centre[0] = corner[0] + mid.X;
    car.centre[1] = corner[1] + mid.Y;
    car.centre[2] = corner[2] + mid.Height;
    car.x = car.centre[0];
    car.y = car.centre[1];
    car.z = car.centre[2];
    const int h = heading & 63;
    if (h == 0 || h == 16 || h == 32 || h == 48) {
        const int ahead = car.pathDir > 0 ? n - 1 : 0;
        const int behind = car.pathDir > 0 ? 0 : n - 1;
        const TrackPathPoint& a = rec->Points[ahead];
        const TrackPathPoint& b = rec->Points[behind];
        car.endA[0] = corner[0] + a.X;
        car.endA[1] = corner[1] + a.Y;
        car.endA[2] = corner[2] + a.Height;
        car.endB[0] = corner[0] + b.X;
        car.endB[1] = corner[1] + b.Y;
        car.endB[2] = corner[2] + b.Height;
        car.indexA = ahead;
        car.indexB = behind;
    } else {
        std::memcpy(car.endA, car.centre, sizeof(car.endA));
        std::memcpy(car.endB, car.centre, sizeof(car.endB));
        car.indexA = car.indexB = n / 2;
    }
    car.pieceA = car.pieceB = r;
    car.dirA = car.dirB = car.pathDir;
    car.cellPieceA = FollowCellPiece(FollowCellOf(car.endA[0]), FollowCellOf(car.endA[1]), FollowCellOf(car.endA[2]));
    car.cellPieceB = FollowCellPiece(FollowCellOf(car.endB[0]), FollowCellOf(car.endB[1]), FollowCellOf(car.endB[2]));
}

void LayCarAtCell(TrainCar& car, int x, int y, int level)
{
    PlaceCarAtCell(car, x, y, level, car.heading);
}

// ---- The trail ------------------------------------------------------------------

void PushTrailEntry(int train, uint32_t flags, const TrackEnd& front)
{
    if (train < 0 || train >= kTrainCount)
        return;
    TrainTrailEntry* trail = g_TrainTrail[train];
    std::memmove(trail + 1, trail, sizeof(TrainTrailEntry) * (kTrailEntriesPerTrain - 1));
    trail[0] = FollowEntryOf(front, flags);
}

void ReverseTrail(int train)
{
    if (g_pTrainOperation == nullptr || train < 0 || train >= kTrainCount)
        return;
    const int used = FollowCarsOf(train) * kTrailStepsPerCar;
    TrainTrailEntry* trail = g_TrainTrail[train];
    std::reverse(trail, trail + used);
    for (int j = 0; j < used; ++j)
        trail[j].dir = static_cast<int16_t>(-trail[j].dir);
}

int ChordHeading(const float a[3], const float b[3])
{
    const double dx = static_cast<double>(a[0]) - b[0];
    const double dy = static_cast<double>(b[1]) - a[1];
    const double len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0.0))
        return -1;
    double angle = std::acos(std::clamp(dx / len, -1.0, 1.0)) * 180.0 / 3.14159265358979323846;
    if (dy < 0)
        angle = 360.0 - angle;
    return (static_cast<int>(angle / 5.625 + 32) % 64 + 48) % 64;
}

uint32_t ReplayCarFromTrail(TrainCar& car, int k, int train)
{
    if (g_pTrainOperation == nullptr || train < 0 || train >= kTrainCount)
        return 0;
    const int cars = FollowCarsOf(train);
    if (k < 0 || k >= cars)
        return 0;
    const bool backward = car.travelDir < 0;
    const int b = (backward ? cars - 1 - k : k) * kTrailStepsPerCar;
    const TrainTrailEntry* trail = g_TrainTrail[train];
    const TrackEnd front = TrailEntryEnd(trail[b]);
    const TrackEnd rear = TrailEntryEnd(trail[b + kTrailStepsPerCar - 1]);
    if (backward) {
        FollowSetEndA(car, rear);
        FollowSetEndB(car, front);
    } else {
        FollowSetEndA(car, front);
        FollowSetEndB(car, rear);
    }
    const TrainTrailEntry& mid = trail[b + 15];
    car.centre[0] = car.x = mid.x;
    car.centre[1] = car.y = mid.y;
    car.centre[2] = car.z = mid.z;
    car.cellX = FollowCellOf(mid.x);
    car.cellY = FollowCellOf(mid.y);
    car.level = FollowCellOf(mid.z);
    car.piece = mid.piece;
    car.pathIndex = mid.index;
    // The trail runs the way the train travels, so its direction is the
    // car's path direction whichever end of the car is in front; the
    // heading then points the way the car's front end (A) faces.
    car.pathDir = mid.dir;
    car.centrePiece = mid.cellPiece;
    int heading = FollowTurn(FollowPathHeading(car.piece, car.pathIndex), (car.pathDir > 0) != (car.travelDir > 0));
    if (car.centrePiece >= 8 && car.centrePiece <= 31) {
        // On the curve cells the heading follows the chord between the ends;
        // ends that coincide (a trail laid straight) keep the path heading.
        const int chord = ChordHeading(car.endA, car.endB);
        if (chord >= 0)
            heading = chord;
    }
    car.heading = heading;
    return trail[b].flags;
}

void ReverseCarPath(TrainCar& car)
{
    car.pathDir = -car.pathDir;
    car.dirA = -car.dirA;
    car.dirB = -car.dirB;
    car.travelDir = -car.travelDir;
    const int hA = FollowTurn(FollowPathHeading(car.pieceA, car.indexA), (car.dirA > 0) != (car.travelDir > 0));
    const int hB = FollowTurn(FollowPathHeading(car.pieceB, car.indexB), (car.dirB > 0) != (car.travelDir > 0));
    car.heading = (hA + hB) / 2;
}

bool IsCarAway(int train, int k)
{
    const CTrainOperation* ops = g_pTrainOperation;
    if (ops == nullptr || train < 0 || train >= kTrainCount || k < 0 || k >= kCarsPerTrain)
        return true;
    if (ops->carOffMap[train][k] != 0)
        return true;
    const int cars = ops->CarCount(train);
    const int phase = ops->offMapPhase[train];
    if (phase >= 3 && phase <= cars + 2) {
        // Cars re-enter one by one from the front: phase 3 brings the
        // front car, each further phase the next one.
        const bool forward = ops->Car(train, ops->LeadCarIndex(train)).travelDir > 0;
        const int order = forward ? k : cars - 1 - k;
        return order > phase - 3;
    }
    return false;
}

void RefreshFollowingCars(int train)
{
    if (g_pTrainOperation == nullptr || train < 0 || train >= kTrainCount)
        return;
    const int cars = FollowCarsOf(train);
    for (int k = 0; k < cars; ++k)
        if (!IsCarAway(train, k))
            ReplayCarFromTrail(g_pTrainOperation->Car(train, k), k, train);
}

uint32_t StepLeadCar(TrainCar& lead, int train, int carIndex)
{
    (void)carIndex;
    const bool forwardCar = lead.travelDir > 0;
    TrackEnd front = forwardCar ? FollowEndA(lead) : FollowEndB(lead);
    const uint32_t flags = AdvanceOnTrack(train, front, lead.stepLength, kPointBySchedule, 0);
    if ((flags & kTrackStepLeftMap) != 0)
        return flags;
    if (flags == kTrackStepDeadEnd) {
        // Turn the car: the end's direction was turned by the walk.
        lead.travelDir = -lead.travelDir;
        lead.pathDir = -lead.pathDir;
        if (forwardCar) {
            FollowSetEndA(lead, front);
            lead.dirB = -lead.dirB;
        } else {
            FollowSetEndB(lead, front);
            lead.dirA = -lead.dirA;
        }
    } else {
        if (forwardCar)
            FollowSetEndA(lead, front);
        else
            FollowSetEndB(lead, front);
        PushTrailEntry(train, flags, front);
        const int k = g_pTrainOperation != nullptr ? g_pTrainOperation->LeadCarIndex(train) : 0;
        ReplayCarFromTrail(lead, k, train);
    }
    lead.heading = FollowTurn(FollowPathHeading(lead.piece, lead.pathIndex), (lead.pathDir > 0) != (lead.travelDir > 0));
    FollowCentreFromEnds(lead);
    return flags;
}

void RefreshSelectedTrainPath()
{
    const int train = g_SelectedTrain;
    CTrainOperation* t = g_pTrainOperation;
    if (t == nullptr || !t->IsTrainSlotUsed(train) || t->placed[train] == 0)
        return;
    const FollowPointEntry point = g_FollowPointEntries[train];
    if (!point.valid)
        return;
    TrainCar& lead = t->Car(train, t->LeadCarIndex(train));
    const bool forwardCar = lead.travelDir > 0;
    TrackEnd front = forwardCar ? FollowEndA(lead) : FollowEndB(lead);
    // Only while the front end still stands on the point it entered: once it
    // has run on, the point is behind it.
    if (front.cellPiece != point.pieceId || FollowCellOf(front.pos[0]) != point.x ||
        FollowCellOf(front.pos[1]) != point.y || FollowCellOf(front.pos[2]) != point.level)
        return;
    const int minute = FollowMinuteOfDay(FollowTrainTime(train));
    const int branch = GetPointScheduleBranch(point.x, point.y, point.level, point.pieceId, train, minute);
    if (branch < 0)
        return;
    const int h = point.heading;
    const int r = GetNextTrackPiece(point.pieceId, h, h, branch > 0 ? 1 : 0);
    const TrackPieceRecord* next = FollowRecord(r);
    if (next == nullptr)
        return;
    const int n = FollowPointCount(*next);
    const bool atStart = (next->Links[0] & 63) == h;
    if (n == 0 || (!atStart && (next->Links[2] & 63) != h))
        return;

    const TrackEnd before = front;
    if (atStart) {
        front.dir = 1;
        front.index = std::min(point.carry, n - 1);
    } else {
        front.dir = -1;
        front.index = n - point.carry;
        if (front.index >= n)
            front.index = n - 1;
        front.index = std::max(front.index, 0);
    }
    front.piece = r;
    front.cellPiece = point.pieceId;
    const float corner[3] = {static_cast<float>(point.x) * kTrackCellUnits,
                             static_cast<float>(point.y) * kTrackCellUnits,
                             static_cast<float>(point.level) * kTrackCellUnits};
    FollowMoveToPoint(front, corner);
    if (forwardCar)
        FollowSetEndA(lead, front);
    else
        FollowSetEndB(lead, front);

    // The newest trail entry is where the front end stood; the cars behind
    // replay it later, so it takes the new branch too.
    TrainTrailEntry& newest = g_TrainTrail[train][0];
    if (newest.piece == before.piece && newest.index == before.index && newest.x == before.pos[0] &&
        newest.y == before.pos[1] && newest.z == before.pos[2]) {
        newest = FollowEntryOf(front, branch > 0 ? kTrackStepDiverging : kTrackStepPoint);
        ReplayCarFromTrail(lead, t->LeadCarIndex(train), train);
        lead.heading =
            FollowTurn(FollowPathHeading(lead.piece, lead.pathIndex), (lead.pathDir > 0) != (lead.travelDir > 0));
    }
    FollowCentreFromEnds(lead);
}

void RebuildTrainTrail(TrainCar& lead, int train)
{
    CTrainOperation* ops = g_pTrainOperation;
    if (ops == nullptr || train < 0 || train >= kTrainCount)
        return;
    const int cars = ops->CarCount(train);
    if (cars < 1)
        return;
    const bool forward = lead.travelDir > 0;
    TrainTrailEntry* trail = g_TrainTrail[train];
    auto blockOf = [&](int k) { return (forward ? k : cars - 1 - k) * kTrailStepsPerCar; };
    const int frontCar = forward ? 0 : cars - 1;
    const int step = forward ? 1 : -1;

    bool allAway = true;
    for (int k = 0; k < cars; ++k)
        allAway = allAway && IsCarAway(train, k);
    if (allAway) {
        // LayStraightTrail: every entry at the lead's front end, the last
        // block stepping back against the lead's heading.
        const TrackEnd e = forward ? FollowEndA(lead) : FollowEndB(lead);
        const TrainTrailEntry base = FollowEntryOf(e, 0);
        for (int j = 0; j < cars * kTrailStepsPerCar; ++j)
            trail[j] = base;
        const int h = FollowTurn(lead.heading, !forward);
        float ux = 0.0f, uy = 0.0f;
        switch (h) {
        case 0: uy = -1.0f; break;
        case 16: ux = -1.0f; break;
        case 32: uy = 1.0f; break;
        case 48: ux = 1.0f; break;
        default: break;
        }
        const int last = (cars - 1) * kTrailStepsPerCar;
        for (int j = 1; j < kTrailStepsPerCar; ++j) {
            trail[last + j].x += ux * static_cast<float>(j - 1);
            trail[last + j].y += uy * static_cast<float>(j - 1);
        }
        return;
    }

    int f = frontCar;
    while (IsCarAway(train, f))
        f += step;
    const TrainCar& first = ops->Car(train, f);
    TrackEnd walk = forward ? FollowEndA(first) : FollowEndB(first);
    walk.dir = -walk.dir;
    for (int k = f; k >= 0 && k < cars; k += step)
        if (!IsCarAway(train, k))
            TraceTrailSegment(train, k, walk);

    if (f != frontCar) {
        // The cars ahead of f are away: the entries ahead of f's block come
        // from walking forward from its first entry.
        const int start = blockOf(f);
        TrackEnd ahead = TrailEntryEnd(trail[start]);
        for (int j = start - 1; j >= 0; --j) {
            const uint32_t flags = AdvanceOnTrack(train, ahead, 1, kPointBySchedule, 0);
            trail[j] = FollowEntryOf(ahead, flags);
        }
    }
    RefreshFollowingCars(train);
}

// ---- The look-ahead ------------------------------------------------------------

void ScanTrackAhead(const TrainCar& car, int train, int cells, TrackScanResult* result)
{
    if (result == nullptr)
        return;
    *result = TrackScanResult{};
    const bool back = cells < 0;
    int n = back ? -cells : cells;
    const bool frontIsA = car.travelDir > 0;
    TrackEnd e = (frontIsA != back) ? FollowEndA(car) : FollowEndB(car);
    if (back)
        e.dir = -e.dir;
    {
        const TrackPieceRecord* rec = FollowRecord(e.piece);
        const int pts = rec != nullptr ? FollowPointCount(*rec) : 0;
        result->remaining = e.dir > 0 ? std::max(pts - 1 - e.index, 0) : std::max(e.index, 0);
        // The walk leaves the start piece from its far end: on a slope, whose
        // path crosses four cells, that is not the cell the end stands in.
        if (pts > 0)
            FollowMoveWithin(e, *rec, e.dir > 0 ? pts - 1 : 0);
    }
    FollowLeave how;
    how.train = train;
    how.forced = kPointBySchedule;
    how.scan = true;
    how.minute = std::clamp(GameDate.Hour, 0, 23) * 60 + std::clamp(GameDate.Minute, 0, 59);
    how.scanRamp = true;
    int linked = 0;
    bool extended = false;
    for (int s = 0; s < n; ++s) {
        const int old = e.cellPiece;
        const TrackPieceRecord* rec = FollowRecord(e.piece);
        if (rec == nullptr) {
            result->kind = kScanDeadEnd;
            result->distance = s + 1;
            return;
        }
        int cell[3] = {-1, -1, -1};
        const bool forward = e.dir > 0;
        const uint32_t flags = FollowLeavePiece(e, forward, 0, how, cell);
        if (flags == kTrackStepLeftMap) {
            const bool exitPiece = old == 52 || old == 32 || old == 37 || old == 42 || old == 47;
            result->kind = exitPiece ? kScanMapExit : kScanDeadEnd;
            result->distance = s + 1;
            return;
        }
        if (flags == kTrackStepDeadEnd) {
            result->kind = kScanDeadEnd;
            result->distance = s + 1;
            return;
        }
        // The entered piece continues from its far end in the next step.
        const TrackPieceRecord* next = FollowRecord(e.piece);
        if (next != nullptr && FollowPointCount(*next) > 0)
            FollowMoveWithin(e, *next, e.dir > 0 ? FollowPointCount(*next) - 1 : 0);
        if (g_pStructMap != nullptr && cell[0] >= 0) {
            const uint8_t mark = g_pStructMap->Cell(cell[2], cell[0], cell[1]).State;
            if (mark != 0 && mark != train + 1) {
                result->kind = kScanTrain;
                result->distance = s + 1;
                result->occupant = mark;
                return;
            }
        }
        if (IsTrackPieceLinkedCell(e.cellPiece))
            ++linked;
        if (s == n - 1 && !extended && linked > 0) {
            n += 2 * linked;
            extended = true;
        }
    }
    result->kind = kScanClear;
    result->distance = n;
}

// ---- Ramps and cell marks --------------------------------------------------------

int IsCarOnRampStep(const TrainCar& car)
{
    auto rampAt = [](int x, int y, int level) {
        return FollowCellHolds(x, y, level, kFirstSlopeUpperPart) ||
               (FollowCellHolds(x, y, level, kSlopeTrackPart) &&
                FollowCellHolds(x, y, level + 1, kFirstSlopeUpperPart));
    };
    const int ax = FollowCellOf(car.endA[0]), ay = FollowCellOf(car.endA[1]), al = FollowCellOf(car.endA[2]);
    const int bx = FollowCellOf(car.endB[0]), by = FollowCellOf(car.endB[1]), bl = FollowCellOf(car.endB[2]);
    const bool aRamp = rampAt(ax, ay, al);
    const bool bRamp = rampAt(bx, by, bl);
    if (aRamp == bRamp)
        return 0;
    if (rampAt(car.cellX, car.cellY, car.level))
        return 0;
    const int endLevel = aRamp ? al : bl;
    return car.level < endLevel ? 1 : 0;
}

void MarkTrainCells(int train, uint8_t mark)
{
    CTrainOperation* ops = g_pTrainOperation;
    CStructMap* grid = g_pStructMap;
    if (ops == nullptr || grid == nullptr || !grid->Allocated() || train < 0 || train >= kTrainCount)
        return;
    const int cars = ops->CarCount(train);
    for (int k = 0; k < cars; ++k) {
        if (ops->carOffMap[train][k] != 0)
            continue;
        const TrainCar& car = ops->Car(train, k);
        const int level = car.level + IsCarOnRampStep(car);
        // A mark above the top level or off the map has no cell to go in.
        if (!IsStructMapCell(car.cellX, car.cellY) || !IsStructLevel(level))
            continue;
        grid->Cell(level, car.cellX, car.cellY).State = mark;
    }
}

int GetTrackCellPiece(int x, int y, int level)
{
    return FollowCellPiece(x, y, level);
}

// ---- Drawing angles -------------------------------------------------------------

float GetCarYaw(const TrainCar& car)
{
    return std::atan2(car.endB[0] - car.endA[0], car.endA[1] - car.endB[1]);
}

float GetCarPitch(const TrainCar& car)
{
    return std::atan2(32.0f, car.endB[2] - car.endA[2]) - 1.570796f;
}
