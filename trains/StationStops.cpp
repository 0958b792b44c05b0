/*
 * Brings trains to a halt at platforms, holds them there and sends them off again. ApproachStation
 * brakes the train, ArriveAtStation stamps the time, and HandleStationArrival settles passengers
 * or starts a freight job; HandleStationStop then applies the timetable entry until a rule lets
 * the train go. Departures and passes run through ReleaseWaitingTrains, which marks the trains
 * waiting for them and decides their stops at once, so one departure can set off others in nested
 * calls. The stop records, arrival clocks and link stamps carry the state between these steps.
 */
#include "trains/StationStops.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "core/Calendar.h"
#include "trains/StationTimetable.h"
#include "trains/TrackFollowing.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainModels.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPlacement.h"
#include "trains/TrainPoses.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainRunning.h"
#include "world/ConstructionMaterials.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/TrackShapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Set while the world's station stops run (EnableStationStops).
bool s_StationStopsRunning = false;

constexpr int64_t kStopsHourMs = 3'600'000;
constexpr int64_t kStopsMinuteMs = 60'000;
constexpr int kStopsBrakeSteps = kTrainBrakeSteps;
// Goes into periodMs of each new freight job: three minutes in the unit of kStopsMinuteMs.
constexpr uint32_t kStopsFreightPeriodMs = 180'000;
constexpr uint16_t kStopsUnloadingFlag = 0x1000;
constexpr uint16_t kStopsLoadingFlag = 0x2000;
// Job status runs from 0 (running) to 0x80 (done) to 0x40. StopsAdvanceJob makes the last step
// once it has cleared the stop flags, so the end of a job is handled once.
constexpr uint16_t kStopsJobFinished = 0x80;
constexpr uint16_t kStopsJobAcknowledged = 0x40;
// Platform marks hold the quadrant 0..3 of another train. Both special values have bit 7 set, so a
// rule that tests (mark & 0x80) == 0 skips empty entries and the train's own platform alike.
constexpr uint8_t kStopsNoMark = 0xFF;
constexpr uint8_t kStopsOwnMark = 0x80;
constexpr int kStopsNoExitPiece = 217;
constexpr int kStopsPointPieces[] = {67, 74, 81, 88, 92, 99, 106, 113};

// Link stamps of the station table, one row each.
constexpr int kStopsLinkArrival = 0;
// Written by the OneHour rule alone; the other rules leave the old stamp in place.
constexpr int kStopsLinkPlanned = 1;
constexpr int kStopsLinkWaiting = 2;
constexpr int kStopsLinkDeparture = 3;
constexpr int kStopsLinkWaitAtDeparture = 4;

// Also covers the missing train table, so callers may dereference g_pTrainOperation once this has
// returned true.
bool StopsIsTrain(int i) { return g_pTrainOperation != nullptr && i >= 0 && i < kTrainCount; }

bool StopsIsPlatform(int p) { return p >= 1 && p <= kStationPlatforms; }

// Where a train's head stands: its cell and, on a station, the station, its
// platform (1..5, 0 when the cell is on none) and records.
struct StopsPlace {
    int x = -1, y = -1, level = -1;
    float fx = 0.0f, fy = 0.0f;   // the head in track units
    int station = -1;
    int platform = 0;
    StationRecord* record = nullptr;
    StationTimetableRecord* timetable = nullptr;
};

StopsPlace StopsPlaceAt(float x, float y, float z)
{
    // Filled in stages, and each early return leaves the remaining fields at their defaults.
    // Callers therefore test station, then platform, then timetable, which can be null even on a
    // station.
    StopsPlace at;
    at.fx = x;
    at.fy = y;
    // Converting a NaN or an infinity to int is undefined, so such a position ends here with no
    // cell.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return at;
    // Rounding down keeps positions just off the map off it: x = -10 gives cell -1, while
    // truncation would give cell 0.
    const int cx = static_cast<int>(std::floor(x / 32.0f));
    const int cy = static_cast<int>(std::floor(y / 32.0f));
    const int cl = static_cast<int>(std::floor(z / 32.0f));
    if (!IsStructMapCell(cx, cy) || !IsStructLevel(cl))
        return at;
    at.x = cx;
    at.y = cy;
    at.level = cl;
    CStationTable* table = g_pStationTable;
    if (table == nullptr)
        return at;
    const int s = table->FindStationIndexAt(cx, cy, cl);
    if (s < 0 || s >= kStationCount)
        return at;
    int dir = 0;
    const int p = table->GetStationTrackOffset(cx, cy, cl, &dir);
    at.station = s;
    at.platform = StopsIsPlatform(p) ? p : 0;
    at.record = &table->Records[s];
    if (g_pStationTimetables != nullptr)
        at.timetable = &g_pStationTimetables[s];
    return at;
}

StopsPlace StopsHead(int i)
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    g_pTrainOperation->GetTrainHeadPosition(i, &x, &y, &z);
    return StopsPlaceAt(x, y, z);
}

// The station at the head, else at the lead car's centre.
StopsPlace StopsHeadOrLead(int i)
{
    // A standing train's head can lie outside the station cells while its lead car is still within
    // them, so the car centre is the second try.
    StopsPlace at = StopsHead(i);
    if (at.station >= 0)
        return at;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    g_pTrainOperation->GetTrainLeadCentre(i, &x, &y, &z);
    return StopsPlaceAt(x, y, z);
}

bool StopsPasses(const StopsPlace& at, int i)
{
    // Without a timetable no train counts as passing.
    return at.timetable != nullptr && TestStopPass(at.platform, *at.timetable, i) != 0;
}

// The length is in cells of 32 units and is compared directly with car counts, one car to a cell.
int StopsPlatformLength(const StopsPlace& at) { return at.record != nullptr ? at.record->PlatformLength : 0; }

