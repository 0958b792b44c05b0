/*
 * Surveys the map in square blocks and derives area values, city figures and the amounts that can
 * be drawn near a point. Each RecomputeAreaStats call adds one or more blocks to a working census;
 * when the last block is done, PublishAreaPass copies the sums to the public state and clears the
 * census. Readers therefore see block sums from the last complete pass, not a half-finished one.
 * SmoothAreaPools moves the pools toward the published targets, and CollectAreaAmount draws them
 * down.
 */
#include "sim/AreaStats.h"
#include "math/ScalarMath.h"

#include "sim/EventSlot.h"
#include "sim/WaterCraft.h"

#include "core/WorldPointers.h"
#include "sim/Prices.h"
#include "sim/PropertyTable.h"
#include "sim/SimTicks.h"
#include "sim/StructPriceTable.h"
#include "trains/PointSchedule.h"
#include "trains/TrainOperation.h"
#include "world/MapData.h"
#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/TrackShapes.h"

#include <cmath>
#include <cstring>

AreaStatsState g_AreaStats = {};
CityStatsState g_CityStats = {};
PortListState& g_PortList = g_EventSchedulingWords.Ports;
AirportCellState g_AirportCell;
AreaStatsServices g_AreaStatsServices;

namespace {

constexpr int kAreaBlockCells = 16;
constexpr int kAreaMaxGround = 11;
constexpr int kAreaMinLevel = 2;
constexpr int kAreaSearchRange = 24;
constexpr int kAreaWeightSteps = 16;
constexpr int kTrackGroupCount = 11;
constexpr int kTotalStations = 100;
constexpr int kTotalPointSchedules = 500;

// Running sums of the pass in progress. Population and the money values are 64-bit because they
// add up over the whole map, while the block sums wrap at 32 bits.
struct AreaCensus {
    int32_t Values[kAreaBlockCount];
    int32_t CategoryAmounts[kAreaBlockCount][kAreaCategoryCount];
    int32_t Tallies[kAreaBlockCount][kAreaTallyCount];
    int32_t RoadCells, PortCount, AirportCount, CrossingCells, StationSizeSum;
    int32_t TunnelCells, BridgeEnds, TrackCount, LandCount, ParksAndSchools;
    int32_t LandmarkCount[3];
    int64_t Population, RailwayValue, PortValue, AirportValue;
};

AreaCensus g_AreaCensus = {};
// The next block to survey; both cursors at 0 mark the start of a pass.
int32_t g_AreaCursorX = 0;
int32_t g_AreaCursorY = 0;
// Stays 1 to spread the work over many calls, and is raised only while ForceRecomputeAreaStats
// runs.
int32_t g_AreaBlocksPerCall = 1;

int GroundLevel(int x, int y) { return GetPropertyGroundLevel(x, y); }

bool IsWaterCell(int x, int y)
{
    return g_pMapData && g_pMapData->Grid.Allocated() &&
           (g_pMapData->Grid.Cell(x, y).Flags & kCellClassMask) == kCellWater;
}

// Multiplies before dividing and drops the fraction: a price of 75 counts 37.
int64_t HalfBuildPrice(int kind, int index) { return GetStructBuildPrice(kind, index) * 50 / 100; }

void CountTrackCell(const StructCell& c)
{
    AreaCensus& a = g_AreaCensus;
    const int code = c.Index;
    // A cell of this sort can hold up to three track parts, each counted and valued by itself.
    if (ClassifyTrackPiece(code).Group >= 0) {
        const int ids[3] = {code, c.SecondPart, c.ThirdPart};
        for (int id : ids) {
            if (id == kNoTrackPart)
                continue;
            const TrackPieceClass k = ClassifyTrackPiece(id);
            // The id must come back unchanged from its group and variant; one that does not is
            // left out of both count and value.
            if (k.Group < 0 || k.Group >= kTrackGroupCount || TrackPieceIdFromClass(k.Group, k.Variant) != id)
                continue;
            a.TrackCount += 1;
            a.RailwayValue += HalfBuildPrice(kKindFirstTrackGroup + k.Group, k.Variant);
        }
        // The parts are already valued, so the gradient price at the end must not be added too.
        return;
    }
    switch (code) {
    case 1:
        // Only the cell with a zero owner offset raises the count, but the break leads every cell
        // of this code to the value below.
        if (c.OwnerDx == 0 && c.OwnerDy == 0)
            a.TrackCount += 1;
        break;
    case 4:
        a.TrackCount += 1;
        a.BridgeEnds += 1;
        break;
    case 5: case 6: case 7:
        a.TrackCount += 1;
        break;
    case 52: case 53: case 54:
        a.TrackCount += 1;
        a.CrossingCells += 1;
        break;
    case 121:
        a.TrackCount += 1;
        a.TunnelCells += 1;
        break;
    // Other codes leave here and add neither count nor value.
    default:
        return;
    }
    a.RailwayValue += HalfBuildPrice(kKindGradientParts, GetStructureClass(code));
}

void CountStationCell(int x, int y, int level, const StructCell& c)
{
    if (!g_pStationTable)
        return;
    const StationRecord* r = g_pStationTable->FindStationAt(x, y, level);
    if (!r)
        return;
    g_AreaCensus.StationSizeSum += c.Index + 1;
    // The price depends on the level relative to the ground, so the same platform is valued
    // differently at another height. Half of it counts, as for track.
    const int64_t cost =
        CalcStructureCost(kKindStationItems, r->Kind, level - GroundLevel(x, y), 0, r->PlatformLength, c.Index + 1);
    g_AreaCensus.RailwayValue += cost * 50 / 100;
}

void CensusCell(int block, int x, int y)
{
    AreaCensus& a = g_AreaCensus;
    const int ground = GroundLevel(x, y);
    // Counted before the empty-column exit, so bare land is included.
    if (!IsWaterCell(x, y) && (ground > kAreaMaxGround ? kAreaMaxGround : ground) >= kAreaMinLevel)
        a.LandCount += 1;
    const ColumnLevelRange& range = g_pStructMap->Range(x, y);
    if (range.Highest == kEmptyColumnLevel && range.Lowest == kEmptyColumnLevel)
        return;
    // Stations and track are looked up on every occupied level, because they may lie above or
    // below the ground; all other kinds are read from one level further down.
    for (int level = range.Lowest; level <= range.Highest && level < kStructLevels; ++level) {
        const StructCell& c = g_pStructMap->Cell(level, x, y);
        if (c.Kind == kKindStation)
            CountStationCell(x, y, level, c);
        else if (c.Kind == kKindTrack)
            CountTrackCell(c);
    }
    // Low ground is read at level 2: ground 0 gives level 2, ground 5 gives level 5.
    const int L = ground > kAreaMinLevel ? ground : kAreaMinLevel;
    if (L >= kStructLevels)
        return;
    const StructCell& c = g_pStructMap->Cell(L, x, y);
    const int K = c.Kind;
    int I = c.Index;
    int kind = 0, index = 0, direction = 0;
    switch (K) {
    case kKindEmpty:
        return;
    case kKindRoad:
        a.RoadCells += 1;
        break;
    case kKindPort:
        if (GetPropertyCellInfo(x, y, L, &kind, &index, &direction)) {
            // Ports of any owner enter the list and the count; the value takes in company property
            // alone.
            RegisterPort(x, y, c.Direction);
            a.PortCount += 1;
            if (IsCompanyProperty(x, y, L))
                a.PortValue += CalcPropertyPrice(x, y);
        }
        break;
    case kKindAirport:
        // Overwritten by each airport cell found, so the last one surveyed remains.
        g_AirportCell.X = x;
        g_AirportCell.Y = y;
        g_AirportCell.Direction = c.Direction;
        if (GetPropertyCellInfo(x, y, L, &kind, &index, &direction)) {
            a.AirportCount += 1;
            if (IsCompanyProperty(x, y, L))
                a.AirportValue += CalcPropertyPrice(x, y);
        }
        break;
    case kKindPark:
    case kKindSchool:
        a.ParksAndSchools += 1;
        break;
    case kKindMaterialYard: {
        const int yardClass = GetMaterialYardClass(c.State);
        if (yardClass > 0)
            a.RailwayValue += HalfBuildPrice(kKindMaterialYard, yardClass);
        break;
    }
    case kKindLandmark:
        // Indexes 1 to 3 fill entries 0 to 2, and landmarks the company does not own are passed
        // over.
        if (I >= 1 && I <= 3 && IsCompanyProperty(x, y, L))
            a.LandmarkCount[I - 1] += 1;
        break;
    default:
        break;
    }
    // Stations and track were handled in the level loop and have no share in the block sums.
    if (K < 1 || K > 44 || K == kKindStation || K == kKindTrack)
        return;
    // These two kinds use their index 0 price record whatever index the cell holds.
    if (K == kKindContinuation || K == kKindSkiResort)
        I = 0;
    if (I >= kItemSubCount)
        return;
    const StructPriceRecord* r = FindStructPriceRecord(K, I);
    if (!r)
        return;
    a.Values[block] = WrapAdd32(a.Values[block], r->AreaValue);
    if (r->AreaCategory >= 0 && r->AreaCategory < kAreaCategoryCount)
        a.CategoryAmounts[block][r->AreaCategory] = WrapAdd32(a.CategoryAmounts[block][r->AreaCategory], r->AreaValue);
    for (int t = 0; t < kAreaTallyCount; ++t)
        a.Tallies[block][t] = WrapAdd32(a.Tallies[block][t], r->Tallies[t]);
    // Tally 6 is the population; it also stays in the block's tallies, but PublishAreaPass leaves
    // it out of the character sums.
    a.Population += r->Tallies[6];
}

void CensusBlock(int bx, int by)
{
    // ForEachNearBlock numbers blocks by the same formula; the two must change together.
    const int block = bx * kAreaBlockSide + by;
    for (int y = by * kAreaBlockCells; y < by * kAreaBlockCells + kAreaBlockCells; ++y)
        for (int x = bx * kAreaBlockCells; x < bx * kAreaBlockCells + kAreaBlockCells; ++x)
            CensusCell(block, x, y);
}

int32_t CountTrainsInUse()
{
    if (!g_pTrainOperation)
        return 0;
    int32_t n = 0;
    for (int t = 0; t < kTrainCount; ++t)
        if (g_pTrainOperation->slotType[t] != kTrainSlotFree)
            ++n;
    return n;
}

void PublishAreaPass()
{
    AreaCensus& a = g_AreaCensus;
    CityStatsState& s = g_CityStats;
    int64_t sums[6] = {};
    // Targets are replaced at once, while the pools keep their level until SmoothAreaPools moves
    // them.
    std::memcpy(g_AreaStats.Targets, a.Values, sizeof(a.Values));
    std::memcpy(g_AreaStats.CategoryAmounts, a.CategoryAmounts, sizeof(a.CategoryAmounts));
    std::memcpy(g_AreaStats.Tallies, a.Tallies, sizeof(a.Tallies));
    for (int b = 0; b < kAreaBlockCount; ++b)
        for (int t = 0; t < 6; ++t)
            sums[t] += a.Tallies[b][t];

    s.RoadCells = a.RoadCells;
    s.PortCount = a.PortCount;
    s.AirportCount = a.AirportCount;
    // EvaluateGoals reads the population from this entry, so it sees the last published pass.
    g_YearlyValue[0] = a.Population;
    s.CrossingCells = a.CrossingCells;
    s.StationSizeSum = a.StationSizeSum;
    s.TrainsInUse = CountTrainsInUse();
    // Two counted cells make one tunnel or bridge, and an odd one is dropped: 5 cells give 2.
    s.Tunnels = a.TunnelCells / 2;
    s.Bridges = a.BridgeEnds / 2;
    s.TrackCount = a.TrackCount;
    std::memcpy(s.LandmarkCount, a.LandmarkCount, sizeof(s.LandmarkCount));
    s.ParksAndSchools = a.ParksAndSchools;
    s.RailwayFacilityValue = a.RailwayValue;
    s.PortValue = a.PortValue;
    s.AirportValue = a.AirportValue;
    s.LandCount = a.LandCount;
    // An open line project is worth a sum of its own, added to what the cells gave.
    for (int line = 0; line < 2; ++line)
        if (g_AreaStatsServices.GetLineProjectState && g_AreaStatsServices.GetLineProjectState(line) == 2 &&
            g_AreaStatsServices.GetLineProjectValue)
            s.RailwayFacilityValue += g_AreaStatsServices.GetLineProjectValue(line);

    int64_t m = 0;
    int character = 0;
    // The strict comparison leaves a tie with the lower tally. The character is the tally number
    // plus 1, and 0 when even the largest sum is below 1,000.
    for (int t = 0; t < 6; ++t)
        if (sums[t] > m) {
            m = sums[t];
            character = t + 1;
        }
    s.DominantCharacter = m < 1'000 ? 0 : character;
    // Shares are measured against the largest sum, not the total: 300 beside a largest of 1,200
    // gives 2,500, and the largest itself 10,000. The divisor of 1 covers a map where no sum is
    // positive.
    const int64_t divisor = m > 0 ? m : 1;
    for (int t = 0; t < 6; ++t) {
        int64_t share = sums[t] * 10'000 / divisor;
        s.CharacterShares[t] = static_cast<int32_t>(share < 0 ? 0 : (share > 10'000 ? 10'000 : share));
    }
    const int64_t p = a.Population;
    s.CityClass = p < 1'000 ? 0 : p < 5'000 ? 1 : p < 50'000 ? 2 : p < 100'000 ? 3 : p < 150'000 ? 4 : 5;
    a = AreaCensus{};
}

// The blocks that count for point (x, y) with their weight numerator
// 16 - d, bx outer and by inner.
template <typename F>
void ForEachNearBlock(int x, int y, F&& visit)
{
    // Weights fall with the distance to the block centre. For point (20, 8) the centre (8, 8) is
    // 12 away and weighs 4, the centre (24, 8) is 4 away and weighs 12, and the blocks below them
    // are 16 or more away and drop out.
    for (int bx = 0; bx < kAreaBlockSide; ++bx) {
        const int cx = bx * kAreaBlockCells + 8;
        if (cx < x - kAreaSearchRange || cx > x + kAreaSearchRange)
            continue;
        for (int by = 0; by < kAreaBlockSide; ++by) {
            const int cy = by * kAreaBlockCells + 8;
            if (cy < y - kAreaSearchRange || cy > y + kAreaSearchRange)
                continue;
            const float dx = static_cast<float>(x - cx), dy = static_cast<float>(y - cy);
            const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
            if (d >= kAreaWeightSteps)
                continue;
            // A visitor that returns false ends the whole walk, not just the current column.
            if (!visit(bx * kAreaBlockSide + by, kAreaWeightSteps - d))
                return;
        }
    }
}

} // namespace

