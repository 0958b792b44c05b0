/*
 * Moves the trains through a frame in sub-steps. UpdateTrains hands out time, and a train with a
 * car on the map goes through RunningStepLoop, which asks GetStepDuration for the length of a
 * step, lets AdvanceTrainState change the state, looks ahead and then moves the cars. A train
 * wholly off the map goes through the phases of UpdateOffMapTrain instead. Two clocks per train
 * must stay in step: stepTimeMs, which receives the whole frame at once, and g_TrainTimeBudget,
 * which receives it sub-step by sub-step. Cell marks are lifted before a move and set again after
 * it.
 */
#include "trains/TrainRunning.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "trains/EdgeLines.h"
#include "trains/StationStops.h"
#include "trains/TrackFollowing.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPlacement.h"
#include "trains/TrainPoses.h"
#include "world/StructMap.h"
#include "world/TrackOccupancy.h"
#include "world/TrackShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kRunningScanCells = 4;        // the look-ahead of a moving train
constexpr int kRunningHaltCells = 3;        // another train this close halts a train
constexpr int kRunningHaltHeadUnits = 64;   // ... when its front end is this close
constexpr int kRunningTurnCells = 3;        // a track end this close makes a train slow to turn
constexpr int kRunningEdgeFareCells = 30;   // a trip to the map edge counts 30 cells more
constexpr int64_t kRunningFreightUnitPrice = 400'000;

bool RunningIsTrain(int i) { return i >= 0 && i < kTrainCount; }

bool RunningStandsStill(uint8_t state)
{
    return state == kTrainIdle || state == kTrainDwelling || state == kTrainStoppedOnPoint;
}

int RunningProfileLength(const CTrainOperation& ops, int i)
{
    // The run mode, not the state, picks the profile: a train braking outside a station runs
    // through the acceleration profile backwards.
    return ops.RunMode(i) == kRunStationBrake ? kTrainBrakeSteps : kTrainAccelSteps;
}

// Profile entry k of the train's current profile; a negative entry counts
// as 0. The step index comes from the table (a save may carry any byte), so
// it is kept within the profile.
int64_t RunningProfileEntry(const CTrainOperation& ops, int i, int k)
{
    const int n = RunningProfileLength(ops, i);
    k = std::clamp(k, 0, n - 1);
    const int32_t v = n == kTrainBrakeSteps ? ops.brakeProfile[i][k] : ops.accelProfile[i][k];
    return std::max<int64_t>(v, 0);
}

// The head's position within its cell, x and y (0..32).
void RunningHeadInCell(const CTrainOperation& ops, int i, float* x, float* y)
{
    float hx = 0.0f, hy = 0.0f, hz = 0.0f;
    // Subtracting the floored cell keeps the result from 0 to below 32 for negative positions too:
    // 70 gives 6 and -1 gives 31.
    ops.GetTrainHeadPosition(i, &hx, &hy, &hz);
    *x = hx - std::floor(hx / 32.0f) * 32.0f;
    *y = hy - std::floor(hy / 32.0f) * 32.0f;
}

// Whether the head stands on the stop line of its quadrant (the far edge of
// the cell in the direction of travel), and whether it is still short of it.
bool RunningOnStopLine(int q, float x, float y)
{
    // The comparison is exact: a head at 30.5 in quadrant 0 is not on the line and still counts as
    // short of it.
    switch (q) {
    case 0: return y == 31.0f;
    case 1: return x == 31.0f;
    case 2: return y == 0.0f;
    default: return x == 0.0f;
    }
}
bool RunningShortOfStopLine(int q, float x, float y)
{
    switch (q) {
    case 0: return y < 31.0f;
    case 1: return x < 31.0f;
    case 2: return y > 0.0f;
    default: return x > 0.0f;
    }
}

// The stop test shared by the cruise, hold and accelerate transitions.
void RunningStopIfAtPoint(CTrainOperation& ops, int i, int64_t d)
{
    if (ops.RunMode(i) != kRunStationBrake || GetDistanceToPlatformEnd(i) < 0 || IsAtStopPoint(i) == 0)
        return;
    // State, step and run mode are set before ArriveAtStation is called, so it finds the train
    // already dwelling.
    ops.SetTrainState(i, kTrainDwelling);
    ops.profileStep[i] = 0;
    ops.SetRunMode(i, kRunDwelling);
    ArriveAtStation(i, d);
}