// The head's position within its cell along quadrant q.
int StopsInCell(int q, float fx, float fy)
{
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    // The second modulo lifts negative remainders into 0..31. With q = 0 and fy = 69, my is 5 and
    // the result 26; it shrinks as fy grows, so it counts the units left in the cell.
    const int mx = ((x % 32) + 32) % 32, my = ((y % 32) + 32) % 32;
    switch (q & 3) {
    case 0: return 31 - my;
    case 1: return 31 - mx;
    case 2: return my;
    default: return mx;
    }
}

// Units from the head to the platform's far end, without the pass and
// length tests; -1 off any platform.
int StopsPlatformDistance(int i, const StopsPlace& at)
{
    if (at.station < 0 || at.platform == 0)
        return -1;
    const int q = g_pTrainOperation->GetTrainHeadingQuadrant(i);
    const int idx = g_pStationTable->GetPlatformCellIndex(*at.record, q, at.x, at.y);
    if (idx < 0)
        return -1;
    // Whole cells ahead plus the rest of the current one: index 2 with 10 units left in the cell
    // gives 74.
    return idx * 32 + StopsInCell(q, at.fx, at.fy);
}

void StopsStationCell(const StopsPlace& at, int* x, int* y, int* level)
{
    *x = at.record != nullptr ? at.record->OwnerX : -1;
    *y = at.record != nullptr ? at.record->OwnerY : -1;
    *level = at.record != nullptr ? at.record->OwnerLevel : -1;
}

bool StopsSameCell(const TrainStopRecord& stop, int x, int y, int level)
{
    return stop.stationX == x && stop.stationY == y && stop.stationLevel == level;
}

// The platform under car 0 of train j (0 when none).
int StopsPlatformUnderCar0(int j)
{
    // Taken from the centre of car 0, not from the head, and 0 as well when that point is on no
    // station.
    const TrainCar& car = g_pTrainOperation->Car(j, 0);
    return StopsPlaceAt(car.centre[0], car.centre[1], car.centre[2]).platform;
}

bool StopsDwells(const CTrainOperation& ops, int j)
{
    // State and run mode must both say dwelling. A train that a nested decision has just sent off
    // fails this test, so the loops over waiting trains do not handle it twice.
    return ops.IsTrainSlotUsed(j) && ops.placed[j] == 1 && ops.state[j] == kTrainDwelling &&
           ops.RunMode(j) == kRunDwelling;
}

// Runs the stop decision of train j at once; a departure moves its time.
void StopsDecideNow(int j)
{
    int64_t departure = 0;
    // On a departure with waiting time the train is put where it would be had it left on time.
    // With the game clock at 10,000, the substep clock at 9,500 and a departure at 9,000,
    // stepTimeMs becomes 1,000 and the time budget 500. A result of 0 leaves both alone.
    const int64_t since = HandleStationStop(j, g_TrainSubstepClock, &departure);
    if (since != 0) {
        g_pTrainOperation->stepTimeMs[j] = since;
        g_TrainTimeBudget[j] = g_TrainSubstepClock - departure;
    }
}

// ---- The exits of a platform ------------------------------------------------

bool StopsIsPointPiece(int id)
{
    return std::find(std::begin(kStopsPointPieces), std::end(kStopsPointPieces), id) != std::end(kStopsPointPieces);
}

bool StopsCellHolds(const CStructMap& grid, int level, int x, int y, int id)
{
    if (!IsStructLevel(level))
        return false;
    const StructCell& c = grid.Cell(level, x, y);
    // A track cell can hold up to three pieces, so each of its part fields is compared.
    return c.Kind == kKindTrack && (c.Index == id || c.SecondPart == id || c.ThirdPart == id);
}

// Whether the cell beyond the platform end on `side` leads on from the
// platform of station `at`.
bool StopsExitLeadsOn(const StopsPlace& at, int side)
{
    const CStructMap* grid = g_pStructMap;
    if (grid == nullptr || !grid->Allocated() || at.record == nullptr)
        return false;
    int x = at.x, y = at.y;
    // Starts from the train's own cell and replaces x and y with the cell beyond the platform end
    // on the given side.
    g_pStationTable->GetPlatformExitCell(*at.record, side, &x, &y);
    const int level = at.level;
    if (!IsStructMapCell(x, y) || !IsStructLevel(level))
        return false;
    int ownDir = 0;
    g_pStationTable->GetStationTrackOffset(at.x, at.y, at.level, &ownDir);
    int piece = -1, cellDir = 0;
    int exitDir = 0;
    const int row = g_pStationTable->GetStationTrackOffset(x, y, level, &exitDir);
    if (StopsIsPlatform(row) && g_pStationTable->FindStationIndexAt(x, y, level) >= 0) {
        // Directions of equal parity lie on the same axis. A neighbouring platform that lies
        // across this one is no way on.
        if ((exitDir & 1) != (ownDir & 1))
            return false;
        // A platform cell has no track piece of its own to read, so piece 32 or 37 stands in for
        // it, chosen by axis, with cellDir left at 0.
        piece = (exitDir & 1) == 0 ? 32 : 37;
    } else if (grid->Cell(level, x, y).Kind == kKindTrack) {
        piece = GetCellIndex(level, x, grid, y);
        cellDir = GetCellDirection(level, x, grid, y) & 3;
    } else {
        return false;
    }
    // Track headings count 64 to a full turn, so quadrant 3 is heading 48; the & 63 below wraps
    // the link headings the same way.
    const int heading = 16 * (side & 3);
    const int r = ComputeNextTrackPiece(piece, 16 * cellDir, heading, StopsIsPointPiece(piece) ? 1 : 0);
    if (r < 0 || r >= kTrackPieceRecordCount)
        return false;
    const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(r)];
    // One of the two link headings must equal the direction of travel; otherwise the piece found
    // does not continue the platform's line.
    if ((rec.Links[0] & 63) != heading && (rec.Links[2] & 63) != heading)
        return false;
    // A slope part that has the first upper slope part one level above it in the same cell does
    // not count as a way on.
    if (piece == kSlopeTrackPart && StopsCellHolds(*grid, level + 1, x, y, kFirstSlopeUpperPart))
        return false;
    return piece != kStopsNoExitPiece;
}

