/*
 * Rebuilds what a loaded train table needs but cannot take directly from the file: type ids, speed
 * profiles, models, station flags, trails, occupancy marks and station stamps. The first group
 * works on the table passed in; the rest works on g_pTrainOperation and returns early when a table
 * it needs is missing. Type ids have to be restored before profiles and models, which are derived
 * from them. Station stamps depend on finding the station under a dwelling train, from its head
 * first.
 */
#include "trains/TrainPostLoad.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "trains/EdgeLines.h"
#include "trains/StationStops.h"
#include "trains/StepProfiles.h"
#include "trains/TrackFollowing.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainModels.h"
#include "trains/TrainOperation.h"
#include "trains/TrainTypeList.h"
#include "world/CursorInfo.h"
#include "world/StationTable.h"
#include "world/StructMap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint16_t kNoTrainType = 0xFFFF;
constexpr uint8_t kSlotTypeKeepsStoredId = 254;
constexpr int kSlowestSpeedRank = 20;
constexpr int kStationLinkArrivalStamp = 0;
constexpr int kTrackUnitsPerCell = 32;

bool IsUsedPlacedTrain(const CTrainOperation& t, int i)
{
    return t.slotType[i] != kTrainSlotFree && t.placed[i] != 0;
}

bool IsDwellingAtStation(const CTrainOperation& t, int i)
{
    // State and run mode are separate fields, and a train counts as dwelling when both say so.
    return IsUsedPlacedTrain(t, i) && t.state[i] == kTrainDwelling && t.RunMode(i) == kRunDwelling;
}

// The station at a point in track units (-1: none, or outside the grid).
int StationAtPoint(float x, float y, float z, int* platform)
{
    // A NaN fails none of the range comparisons below and would reach the integer casts, which are
    // undefined for it.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return -1;
    const float cell = static_cast<float>(kTrackUnitsPerCell);
    // Floor, not truncation: x = -5 gives cell -1 and is rejected, where truncation would give
    // cell 0. x = 70 gives cell 2.
    const float cx = std::floor(x / cell), cy = std::floor(y / cell), cl = std::floor(z / cell);
    if (cx < 0.0f || cx >= kStructMapSide || cy < 0.0f || cy >= kStructMapSide || cl < 0.0f ||
        cl >= kStructLevels)
        return -1;
    const int ix = static_cast<int>(cx), iy = static_cast<int>(cy), il = static_cast<int>(cl);
    const int station = g_pStationTable->FindStationIndexAt(ix, iy, il);
    if (station >= 0) {
        int direction = 0;
        *platform = g_pStationTable->GetStationTrackOffset(ix, iy, il, &direction);
    }
    return station;
}

} // namespace

void RestoreTypeIdsFromSlots(CTrainOperation& table)
{
    for (int i = 0; i < kTrainCount; ++i) {
        const uint8_t slot = table.slotType[i];
        if (slot == kTrainSlotFree) {
            table.typeId[i] = kNoTrainType;
            table.typeChecksum[i] = 0;
        } else if (slot != kSlotTypeKeepsStoredId) {
            // The slot byte replaces the stored id, and the checksum is taken anew, so
            // VerifyTrainTypeChecksums can fail such a slot only for a missing or disabled type.
            // The stored checksum matters for slots with 254.
            table.typeId[i] = slot;
            table.typeChecksum[i] = CalcTrainTypeChecksum(FindTrainType(slot));
        }
    }
}

bool VerifyTrainTypeChecksums(const CTrainOperation& table)
{
    for (int i = 0; i < kTrainCount; ++i) {
        if (table.slotType[i] == kTrainSlotFree)
            continue;
        const TrainTypeRecord* record = FindTrainType(table.typeId[i]);
        if (record == nullptr || record->enabled == 0 || CalcTrainTypeChecksum(record) != table.typeChecksum[i])
            return false;
    }
    return true;
}

void SetTrainSpeedProfiles(CTrainOperation& table, int i)
{
    const int rank = std::clamp(GetTrainSpeedRank(table.typeId[i]), 1, kSlowestSpeedRank);
    table.speedRank[i] = rank;
    table.cruiseStepMs[i] = CruiseStepMsForRank(rank);
    const int32_t t = static_cast<int32_t>(table.cruiseStepMs[i]);
    // Both profiles fall from 4t to t. Acceleration reads its entries forwards and braking reads
    // them from the end, so with t = 7,500 a stop begins at 7,500 ms a step and ends at 30,000.
    BuildSlopeProfile(table.accelProfile[i], kTrainAccelSteps, 4 * t, t);
    BuildSlopeProfile(table.brakeProfile[i], kTrainBrakeSteps, 4 * t, t);
}

void RestoreTrainProfiles(CTrainOperation& table)
{
    for (int i = 0; i < kTrainCount; ++i)
        if (table.typeId[i] != kNoTrainType)
            SetTrainSpeedProfiles(table, i);
}