// Replays the cars behind the lead, from the one next to it to the tail;
// a car whose trail entry lies beyond the map edge leaves the map.
void RunningReplayFollowers(CTrainOperation& ops, int i)
{
    const int cars = ops.CarCount(i);
    const int lead = ops.LeadCarIndex(i);
    for (int n = 1; n < cars; ++n) {
        // Counts away from the lead at either end. With 4 cars, lead 0 gives 1, 2, 3 and lead 3
        // gives 2, 1, 0.
        const int k = lead == 0 ? n : cars - 1 - n;
        if (ops.carOffMap[i][k] != 0)
            continue;
        const uint32_t flags = ReplayCarFromTrail(ops.Car(i, k), k, i);
        if ((flags & kTrackStepLeftMap) != 0)
            ops.carOffMap[i][k] = 1;
    }
}

// Look-ahead from the lead car.
TrackScanResult RunningScan(const CTrainOperation& ops, int i, int cells)
{
    TrackScanResult r;
    ScanTrackAhead(ops.Car(i, ops.LeadCarIndex(i)), i, cells, &r);
    return r;
}

bool RunningAnyCarOnMap(const CTrainOperation& ops, int i)
{
    const int cars = ops.CarCount(i);
    for (int k = 0; k < cars; ++k)
        if (ops.carOffMap[i][k] == 0)
            return true;
    return false;
}

// What the look-ahead decides after a step (step 6 of the step loop).
void RunningLookAhead(CTrainOperation& ops, int i)
{
    const TrackScanResult r = RunningScan(ops, i, kRunningScanCells);
    // A train halting behind another finishes its halt steps first; the look-ahead takes over
    // again once it is idle.
    if (ops.state[i] == kTrainHaltBehind)
        return;
    const int mode = ops.RunMode(i);
    if (r.kind == kScanDeadEnd && r.distance < kRunningTurnCells) {
        // Only these two modes turn here. In the other modes the station logic decides about
        // braking, and a second state change would cut across it.
        if (ops.state[i] != kTrainSlowForTurn && (mode == kRunPlain || mode == kRunClearOfStation))
            ops.SetTrainState(i, kTrainSlowForTurn);
    } else if (r.kind == kScanMapExit) {
        // The map edge never blocks, so an idle train facing it may start at once.
        if (ops.state[i] == kTrainIdle)
            ops.SetTrainState(i, kTrainAccelerate);
    } else if (ops.state[i] == kTrainIdle) {
        const TrackScanResult again = RunningScan(ops, i, kRunningScanCells);
        bool start = !(again.kind == kScanTrain && again.distance <= kRunningHaltCells);
        // A train within 3 cells normally keeps this one idle, but a gap of more than one cell
        // with heads over 64 units apart is enough. At distance 2 and 70 units it starts; at
        // distance 1 it waits. The occupant mark is the train index + 1.
        if (!start && again.distance > 1 && GetHeadDistance(i, again.occupant - 1) > kRunningHaltHeadUnits)
            start = true;
        if (start)
            ops.SetTrainState(i, kTrainAccelerate);
    }
}

// One movement step of a train (step 8 of the step loop).
void RunningMoveOneStep(CTrainOperation& ops, int i, int64_t d)
{
    ops.stepTimeMs[i] -= d;
    // Lifts the marks while the cars still stand on their old cells. After the move those cells
    // could no longer be found from the cars and would stay occupied.
    MarkTrainCells(i, 0);
    const int lead = ops.LeadCarIndex(i);
    uint32_t flags = 0;
    if (ops.carOffMap[i][lead] == 0) {
        flags = StepLeadCar(ops.Car(i, lead), i, lead);
        if ((flags & kTrackStepLeftMap) != 0) {
            ops.carOffMap[i][lead] = 1;
            // stepTimeMs is now the time left over after this step, so the difference is the
            // moment of leaving: a clock of 10,000 with 300 left gives 9,700.
            ops.offMapSinceMs[i] = g_GameClock.Time - ops.stepTimeMs[i];
            // The trail goes on past the edge: the cars behind follow the
            // lead out where it left.
            PushTrailEntry(i, kTrackStepLeftMap, TrailEntryEnd(g_TrainTrail[i][0]));
        }
    } else {
        // The lead no longer moves, but the trail must still grow by one entry a step, or the cars
        // behind would stop short of the edge. The new entry repeats the last end point.
        PushTrailEntry(i, g_TrainTrail[i][0].flags | kTrackStepLeftMap, TrailEntryEnd(g_TrainTrail[i][0]));
    }
    // Equality, not a bit test: the train turns only when the dead end is the sole result of the
    // step. The followers are not replayed then, as the lead found no way on.
    if (flags == kTrackStepDeadEnd) {
        ops.profileStep[i] = 0;
        ops.SetTrainState(i, kTrainAccelerate);
        ReverseTrain(i, 1);
    } else {
        RunningReplayFollowers(ops, i);
    }
    ops.stopRecords[i].stepsSinceCharge += 1;
    ops.runTimeMs[i] += d;

    // The mode is read once, so one step passes through at most one branch. The first station step
    // turns kRunPlain into kRunStationEntry, and ApproachStation follows on a later step.
    const int mode = ops.RunMode(i);
    if ((flags & kTrackStepStation) != 0 && (flags & kTrackStepLeftMap) == 0) {
        if (mode == kRunPlain)
            ops.SetRunMode(i, kRunStationEntry);
        else if (mode == kRunStationEntry)
            ApproachStation(i);
        else if (mode == kRunPassing && HasLeftPassedStation(i) != 0)
            ops.SetRunMode(i, kRunStationEntry);
    } else if (mode == kRunClearOfStation) {
        ops.SetRunMode(i, kRunPlain);
    } else if (mode == kRunPassing && HasLeftPassedStation(i) != 0) {
        ops.SetRunMode(i, kRunPlain);
    }
    MarkTrainCells(i, static_cast<uint8_t>(i + 1));
}

