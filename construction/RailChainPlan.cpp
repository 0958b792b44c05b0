#include "construction/RailChainPlan.h"

#include "core/WorldPointers.h"
#include "world/MapData.h"
#include "world/RailLayingTable.h"
#include "world/RailSegmentChoice.h"
#include "world/RailStartCandidates.h"
#include "world/StructMap.h"
#include "world/TerrainEdit.h"
#include "world/TerrainQueries.h"
#include "construction/TrackPlacementChecks.h"
#include "world/TrackShapes.h"

#include <cstdlib>

namespace {

// Entries that stand on water or shore at this level or above count
// towards a bridge, and this many straights in a row make one.
constexpr int kRailBridgeMinLevel = 3;
constexpr int kRailBridgeMinStraights = 5;
// A run that ends at a piece over open water needs one straight more.
constexpr int kRailBridgeMinStraightsBeforeWater = 6;
// Level 2 over water or shore counts as standing on the ground.
constexpr int kRailWaterGroundLevel = 2;
// Every fifth straight of an elevated run gets a pier.
constexpr int kRailPierInterval = 4;
constexpr int kRailNoPierRun = -1;
// Ground passing through the level / lying at or below its floor / above it.
constexpr int kRailGroundThrough = 1;
constexpr int kRailGroundBelow = 2;
constexpr int kRailGroundAbove = 0;

bool RailPlanOnMap(int x, int y) { return IsStructMapCell(x, y); }

bool RailPlanIsWater(int x, int y)
{
    if (!g_pMapData || !g_pMapData->Grid.Allocated() || !RailPlanOnMap(x, y))
        return false;
    const int terrainClass = g_pMapData->Grid.Cell(x, y).Flags & kCellClassMask;
    return terrainClass == kCellWater || terrainClass == kCellShore;
}

int RailPlanGroundLevel(int x, int y)
{
    if (!g_pMapData || !g_pMapData->Grid.Allocated() || !RailPlanOnMap(x, y))
        return kRailWaterGroundLevel;
    return GetTerrainLevel(x, y);
}

// 1 when any of the up to three track parts of the cell is `id`.
bool RailCellHoldsPart(const CStructMap* grid, int x, int y, int level, int id)
{
    if (!RailPlanOnMap(x, y))
        return false;
    const StructCell& c = grid->Cell(level, x, y);
    if (c.Kind != kKindTrack)
        return false;
    return c.Index == id || (c.SecondPart != kNoTrackPart && c.SecondPart == id) ||
           (c.ThirdPart != kNoTrackPart && c.ThirdPart == id);
}

bool RailCellHoldsDiagonalCrossing(const CStructMap* grid, int x, int y, int level)
{
    for (int id = kRailDiagonalCrossingA; id <= kRailDiagonalCrossingA + 3; ++id)
        if (RailCellHoldsPart(grid, x, y, level, id))
            return true;
    return false;
}

// What the planner does about the track it crosses: a new diagonal half
// over the other diagonal becomes a diagonal crossing. `Look` is the cell
// (relative to the new piece) that must hold one of `Existing`; `Move` the
// step from the new piece to the crossing's position.
struct RailDiagonalCrossingRule {
    int NewId;
    int LookDx, LookDy;
    int Existing[2];
    int Crossing;
    int MoveDx, MoveDy;
};
constexpr RailDiagonalCrossingRule kRailDiagonalCrossingRules[] = {
    {38, -1, 0, {35, 46}, kRailDiagonalCrossingB, -1, 0},
    {48, 0, 0, {35, 46}, kRailDiagonalCrossingB, 0, 0},
    {35, 0, 0, {39, 48}, kRailDiagonalCrossingB, 0, 0},
    {45, -1, 0, {39, 48}, kRailDiagonalCrossingB, -1, 0},
    {40, 0, -1, {34, 43}, kRailDiagonalCrossingA, 0, 0},
    {50, 0, 0, {34, 43}, kRailDiagonalCrossingA, 0, 1},
    {33, 0, -1, {41, 50}, kRailDiagonalCrossingA, 0, 0},
    {43, 0, 0, {41, 50}, kRailDiagonalCrossingA, 0, 1},
};

// The second cell of a diagonal crossing placed at (x, y).
void RailCrossingPartnerCell(int crossing, int x, int y, int* px, int* py)
{
    *px = crossing == kRailDiagonalCrossingB ? x + 1 : x;
    *py = crossing == kRailDiagonalCrossingB ? y : y - 1;
}

// The axis of a basic straight: 1 along x (32, 42), 0 along y (37, 47).
int RailStraightAxis(int id) { return id == 32 || id == 42 ? 1 : 0; }

// The entry over existing track: a straight across a straight of the other
// axis becomes the right-angle crossing; a diagonal half across the other
// diagonal becomes a diagonal crossing (moving to the crossing's cell).
void RailConvertOverTrack(const CStructMap* grid, RailSegmentEntry& entry)
{
    const StructCell& cell = grid->Cell(entry.Level, entry.X, entry.Y);
    if (IsBasicStraightTrack(entry.PieceId) && IsBasicStraightTrack(cell.Index) &&
        RailStraightAxis(entry.PieceId) != RailStraightAxis(cell.Index)) {
        entry.PieceId = kRailRightAngleCrossing;
        entry.Direction = 0;
        return;
    }
    for (const RailDiagonalCrossingRule& rule : kRailDiagonalCrossingRules) {
        if (rule.NewId != entry.PieceId)
            continue;
        const int lx = entry.X + rule.LookDx;
        const int ly = entry.Y + rule.LookDy;
        if (!RailCellHoldsPart(grid, lx, ly, entry.Level, rule.Existing[0]) &&
            !RailCellHoldsPart(grid, lx, ly, entry.Level, rule.Existing[1]))
            return;
        const int cx = entry.X + rule.MoveDx;
        const int cy = entry.Y + rule.MoveDy;
        int ox = 0, oy = 0;
        RailCrossingPartnerCell(rule.Crossing, cx, cy, &ox, &oy);
        entry.PieceId = static_cast<int16_t>(rule.Crossing);
        entry.Direction = 0;
        if (!RailPlanOnMap(cx, cy) || !RailPlanOnMap(ox, oy)) {
            entry.BuildStatus = kTrackPieceRefused;
            return;
        }
        entry.X = static_cast<int16_t>(cx);
        entry.Y = static_cast<int16_t>(cy);
        // The looked-at cell is one of the crossing's two cells; a diagonal
        // crossing in either of them would be laid over.
        if (RailCellHoldsDiagonalCrossing(grid, cx, cy, entry.Level) ||
            RailCellHoldsDiagonalCrossing(grid, ox, oy, entry.Level))
            entry.BuildStatus = kTrackPieceRefused;
        return;
    }
}

// The direction of a tunnel portal for a straight entering sloped ground by
// the step (sx, sy) from the previous entry; -1 when none fits.
int RailTunnelDirection(int x, int y, int level, int sx, int sy)
{
    if ((sx == 0) == (sy == 0))
        return -1; // no step, or not along an axis
    const int ux = sx > 0 ? 1 : (sx < 0 ? -1 : 0);
    const int uy = sy > 0 ? 1 : (sy < 0 ? -1 : 0);
    const int nx = x + ux;
    const int ny = y + uy;
    if (!RailPlanOnMap(nx, ny))
        return -1;
    // Towards +x 1, -x 3, +y 0, -y 2 with the ground falling away ahead;
    // the opposite with the ground rising ahead.
    const int along = ux > 0 ? 1 : ux < 0 ? 3 : uy > 0 ? 0 : 2;
    const int ahead = ClassifyCellAgainstLevel(nx, ny, level);
    int direction = -1;
    if (ahead == kRailGroundBelow)
        direction = along;
    else if (ahead == kRailGroundAbove)
        direction = (along + 2) & 3;
    if (direction < 0 || CanShapeCellSlope(x, y, level, direction) != 1)
        return -1;
    return direction;
}

// The entry on an empty cell (or a ski slope) whose ground passes through
// the level: a straight becomes a tunnel portal; anything else, or a portal
// that cannot be dug, cannot be built.
void RailConvertIntoGround(RailToolState& tool, int i, RailSegmentEntry& entry)
{
    if (ClassifyCellAgainstLevel(entry.X, entry.Y, entry.Level) != kRailGroundThrough)
        return;
    if (!IsBasicStraightTrack(entry.PieceId) || i == 0) {
        entry.BuildStatus = kTrackPieceRefused;
        return;
    }
    const RailSegmentEntry& previous = tool.Chain[i - 1];
    const int direction =
        RailTunnelDirection(entry.X, entry.Y, entry.Level, entry.X - previous.X, entry.Y - previous.Y);
    if (direction < 0) {
        entry.BuildStatus = kTrackPieceRefused;
        return;
    }
    entry.PieceId = kRailTunnelPortal;
    entry.Direction = static_cast<uint8_t>(direction);
    entry.Pier = 0;
}

// Looks at what the grid holds where the entry goes.
void RailConvertEntry(const CStructMap* grid, RailToolState& tool, int i, RailSegmentEntry& entry)
{
    const StructCell& cell = grid->Cell(entry.Level, entry.X, entry.Y);
    if (cell.Kind == kKindTrack) {
        RailConvertOverTrack(grid, entry);
        return;
    }
    if (cell.Kind == kKindRoad) {
        if (cell.Index == 0 && IsBasicStraightTrack(entry.PieceId)) {
            const int axis = RailStraightAxis(entry.PieceId);
            if (axis != (cell.Direction & 1)) {
                entry.PieceId = kRailLevelCrossing;
                entry.Direction = static_cast<uint8_t>(axis);
            }
        }
        return;
    }
    const bool empty = cell.Kind == kKindEmpty ||
                       GetCellKind(entry.Level, entry.X, grid, entry.Y) == kKindSkiResort;
    if (empty && (!RailPlanIsWater(entry.X, entry.Y) || tool.StartLevel < kRailBridgeMinLevel))
        RailConvertIntoGround(tool, i, entry);
}

// 1 when rail may not stand on some level between the ground and the entry.
bool RailPierColumnBlocked(CStructMap* grid, const RailSegmentEntry& entry)
{
    const int ground = RailPlanGroundLevel(entry.X, entry.Y);
    for (int lv = entry.Level - 1; lv >= ground && lv >= 0; --lv)
        if (IsRailCellBlocked(grid, entry.X, entry.Y, lv, 0))
            return true;
    return false;
}

// Piers under elevated straights: the first of a run and every fifth after.
void RailPlacePier(CStructMap* grid, RailToolState& tool, RailSegmentEntry& entry)
{
    if (!IsBasicStraightTrack(entry.PieceId))
        return;
    if (entry.HeightAboveGround < 1) {
        tool.PierCounter = kRailNoPierRun;
        return;
    }
    bool pier = false;
    if (tool.PierCounter == kRailNoPierRun) {
        pier = true;
        tool.PierCounter = 0;
    } else if (++tool.PierCounter > kRailPierInterval) {
        pier = true;
        tool.PierCounter = 0;
    }
    if (pier && !RailPierColumnBlocked(grid, entry))
        entry.Pier = 1;
}

// The run of straights over water that may become a bridge.
struct RailBridgeRun {
    int First = -1;
    int Count = 0;
};

void RailCountBridge(RailToolState& tool, RailBridgeRun& run, int i, const CStructMap* grid)
{
    const RailSegmentEntry& entry = tool.Chain[i];
    const bool water = RailPlanIsWater(entry.X, entry.Y);
    if (water && entry.Level >= kRailBridgeMinLevel && IsBasicStraightTrack(entry.PieceId)) {
        if (run.Count == 0)
            run.First = i;
        if (++run.Count == kRailBridgeMinStraights)
            tool.Chain[run.First].LongBridge |= kRailBridgeStartMark;
        return;
    }
    if (run.Count > 0) {
        const bool openWater = water && grid->Cell(entry.Level, entry.X, entry.Y).Kind == kKindEmpty;
        const int needed = openWater ? kRailBridgeMinStraightsBeforeWater : kRailBridgeMinStraights;
        if (run.Count >= needed)
            tool.Chain[i - 1].LongBridge |= kRailBridgeEndMark;
    }
    run = RailBridgeRun{};
}

// Whether to turn at this entry and which way, and whether the entry is the
// last; see the turn rules of a free and of a fixed heading.
struct RailTurnChoice {
    bool Turn = false;
    bool Clockwise = false;
    bool Last = false;
};

RailTurnChoice DecideRailTurn(const RailToolState& tool, int h, int px, int py)
{
    const int dx = tool.DeltaX;
    const int dy = tool.DeltaY;
    const int adx = std::abs(dx);
    const int ady = std::abs(dy);
    const int rx = adx - std::abs(tool.StartX - px);
    const int ry = ady - std::abs(tool.StartY - py);
    const bool both = adx >= 1 && ady >= 1;
    RailTurnChoice c;
    if (tool.HeadingFixed == 0) {
        if (tool.YMajor == 0) {
            c.Turn = both && rx <= 2;
            c.Clockwise = (dx > 0 && dy < 0) || (dx <= 0 && dy > 0);
        } else {
            c.Turn = both && ry <= 2;
            c.Clockwise = (dy > 0 && dx > 0) || (dy <= 0 && dx < 0);
        }
        return c;
    }
    switch (h & 63) {
    case 0:
        c.Last = dy < 0;
        c.Turn = !c.Last && ry <= 2 && both;
        c.Clockwise = dx > 0;
        break;
    case 16:
        c.Last = dx < 0;
        c.Turn = !c.Last && rx <= 2 && both;
        c.Clockwise = dy < 0;
        break;
    case 32:
        c.Last = dy > 0;
        c.Turn = !c.Last && ry <= 2 && both;
        c.Clockwise = dx < 0;
        break;
    case 48:
        c.Last = dx > 0;
        c.Turn = !c.Last && rx <= 2 && both;
        c.Clockwise = dy > 0;
        break;
    case 8:
        c.Last = dx < 0 || dy < 0;
        if (!c.Last) {
            c.Clockwise = adx > ady;
            c.Turn = adx <= ady ? rx <= 1 : ry <= 1;
        }
        break;
    case 24:
        c.Last = dx < 0 || dy > 0;
        if (!c.Last) {
            c.Clockwise = adx <= ady;
            c.Turn = adx <= ady ? rx <= 1 : ry <= 1;
        }
        break;
    case 40:
        c.Last = dx > 0 || dy > 0;
        if (!c.Last) {
            c.Clockwise = ady < adx;
            c.Turn = ady < adx ? ry <= 1 : rx <= 1;
        }
        break;
    case 56:
        c.Last = dx > 0 || dy < 0;
        if (!c.Last) {
            c.Clockwise = adx <= ady;
            c.Turn = adx <= ady ? rx <= 1 : ry <= 1;
        }
        break;
    default:
        break;
    }
    return c;
}

// The record of the next piece at p with heading h: a curve when the turn
// rules ask for one and its next cell keeps moving away from the start
// within the drag, else a straight.
const RailLayingRecord* ChooseRailPiece(const RailToolState& tool, const RailTurnChoice& choice, int previous,
                                        int h, int px, int py)
{
    if (choice.Turn) {
        if (const RailLayingRecord* curve = ChooseRailCurve(h, previous, choice.Clockwise ? 1 : 0)) {
            int ox = 0, oy = 0;
            GetRailNextCellOffset(*curve, h, &ox, &oy);
            const int nx = px + ox;
            const int ny = py + oy;
            const int fromX = std::abs(tool.StartX - px);
            const int fromY = std::abs(tool.StartY - py);
            const int toX = std::abs(tool.StartX - nx);
            const int toY = std::abs(tool.StartY - ny);
            if (toX >= fromX && toY >= fromY && toX <= std::abs(tool.DeltaX) && toY <= std::abs(tool.DeltaY))
                return curve;
        }
    }
    return ChooseRailStraight(previous, h);
}

} // namespace

