#include "trains/TrainSections.h"

#include "core/WorldPointers.h"
#include "trains/TrainModels.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPostLoad.h"
#include "world/TrackShapes.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

// The sections are the table's arrays as they lie in memory on a
// little-endian machine; every field is copied with memcpy, so the 64-bit
// fields at unaligned offsets (0x1F94 and on in section 13) are never read
// through a typed pointer.
static_assert(std::endian::native == std::endian::little, "the save sections are little-endian");

namespace {

// Calls f(offset, address, size) for each field of section 12 in order.
template <class Table, class F>
void ForEachTableField(Table& t, F&& f)
{
    f(0x0000, t.slotType, sizeof(t.slotType));
    f(0x003C, t.placed, sizeof(t.placed));
    f(0x0078, t.formation, sizeof(t.formation));
    f(0x00B4, t.leadCar, sizeof(t.leadCar));
    f(0x00F0, t.state, sizeof(t.state));
    f(0x012C, t.profileStep, sizeof(t.profileStep));
    f(0x0168, t.stepTimeMs, sizeof(t.stepTimeMs));
    f(0x0348, t.stepTimeSnapshotMs, sizeof(t.stepTimeSnapshotMs));
    f(0x0528, t.cars, sizeof(t.cars));
}

// The same for section 13 (the edge lines' block in its place).
template <class Table, class Block, class F>
void ForEachStateField(Table& t, Block& edgeLines, F&& f)
{
    f(0x0000, t.stopRecords, sizeof(t.stopRecords));
    f(0x0F00, t.freightJobs, sizeof(t.freightJobs));
    f(0x1680, t.passengerMix, sizeof(t.passengerMix));
    f(kEdgeLineBlockOffset, &edgeLines, sizeof(EdgeLineBlock));
    f(0x1DF0, t.carOffMap, sizeof(t.carOffMap));
    f(0x1F94, t.offMapSinceMs, sizeof(t.offMapSinceMs));
    f(0x2174, t.offMapPhase, sizeof(t.offMapPhase));
    f(0x21B0, t.reentrySteps, sizeof(t.reentrySteps));
    f(0x21EC, t.offMapActive, sizeof(t.offMapActive));
    f(0x2228, t.typeId, sizeof(t.typeId));
    f(0x22A0, t.typeChecksum, sizeof(t.typeChecksum));
    f(0x2390, t.pointTrainMasks, sizeof(t.pointTrainMasks));
    f(0x3330, t.runTimeMs, sizeof(t.runTimeMs));
}

// The layouts add up: each field starts where the previous one ended.
constexpr bool TrainTableLayoutIsDense()
{
    return 0x0528 + sizeof(CTrainOperation::cars) == kTrainTableSectionSize;
}
static_assert(TrainTableLayoutIsDense());
static_assert(0x3330 + sizeof(CTrainOperation::runTimeMs) == kTrainStateUsedSize);
static_assert(0x0F00 + 65'536 == kTrainStateSectionSize);

bool IsKnownTrainState(uint8_t state)
{
    switch (state) {
    case kTrainIdle:
    case kTrainCruise:
    case kTrainAccelerate:
    case kTrainBrake:
    case kTrainSlowForTurn:
    case kTrainHoldSpeed:
    case kTrainHaltBehind:
    case kTrainDwelling:
    case kTrainStoppedOnPoint:
        return true;
    default:
        return false;
    }
}

// The states whose step reads a profile entry at profileStep (or at n - 1 -
// profileStep).
bool StateReadsProfile(uint8_t state)
{
    return state == kTrainAccelerate || state == kTrainBrake || state == kTrainSlowForTurn ||
           state == kTrainHoldSpeed || state == kTrainHaltBehind;
}

// Car positions in track units stay within a band around the map (cars
// that left it stand at most a train's length beyond its edge); a position
// outside it, or not a number, is damage that would overflow the cell
// conversions.
constexpr float kCarCoordinateLimit = 1 << 20;

bool IsFiniteTriple(const float v[3])
{
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(v[k]) || std::fabs(v[k]) > kCarCoordinateLimit)
            return false;
    return true;
}

// A train's step time is what is left of the game time it has been given
// and not yet spent on steps: a train away from the map gathers its eight
// hours there, no train more than a game day.
constexpr int64_t kStepTimeLimitMs = 86'400'000;
// Game times (a departure, an arrival, a time away): within the range the
// clock's arithmetic keeps exact.
constexpr int64_t kGameTimeLimitMs = int64_t{1} << 53;

bool IsStepTime(int64_t ms)
{
    return ms >= -kStepTimeLimitMs && ms <= kStepTimeLimitMs;
}

bool IsGameTime(int64_t ms)
{
    return ms >= -kGameTimeLimitMs && ms <= kGameTimeLimitMs;
}

bool IsPieceRecord(int32_t piece, bool allowNone)
{
    return (allowNone && piece == -1) || (piece >= 0 && piece < kTrackPieceRecordCount);
}

bool IsPathPoint(int32_t index)
{
    return index >= 0 && index < kTrackPathMaxPoints;
}

bool IsCellPieceId(int32_t id)
{
    return id >= -1 && id < kTrackPieceIdCount;
}

// A car of a placed train: everything the movement and the drawing use as
// an index or turn into an integer.
bool IsCarSound(const TrainCar& car)
{
    const float centre[3] = {car.x, car.y, car.z};
    return IsPieceRecord(car.piece, false) && IsPathPoint(car.pathIndex) && IsPieceRecord(car.pieceA, true) &&
           IsPieceRecord(car.pieceB, true) && IsPathPoint(car.indexA) && IsPathPoint(car.indexB) &&
           car.heading >= 0 && car.heading < kTrackHeadingSteps && IsCellPieceId(car.centrePiece) &&
           IsCellPieceId(car.cellPieceA) && IsCellPieceId(car.cellPieceB) && IsFiniteTriple(centre) &&
           IsFiniteTriple(car.centre) && IsFiniteTriple(car.endA) && IsFiniteTriple(car.endB);
}

bool IsSlotSound(const CTrainOperation& t, int i)
{
    if (t.slotType[i] == kTrainSlotFree)
        return t.placed[i] == 0;
    const int cars = t.formation[i] & 0x0F;
    const int mode = t.formation[i] >> 4;
    if (cars < 1 || cars > kCarsPerTrain || mode > kRunPassing)
        return false;
    if (t.leadCar[i] != 0 && t.leadCar[i] != cars - 1)
        return false;
    if (t.placed[i] > 1 || !IsKnownTrainState(t.state[i]))
        return false;
    if (!IsStepTime(t.stepTimeMs[i]) || !IsStepTime(t.stepTimeSnapshotMs[i]))
        return false;
    const int profileSteps = mode == kRunStationBrake ? kTrainBrakeSteps : kTrainAccelSteps;
    if (StateReadsProfile(t.state[i]) && t.profileStep[i] >= profileSteps)
        return false;
    if (t.placed[i] != 0)
        for (int k = 0; k < cars; ++k)
            if (!IsCarSound(t.Car(i, k)))
                return false;
    return true;
}

// Off-map phases 0, 1, 2 and 3..cars+2 (one per car coming back).
bool IsStateSound(const CTrainOperation& t, int i)
{
    if (t.slotType[i] == kTrainSlotFree)
        return true;
    return t.offMapPhase[i] <= (t.formation[i] & 0x0F) + 2 && IsGameTime(t.offMapSinceMs[i]) &&
           IsGameTime(t.runTimeMs[i]) && IsGameTime(t.stopRecords[i].arrivalTimeMs);
}

} // namespace