void RecomputeAreaStats()
{
    if (g_AreaCursorX == 0 && g_AreaCursorY == 0)
        g_AreaCensus = AreaCensus{};
    // These counts and the line flags are refreshed on every call, without waiting for the pass to
    // end.
    g_CityStats.PointSchedulesInUse = kTotalPointSchedules - CountFreeDiagrams();
    g_CityStats.StationsInUse = g_pStationTable ? kTotalStations - g_pStationTable->GetFreeStationCount() : 0;
    for (int line = 0; line < 2; ++line)
        g_CityStats.LineOpen[line] =
            g_AreaStatsServices.GetLineProjectState && g_AreaStatsServices.GetLineProjectState(line) == 2 ? 1 : 0;
    // Runs before the survey so that slots of vanished ports are free when RegisterPort looks for
    // one.
    ValidatePorts();
    const bool haveGrid = g_pStructMap && g_pStructMap->Allocated();
    // Without a grid the cursor still advances, and the pass ends by publishing zero cell sums.
    for (int n = 0; n < g_AreaBlocksPerCall; ++n) {
        if (haveGrid)
            CensusBlock(g_AreaCursorX, g_AreaCursorY);
        if (++g_AreaCursorX < kAreaBlockSide)
            continue;
        g_AreaCursorX = 0;
        if (++g_AreaCursorY < kAreaBlockSide)
            continue;
        g_AreaCursorY = 0;
        PublishAreaPass();
        // A call stops at the end of a pass, even if its block allowance is not used up.
        return;
    }
}

