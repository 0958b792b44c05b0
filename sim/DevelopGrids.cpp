// The development manager's stamp grids: the double-buffered influence grid
// and the station-area grid.
#include "sim/DevelopManager.h"

#include "sim/DevelopStamps.h"
#include "sim/DevelopTable.h"
#include "sim/DevelopTopStructure.h"
#include "world/StationTable.h"
#include "world/StructMap.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kDevelopFirstStampKind = 1;
constexpr int kDevelopLastStampKind = 41;
constexpr int kDevelopIndustrialIndex = 4;
// RebuildInfluenceStep handles one cell per call, so a sweep takes 65,536 calls.
constexpr int kDevelopRebuildSteps = kDevelopMapCells; // one sweep

// Whether the stamp of a structure lowers the influence around it: track,
// high-speed and maglev lines, airports, factories and industrial complexes.
bool IsDevelopNegativeInfluence(int kind, int index)
{
    switch (kind) {
    case kKindTrack:
    case kKindHighSpeedLine:
    case kKindMaglevLine:
    case kKindAirport:
    case kKindFactory:
        return true;
    case kKindLandmark:
        // Of the landmarks only index 4 lowers influence; the others raise it.
        return index == kDevelopIndustrialIndex;
    default:
        return false;
    }
}

// The influence of column (x, y) into `grid`.
void AddColumnInfluence(int32_t* grid, int x, int y)
{
    const StructCell* top = GetTopStructure(x, y);
    // A kind outside 1..41 is turned away before the record lookup.
    if (top == nullptr || top->Kind < kDevelopFirstStampKind || top->Kind > kDevelopLastStampKind)
        return;
    const DevelopRecord& record = GetDevelopRecord(top->Kind, top->Index);
    if (record.Stamp == kDevelopNoStamp)
        return;
    if (IsDevelopNegativeInfluence(top->Kind, top->Index))
        SubtractStamp(record.Stamp, grid, x, y);
    else
        AddStamp(record.Stamp, grid, x, y);
}

// Adding and removing walk the same rectangle, so a removal cancels an earlier add only if the
// station record and the stamp are unchanged since.
template <bool Add>
void LayStationArea(int32_t* grid, const StationRecord& station, int stamp)
{
    if (g_pStructMap == nullptr || !g_pStructMap->Allocated())
        return;
    int x0 = 0, y0 = 0, width = 0, depth = 0, direction = 0;
    GetStationAreaRect(station, &x0, &y0, &width, &depth, &direction);
    for (int y = y0; y < y0 + depth; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            // The rectangle may reach past the map edge; such cells are skipped one by one and the
            // rest are still stamped.
            if (!IsStructMapCell(x, y))
                continue;
            if (Add)
                AddStamp(stamp, grid, x, y);
            else
                SubtractStamp(stamp, grid, x, y);
        }
    }
}

} // namespace

void CDevelopManager::ClearBackInfluence()
{
    // The size is that of one buffer, so the front grid keeps its values.
    std::memset(BackInfluence(), 0, sizeof(Influence[0]));
}

// Does a whole sweep in one call. The back buffer may hold part of a stepwise sweep, so it is
// cleared first, and the stepwise sweep starts again from cell 0.
void CDevelopManager::RebuildInfluenceGrids()
{
    ClearBackInfluence();
    int32_t* back = BackInfluence();
    for (int y = 0; y < kDevelopMapSide; ++y)
        for (int x = 0; x < kDevelopMapSide; ++x)
            AddColumnInfluence(back, x, y);
    InfluenceIndex = (InfluenceIndex & 1) ^ 1;
    RebuildPosition = 0;
    ClearBackInfluence();
}

// Readers keep seeing the last finished front buffer while the back one fills cell by cell.
void CDevelopManager::RebuildInfluenceStep()
{
    // A position damaged from outside restarts the sweep rather than reading
    // past the grid.
    if (RebuildPosition < 0 || RebuildPosition >= kDevelopRebuildSteps)
        RebuildPosition = 0;
    // Position 300 is column 44, row 1.
    AddColumnInfluence(BackInfluence(), RebuildPosition % kDevelopMapSide, RebuildPosition / kDevelopMapSide);
    ++RebuildPosition;
    if (RebuildPosition >= kDevelopRebuildSteps) {
        RebuildPosition = 0;
        InfluenceIndex = (InfluenceIndex & 1) ^ 1;
        // The buffer just retired still holds the sums of an earlier sweep; without clearing, the
        // next sweep would add on top of them.
        ClearBackInfluence();
    }
}

void CDevelopManager::AddStationArea(const StationRecord& station, int stamp)
{
    LayStationArea<true>(StationAreaGrid, station, stamp);
}

void CDevelopManager::RemoveStationArea(const StationRecord& station, int stamp)
{
    LayStationArea<false>(StationAreaGrid, station, stamp);
}