// The step loop of one train in a sub-step. Answers whether it moved.
bool RunningStepLoop(CTrainOperation& ops, int i, int64_t substepClock)
{
    // A step needs both clocks to cover its duration. The budget limits how far the train gets
    // within this sub-step; stepTimeMs holds the time the train has gathered for movement.
    bool moved = false;
    int64_t& budget = g_TrainTimeBudget[i];
    for (;;) {
        if (IsTrainPaused()) {
            // A pause may begin between two steps. The unused budget is kept so that the next
            // running frame can pick it up.
            g_TrainTimeCarry[i] = budget;
            break;
        }
        if (ops.state[i] == kTrainDwelling && ops.RunMode(i) == kRunDwelling) {
            int64_t departure = 0;
            const int64_t since = HandleStationStop(i, substepClock, &departure);
            ops.stepTimeMs[i] = since;
            // A non-zero answer means the train has left, possibly earlier than this sub-step. The
            // budget becomes the time since departure, so the train makes up that distance and no
            // more.
            if (since != 0)
                budget = substepClock - departure;
            // Without game time there must be no movement, even if the stop has just ended.
            if (g_GameClock.FrameDelta == 0) {
                ops.stepTimeMs[i] = 0;
                ops.stepTimeSnapshotMs[i] = 0;
            }
        }
        // Asked anew on each pass because the state may have changed. For a standing train the
        // call also clears its step time and profile step.
        const int64_t d = GetStepDuration(i);
        bool moves = true;
        if (d == 0) {
            moves = false;
            // A zero profile entry would otherwise leave a train braking at a station for good, as
            // no step would ever advance its state.
            if (ops.state[i] == kTrainBrake && ops.RunMode(i) == kRunStationBrake)
                AdvanceTrainState(i, 0, 0);
        } else if (ops.stepTimeMs[i] < d) {
            moves = false;
        }
        if (budget < d)
            break;
        budget -= d;
        if (moves) {
            AdvanceTrainState(i, d, substepClock);
            // The state change may have ended the run, for example by arriving at a platform. The
            // train then keeps its place.
            if (RunningStandsStill(ops.state[i]))
                moves = false;
        }
        // Also done when nothing moved, as this is where an idle train gets started again.
        if (ops.state[i] != kTrainDwelling && ops.state[i] != kTrainStoppedOnPoint)
            RunningLookAhead(ops, i);
        if (!moves)
            break;
        RunningMoveOneStep(ops, i, d);
        moved = true;
    }
    return moved;
}

// The halt check after a sub-step: a train that moved and has another train
// close ahead stops behind it.
void RunningHaltCheck(CTrainOperation& ops, int i)
{
    if (!ops.IsTrainSlotUsed(i) || ops.placed[i] != 1 || ops.state[i] == kTrainDwelling ||
        ops.state[i] == kTrainStoppedOnPoint || !RunningAnyCarOnMap(ops, i))
        return;
    // Scans again because the look-ahead in the step loop ran before the last move and before
    // later trains had moved.
    const TrackScanResult r = RunningScan(ops, i, kRunningScanCells);
    if (r.kind != kScanTrain || r.distance > kRunningHaltCells || ops.state[i] == kTrainIdle)
        return;
    const int other = r.occupant - 1;
    // The second test catches a long train whose last car is in the next cell while its front end
    // is far beyond 64 units. It does not apply to the train's own cars.
    if (GetHeadDistance(i, other) <= kRunningHaltHeadUnits || (r.distance <= 1 && other != i))
        ops.SetTrainState(i, kTrainHaltBehind);
}

// ---- Off the map --------------------------------------------------------------