void ForceRecomputeAreaStats()
{
    // Going back to block 0 makes RecomputeAreaStats discard a half-done pass, so no block is
    // counted twice.
    g_AreaCursorX = 0;
    g_AreaCursorY = 0;
    g_AreaBlocksPerCall = kAreaBlockCount;
    RecomputeAreaStats();
    g_AreaBlocksPerCall = 1;
}

void SmoothAreaPools()
{
    // Each step closes an eighth of the gap: with a target of 800, a pool of 0 becomes 100, then
    // 187. Truncation stops a rising pool a little short, here at 793. The 64-bit product keeps 7
    // times a large pool from overflowing.
    for (int b = 0; b < kAreaBlockCount; ++b)
        g_AreaStats.Pools[b] =
            static_cast<int32_t>((static_cast<int64_t>(g_AreaStats.Targets[b]) + 7 * int64_t{g_AreaStats.Pools[b]}) / 8);
}

int32_t SumAreaValueNear(int x, int y)
{
    int64_t sum = 0;
    ForEachNearBlock(x, y, [&](int b, int w) {
        sum += w * static_cast<int64_t>(g_AreaStats.Targets[b]) / kAreaWeightSteps;
        return true;
    });
    return static_cast<int32_t>(sum);
}

// Mode 1 takes the amount out of the pools and respects the limit; any other mode just adds up
// what is there, ignoring both.
int32_t CollectAreaAmount(int x, int y, int mode, int limit)
{
    const bool take = mode == 1;
    int64_t factors[kAreaCategoryCount];
    for (int c = 0; c < kAreaCategoryCount; ++c)
        factors[c] = GetAreaCategoryFactor(c);
    int64_t total = 0;
    ForEachNearBlock(x, y, [&](int b, int w) {
        if (take && total >= limit)
            return false;
        for (int c = 0; c < kAreaCategoryCount; ++c) {
            int64_t a = static_cast<int64_t>(g_AreaStats.CategoryAmounts[b][c]) * w / kAreaWeightSteps;
            // An amount of 800 at weight 4 gives 200, and a factor of 150 makes that 300.
            a = factors[c] * a / 100;
            if (take) {
                if (a > limit)
                    a = limit;
                // The categories of a block share one pool, so earlier ones leave less for later
                // ones.
                if (a > g_AreaStats.Pools[b])
                    a = g_AreaStats.Pools[b];
                g_AreaStats.Pools[b] = static_cast<int32_t>(g_AreaStats.Pools[b] - a);
            }
            total += a;
        }
        return true;
    });
    // The limit is tested between blocks, so one block's categories can pass it together: 80 and
    // 50 against a limit of 100 return 100.
    if (take && total > limit)
        total = limit;
    return static_cast<int32_t>(total);
}