// ---- Freight jobs -------------------------------------------------------------

// The job record is the material transfer's request in the train's own
// words: status 0 while it runs, 0x80 once done.
MaterialRequest StopsRequestOf(const FreightJob& job)
{
    // Both directions copy sizeof(FreightJob) bytes, so the two records must stay the same size.
    static_assert(sizeof(MaterialRequest) == sizeof(FreightJob));
    uint8_t bytes[sizeof(FreightJob)];
    std::memcpy(bytes, &job, sizeof(job));
    MaterialRequest request;
    ReadMaterialRequest(bytes, request);
    // Only the running state is spelled differently on the two sides; every other status passes
    // through unchanged, and StopsStoreRequest maps it back.
    request.State = job.status == 0 ? kMaterialRequestRunning : job.status;
    return request;
}
void StopsStoreRequest(FreightJob& job, const MaterialRequest& request)
{
    uint8_t bytes[sizeof(FreightJob)];
    WriteMaterialRequest(request, bytes);
    std::memcpy(&job, bytes, sizeof(job));
    job.status = request.State == kMaterialRequestRunning ? 0 : request.State;
}

void StopsStartJob(FreightJob& job, int unloading, int amount, int remaining, const StopsPlace& at)
{
    // Resets the whole record first, so nothing of the previous job survives.
    job = FreightJob{};
    job.status = 0;
    job.unloading = static_cast<uint16_t>(unloading);
    // The fields are 16 bits wide; a larger amount is cut to 32,767 instead of wrapping to a
    // negative one.
    job.amount = static_cast<int16_t>(std::clamp(amount, 0, 32767));
    job.remaining = static_cast<int16_t>(std::clamp(remaining, 0, 32767));
    job.periodMs = kStopsFreightPeriodMs;
    int x = 0, y = 0, level = 0;
    // The job is tied to the station's owner cell, not to the cell under the train's head.
    StopsStationCell(at, &x, &y, &level);
    job.cellX = static_cast<int16_t>(x);
    job.cellY = static_cast<int16_t>(y);
    job.cellLevel = static_cast<int16_t>(level);
}

int16_t StopsClampLoad(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, 0, 32767)); }

// Units moved by the job in this call change the load.
bool StopsApplyMoved(CTrainOperation& ops, int i, int moved)
{
    if (moved <= 0)
        return false;
    TrainStopRecord& stop = ops.stopRecords[i];
    // The stop flag, not the job, decides the sign, so it must still be set when the moved units
    // are applied.
    if ((stop.stopFlags & kStopsUnloadingFlag) != 0) {
        stop.freightLoad = StopsClampLoad(static_cast<int64_t>(stop.freightLoad) - moved);
        return true;
    }
    const int capacity = ops.GetFreightCapacity(i);
    if (capacity - stop.freightLoad > 0) {
        // Loading stops at the capacity: a load of 90 with 20 moved and a capacity of 100 ends at
        // 100. A train that is already full reports no change.
        stop.freightLoad = StopsClampLoad(std::min<int64_t>(static_cast<int64_t>(stop.freightLoad) + moved, capacity));
        return true;
    }
    return false;
}

void StopsAdvanceJob(CTrainOperation& ops, int i)
{
    FreightJob& job = ops.freightJobs[i];
    // A job that is done or acknowledged moves nothing more.
    if (job.status != kStopsJobFinished && job.status != kStopsJobAcknowledged) {
        MaterialRequest request = StopsRequestOf(job);
        TransportMaterials(request);
        StopsStoreRequest(job, request);
        if (StopsApplyMoved(ops, i, request.MovedThisCall))
            RefreshCarLoads(i);
    }
    // Tested apart from the transfer, so it catches a job that ended just now as well as one that
    // HandleStationArrival marked done because there was nothing to move.
    if (job.status == kStopsJobFinished) {
        ops.stopRecords[i].stopFlags &= static_cast<uint16_t>(~(kStopsUnloadingFlag | kStopsLoadingFlag));
        job.status = kStopsJobAcknowledged;
    }
}

// The job a departing material train leaves with finishes at once.
void StopsFinishJobOnDeparture(CTrainOperation& ops, int i)
{
    TrainStopRecord& stop = ops.stopRecords[i];
    FreightJob& job = ops.freightJobs[i];
    bool changed = false;
    if ((stop.stopFlags & kStopsLoadingFlag) != 0) {
        MaterialRequest request = StopsRequestOf(job);
        // The last transfer runs as a job in progress with an interval of 0, whatever period the
        // job was started with.
        request.State = kMaterialRequestRunning;
        request.Interval = 0;
        TransportMaterials(request);
        StopsStoreRequest(job, request);
        stop.stopFlags &= static_cast<uint16_t>(~kStopsLoadingFlag);
        changed = StopsApplyMoved(ops, i, request.MovedThisCall) || changed;
    }
    if ((stop.stopFlags & kStopsUnloadingFlag) != 0) {
        MaterialRequest request = StopsRequestOf(job);
        BeginMaterialTransport(request);
        StopsStoreRequest(job, request);
        changed = StopsApplyMoved(ops, i, request.MovedThisCall) || changed;
        // Cleared only after StopsApplyMoved, which reads this flag to subtract the units; without
        // it they would be added.
        stop.stopFlags &= static_cast<uint16_t>(~kStopsUnloadingFlag);
    }
    if (changed)
        RefreshCarLoads(i);
}