// The pay and the new load of a train that comes back from the map edge.
void RunningSettleEdgeTrip(CTrainOperation& ops, int i)
{
    TrainStopRecord& stop = ops.stopRecords[i];
    if (!ops.IsFreightTrain(i)) {
        int distance = 0;
        // An origin of 0, 0 stands for none and leaves the distance at 0. From origin 10, 20 to a
        // car at 40, 60 it is 50 cells, plus 30 makes 80.
        if (stop.originX != 0 || stop.originY != 0) {
            const TrainCar& car = ops.Car(i, 0);
            const float dx = static_cast<float>(stop.originX - car.cellX);
            const float dy = static_cast<float>(stop.originY - car.cellY);
            distance = static_cast<int>(std::sqrt(dx * dx + dy * dy)) + kRunningEdgeFareCells;
        }
        if (g_GameHooks.CollectFare != nullptr)
            ops.AddTrainDayIncome(i, g_GameHooks.CollectFare(i, stop.passengers, distance));
        const int64_t c = CalcTrainCapacityRate(i);
        const int64_t r = g_GameHooks.GetBusinessClimate != nullptr ? g_GameHooks.GetBusinessClimate() : 100;
        // Two thirds of the load are fixed and one third follows the climate. With c = 120, r =
        // 100 gives 120, r = 50 gives 100, and r = 200 gives 160, cut back to 120.
        const int64_t n = std::min(c, (c * r / 100 + 2 * c) / 3);
        // The passenger count is a 16-bit field.
        stop.passengers = static_cast<int16_t>(std::clamp<int64_t>(n, 0, std::numeric_limits<int16_t>::max()));
        return;
    }
    // Trips alternate: a loaded train sells and comes back empty, an empty one buys a full load.
    // Product and price are multiplied in 64 bits, since 5,369 units already exceed the 32-bit
    // range.
    if (stop.freightLoad > 0) {
        const int load = stop.freightLoad;
        if (g_GameHooks.ChargeUnitFee != nullptr)
            g_GameHooks.ChargeUnitFee(load);
        if (g_GameHooks.BookFreightSale != nullptr)
            g_GameHooks.BookFreightSale(static_cast<int64_t>(load) * kRunningFreightUnitPrice);
        stop.freightLoad = 0;
    } else {
        const int load = std::clamp(ops.GetFreightCapacity(i), 0, static_cast<int>(std::numeric_limits<int16_t>::max()));
        stop.freightLoad = static_cast<int16_t>(load);
        if (g_GameHooks.ChargeUnitFee != nullptr)
            g_GameHooks.ChargeUnitFee(load);
        if (g_GameHooks.BookFreightPurchase != nullptr)
            g_GameHooks.BookFreightPurchase(static_cast<int64_t>(load) * kRunningFreightUnitPrice);
    }
    RefreshCarLoads(i);
}

// The straight heading (0, 16, 32 or 48) a train that has run off the map
// ran out along: from its lead car's rear end to its front end, which the
// lead car keeps from its last step on the map; by the lead car's heading
// (turned for a train running tail first) should the ends coincide.
int RunningOutwardHeading(const CTrainOperation& ops, int i)
{
    const TrainCar& lead = ops.Car(i, ops.LeadCarIndex(i));
    const bool forward = lead.travelDir > 0;
    const float* front = forward ? lead.endA : lead.endB;
    const float* rear = forward ? lead.endB : lead.endA;
    const float dx = front[0] - rear[0], dy = front[1] - rear[1];
    if (std::isfinite(dx) && std::isfinite(dy) && (dx != 0.0f || dy != 0.0f)) {
        // The longer component wins, and a tie goes to x. Heading 0 is towards growing y and 16
        // towards growing x.
        if (std::fabs(dx) >= std::fabs(dy))
            return dx > 0.0f ? 16 : 48;
        return dy > 0.0f ? 0 : 32;
    }
    const bool tailFirst = ops.CarCount(i) == 1 ? lead.travelDir < 0 : ops.leadCar[i] != 0;
    const int h = tailFirst ? lead.heading + 32 : lead.heading;
    // Rounds to the nearest quarter turn and wraps: 37 gives 32, and 60 becomes 68, wraps to 4 and
    // gives 0.
    return ((h + 8) & 63) / 16 * 16;
}