void RegisterPort(int x, int y, int direction)
{
    PortListState& p = g_PortList;
    // Every pass meets the same ports again, so a known position and direction must not take a
    // second slot.
    for (int i = 0; i < kPortListSize; ++i)
        if (p.X[i] == x && p.Y[i] == y && p.Direction[i] == direction)
            return;
    // Both 0 and the -1 set by ValidatePorts mark a free slot. When none is free, the port is left
    // off the list.
    for (int i = 0; i < kPortListSize; ++i)
        if (p.X[i] < 1) {
            p.X[i] = x;
            p.Y[i] = y;
            p.Direction[i] = direction;
            return;
        }
}

void ValidatePorts()
{
    PortListState& p = g_PortList;
    for (int i = 0; i < kPortListSize; ++i) {
        if (p.X[i] < 0)
            continue;
        const bool onMap = IsStructMapCell(p.X[i], p.Y[i]);
        // With no grid allocated nothing passes as a port, and the occupied slots are emptied.
        const bool port = onMap && g_pStructMap && g_pStructMap->Allocated() &&
                          g_pStructMap->Cell(2, p.X[i], p.Y[i]).Kind == kKindPort;
        if (port)
            continue;
        // The slot is emptied in place without moving the others, because its index also
        // identifies the freighter to stop.
        p.X[i] = p.Y[i] = p.Direction[i] = -1;
        StopPortFreighter(i);
    }
}

