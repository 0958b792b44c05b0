// Underground malls: every game day each underground station with
// development points grows its mall by one segment. Two lines run beside the
// station; the shorter one catches up at half the cost, two lines of equal
// length grow together at the full cost.
#include "sim/DevelopMalls.h"

#include "sim/DevelopManager.h"
#include "sim/DevelopRoads.h"
#include "sim/DevelopStations.h"
#include "sim/DevelopTable.h"

#include "sim/DevelopBuild.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/TerrainQueries.h"

namespace {

// Where line 0 of a mall starts, by the station's direction: a shift per
// missing track and a fixed offset from the station's owner cell.
constexpr DevelopStep2 kDevelopMallStartShift[4] = {{0, 0}, {0, 0}, {0, 1}, {1, 0}};
// In directions 0 and 1 the shift is zero, so the track count plays no part there.
constexpr DevelopStep2 kDevelopMallStartOffset[4] = {{-3, 1}, {1, -2}, {-2, -6}, {-6, -3}};

constexpr int kDevelopMallCostFactor = 20;

// One line as GrowMall measures it from the map on each run; nothing of it is kept between days.
struct DevelopMallLine {
    int Index;     // mall piece 0 or 1
    int Direction; // the piece's direction
    int Length;    // segments from the start
    int EndX;      // the first cell that is no segment
    int EndY;
};

// Accepts the pieces of both lines, so one walk serves either of them.
bool IsMallSegment(const StructCell& cell)
{
    return cell.Kind == kKindUndergroundMall && (cell.Index == 0 || cell.Index == 1);
}

// Whether a mall piece can go in at (x, y, level): under the ground, in an
// empty cell, with nothing in the way.
bool MallPlaceFits(const DevelopMallLine& line, int x, int y, int level)
{
    // The terrain has to be strictly higher than the piece's level. The map test comes first
    // because the cell is read right after it; the caller makes sure that g_pStructMap is
    // allocated.
    if (!IsStructMapCell(x, y) || GetTerrainLevel(x, y) <= level)
        return false;
    if (g_pStructMap->Cell(level, x, y).Kind != kKindEmpty)
        return false;
    return DevelopCheckPlacement(kKindUndergroundMall, line.Index, line.Direction, x, y, level, 5) == kPlacementFits;
}

} // namespace

// Where the start falls off the map, x and y are still written; on the earlier failures they are
// left untouched.
bool GetMallStart(const StationRecord& station, int* x, int* y)
{
    if (!g_pStructMap || !g_pStructMap->Allocated() || !IsStructMapCell(station.OwnerX, station.OwnerY) ||
        !IsStructLevel(station.OwnerLevel))
        return false;
    const int d = GetCellDirection(station.OwnerLevel, station.OwnerX, g_pStructMap, station.OwnerY) & 3;
    // Direction 2 with 3 tracks: the shift (0, 1) times 2 plus (-2, -6) puts the start at (-2, -4)
    // from the owner cell.
    const int t = station.TrackCount;
    *x = station.OwnerX + kDevelopMallStartShift[d].Dx * (5 - t) + kDevelopMallStartOffset[d].Dx;
    *y = station.OwnerY + kDevelopMallStartShift[d].Dy * (5 - t) + kDevelopMallStartOffset[d].Dy;
    return IsStructMapCell(*x, *y);
}

int FindMallEnd(int x, int y, int direction, int level, int* endX, int* endY)
{
    const DevelopStep2 step = kDevelopWalkerSteps[direction & 3];
    int length = 0;
    // The bounds are tested before the cell is read, as each step may leave the map. If the first
    // cell is no segment, the length is 0 and the end is the start itself.
    while (IsStructMapCell(x, y) && IsStructLevel(level) && g_pStructMap &&
           IsMallSegment(g_pStructMap->Cell(level, x, y))) {
        ++length;
        x += step.Dx;
        y += step.Dy;
    }
    *endX = x;
    *endY = y;
    return length;
}