// Whether the cell of car 0 takes the train back: a free straight or
// level-crossing cell in the car's heading with room behind it.
bool RunningCanReenter(const CTrainOperation& ops, int i)
{
    const CStructMap* grid = g_pStructMap;
    const TrainCar& car0 = ops.Car(i, 0);
    const int x = car0.cellX, y = car0.cellY, level = car0.level;
    if (grid == nullptr || !grid->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return false;
    const StructCell& c = grid->Cell(level, x, y);
    if (c.Kind != kKindTrack)
        return false;
    const int piece = c.Index;
    const int heading = car0.heading & 63;
    if (piece >= kFirstCrossingPart && piece <= kLastCrossingPart) {
        // Only the axis has to agree: headings 16 and 48 both give 1 and fit an odd direction.
        if ((c.Direction & 1) != ((heading / 16) & 1))
            return false;
    } else if (IsBasicStraightTrack(piece) != 0) {
        const int r = ComputeNextTrackPiece(piece, 16 * (c.Direction & 3), 0, 0);
        if (r < 0 || r >= kTrackPieceRecordCount)
            return false;
        // Masking with 31 drops the half turn, so a straight piece fits a train in either
        // direction along it.
        if ((g_TrackPieceTable[static_cast<size_t>(r)].Links[0] & 31) != (heading & 31))
            return false;
    } else {
        return false;
    }
    if (IsTrackCellOccupied(g_pStructMap, x, y, level, 0) != 0)
        return false;
    TrackScanResult r;
    // The negative count looks behind the lead car, by the train's length plus 3 cells: 7 cells
    // for 4 cars. A train there, or a track end within one cell, holds the train back.
    ScanTrackAhead(ops.Car(i, ops.LeadCarIndex(i)), i, -(3 + ops.CarCount(i)), &r);
    return !(r.kind == kScanTrain || (r.kind == kScanDeadEnd && r.distance <= 1));
}

} // namespace

bool IsTrainPaused()
{
    // Callers ask this again between steps, so a pause raised during a frame takes hold before the
    // next step.
    for (int f = kPauseFlagTrainsFirst; f <= kPauseFlagTrainsLast; ++f)
        if (g_TimeSpeed.PauseFlags[f] == 1)
            return true;
    return false;
}

int64_t GetStepDuration(int train)
{
    CTrainOperation* ops = g_pTrainOperation;
    if (ops == nullptr || !RunningIsTrain(train))
        return 0;
    const int n = RunningProfileLength(*ops, train);
    const int step = ops->profileStep[train];
    switch (ops->state[train]) {
    case kTrainIdle:
    case kTrainDwelling:
    case kTrainStoppedOnPoint:
        // This query also writes: a standing train must not save up time or keep an old profile
        // position, or it would jump ahead when it starts.
        ops->stepTimeMs[train] = 0;
        ops->profileStep[train] = 0;
        return 0;
    case kTrainCruise:
        return ops->cruiseStepMs[train];
    case kTrainAccelerate:
    case kTrainHoldSpeed:
        // AdvanceTrainState leaves profileStep alone while holding speed, so the same entry is
        // read again and the speed stays level.
        return RunningProfileEntry(*ops, train, step);
    case kTrainBrake:
    case kTrainSlowForTurn:
    case kTrainHaltBehind:
        // Reads from the end, so steps grow longer. With 64 entries, step 0 takes entry 63, the
        // shortest, and step 63 takes entry 0.
        return RunningProfileEntry(*ops, train, n - 1 - step);
    default:
        return 1;
    }
}