int32_t GetAreaBlockTally(int block, int tally)
{
    // An index out of range reads as 0, so callers need no check of their own.
    if (block < 0 || block >= kAreaBlockCount || tally < 0 || tally >= kAreaTallyCount)
        return 0;
    return g_AreaStats.Tallies[block][tally];
}

int32_t CalcAreaClimateBonus()
{
    const CityStatsState& s = g_CityStats;
    int32_t bonus = 0;
    bonus += s.LineOpen[0] ? 5 : 0;
    bonus += s.LineOpen[1] ? 5 : 0;
    bonus += s.AirportCount > 0 ? 5 : 0;
    bonus += s.LandmarkCount[0] > 0 ? 1 : 0;
    bonus += s.LandmarkCount[1] > 0 ? 2 : 0;
    bonus += s.LandmarkCount[2] > 0 ? 4 : 0;
    // Each threshold reached adds 1, so 12 parks and schools give 2. All the terms together reach
    // at most 25.
    for (int threshold : {6, 11, 21})
        bonus += s.ParksAndSchools >= threshold ? 1 : 0;
    return bonus;
}

void ResetAreaStats()
{
    // The port list and the airport cell are kept. With the cursor at 0, the next call starts a
    // new pass.
    g_AreaStats = AreaStatsState{};
    g_CityStats = CityStatsState{};
    g_AreaCensus = AreaCensus{};
    g_AreaCursorX = g_AreaCursorY = 0;
    g_AreaBlocksPerCall = 1;
}