// ---- The departure rules ------------------------------------------------------

struct StopsDecision {
    bool depart = false;
    int64_t departure = 0;
    // How long before the current game clock the departure took place; HandleStationStop returns
    // it to its caller.
    int64_t waiting = 0;
};

StopsDecision StopsLeaveAt(int64_t t, int64_t waiting)
{
    // A departure time after the clock gives a negative wait, which is cut to 0.
    return StopsDecision{true, t, std::max<int64_t>(waiting, 0)};
}

// Step 5 of the stop: the first rule of the entry that applies. `stays` is
// set when the entry keeps the train whatever else happens (bit 6).
StopsDecision StopsApplyRule(CTrainOperation& ops, int i, const StopsPlace& at, int64_t substepClock, bool* stays)
{
    CStationTable* table = g_pStationTable;
    const int64_t clock = g_GameClock.Time;
    TrainStopRecord& stop = ops.stopRecords[i];
    const int q = g_pTrainOperation->GetTrainHeadingQuadrant(i);
    const StationTimetableRecord& tt = *at.timetable;
    switch (GetStopRule(at.platform, tt, i)) {
    case StopRule::OneHour: {
        if (stop.arrivalTimeMs > clock) {
            // Back by whole hours until it is not after the clock.
            const int64_t hours = (stop.arrivalTimeMs - clock + kStopsHourMs - 1) / kStopsHourMs;
            // The division rounds up: an arrival 2.5 hours after the clock goes back 3 hours and
            // ends half an hour before it.
            stop.arrivalTimeMs -= hours * kStopsHourMs;
            table->TrainLinkStamps[kStopsLinkArrival][i] = stop.arrivalTimeMs;
        }
        // One hour after the arrival, cut to the full minute: an arrival at 8:10:25 plans 9:10:00.
        int64_t t = (stop.arrivalTimeMs + kStopsHourMs) / kStopsMinuteMs * kStopsMinuteMs;
        // While neither end leads on, stationFlag remembers that the train was blocked. Once a way
        // opens, a flagged train leaves at the current clock instead of at the planned time, and
        // the flag is used up.
        if (CanDepartFromStation(i) == 1) {
            if (ops.stationFlag[i] != 0) {
                t = clock;
                ops.stationFlag[i] = 0;
            }
        } else {
            ops.stationFlag[i] = 1;
        }
        table->TrainLinkStamps[kStopsLinkPlanned][i] = t;
        table->TrainLinkStamps[kStopsLinkWaiting][i] = 0;
        if (t <= clock)
            return StopsLeaveAt(t, clock - t);
        break;
    }
    case StopRule::WaitOpposing:
        for (uint8_t mark : stop.platformMarks) {
            // Opposite headings differ by two quadrants, so a train heading 1 waits for a mark of
            // 3.
            if ((mark & 0x80) == 0 && mark == (q + 2) % 4) {
                // ReleaseWaitingTrains put the time of the other train here. Setting it back to 0
                // lets a later train be recorded, since a nonzero clock is left untouched there.
                const int64_t t = g_TrainArrivalClock[i];
                g_TrainArrivalClock[i] = 0;
                return StopsLeaveAt(t, clock - t);
            }
        }
        break;
    case StopRule::WaitOvertake:
        // Works in two stages. The call that finds a mark of the same heading stores the
        // overtaking time as the new arrival time; later calls let the train go one hour after
        // that.
        if (stop.overtaken == 0) {
            for (uint8_t mark : stop.platformMarks) {
                if ((mark & 0x80) == 0 && mark == q) {
                    stop.overtaken = 1;
                    stop.arrivalTimeMs = g_TrainArrivalClock[i];
                    break;
                }
            }
        } else if (stop.arrivalTimeMs + kStopsHourMs <= substepClock) {
            const int64_t t = stop.arrivalTimeMs + kStopsHourMs;
            // Not cleared until now, so during the hour's wait further passing trains leave this
            // train's clock and marks alone.
            g_TrainArrivalClock[i] = 0;
            stop.overtaken = 0;
            return StopsLeaveAt(t, clock - t);
        }
        break;
    case StopRule::WaitArrival:
        for (uint8_t mark : stop.arrivalQuadrants) {
            // The heading of the arriving train does not matter here; an entry other than the
            // empty and own marks is enough.
            if ((mark & 0x80) == 0) {
                const int64_t t = g_TrainArrivalClock[i];
                g_TrainArrivalClock[i] = 0;
                return StopsLeaveAt(t, clock - t);
            }
        }
        break;
    case StopRule::Stay:
        *stays = true;
        break;
    case StopRule::Minutes: {
        int32_t year = 0, month = 0, day = 0, weekday = 0;
        const bool dayOff = IsDayOffAt(substepClock, year, month, day, weekday) != 0;
        // Uses the substep clock, so the minute tested is the one being simulated. A clock of
        // 27,030,000 gives minute 450, or 7:30, and the departure is set back to the start of that
        // minute.
        const int64_t m = substepClock / kStopsMinuteMs % 1440;
        // The remainder of a negative clock is negative; adding 1,440 brings it back into the day,
        // so -1 becomes 1,439.
        const int minute = static_cast<int>(m < 0 ? m + 1440 : m);
        if (IsTimetableMinuteDue(at.platform, tt, i, minute, month, weekday, dayOff)) {
            const int64_t t = substepClock / kStopsMinuteMs * kStopsMinuteMs;
            return StopsLeaveAt(t, clock - t);
        }
        break;
    }
    case StopRule::NoDeparture:
        break;
    }
    return StopsDecision{};
}