void AdvanceTrainState(int train, int64_t d, int64_t clock)
{
    (void)clock;
    CTrainOperation* ops = g_pTrainOperation;
    if (ops == nullptr || !RunningIsTrain(train))
        return;
    const int i = train;
    const int n = RunningProfileLength(*ops, i);
    switch (ops->state[i]) {
    case kTrainCruise:
    case kTrainHoldSpeed: {
        // When the pass is recorded, the stop test is skipped for this step and the state stays as
        // it is.
        if (RecordWizardPass(i))
            return;
        const bool atStop = GetDistanceToPlatformEnd(i) >= 0;
        if (atStop) {
            // A platform end ahead rules out the return to cruising below, even when the stop test
            // itself does not stop the train.
            RunningStopIfAtPoint(*ops, i, d);
        } else if (ops->state[i] == kTrainHoldSpeed && ops->RunMode(i) == kRunStationEntry) {
            ops->SetTrainState(i, kTrainCruise);
            ops->SetRunMode(i, kRunPlain);
        }
        break;
    }
    case kTrainAccelerate:
        // The cap keeps the byte from wrapping to 0, which would start the profile over.
        ops->profileStep[i] = static_cast<uint8_t>(std::min(ops->profileStep[i] + 1, 255));
        if (ops->profileStep[i] >= n) {
            ops->profileStep[i] = 0;
            ops->SetTrainState(i, kTrainCruise);
        }
        // Tested after the change to cruising as well, so a stop point reached on the last
        // accelerating step is not missed.
        RunningStopIfAtPoint(*ops, i, d);
        break;
    case kTrainBrake: {
        const int r = GetDistanceToPlatformEnd(i);
        const bool nearEnd = r >= 0 && r <= 1;
        const int q = ops->GetTrainHeadingQuadrant(i);
        float hx = 0.0f, hy = 0.0f;
        RunningHeadInCell(*ops, i, &hx, &hy);
        int step = ops->profileStep[i] + 1;
        // The stop line outranks the profile: within one cell of the platform end, reaching it
        // ends the braking however many steps are left.
        if (nearEnd && RunningOnStopLine(q, hx, hy))
            step = n;
        else if (nearEnd && step >= n && RunningShortOfStopLine(q, hx, hy))
            step -= 1; // the last braking step repeats until the line is reached
        // Comes after the repeat rule on purpose: a train held on its last step still stops once
        // IsAtStopPoint agrees. Of 96 steps, the held step is 95, and this raises it to 96.
        if (step < n && IsAtStopPoint(i) != 0)
            step = n;
        if (step >= n) {
            ops->profileStep[i] = 0;
            if (ops->RunMode(i) != kRunStationBrake) {
                ops->SetTrainState(i, kTrainIdle);
                // Time left over from braking is dropped, so the idle train does not use it to
                // move.
                ops->stepTimeMs[i] = 0;
            } else {
                ops->SetRunMode(i, kRunDwelling);
                ops->SetTrainState(i, kTrainDwelling);
                ArriveAtStation(i, d);
            }
        } else {
            ops->profileStep[i] = static_cast<uint8_t>(step);
        }
        break;
    }
    case kTrainSlowForTurn:
        ops->profileStep[i] = static_cast<uint8_t>(std::min(ops->profileStep[i] + 1, 255));
        if (ops->profileStep[i] >= n) {
            ops->SetTrainState(i, kTrainAccelerate);
            ops->profileStep[i] = 0;
            ReverseTrain(i, 0);
        }
        break;
    case kTrainHaltBehind:
        ops->profileStep[i] = static_cast<uint8_t>(std::min(ops->profileStep[i] + 1, 255));
        // Halting is measured by kTrainHaltSteps rather than the profile length. It ends in
        // kTrainIdle, from which RunningLookAhead starts the train when the way is clear.
        if (ops->profileStep[i] >= kTrainHaltSteps) {
            ops->profileStep[i] = 0;
            ops->SetTrainState(i, kTrainIdle);
        }
        break;
    default:
        break;
    }
}