uint64_t GetTrainTableSectionSize()
{
    return kTrainTableSectionSize;
}

void SaveTrainTable(const CTrainOperation& table, uint8_t* dest)
{
    ForEachTableField(table, [dest](size_t offset, const void* field, size_t size) {
        std::memcpy(dest + offset, field, size);
    });
}

bool LoadTrainTable(CTrainOperation& table, const uint8_t* bytes, uint64_t size)
{
    if (bytes == nullptr || size != kTrainTableSectionSize)
        return false;
    auto staged = std::make_unique<CTrainOperation>(table);
    ForEachTableField(*staged, [bytes](size_t offset, void* field, size_t fieldSize) {
        std::memcpy(field, bytes + offset, fieldSize);
    });
    for (int i = 0; i < kTrainCount; ++i)
        if (!IsSlotSound(*staged, i))
            return false;

    // The models of the trains that were there before the load go.
    for (int i = 0; i < kTrainCount; ++i)
        if (table.slotType[i] != kTrainSlotFree)
            ReleaseTrainModelSlot(i);
    table = *staged;
    return true;
}

void SaveTrainState(const CTrainOperation& table, const EdgeLineBlock& edgeLines, uint8_t* dest)
{
    std::memset(dest, 0, kTrainStateSectionSize);
    ForEachStateField(table, edgeLines, [dest](size_t offset, const void* field, size_t size) {
        std::memcpy(dest + offset, field, size);
    });
}