// Passengers board a train leaving station `at`.
void StopsBoard(CTrainOperation& ops, int i, const StopsPlace& at)
{
    TrainStopRecord& stop = ops.stopRecords[i];
    // Rail yards handle no passengers, so the train leaves empty.
    if (at.record->Kind == kStationRailYard) {
        stop.passengers = 0;
        return;
    }
    const int rate = CalcTrainCapacityRate(i);
    // Stays 0 without the hook, and the train then leaves with nobody aboard.
    int n = 0;
    if (g_GameHooks.CollectAreaAmount != nullptr)
        n = g_GameHooks.CollectAreaAmount(at.record->OwnerX, at.record->OwnerY, 1, rate);
    // Clamped before use, so the train's 16-bit count and the station's daily total grow by the
    // same number.
    n = std::clamp(n, 0, static_cast<int>(std::numeric_limits<int16_t>::max()));
    stop.passengers = static_cast<int16_t>(n);
    at.record->BoardedToday += n;
    if (g_GameHooks.GetStationShares != nullptr)
        g_GameHooks.GetStationShares(at.record->OwnerX, at.record->OwnerY, at.record->OwnerLevel,
                                     ops.passengerMix[i]);
}

} // namespace

int GetWizardPlatformDistance(int train)
{
    if (!StopsIsTrain(train) || g_pStationTable == nullptr)
        return -1;
    // Skips the pass and length tests on purpose: RecordWizardPass needs this distance for trains
    // that do not stop.
    return StopsPlatformDistance(train, StopsHead(train));
}

int GetDistanceToPlatformEnd(int train)
{
    if (!StopsIsTrain(train) || g_pStationTable == nullptr)
        return -1;
    const StopsPlace at = StopsHead(train);
    // A train that passes or is longer than the platform has no stopping point, so it gets no
    // distance at all.
    if (at.station < 0 || at.platform == 0 || StopsPasses(at, train) ||
        StopsPlatformLength(at) < g_pTrainOperation->CarCount(train))
        return -1;
    return StopsPlatformDistance(train, at);
}

int IsAtStopPoint(int train)
{
    if (!StopsIsTrain(train) || g_pStationTable == nullptr)
        return 0;
    const CTrainOperation& ops = *g_pTrainOperation;
    const int mode = ops.RunMode(train);
    if (mode != kRunStationBrake && mode != kRunStationEntry)
        return 0;
    const StopsPlace at = StopsHead(train);
    const int cars = ops.CarCount(train);
    const int length = StopsPlatformLength(at);
    if (at.station < 0 || at.platform == 0 || StopsPasses(at, train) || cars > length)
        return 0;
    // Half of the free platform, which centres the train: 4 cars on 6 cells leave 2 cells free and
    // stop with 32 units ahead.
    const int target = (length - cars) * 32 / 2;
    const int dist = GetDistanceToPlatformEnd(train);
    // Accepts distances below the target too, since a step can carry the head past the exact unit.
    return dist >= 0 && dist <= target ? 1 : 0;
}

int RecordWizardPass(int train)
{
    if (!StopsIsTrain(train) || g_pStationTable == nullptr)
        return 0;
    CTrainOperation& ops = *g_pTrainOperation;
    const StopsPlace at = StopsHead(train);
    if (at.station < 0) {
        // The field holds the station index plus 1, with 0 for none. Clearing it away from
        // stations lets the next visit be recorded, even to the same station.
        ops.wizardStation[train] = 0;
        return 0;
    }
    const int cars = ops.CarCount(train);
    const int length = StopsPlatformLength(at);
    // A pass counts one unit before the point where a stopping train would stand: 33 units from
    // the end for 4 cars on 6 cells. The last test keeps it to one record per visit.
    if (at.platform == 0 || !StopsPasses(at, train) || length < cars ||
        GetWizardPlatformDistance(train) != (length - cars) * 32 / 2 + 1 || ops.wizardStation[train] == at.station + 1)
        return 0;
    if (g_GameHooks.RecordWizardStop != nullptr)
        g_GameHooks.RecordWizardStop(train, at.station, at.platform, 0, 0);
    if (g_GameHooks.OnWizardTrainAtStation != nullptr)
        g_GameHooks.OnWizardTrainAtStation(0, 0, at.station, train, at.platform);
    ops.wizardStation[train] = static_cast<int16_t>(at.station + 1);
    return 1;
}

int ApproachStation(int train)
{
    if (!StopsIsTrain(train) || g_pStationTable == nullptr)
        return 0;
    CTrainOperation& ops = *g_pTrainOperation;
    const StopsPlace at = StopsHead(train);
    if (at.station < 0 || at.platform == 0)
        return 0;
    const int cars = ops.CarCount(train);
    const int length = StopsPlatformLength(at);
    const int q = g_pTrainOperation->GetTrainHeadingQuadrant(train);
    if (StopsPasses(at, train) || length < cars) {
        // A train that does not stop counts as passing only in the last platform cell; until then
        // the call reports nothing.
        if (g_pStationTable->GetPlatformCellIndex(*at.record, q, at.x, at.y) > 0)
            return 0;
        int x = 0, y = 0, level = 0;
        StopsStationCell(at, &x, &y, &level);
        // Waiting trains get the time of the current step, the clock less the time not yet run.
        ReleaseWaitingTrains(train, x, y, level, at.platform, g_GameClock.Time - ops.stepTimeMs[train]);
        ops.SetRunMode(train, kRunPassing);
        return 1;
    }
    const int dist = g_pStationTable->GetPlatformCellIndex(*at.record, q, at.x, at.y) * 32 +
                     StopsInCell(q, at.fx, at.fy);
    // Braking starts 96 units before the centred stop: 4 cars on 6 cells give 32 + 96 = 128. A
    // single car is reckoned as 40 units long instead of 32, which gives 76 + 96 = 172 on the same
    // platform.
    int brake = cars == 1 ? (length * 32 - 40) / 2 + 96 : ((length - cars) * 32) / 2 + 96;
    // Braking cannot begin before the platform does: 2 cars on 3 cells would need 112 units but
    // get 96.
    brake = std::min(brake, length * 32);
    const uint8_t state = ops.state[train];
    if (state == kTrainCruise || state == kTrainHoldSpeed) {
        if (dist <= brake) {
            ops.SetRunMode(train, kRunStationBrake);
            ops.SetTrainState(train, kTrainBrake);
            // Units already run past the braking point are skipped in the braking profile: with
            // 128 to brake in and 125 left, it starts at step 3.
            const uint8_t step = static_cast<uint8_t>(brake - dist);
            ops.profileStep[train] = step;
            // The profile is already used up, for instance when the train was first seen deep in
            // the platform, so it halts here and arrives at once.
            if (step >= kStopsBrakeSteps) {
                ops.SetRunMode(train, kRunDwelling);
                ops.SetTrainState(train, kTrainDwelling);
                ops.profileStep[train] = 0;
                ArriveAtStation(train, 0);
            }
        }
    } else if ((state == kTrainAccelerate || state == kTrainBrake) && ops.RunMode(train) != kRunStationBrake) {
        // An accelerating or braking train first goes over to holding its speed, from which the
        // branch above can start the station braking on a later call.
        ops.SetTrainState(train, kTrainHoldSpeed);
    }
    return 1;
}