void RestoreTrainModelsAfterLoad()
{
    CTrainOperation* t = g_pTrainOperation;
    if (t == nullptr)
        return;
    for (int i = 0; i < kTrainCount; ++i) {
        if (t->slotType[i] == kTrainSlotFree)
            continue;
        PrepareTrainModelSlot(i, t->typeId[i], t->CarCount(i));
        // With one car the lead index cannot tell the direction, so the sign of travelDir decides.
        const int reversed = t->CarCount(i) == 1 ? (t->Car(i, 0).travelDir < 0 ? 1 : 0) : (t->leadCar[i] != 0 ? 1 : 0);
        SetTrainModelReversed(i, reversed);
    }
    // Runs after the model slots are prepared, and also covers free slots.
    for (int i = 0; i < kTrainCount; ++i)
        RefreshCarLoads(i);
    RestoreEdgeVehicleModels();
}

void RecomputeTrainStationFlags()
{
    CTrainOperation* t = g_pTrainOperation;
    if (t == nullptr)
        return;
    // Free and unplaced slots get 0, so a stale flag cannot outlive the load.
    for (int i = 0; i < kTrainCount; ++i)
        t->stationFlag[i] = IsUsedPlacedTrain(*t, i) && CanDepartFromStation(i) == 0 ? 1 : 0;
}

void RebuildTrainPathsAfterLoad()
{
    CTrainOperation* t = g_pTrainOperation;
    if (t == nullptr || g_pStructMap == nullptr)
        return;
    // The trail is rebuilt from the lead car, because the cars behind replay their positions from
    // it.
    for (int i = 0; i < kTrainCount; ++i)
        if (IsUsedPlacedTrain(*t, i))
            RebuildTrainTrail(t->Car(i, t->LeadCarIndex(i)), i);
}

void RebuildTrackOccupancy()
{
    CTrainOperation* t = g_pTrainOperation;
    CStructMap* grid = g_pStructMap;
    if (t == nullptr || grid == nullptr || !grid->Allocated())
        return;
    for (int level = 0; level < kStructLevels; ++level)
        for (int y = 0; y < kStructMapSide; ++y)
            for (int x = 0; x < kStructMapSide; ++x) {
                // Old marks are cleared over the whole grid before a train marks its cells;
                // clearing inside the second loop would wipe marks just set.
                StructCell& cell = grid->Cell(level, x, y);
                // A station's track rows are mostly continuation cells, which
                // carry the marks of the cars standing on them as well.
                if (cell.Kind == kKindStation || cell.Kind == kKindTrack ||
                    (cell.Kind == kKindContinuation && GetCellKind(level, x, grid, y) == kKindStation))
                    cell.State = 0;
            }
    for (int i = 0; i < kTrainCount; ++i)
        if (IsUsedPlacedTrain(*t, i))
            MarkTrainCells(i, static_cast<uint8_t>(i + 1));
}

int FindTrainStation(const CTrainOperation& table, int train, int* platform)
{
    *platform = 0;
    if (g_pStationTable == nullptr || train < 0 || train >= kTrainCount)
        return -1;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    table.GetTrainHeadPosition(train, &x, &y, &z);
    int station = StationAtPoint(x, y, z, platform);
    if (station < 0) {
        // The head can lie just past the station's cells or outside the grid, so the centre of the
        // lead car is tried before giving up.
        table.GetTrainLeadCentre(train, &x, &y, &z);
        station = StationAtPoint(x, y, z, platform);
    }
    return station;
}

void StampTrainsAfterLoad()
{
    CTrainOperation* t = g_pTrainOperation;
    CStationTable* stations = g_pStationTable;
    if (t == nullptr || stations == nullptr)
        return;
    for (int i = 0; i < kTrainCount; ++i) {
        if (!IsDwellingAtStation(*t, i))
            continue;
        int platform = 0;
        const int station = FindTrainStation(*t, i, &platform);
        if (station < 0)
            continue;
        // The link takes over the saved arrival time, so the stop goes on from where it was
        // instead of starting again.
        stations->TrainLinkStation[i] = station;
        stations->TrainLinkWord[i] = platform;
        stations->TrainLinkStamps[kStationLinkArrivalStamp][i] = t->stopRecords[i].arrivalTimeMs;
    }
}

void StampTrainsAtStations()
{
    CTrainOperation* t = g_pTrainOperation;
    if (t == nullptr)
        return;
    for (int i = 0; i < kTrainCount; ++i) {
        int platform = 0;
        // The platform is not used here; the lookup only confirms that a station is there.
        if (IsDwellingAtStation(*t, i) && FindTrainStation(*t, i, &platform) >= 0)
            t->stopRecords[i].arrivalTimeMs = g_GameClock.Time;
    }
}

void StampTrainAtStation(int i)
{
    CTrainOperation* t = g_pTrainOperation;
    const CStationTable* stations = g_pStationTable;
    if (t == nullptr || stations == nullptr || i < 0 || i >= kTrainCount || !IsDwellingAtStation(*t, i))
        return;
    const int shown = stations->GetStationIndex(g_pSelectedStation);
    int platform = 0;
    // With no shown station the index is negative. That is tested first, since FindTrainStation
    // also answers -1 and the two would compare equal.
    if (shown >= 0 && FindTrainStation(*t, i, &platform) == shown)
        t->stopRecords[i].arrivalTimeMs = g_GameClock.Time;
}
