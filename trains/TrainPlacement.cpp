/*
 * Creates, places, reverses, removes and deletes trains by rewriting one slot of the train table
 * and the occupancy marks in the structure grid. A slot is filled by creation, then a placement
 * check turns the requested cell into a start cell and tests the run behind it, and only then are
 * the cars laid out and their cells marked. A cell's mark is the train index plus 1, with 0 for an
 * empty cell. Removal clears the marks but keeps the slot and its formation, so the train can be
 * placed again, while deletion frees the slot and leaves the grid alone.
 */
#include "trains/TrainPlacement.h"

#include "trains/StationStops.h"
#include "trains/StepProfiles.h"
#include "trains/TrackFollowing.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainModels.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainTypeList.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/TrackShapes.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Gives callers one null test that covers both a bad index and a missing table, so after it they
// can index the per-train arrays without checking again.
CTrainOperation* PlacementTable(int i)
{
    if (i < 0 || i >= kTrainCount)
        return nullptr;
    return g_pTrainOperation;
}

// Indexes the globals without a range check, so callers go through PlacementTable first. Time left
// over from an earlier use of the slot would otherwise still be there for the next train to spend.
void PlacementClearTimes(int i)
{
    g_TrainTimeBudget[i] = 0;
    g_TrainTimeCarry[i] = 0;
}

// Resets the flags of all seven cars, not just those in the formation, so a longer train created
// later in the slot does not inherit one.
void PlacementClearOffMap(CTrainOperation& ops, int i)
{
    std::fill(std::begin(ops.carOffMap[i]), std::end(ops.carOffMap[i]), static_cast<uint8_t>(0));
    ops.offMapSinceMs[i] = 0;
    ops.offMapPhase[i] = 0;
    ops.offMapActive[i] = 0;
}

// A station cell on a track row, with its record and the owner's direction.
struct PlacementStation {
    const StationRecord* record = nullptr;
    int direction = 0;
};

// A null record is the answer for "no platform here". Otherwise the record points into the station
// table itself, not to a copy, and the direction is reduced to 0..3.
PlacementStation PlacementStationAt(int x, int y, int level)
{
    PlacementStation st;
    const CStationTable* stations = g_pStationTable;
    if (stations == nullptr)
        return st;
    int dir = 0;
    if (stations->GetStationTrackOffset(x, y, level, &dir) < 1)
        return st;
    const int index = stations->FindStationIndexAt(x, y, level);
    if (index < 0 || index >= kStationCount)
        return st;
    st.record = &stations->Records[index];
    st.direction = dir & 3;
    return st;
}