int HasLeftPassedStation(int train)
{
    // A train in another run mode counts as having left, and so does one without a station table.
    if (!StopsIsTrain(train) || g_pTrainOperation->RunMode(train) != kRunPassing || g_pStationTable == nullptr)
        return 1;
    const StopsPlace at = StopsHead(train);
    if (at.station < 0)
        return 1;
    const TrainStopRecord& stop = g_pTrainOperation->stopRecords[train];
    if (StopsPasses(at, train))
        return 0;
    // A train that has just departed is in passing mode as well; while its head is still on the
    // station it started from, it has not left.
    if (stop.originX == at.record->OwnerX && stop.originY == at.record->OwnerY &&
        stop.originLevel == at.record->OwnerLevel)
        return 0;
    return 1;
}

void ArriveAtStation(int train, int64_t d)
{
    if (!StopsIsTrain(train))
        return;
    CTrainOperation& ops = *g_pTrainOperation;
    // Shifts d from the open step to the running time, which moves the arrival later by d. With
    // the clock at 100,000, a step time of 800 and d = 300, the arrival is 99,500.
    ops.stepTimeMs[train] -= d;
    ops.runTimeMs[train] += d;
    TrainStopRecord& stop = ops.stopRecords[train];
    stop.arrivalTimeMs = g_GameClock.Time - ops.stepTimeMs[train];
    if (g_pStationTable == nullptr)
        return;
    const StopsPlace at = StopsHead(train);
    if (at.station < 0)
        return;
    // The clock runs on over days: 95,400,000 ms is 26.5 hours and gives 2:30.
    const int h = static_cast<int>(stop.arrivalTimeMs / kStopsHourMs % 24);
    const int m = static_cast<int>(stop.arrivalTimeMs / kStopsMinuteMs % 60);
    if (g_GameHooks.RecordWizardStop != nullptr)
        g_GameHooks.RecordWizardStop(train, at.station, at.platform, h, m);
    if (g_GameHooks.OnWizardTrainAtStation != nullptr)
        g_GameHooks.OnWizardTrainAtStation(h, m, at.station, train, at.platform);
    if (g_GameHooks.AddStationStamp != nullptr)
        g_GameHooks.AddStationStamp(train, at.station, at.platform, h, m);
    // During a pause the arrival time and the notices above still go out, but the stop itself is
    // not handled.
    if (!IsTrainPaused())
        HandleStationArrival(train, 0);
}