void PlanRailChain(CStructMap* grid, RailToolState& tool, const RailStartCandidate* selected,
                   int candidatePending)
{
    tool.EntryCount = 0;
    tool.PierCounter = kRailNoPierRun;
    if (!grid || !grid->Allocated())
        return;

    const int adx = std::abs(tool.DeltaX);
    const int ady = std::abs(tool.DeltaY);
    const int level = tool.StartLevel;
    const bool candidateFirst = selected != nullptr && candidatePending != 0 && tool.StartPiece != -1;
    // A drag that has not left its start cell lays nothing yet.
    if (!candidateFirst && adx == 0 && ady == 0)
        return;

    int px = selected ? selected->X : tool.StartX;
    int py = selected ? selected->Y : tool.StartY;
    int h = tool.Heading;
    int previous = tool.StartPiece;
    RailBridgeRun bridge;

    for (int i = 0; i < kRailChainCapacity; ++i) {
        const bool candidateEntry = candidateFirst && i == 0;
        if (!candidateEntry && (std::abs(tool.StartX - px) > adx || std::abs(tool.StartY - py) > ady))
            break;

        RailTurnChoice choice;
        const RailLayingRecord* record = nullptr;
        if (candidateEntry) {
            record = FindRailLayingRecord(selected->PieceId);
        } else {
            choice = DecideRailTurn(tool, h, px, py);
            record = ChooseRailPiece(tool, choice, previous, h, px, py);
        }
        if (!record)
            break;

        const int k = GetRailRecordEnd(*record, h);
        const int bx = candidateEntry ? selected->X : px + record->BaseOffset[k][0];
        const int by = candidateEntry ? selected->Y : py + record->BaseOffset[k][1];
        if (!RailPlanOnMap(bx, by) || !IsStructLevel(level))
            break;
        if (candidateEntry) {
            px += selected->StepX;
            py += selected->StepY;
            h = selected->Heading;
        } else {
            px += record->NextOffset[k][0];
            py += record->NextOffset[k][1];
            h = record->ExitHeading[k];
        }

        RailSegmentEntry& entry = tool.Chain[i];
        entry = RailSegmentEntry{};
        entry.X = static_cast<int16_t>(bx);
        entry.Y = static_cast<int16_t>(by);
        entry.Level = static_cast<int16_t>(level);
        entry.PieceId = static_cast<int16_t>(record->PieceId);
        const bool groundWater = level == kRailWaterGroundLevel && RailPlanIsWater(bx, by);
        entry.HeightAboveGround = static_cast<int16_t>(groundWater ? 0 : level - RailPlanGroundLevel(bx, by));
        entry.Direction = static_cast<uint8_t>(((h & 63) / 16) & 3);
        entry.Lay = 1;
        entry.BuildStatus = kTrackPieceBuildable;
        if (CheckCrossingNeighbourCorners(grid, entry.PieceId, bx, by, level) == 0 ||
            CheckCellCornerConflict(grid, entry.PieceId, h, bx, by, level) == 0 ||
            CheckDiagonalCornerClash(grid, entry.PieceId, h, bx, by, level) == 1)
            entry.BuildStatus = kTrackPieceRefused;
        previous = entry.PieceId;

        RailPlacePier(grid, tool, entry);
        RailConvertEntry(grid, tool, i, entry);
        tool.EntryCount = i + 1;
        RailCountBridge(tool, bridge, i, grid);

        if (choice.Last)
            break;
    }
    if (bridge.Count >= kRailBridgeMinStraights && tool.EntryCount > 0)
        tool.Chain[tool.EntryCount - 1].LongBridge |= kRailBridgeEndMark;
}

void ApplyRailBridgePass(RailToolState& tool)
{
    bool inRun = false;
    uint8_t startDirection = 0;
    const int count = tool.EntryCount < kRailChainCapacity ? tool.EntryCount : kRailChainCapacity;
    for (int i = 0; i < count; ++i) {
        RailSegmentEntry& entry = tool.Chain[i];
        if ((entry.LongBridge & kRailBridgeStartMark) != 0) {
            startDirection = entry.Direction;
            entry.PieceId = kRailBridgeEnd;
            entry.Direction = static_cast<uint8_t>((entry.Direction + 2) & 3);
            inRun = true;
            continue;
        }
        if (!inRun)
            continue;
        if ((entry.LongBridge & kRailBridgeEndMark) != 0) {
            entry.PieceId = kRailBridgeEnd;
            entry.Direction = startDirection;
            inRun = false;
        } else if (IsBasicStraightTrack(entry.PieceId)) {
            entry.PieceId = kRailBridgeMiddle;
        } else {
            RailSegmentEntry& before = tool.Chain[i - 1];
            before.PieceId = kRailBridgeEnd;
            before.Direction = startDirection;
            inRun = false;
        }
    }
}