bool LoadTrainState(CTrainOperation& table, EdgeLineBlock& edgeLines, const uint8_t* bytes, uint64_t size)
{
    if (bytes == nullptr || size != kTrainStateSectionSize)
        return false;
    auto staged = std::make_unique<CTrainOperation>(table);
    EdgeLineBlock stagedLines{};
    ForEachStateField(*staged, stagedLines, [bytes](size_t offset, void* field, size_t fieldSize) {
        std::memcpy(field, bytes + offset, fieldSize);
    });
    for (int i = 0; i < kTrainCount; ++i)
        if (!IsStateSound(*staged, i))
            return false;
    if (!IsEdgeLineBlockSound(stagedLines))
        return false;
    RestoreTypeIdsFromSlots(*staged);
    if (!VerifyTrainTypeChecksums(*staged))
        return false;
    RestoreTrainProfiles(*staged);
    table = *staged;
    edgeLines = stagedLines;
    // Budgets and waits of the trains that were there before are not the
    // loaded trains'.
    ClearTrainTimeGlobals();
    return true;
}

SectionHandler TrainTableSectionHandler()
{
    return SectionHandler{
        []() -> uint64_t { return GetTrainTableSectionSize(); },
        [](uint8_t* dest, uint64_t* size) {
            if (g_pTrainOperation == nullptr)
                return false;
            SaveTrainTable(*g_pTrainOperation, dest);
            *size = kTrainTableSectionSize;
            return true;
        },
        [](const uint8_t* bytes, uint64_t size) {
            return g_pTrainOperation != nullptr && LoadTrainTable(*g_pTrainOperation, bytes, size);
        },
    };
}

SectionHandler TrainStateSectionHandler()
{
    return SectionHandler{
        []() -> uint64_t { return kTrainStateSectionSize; },
        [](uint8_t* dest, uint64_t* size) {
            if (g_pTrainOperation == nullptr)
                return false;
            SaveTrainState(*g_pTrainOperation, g_pEdgeLines != nullptr ? *g_pEdgeLines : EdgeLineBlock{}, dest);
            *size = kTrainStateSectionSize;
            return true;
        },
        [](const uint8_t* bytes, uint64_t size) {
            if (g_pTrainOperation == nullptr || g_pEdgeLines == nullptr ||
                !LoadTrainState(*g_pTrainOperation, *g_pEdgeLines, bytes, size))
                return false;
            RestoreTrainModelsAfterLoad();
            return true;
        },
    };
}

void InstallTrainSections()
{
    SetSectionHandler(kTrainTableSection, TrainTableSectionHandler());
    SetSectionHandler(kTrainStateSection, TrainStateSectionHandler());
}

void RemoveTrainSections()
{
    RestoreSectionHandler(kTrainTableSection);
    RestoreSectionHandler(kTrainStateSection);
}