void HandleStationArrival(int train, int forced)
{
    if (!StopsIsTrain(train) || g_pStationTable == nullptr)
        return;
    CTrainOperation& ops = *g_pTrainOperation;
    const StopsPlace at = StopsHead(train);
    if (at.station < 0 || StopsPasses(at, train))
        return;
    TrainStopRecord& stop = ops.stopRecords[train];
    // Puts the train into the dwelling state with a fresh arrival time. A train already dwelling
    // keeps its time even when forced.
    if (forced != 0 && !(ops.state[train] == kTrainDwelling && ops.RunMode(train) == kRunDwelling)) {
        ops.SetTrainState(train, kTrainDwelling);
        ops.profileStep[train] = 0;
        ops.SetRunMode(train, kRunDwelling);
        stop.arrivalTimeMs = g_GameClock.Time - ops.stepTimeMs[train];
    }
    const int q = g_pTrainOperation->GetTrainHeadingQuadrant(train);
    stop.arrivalQuadrant = static_cast<uint16_t>(q);
    // Marks left from the previous stop would release the train at once, so both rows are emptied
    // before its own platform is entered.
    std::fill(std::begin(stop.platformMarks), std::end(stop.platformMarks), kStopsNoMark);
    std::fill(std::begin(stop.arrivalQuadrants), std::end(stop.arrivalQuadrants), kStopsNoMark);
    if (at.platform != 0) {
        stop.platformMarks[at.platform - 1] = kStopsOwnMark;
        stop.arrivalQuadrants[at.platform - 1] = kStopsOwnMark;
    }
    int sx = 0, sy = 0, sl = 0;
    StopsStationCell(at, &sx, &sy, &sl);
    stop.stationX = static_cast<int16_t>(sx);
    stop.stationY = static_cast<int16_t>(sy);
    stop.stationLevel = static_cast<int16_t>(sl);

    if (ops.IsFreightTrain(train)) {
        // A material train brings other containers with every arrival.
        if (g_pTrainModelManager != nullptr)
            g_pTrainModelManager->ShuffleContainerKinds(train);
        FreightJob& job = ops.freightJobs[train];
        bool unloadStarted = false;
        // Unloading comes first, and loading below starts only if no unloading did, because the
        // train has a single job record.
        if (at.timetable != nullptr && TestStopFlagBit2(at.platform, *at.timetable, train) != 0) {
            if (stop.freightLoad > 0) {
                stop.stopFlags |= kStopsUnloadingFlag;
                StopsStartJob(job, 1, stop.freightLoad, stop.freightLoad, at);
                unloadStarted = true;
            } else {
                // Nothing to unload: the job counts as done, and the next HandleStationStop
                // acknowledges it without a transfer.
                job.status = kStopsJobFinished;
            }
        }
        if (at.timetable != nullptr && TestStopFlagBit3(at.platform, *at.timetable, train) != 0) {
            // A new loading job asks for exactly the free room, so a full train gets a finished
            // job instead.
            const int room = ops.GetFreightCapacity(train) - stop.freightLoad;
            if (!unloadStarted && (stop.stopFlags & kStopsUnloadingFlag) == 0 && room > 0) {
                stop.stopFlags |= kStopsLoadingFlag;
                StopsStartJob(job, 0, room, 0, at);
                RefreshCarLoads(train);
            } else if (!unloadStarted) {
                job.status = kStopsJobFinished;
            }
        }
    } else if (at.record->Kind != kStationRailYard) {
        // Passengers brought back to the station they boarded at do not count as arrivals.
        if (stop.originX != sx || stop.originY != sy || stop.originLevel != sl) {
            at.record->ArrivedToday += stop.passengers;
            at.record->ArrivedTotal += stop.passengers;
            if (g_GameHooks.AddStationPassengers != nullptr)
                g_GameHooks.AddStationPassengers(sx, sy, sl, stop.passengers, ops.passengerMix[train]);
        }
        if (g_GameHooks.CollectTripFare != nullptr)
            ops.AddTrainDayIncome(train, g_GameHooks.CollectTripFare(stop.originX, stop.originY, stop.originLevel, sx,
                                                                      sy, sl, train, stop.passengers));
        // Emptied only after the arrival counts and the fare have used the number.
        stop.passengers = 0;
    } else {
        stop.passengers = 0;
    }

    CStationTable& table = *g_pStationTable;
    table.TrainLinkStamps[kStopsLinkArrival][train] = stop.arrivalTimeMs;
    table.TrainLinkStation[train] = at.station;
    table.TrainLinkWord[train] = at.platform;
    // Reset after the arrival time has been derived from it; the time at the platform counts from
    // 0.
    ops.stepTimeMs[train] = 0;

    for (int j = 0; j < kTrainCount; ++j) {
        if (j == train || !StopsDwells(ops, j) || !StopsSameCell(ops.stopRecords[j], sx, sy, sl))
            continue;
        const int pj = StopsPlatformUnderCar0(j);
        if (at.timetable == nullptr || TestStopWaitArrival(pj, *at.timetable, j) == 0)
            continue;
        // The waiting train's rule reads this time and the mark below, so both must be set before
        // its stop is decided.
        g_TrainArrivalClock[j] = stop.arrivalTimeMs;
        if (at.platform != 0)
            ops.stopRecords[j].arrivalQuadrants[at.platform - 1] = static_cast<uint8_t>(q);
        StopsDecideNow(j);
    }
}

int64_t HandleStationStop(int train, int64_t substepClock, int64_t* departure)
{
    if (!StopsIsTrain(train) || g_pStationTable == nullptr)
        return 0;
    CTrainOperation& ops = *g_pTrainOperation;
    const StopsPlace at = StopsHeadOrLead(train);
    if (at.station < 0 || at.timetable == nullptr)
        return 0;
    const bool passing = StopsPasses(at, train);
    const int64_t clock = g_GameClock.Time;
    TrainStopRecord& stop = ops.stopRecords[train];
    CStationTable& table = *g_pStationTable;

    // Runs on each call, before the rules, so freight keeps moving while the train waits.
    if (ops.IsFreightTrain(train))
        StopsAdvanceJob(ops, train);
    table.TrainLinkStamps[kStopsLinkArrival][train] = stop.arrivalTimeMs;
    table.TrainLinkStation[train] = at.station;
    table.TrainLinkWord[train] = at.platform;

    bool stays = false;
    StopsDecision decision = StopsApplyRule(ops, train, at, substepClock, &stays);
    // Comes before the passing test, so an entry that keeps the train wins over one that lets it
    // pass.
    if (stays)
        return 0;
    // A passing train needs no rule: it leaves at the moment being simulated.
    if (passing)
        decision = StopsDecision{true, substepClock, std::max<int64_t>(clock - substepClock, 0)};
    if (!decision.depart)
        return 0;

    // The direction: on ahead unless the entry turns the train, else back.
    const int q = g_pTrainOperation->GetTrainHeadingQuadrant(train);
    // The way ahead is preferred, and the entry can still turn the train there. If only the way
    // back leads on, it reverses in any case.
    if (StopsExitLeadsOn(at, q)) {
        if (TestStopFlagBit1(at.platform, *at.timetable, train) != 0)
            ReverseTrain(train, 0);
    } else if (StopsExitLeadsOn(at, (q + 2) % 4)) {
        ReverseTrain(train, 0);
    } else {
        // With both ends closed nothing is booked, and the train stays where it is until a later
        // call.
        return 0;
    }

    if (ops.IsFreightTrain(train))
        StopsFinishJobOnDeparture(ops, train);
    else
        StopsBoard(ops, train, at);

    int sx = 0, sy = 0, sl = 0;
    StopsStationCell(at, &sx, &sy, &sl);
    // The next arrival compares and charges against this origin, and HasLeftPassedStation uses it
    // to see when the train is clear.
    stop.originX = static_cast<int16_t>(sx);
    stop.originY = static_cast<int16_t>(sy);
    stop.originLevel = static_cast<int16_t>(sl);
    table.TrainLinkStamps[kStopsLinkDeparture][train] = decision.departure;
    table.TrainLinkStamps[kStopsLinkWaitAtDeparture][train] = decision.waiting;
    // State and run mode change before the waiting trains are released. Their nested departures
    // then no longer see this train as dwelling, which keeps the chain from coming back to it.
    ops.SetTrainState(train, kTrainAccelerate);
    ops.runTimeMs[train] = 0;
    ops.SetRunMode(train, kRunPassing);
    ReleaseWaitingTrains(train, sx, sy, sl, at.platform, decision.departure);
    if (departure != nullptr)
        *departure = decision.departure;
    // A train that leaves exactly on time also returns 0; only the departure output tells this
    // from a train that stays.
    return decision.waiting;
}

