// Binding of the development agents to the stations, and the road access
// stamps: the structure grid reports every structure placed or removed.
#include "sim/DevelopManager.h"
#include "sim/DevelopOwnership.h"
#include "sim/DevelopStations.h"

#include "sim/DevelopStamps.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"

namespace {

constexpr int kBindingAccessStamp = 6;
constexpr int kBindingFirstSurveyLevel = 2;
constexpr int kBindingOwnerParts = 5; // kind-5 indexes 0..4: a station's owner part

// The station-area stamp of a station type; -1: none.
int DevelopStationAreaStamp(int stationKind)
{
    switch (stationKind) {
    case kStationGround: return 13;
    case kStationElevated: return 16;
    case kStationUnderground: return 10;
    default: return -1;
    }
}

bool IsDevelopAccessCell(int kind, int index)
{
    return kind == kKindRoad || (kind == kKindTrack && index >= kFirstCrossingPart && index <= kLastCrossingPart);
}

// The 65 x 65 square around (x, y), row by row: for each map cell, every
// station cell on levels 2..15 whose station has an agent goes to
// station(agent index), then the map cell itself to cell(cx, cy). Nothing
// without a structure grid.
template <typename StationVisit, typename CellVisit>
void ScanStationSquare(int x, int y, StationVisit station, CellVisit cell)
{
    if (g_pStructMap == nullptr || !g_pStructMap->Allocated())
        return;
    for (int dy = -kDevelopSquareRadius; dy <= kDevelopSquareRadius; ++dy) {
        for (int dx = -kDevelopSquareRadius; dx <= kDevelopSquareRadius; ++dx) {
            const int cx = x + dx;
            const int cy = y + dy;
            if (!IsStructMapCell(cx, cy))
                continue;
            for (int l = kBindingFirstSurveyLevel; l < kStructLevels; ++l) {
                if (g_pStructMap->Cell(l, cx, cy).Kind != kKindStation)
                    continue;
                const int other = DevelopStationIndexAt(cx, cy, l);
                if (other >= 0 && other < kDevelopAgentCount)
                    station(other);
            }
            cell(cx, cy);
        }
    }
}

} // namespace

void CDevelopManager::OnStructurePlaced(int kind, int x, int y, int /*manager*/, int level, int index, int flag)
{
    if (!IsStructMapCell(x, y))
        return;
    if (kind == kKindStation && index >= 0 && index < kBindingOwnerParts) {
        if (g_pStationTable == nullptr)
            return;
        StationRecord* station = g_pStationTable->FindStationAt(x, y, level);
        if (station == nullptr)
            return;
        const int stationIndex = g_pStationTable->GetStationIndex(station);
        if (stationIndex < 0 || stationIndex >= kDevelopAgentCount)
            return;
        const int stamp = DevelopStationAreaStamp(station->Kind);
        if (stamp >= 0)
            AddStationArea(*station, stamp);
        CDevelopAgent& agent = Agents[stationIndex];
        agent.Reset();
        agent.StationX = station->OwnerX;
        agent.StationY = station->OwnerY;
        agent.StationLevel = station->OwnerLevel;
        agent.Survey(*this, flag);
        agent.WeeklyReset();
        return;
    }
    if (IsDevelopAccessCell(kind, index))
        AddStamp(kBindingAccessStamp, AccessGrid, x, y);
}

void CDevelopManager::OnStructureRemoved(int level, int x, int y)
{
    if (g_pStructMap == nullptr || !g_pStructMap->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return;
    // A continuation cell stands for its owner; an empty cell stays as it is.
    if (g_pStructMap->Cell(level, x, y).Kind != kKindEmpty) {
        const DevelopOwner owner = FindDevelopOwner(level, x, y);
        if (owner.Level < 0)
            return;
        level = owner.Level;
        x = owner.X;
        y = owner.Y;
    }
    const StructCell& cell = g_pStructMap->Cell(level, x, y);
    // A station's owner part; the station rebuild reports the old owner
    // after its cells are gone, so an empty cell that is still a station's
    // owner counts as one too.
    const bool stationPart = cell.Kind == kKindStation && cell.Index < kBindingOwnerParts;
    if ((stationPart || cell.Kind == kKindEmpty) && g_pStationTable != nullptr) {
        const StationRecord* station = g_pStationTable->FindStationAt(x, y, level);
        if (station == nullptr)
            return;
        const int stamp = DevelopStationAreaStamp(station->Kind);
        if (stamp >= 0)
            RemoveStationArea(*station, stamp);
        // Every in-use station cell of the square loses one neighbour.
        ScanStationSquare(
            station->OwnerX, station->OwnerY, [&](int other) { Agents[other].NeighbourCount -= 1; },
            [](int, int) {});
        return;
    }
    if (IsDevelopAccessCell(cell.Kind, cell.Index))
        SubtractStamp(kBindingAccessStamp, AccessGrid, x, y);
}

void CDevelopAgent::Survey(CDevelopManager& manager, int flag)
{
    EndCycle();
    const CDevelopAgent* self = this;
    ScanStationSquare(
        StationX, StationY,
        [&](int other) {
            if (flag == 1) {
                NeighbourCount += 1;
            } else {
                manager.Agents[other].NeighbourCount += 1;
                if (&manager.Agents[other] != self)
                    NeighbourCount += 1;
            }
        },
        [&](int cx, int cy) { SampleCell(cx, cy); });
    EndCycle();
}

void CDevelopManager::RegisterAllStructures()
{
    if (g_pStructMap == nullptr || !g_pStructMap->Allocated())
        return;
    for (int y = 0; y < kStructMapSide; ++y) {
        for (int x = 0; x < kStructMapSide; ++x) {
            const ColumnLevelRange range = g_pStructMap->Range(x, y);
            if (range.Highest == kEmptyColumnLevel || range.Lowest == kEmptyColumnLevel)
                continue;
            const int top = std::min<int>(range.Highest, kStructLevels - 1);
            for (int level = top; level >= range.Lowest; --level) {
                const StructCell& cell = g_pStructMap->Cell(level, x, y);
                if (cell.Kind != kKindEmpty)
                    OnStructurePlaced(cell.Kind, x, y, 0, level, cell.Index, 1);
            }
        }
    }
}