// Answers 255 for a cell that cannot be read. Callers compare with 0, so such a cell counts as
// occupied, and 255 cannot be mistaken for a train's mark, which is 1..60.
int PlacementCellMark(int x, int y, int level)
{
    if (g_pStructMap == nullptr || !g_pStructMap->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return 255;
    return g_pStructMap->Cell(level, x, y).State;
}

// The start cell and piece of a placement; false when the cell is not a
// straight or a platform.
struct PlacementStart {
    int x = 0;
    int y = 0;
    int piece = -1;
    const StationRecord* station = nullptr;
};

// On a station the requested cell only selects the platform: the start is worked out from the
// owner cell, so each track cell of one platform gives the same result. On plain track the start
// is the cell itself. The x and y of the result are written even when the answer is false.
bool PlacementFindStart(int cars, int x, int y, int level, PlacementStart* start)
{
    start->x = x;
    start->y = y;
    const CStructMap* grid = g_pStructMap;
    if (grid == nullptr || !grid->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return false;
    const int kind = GetCellKind(level, x, grid, y);
    if (kind == kKindStation) {
        const PlacementStation st = PlacementStationAt(x, y, level);
        if (st.record == nullptr)
            return false;
        // The spare platform cells are split in front of and behind the train, rounding down at
        // the front. Along x with length 7 and 4 cars the lead car stands at OwnerX - 1 and the
        // tail at OwnerX - 4. A train longer than the platform starts at its front end cell and
        // runs out at the back.
        const int length = st.record->PlatformLength;
        const bool alongX = (st.direction & 1) == 0;
        start->piece = alongX ? 32 : 37;
        start->station = st.record;
        if (alongX)
            start->x = length < cars ? st.record->OwnerX : st.record->OwnerX - (length - cars) / 2;
        else
            start->y = length < cars ? st.record->OwnerY - length + 1
                                     : st.record->OwnerY - length + 1 + (length - cars) / 2;
        return true;
    }
    if (kind != kKindTrack)
        return false;
    start->piece = grid->Cell(level, x, y).Index;
    return true;
}

// Walks a car position 16 path points against the train's travel (the
// half-cell shift of an even train on a platform).
void PlacementShiftEnd(TrackEnd& e)
{
    // The direction is turned only for the walk and turned back afterwards, so the end still faces
    // the way the train travels.
    e.dir = -e.dir;
    for (int s = 0; s < 16; ++s)
        AdvanceOnTrack(-1, e, 1, kPointSkipSchedule, 1);
    e.dir = -e.dir;
}

// Moves both ends and the centre separately along the track, then writes them back to the car. The
// map cell has to be derived again from the moved centre, because MarkTrainCells runs after this
// shift.
void PlacementShiftCar(TrainCar& car)
{
    TrackEnd a{car.cellPieceA, {car.endA[0], car.endA[1], car.endA[2]}, car.pieceA, car.dirA, car.indexA};
    TrackEnd b{car.cellPieceB, {car.endB[0], car.endB[1], car.endB[2]}, car.pieceB, car.dirB, car.indexB};
    TrackEnd c{car.centrePiece, {car.centre[0], car.centre[1], car.centre[2]}, car.piece, car.pathDir, car.pathIndex};
    PlacementShiftEnd(a);
    PlacementShiftEnd(b);
    PlacementShiftEnd(c);
    std::copy(std::begin(a.pos), std::end(a.pos), car.endA);
    std::copy(std::begin(b.pos), std::end(b.pos), car.endB);
    std::copy(std::begin(c.pos), std::end(c.pos), car.centre);
    car.cellPieceA = a.cellPiece;
    car.pieceA = a.piece;
    car.indexA = a.index;
    car.cellPieceB = b.cellPiece;
    car.pieceB = b.piece;
    car.indexB = b.index;
    car.centrePiece = c.cellPiece;
    car.piece = c.piece;
    car.pathIndex = c.index;
    car.x = car.centre[0];
    car.y = car.centre[1];
    car.z = car.centre[2];
    // 32 track units make one cell: a centre at x 352 gives cell 11.
    car.cellX = static_cast<int>(car.x) / 32;
    car.cellY = static_cast<int>(car.y) / 32;
    car.level = static_cast<int>(car.z) / 32;
}

// Clears the cells that carry this train's mark under its cars.
void PlacementClearMarks(const CTrainOperation& ops, int i)
{
    CStructMap* grid = g_pStructMap;
    if (grid == nullptr || !grid->Allocated())
        return;
    const int cars = ops.CarCount(i);
    for (int k = 0; k < cars; ++k) {
        // A car off the map is out of the grid's marks, so there is nothing of its own to clear.
        if (ops.carOffMap[i][k] != 0)
            continue;
        const TrainCar& car = ops.Car(i, k);
        const int level = car.level + IsCarOnRampStep(car);
        if (!IsStructMapCell(car.cellX, car.cellY) || !IsStructLevel(level))
            continue;
        uint8_t& mark = grid->Cell(level, car.cellX, car.cellY).State;
        // Clears the mark only if it belongs to this train; train 4, for example, clears a 5 and
        // leaves other values alone.
        if (mark == i + 1)
            mark = 0;
    }
}

} // namespace

bool CreateTrainOfType(int i, int typeId, int cars)
{
    CTrainOperation* ops = PlacementTable(i);
    if (ops == nullptr || cars < 1 || cars > kCarsPerTrain || typeId < 0 || typeId >= 0xFFFF)
        return false;
    // A slot taken over keeps no model of its former type.
    if (ops->slotType[i] != kTrainSlotFree)
        ReleaseTrainModelSlot(i);

    // 255 means a free slot, so larger ids are stored here as 254: type 300 gives slotType 254,
    // and the full 300 is kept in typeId.
    ops->slotType[i] = static_cast<uint8_t>(typeId <= 253 ? typeId : 254);
    ops->typeId[i] = static_cast<uint16_t>(typeId);
    ops->typeChecksum[i] = CalcTrainTypeChecksum(FindTrainType(typeId));
    // Writing the plain count also sets the high nibble to 0, which is run mode kRunPlain.
    ops->formation[i] = static_cast<uint8_t>(cars);
    ops->state[i] = kTrainIdle;
    ops->profileStep[i] = 0;
    for (int k = 0; k < kCarsPerTrain; ++k)
        ops->Car(i, k).piece = -1;

    SetTrainSpeedProfiles(*ops, i);

    std::memset(&ops->stopRecords[i], 0, sizeof(TrainStopRecord));
    PrepareTrainModelSlot(i, typeId, cars);
    std::fill(std::begin(ops->passengerMix[i]), std::end(ops->passengerMix[i]), 0.0f);
    PlacementClearOffMap(*ops, i);
    ops->wizardStation[i] = 0;
    PlacementClearTimes(i);
    return true;
}

void CreateTrain(int i, int cars)
{
    CreateTrainOfType(i, g_TrainTypeList.selectedTypeId, cars);
}

void DeleteTrain(int i)
{
    CTrainOperation* ops = PlacementTable(i);
    if (ops == nullptr)
        return;
    for (int k = 0; k < kCarsPerTrain; ++k)
        ops->Car(i, k).piece = -1;
    // A formation of 0 makes CarCount answer 0, so loops over the cars of a freed slot do nothing.
    ops->formation[i] = 0;
    ops->slotType[i] = kTrainSlotFree;
    ops->typeId[i] = 0xFFFF;
    ops->typeChecksum[i] = 0;
    ops->placed[i] = 0;
    ops->state[i] = kTrainIdle;
    ops->profileStep[i] = 0;
    std::memset(&ops->stopRecords[i], 0, sizeof(TrainStopRecord));
    ReleaseTrainModelSlot(i);
    std::fill(std::begin(ops->passengerMix[i]), std::end(ops->passengerMix[i]), 0.0f);
    PlacementClearOffMap(*ops, i);
    ops->wizardStation[i] = 0;
    PlacementClearTimes(i);
}

int CheckPlacement(int i, int x, int y, int level)
{
    const CTrainOperation* ops = PlacementTable(i);
    if (ops == nullptr || !ops->IsTrainSlotUsed(i))
        return kTrainPlacementUnsuitable;
    const int cars = ops->CarCount(i);
    if (cars < 1)
        return kTrainPlacementUnsuitable;
    // From here the test uses the start cell, which on a platform can differ from the requested
    // one.
    PlacementStart start;
    if (!PlacementFindStart(cars, x, y, level, &start))
        return kTrainPlacementUnsuitable;
    if (!IsBasicStraightTrack(start.piece))
        return kTrainPlacementUnsuitable;
    if (PlacementCellMark(start.x, start.y, level) != 0)
        return kTrainPlacementUnsuitable;
    if (start.piece == 32 || start.piece == 42) {
        // The cars trail toward lower x, so the tail is at start.x - (cars - 1). With 7 cars
        // start.x must be at least 9, which puts the tail at 3; the run stays within 3..252.
        if (start.x < cars + 2 || start.x > 252)
            return kTrainPlacementNearEdge;
        for (int k = 1; k < cars; ++k) {
            const int p = GetTrackCellPiece(start.x - k, start.y, level);
            if ((p != 32 && p != 42) || PlacementCellMark(start.x - k, start.y, level) != 0)
                return kTrainPlacementUnsuitable;
        }
    } else {
        // Along y the cars trail toward higher y. With 7 cars start.y may be at most 246, which
        // puts the tail at 252.
        if (start.y < 3 || start.y > 253 - cars)
            return kTrainPlacementNearEdge;
        for (int k = 1; k < cars; ++k) {
            const int p = GetTrackCellPiece(start.x, start.y + k, level);
            if ((p != 37 && p != 47) || PlacementCellMark(start.x, start.y + k, level) != 0)
                return kTrainPlacementUnsuitable;
        }
    }
    return kTrainPlacementFits;
}

int PlaceTrainOnTrack(int i, int x, int y, int level)
{
    CTrainOperation* ops = PlacementTable(i);
    if (ops == nullptr)
        return kTrainPlacementUnsuitable;
    const int check = CheckPlacement(i, x, y, level);
    if (check != kTrainPlacementFits)
        return check;
    ops->leadCar[i] = 0;
    const int cars = ops->CarCount(i);
    PlacementStart start;
    // Repeats the search CheckPlacement made, because that returns only a verdict and not the
    // start cell or station needed here.
    PlacementFindStart(cars, x, y, level, &start);

    if (start.station != nullptr) {
        TrainStopRecord& stop = ops->stopRecords[i];
        stop.stationX = static_cast<int16_t>(start.station->OwnerX);
        stop.stationY = static_cast<int16_t>(start.station->OwnerY);
        stop.stationLevel = static_cast<int16_t>(start.station->OwnerLevel);
        ClearPlatformMarks(i);
    }

    const bool alongX = start.piece == 32 || start.piece == 42;
    for (int k = 0; k < cars; ++k) {
        TrainCar& car = ops->Car(i, k);
        ops->carOffMap[i][k] = 0;
        // The cars follow the same cells CheckPlacement tested: toward lower x for a train along
        // x, toward higher y otherwise. Changing one direction without the other would lay cars on
        // untested track.
        if (alongX)
            PlaceCarAtCell(car, (start.x - k) * 32, start.y * 32, level * 32, 16);
        else
            PlaceCarAtCell(car, start.x * 32, (start.y + k) * 32, level * 32, 32);
    }
    if (start.station != nullptr && start.station->PlatformLength >= cars && cars % 2 == 0)
        for (int k = 0; k < cars; ++k)
            PlacementShiftCar(ops->Car(i, k));

    // Must follow the platform shift, which can change the cells the cars stand in. The 1 is added
    // because 0 marks an empty cell.
    MarkTrainCells(i, static_cast<uint8_t>(i + 1));

    ops->placed[i] = 1;
    ops->stepTimeMs[i] = 0;
    ops->stepTimeSnapshotMs[i] = 0;
    SetTrainModelReversed(i, 0);
    ops->state[i] = kTrainAccelerate;
    ops->profileStep[i] = 0;
    ops->stationFlag[i] = 0;
    std::memset(&ops->freightJobs[i], 0, sizeof(FreightJob));
    // After the memset the status is 0, which means a running job; 0x40 says that no loading is
    // pending.
    ops->freightJobs[i].status = 0x40;

    // Comes after the state and freight job are reset, so that what the stop sets there is not
    // overwritten. Run time, wizardStation and the time budget are cleared after it.
    if (start.station != nullptr && AreStationStopsRunning())
        StopAtPlacedStation(i);

    RebuildTrainTrail(ops->Car(i, ops->LeadCarIndex(i)), i);
    ops->runTimeMs[i] = 0;
    ops->wizardStation[i] = 0;
    PlacementClearTimes(i);
    return kTrainPlacementFits;
}

void RemoveTrainFromTrack(int i)
{
    CTrainOperation* ops = PlacementTable(i);
    if (ops == nullptr)
        return;
    // Must come before PlacementClearOffMap, since the clearing reads carOffMap to skip cars that
    // hold no mark.
    if (ops->placed[i] != 0)
        PlacementClearMarks(*ops, i);
    ops->placed[i] = 0;
    ops->leadCar[i] = 0;
    ops->state[i] = kTrainIdle;
    ops->stepTimeMs[i] = 0;
    ops->stepTimeSnapshotMs[i] = 0;
    ops->SetRunMode(i, kRunPlain);
    std::memset(&ops->stopRecords[i], 0, sizeof(TrainStopRecord));
    std::fill(std::begin(ops->passengerMix[i]), std::end(ops->passengerMix[i]), 0.0f);
    PlacementClearOffMap(*ops, i);
    // Called once the stop record and passenger mix are zeroed, so the refresh finds an empty
    // train.
    RefreshCarLoads(i);
    if (CStationTable* stations = g_pStationTable) {
        stations->TrainLinkStation[i] = 0;
        stations->TrainLinkWord[i] = 0;
        for (auto& stamps : stations->TrainLinkStamps)
            stamps[i] = 0;
    }
    ops->stationFlag[i] = 0;
    ops->runTimeMs[i] = 0;
    ops->wizardStation[i] = 0;
    PlacementClearTimes(i);
}

void RemoveAllTrainsFromTrack()
{
    const CTrainOperation* ops = g_pTrainOperation;
    if (ops == nullptr)
        return;
    for (int i = 0; i < kTrainCount; ++i)
        if (ops->IsTrainSlotUsed(i) && ops->placed[i] != 0)
            RemoveTrainFromTrack(i);
}

// The cars keep their places in the table; turning round means reversing each car's path and
// moving leadCar to the other end. With 4 cars led by car 0 and keep 1, cars 1 to 3 are reversed
// and car 3 becomes the lead.
void ReverseTrain(int i, int keep)
{
    CTrainOperation* ops = PlacementTable(i);
    if (ops == nullptr)
        return;
    const int cars = ops->CarCount(i);
    if (cars < 1)
        return;
    ReverseTrail(i);
    if (cars == 1) {
        TrainCar& car = ops->Car(i, 0);
        if (keep != 1)
            ReverseCarPath(car);
        // A single car has no other end to lead from, so the model follows its travelDir, read
        // after any reversal above.
        SetTrainModelReversed(i, car.travelDir < 0 ? 1 : 0);
    } else if (ops->leadCar[i] == 0) {
        for (int k = keep == 1 ? 1 : 0; k < cars; ++k)
            ReverseCarPath(ops->Car(i, k));
        ops->leadCar[i] = static_cast<uint8_t>(cars - 1);
        SetTrainModelReversed(i, 1);
    } else {
        // Runs from the lead car at the high end down to car 0; keep 1 skips that lead car.
        for (int k = keep == 1 ? cars - 2 : cars - 1; k >= 0; --k)
            ReverseCarPath(ops->Car(i, k));
        ops->leadCar[i] = 0;
        SetTrainModelReversed(i, 0);
    }
    ops->profileStep[i] = 0;
    // A train dwelling at a station stays in that mode when turned; other run modes fall back to
    // plain.
    if (ops->RunMode(i) != kRunDwelling)
        ops->SetRunMode(i, kRunPlain);
}

// Separate from zeroing the whole record: creating, deleting and removing a train leave these
// entries 0, while placing it on a platform sets them to 0xFF here.
void ClearPlatformMarks(int i)
{
    CTrainOperation* ops = PlacementTable(i);
    if (ops == nullptr)
        return;
    TrainStopRecord& stop = ops->stopRecords[i];
    std::fill(std::begin(stop.platformMarks), std::end(stop.platformMarks), static_cast<uint8_t>(0xFF));
    std::fill(std::begin(stop.arrivalQuadrants), std::end(stop.arrivalQuadrants), static_cast<uint8_t>(0xFF));
}