int CanDepartFromStation(int train)
{
    if (!StopsIsTrain(train) || g_pStationTable == nullptr)
        return 1;
    const StopsPlace at = StopsHeadOrLead(train);
    if (at.station < 0)
        return 1;
    const int q = g_pTrainOperation->GetTrainHeadingQuadrant(train);
    // Either end will do, since HandleStationStop can reverse the train.
    return StopsExitLeadsOn(at, q) || StopsExitLeadsOn(at, (q + 2) % 4) ? 1 : 0;
}

void ReleaseWaitingTrains(int train, int x, int y, int level, int platform, int64_t time)
{
    if (!StopsIsTrain(train) || g_pStationTable == nullptr || g_pStationTimetables == nullptr)
        return;
    CTrainOperation& ops = *g_pTrainOperation;
    const int station = g_pStationTable->FindStationIndexAt(x, y, level);
    if (station < 0 || station >= kStationCount)
        return;
    const StationTimetableRecord& tt = g_pStationTimetables[station];
    // Read after a possible reversal, so it is the heading in which the train leaves.
    const int qi = g_pTrainOperation->GetTrainHeadingQuadrant(train);
    for (int j = 0; j < kTrainCount; ++j) {
        if (j == train || !StopsDwells(ops, j) || !StopsSameCell(ops.stopRecords[j], x, y, level))
            continue;
        const int pj = StopsPlatformUnderCar0(j);
        const int qj = g_pTrainOperation->GetTrainHeadingQuadrant(j);
        bool waits = false;
        // An overtaking train must share the waiting train's heading and an opposing one must face
        // it. When an entry asks for both, the overtaking rule decides.
        if (TestStopWaitOvertake(pj, tt, j) != 0)
            waits = qj == qi;
        else if (TestStopWaitOpposing(pj, tt, j) != 0)
            waits = qj == (qi + 2) % 4;
        // A nonzero clock means that an earlier train was already recorded; its time stands until
        // the waiting train's rule clears it.
        if (!waits || g_TrainArrivalClock[j] != 0)
            continue;
        g_TrainArrivalClock[j] = time;
        // Only platforms 1..5 have a mark to set.
        if (StopsIsPlatform(platform))
            ops.stopRecords[j].platformMarks[platform - 1] = static_cast<uint8_t>(qi);
        StopsDecideNow(j);
    }
}

void RefreshCarLoads(int train)
{
    if (!StopsIsTrain(train))
        return;
    const CTrainOperation& ops = *g_pTrainOperation;
    if (!ops.IsFreightTrain(train))
        return;
    const TrainTypeRecord* type = FindTrainType(ops.typeId[train]);
    const int cars = ops.CarCount(train);
    if (type == nullptr || cars < 1)
        return;
    const FormationTable& formation = type->formations[cars - 1];
    // Each car's share goes into the train's model slot, where the car
    // drawing picks the container variant from it.
    TrainModelSlot* slot = g_pTrainModelManager != nullptr ? g_pTrainModelManager->Slot(train) : nullptr;
    // Cars fill from the front: a load of 50 over capacities 0, 30 and 30 is shown as 0, 30 and
    // 20.
    int left = std::max<int>(ops.stopRecords[train].freightLoad, 0);
    for (int k = 0; k < cars; ++k) {
        const int share = std::min(left, std::max(formation.capacity[k], 0));
        left -= share;
        // The slot stores one byte per car, so larger shares are cut to 255 for the drawing; the
        // train's own load is not touched.
        if (slot != nullptr && k < kTrainTypeMaxCars)
            slot->CarLoads[k] = static_cast<uint8_t>(std::min(share, 255));
    }
}

void StopAtPlacedStation(int train)
{
    if (!StopsIsTrain(train))
        return;
    CTrainOperation& ops = *g_pTrainOperation;
    ops.SetRunMode(train, kRunDwelling);
    ops.SetTrainState(train, kTrainDwelling);
    ops.profileStep[train] = 0;
    // The arrival is booked before the platform is checked, so its notices go out even for a train
    // that then runs on.
    ArriveAtStation(train, 0);
    if (g_pStationTable == nullptr)
        return;
    const StopsPlace at = StopsHead(train);
    // A train that passes here or does not fit the platform is set moving again in plain running.
    if (at.station >= 0 && (StopsPasses(at, train) || StopsPlatformLength(at) < ops.CarCount(train))) {
        ops.SetTrainState(train, kTrainAccelerate);
        ops.SetRunMode(train, kRunPlain);
    }
}

void EnableStationStops()
{
    s_StationStopsRunning = true;
}

void DisableStationStops()
{
    s_StationStopsRunning = false;
}

// None of the stop functions above tests this flag; it only tells callers whether stops are
// switched on.
bool AreStationStopsRunning() { return s_StationStopsRunning; }