int GetHeadDistance(int i, int j)
{
    const CTrainOperation* ops = g_pTrainOperation;
    // A bad index counts as infinitely far, so callers comparing with a limit do not halt for it.
    if (ops == nullptr || !RunningIsTrain(i) || !RunningIsTrain(j))
        return std::numeric_limits<int>::max();
    float xi = 0.0f, yi = 0.0f, zi = 0.0f, xj = 0.0f, yj = 0.0f, zj = 0.0f;
    ops->GetTrainHeadPosition(i, &xi, &yi, &zi);
    ops->GetTrainHeadPosition(j, &xj, &yj, &zj);
    // The 1 is added to the signed difference, so the order of the trains matters: heads 30 units
    // apart in x give 31 one way and 29 the other. Height is ignored, and equal positions give 1.
    const float dx = xj - xi + 1.0f;
    const float dy = yj - yi + 1.0f;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

int UpdateOffMapTrain(int train, int64_t* budget)
{
    CTrainOperation* ops = g_pTrainOperation;
    if (ops == nullptr || !RunningIsTrain(train) || budget == nullptr)
        return kOffMapWaiting;
    const int i = train;
    const int cars = ops->CarCount(i);
    const int64_t clock = g_GameClock.Time;
    // Phase 1 waits away from the map, phase 2 waits for a free entry, phases 3 to cars + 2 bring
    // the cars in, and one more call finishes. The caller repeats while kOffMapStepped is
    // returned, so a stepping phase has to use up budget or move to another phase.
    if (ops->offMapPhase[i] == 0) {
        ops->offMapPhase[i] = 1;
        ops->offMapActive[i] = 1;
    }
    const int phase = ops->offMapPhase[i];
    if (phase == 1) {
        const int64_t d = GetStepDuration(i);
        const bool progress = d != 0 && ops->stepTimeMs[i] >= d;
        if (*budget < d)
            return kOffMapWaiting;
        *budget -= d;
        if (progress) {
            // Steps made out of sight still count towards charges and running time, as on the map.
            ops->stopRecords[i].stepsSinceCharge += 1;
            ops->stepTimeMs[i] -= d;
            ops->runTimeMs[i] += d;
        }
        const int64_t back = ops->offMapSinceMs[i] + kTrainOffMapAwayMs;
        // The clock less the unused time is the moment the train has reached. With the return due
        // at 50,000, a clock of 50,400 and 300 unused it stands at 50,100, so it is due and 400
        // remain to be run.
        if (clock - ops->stepTimeMs[i] >= back) {
            ops->stepTimeMs[i] = clock - back;
            ops->stepTimeSnapshotMs[i] = clock - back;
            // Settled on the way into phase 2, so a blocked entry does not pay the trip or load
            // the train again.
            RunningSettleEdgeTrip(*ops, i);
            ops->offMapPhase[i] = 2;
        }
        return progress ? kOffMapStepped : kOffMapWaiting;
    }
    if (phase == 2) {
        if (g_GameClock.FrameDelta == 0)
            return kOffMapWaiting;
        if (!RunningCanReenter(*ops, i)) {
            // Waiting time is thrown away; otherwise the train would rush in once the entry cell
            // is free.
            ops->stepTimeMs[i] = 0;
            return kOffMapWaiting;
        }
        const TrainCar& car0 = ops->Car(i, 0);
        const int x = car0.cellX * 32, y = car0.cellY * 32, level = car0.level * 32;
        // The cars are laid facing the way the train ran out, its front car
        // leading, and the reversal sends it back in. A train that ran out
        // tail first has its cars facing back into the map: they are laid
        // turned, the way it ran.
        const int out = RunningOutwardHeading(*ops, i);
        for (int k = 0; k < cars; ++k)
            ops->Car(i, k).heading = out;
        // Set before the reversal below, which starts from car 0 as the lead.
        ops->leadCar[i] = 0;
        for (int k = 0; k < cars; ++k)
            LayCarAtCell(ops->Car(i, k), x, y, level);
        ReverseTrain(i, 0);
        ops->SetTrainState(i, kTrainCruise);
        ops->reentrySteps[i] = 0;
        ops->stepTimeSnapshotMs[i] = 0;
        ops->offMapPhase[i] = 3;
        ops->offMapActive[i] = 0;
        // The old trail leads out over the edge. It is rebuilt after the reversal, since that
        // settles which car leads.
        RebuildTrainTrail(ops->Car(i, ops->LeadCarIndex(i)), i);
        return kOffMapStepped;
    }
    // With 4 cars, phases 3 to 6 bring them in and phase 7 ends up here. The flags are cleared
    // together, and the cells are marked once the whole train is back.
    if (phase > cars + 2) {
        std::fill(std::begin(ops->carOffMap[i]), std::end(ops->carOffMap[i]), static_cast<uint8_t>(0));
        ops->offMapPhase[i] = 0;
        ops->offMapSinceMs[i] = 0;
        MarkTrainCells(i, static_cast<uint8_t>(i + 1));
        return kOffMapReturned;
    }
    // Phases 3 .. cars + 2: the cars come back one by one from the lead.
    const int64_t d = GetStepDuration(i);
    if (*budget < d)
        return kOffMapWaiting;
    // The budget is spent without a move, and kOffMapWaiting ends the caller's loop for this
    // sub-step.
    if (d == 0 || ops->stepTimeMs[i] < d) {
        *budget -= d;
        return kOffMapWaiting;
    }
    *budget -= d;
    AdvanceTrainState(i, d, g_TrainSubstepClock);
    if (RunningStandsStill(ops->state[i]))
        return kOffMapWaiting;
    const int lead = ops->LeadCarIndex(i);
    const int entering = phase - 3; // counted from the lead
    const uint32_t flags = StepLeadCar(ops->Car(i, lead), i, lead);
    if (flags == kTrackStepDeadEnd) {
        ops->SetTrainState(i, kTrainAccelerate);
        ReverseTrain(i, 1);
        const int k = lead == 0 ? entering : cars - 1 - entering;
        if (ops->LeadCarIndex(i) == 0) {
            for (int c = 0; c <= k && c < cars; ++c)
                ops->carOffMap[i][c] = 0;
        } else {
            for (int c = std::max(k, 0); c < cars; ++c)
                ops->carOffMap[i][c] = 0;
        }
        ops->offMapPhase[i] = 0;
        // Phase 0 ends the return early; the time of leaving is set to the moment the train has
        // reached, not to the end of the frame.
        ops->offMapSinceMs[i] = clock - ops->stepTimeMs[i];
        RebuildTrainTrail(ops->Car(i, ops->LeadCarIndex(i)), i);
        return kOffMapStepped;
    }
    // Moves only the cars already admitted: in phase 3 none follow the lead, in phase 5 two do.
    // The others wait at the entry cell.
    for (int n = 1; n <= entering && n < cars; ++n) {
        const int k = lead == 0 ? n : cars - 1 - n;
        ReplayCarFromTrail(ops->Car(i, k), k, i);
    }
    ops->reentrySteps[i] = static_cast<uint8_t>(ops->reentrySteps[i] + 1);
    // The next car joins after kTrailStepsPerCar steps, which gives the cars their spacing along
    // the trail.
    if (ops->reentrySteps[i] >= kTrailStepsPerCar) {
        ops->offMapPhase[i] = static_cast<uint8_t>(phase + 1);
        ops->reentrySteps[i] = 0;
    }
    ops->stopRecords[i].stepsSinceCharge += 1;
    ops->stepTimeMs[i] -= d;
    ops->runTimeMs[i] += d;
    return kOffMapStepped;
}

void UpdateTrains()
{
    CTrainOperation* ops = g_pTrainOperation;
    if (ops == nullptr) {
        UpdateEdgeVehicles();
        return;
    }
    const int64_t delta = g_GameClock.FrameDelta;
    // The sub-step clock starts at the beginning of the frame and gains the length of each
    // completed sub-step.
    int64_t s = g_GameClock.Time - delta;
    int64_t o = 0;
    // After a pause the loop takes up the stored clock and offset. Zero means nothing is stored,
    // so both are cleared once read.
    if (!IsTrainPaused() && g_TrainPausedClock != 0) {
        if (g_TrainPausedClock > 0) {
            s = g_TrainPausedClock;
            o = g_TrainPausedOffset;
        }
        g_TrainPausedClock = 0;
        g_TrainPausedOffset = 0;
    }
    if (!IsTrainPaused()) {
        for (int i = 0; i < kTrainCount; ++i) {
            if (g_TrainTimeCarry[i] != 0) {
                g_TrainTimeBudget[i] = g_TrainTimeCarry[i];
                g_TrainTimeCarry[i] = 0;
            } else {
                g_TrainTimeBudget[i] = 0;
            }
            if (!ops->IsTrainSlotUsed(i) || ops->placed[i] != 1) {
                ops->stepTimeMs[i] = 0;
            } else if (RunningStandsStill(ops->state[i])) {
                ops->stepTimeMs[i] = 0;
                // Standing trains start the frame with nothing saved, so their waiting time does
                // not turn into movement.
                g_TrainTimeBudget[i] = 0;
            } else {
                // The budget must take the old remainder before delta is added, since the
                // sub-steps add this frame's time themselves. With 100 left, a frame of 200 and
                // sub-steps of 50, a step of 180 is made in the second sub-step; 20 budget and 120
                // step time remain, and both end at 120.
                g_TrainTimeBudget[i] += ops->stepTimeMs[i];
                ops->stepTimeMs[i] += delta;
            }
            ops->stepTimeSnapshotMs[i] = ops->stepTimeMs[i];
        }
    }

    bool moved[kTrainCount] = {};
    bool last = false;
    while (!last) {
        if (IsTrainPaused()) {
            // Stored once per pause; later paused frames must not overwrite the point at which the
            // trains stopped.
            if (g_TrainPausedClock == 0) {
                g_TrainPausedClock = s;
                g_TrainPausedOffset = o;
            }
            break;
        }
        o += kTrainSubstepMs;
        int64_t d = kTrainSubstepMs;
        if (o >= delta) {
            // The last sub-step takes what is left: a frame of 120 with sub-steps of 50 gives 50,
            // 50 and 20. A frame of 0 still makes one pass, with a length of 0.
            d = delta - o + kTrainSubstepMs;
            last = true;
        }
        g_TrainSubstepClock = s;
        for (int i = 0; i < kTrainCount; ++i) {
            if (!ops->IsTrainSlotUsed(i) || ops->placed[i] != 1 || ops->state[i] == kTrainStoppedOnPoint)
                continue;
            g_TrainTimeBudget[i] += d;
            if (ops->AreAllCarsFlagged(i)) {
                for (;;) {
                    if (IsTrainPaused()) {
                        g_TrainTimeCarry[i] = g_TrainTimeBudget[i];
                        break;
                    }
                    const int r = UpdateOffMapTrain(i, &g_TrainTimeBudget[i]);
                    // A return to the map also ends this loop; the train runs normally from the
                    // next sub-step.
                    if (r != kOffMapStepped)
                        break;
                }
            } else if (RunningStepLoop(*ops, i, s)) {
                moved[i] = true;
            }
        }
        // Done after the whole round, so the check sees where the trains ended up whatever their
        // index. The moved marks last for the frame, so a train that moved once is checked in
        // later sub-steps too.
        for (int i = 0; i < kTrainCount; ++i)
            if (moved[i])
                RunningHaltCheck(*ops, i);
        if (!IsTrainPaused())
            s += d;
    }
    // After the trains, the foreign vehicles of the edge lines.
    UpdateEdgeVehicles();
}