// GrowMall takes its station and agent from CurrentStation and CurrentAgent, so both are set for
// each station and put back afterwards for a step that may be using them.
void CDevelopManager::GrowMalls()
{
    StationRecord* const savedStation = CurrentStation;
    CDevelopAgent* const savedAgent = CurrentAgent;
    for (int i = 0; i < kDevelopAgentCount; ++i) {
        StationRecord* station = DevelopStationRecord(i);
        if (station == nullptr || station->Kind != kStationUnderground || Agents[i].Budget <= 0)
            continue;
        CurrentStation = station;
        CurrentAgent = &Agents[i];
        GrowMall();
    }
    CurrentStation = savedStation;
    CurrentAgent = savedAgent;
}

// Adds at most one segment to each line per call. Any obstacle ends the attempt before payment,
// and the next run measures the lines anew.
void CDevelopManager::GrowMall()
{
    if (!CurrentStation || !CurrentAgent || !g_pStructMap || !g_pStructMap->Allocated())
        return;
    const int cost = kDevelopMallCostFactor * GetDevelopRecord(kKindUndergroundMall, 0).Cost;
    // The full cost must be at hand even when only the half-price catch-up follows. A record cost
    // of 5 makes 100 in full and 50 for catching up.
    if (CurrentAgent->Budget < cost)
        return;
    int startX = 0;
    int startY = 0;
    if (!GetMallStart(*CurrentStation, &startX, &startY))
        return;
    const int m = CurrentAgent->StationLevel;
    if (!IsStructLevel(m))
        return;
    const StationRecord& station = *CurrentStation;
    const int d = GetCellDirection(station.OwnerLevel, station.OwnerX, g_pStructMap, station.OwnerY) & 3;

    // The pieces of the two lines face opposite ways: for d = 0 they have directions 1 and 3.
    DevelopMallLine lines[2] = {{0, (d + 1) % 4, 0, 0, 0}, {1, (d + 3) % 4, 0, 0, 0}};
    lines[0].Length = FindMallEnd(startX, startY, d, m, &lines[0].EndX, &lines[0].EndY);
    lines[1].Length = FindMallEnd(startX + kDevelopMallSideSteps[d].Dx, startY + kDevelopMallSideSteps[d].Dy, d, m,
                                  &lines[1].EndX, &lines[1].EndY);
    // One line ending off the map stops both. This also keeps the cell reads below on the map.
    for (const DevelopMallLine& line : lines) {
        if (!IsStructMapCell(line.EndX, line.EndY))
            return;
    }
    // Both lines have to reach the limit: with 8 and 6 segments the shorter one may still catch
    // up.
    if (lines[0].Length >= kDevelopMallLineLimit && lines[1].Length >= kDevelopMallLineLimit)
        return;

    if (lines[0].Length != lines[1].Length) {
        DevelopMallLine& shorter = lines[0].Length < lines[1].Length ? lines[0] : lines[1];
        const int target = lines[0].Length < lines[1].Length ? lines[1].Length : lines[0].Length;
        const DevelopStep2 step = kDevelopWalkerSteps[d];
        int x = shorter.EndX;
        int y = shorter.EndY;
        // Walks from the end of the shorter line to the length of the longer one and fills the
        // first empty cell. Occupied cells are passed over. With lengths 3 and 5, an empty cell 3
        // is filled and the call ends; if cells 3 and 4 are both occupied, the walk reaches 5 and
        // the lines go on as a pair below.
        for (int p = shorter.Length;; ++p) {
            if (p == target) {
                shorter.EndX = x;
                shorter.EndY = y;
                break;
            }
            if (g_pStructMap->Cell(m, x, y).Kind == kKindEmpty) {
                if (!MallPlaceFits(shorter, x, y, m))
                    return;
                if (PlaceDevelopedStructure(kKindUndergroundMall, shorter.Index, shorter.Direction, x, y, m) != 1)
                    return;
                PayDevelopCost(*this, cost / 2);
                return;
            }
            x += step.Dx;
            y += step.Dy;
            if (!IsStructMapCell(x, y))
                return;
        }
    }

    for (const DevelopMallLine& line : lines) {
        if (!MallPlaceFits(line, line.EndX, line.EndY, m))
            return;
    }
    if (PlaceDevelopedStructure(kKindUndergroundMall, lines[0].Index, lines[0].Direction, lines[0].EndX,
                                lines[0].EndY, m) != 1)
        return;
    PlaceStructure(g_pStructMap, kKindUndergroundMall, lines[1].Index, lines[1].Direction, lines[1].EndX,
                   lines[1].EndY, m);
    PayDevelopCost(*this, cost);
}
