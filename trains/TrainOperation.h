#pragma once
// The train table: every train of the world, up to 60, each a formation of
// 1 to 7 cars. The table is a block of parallel arrays indexed by train
// index (0..59); the draw passes, the cell queries of the structure grid,
// the economy and the windows read the arrays directly, so their order,
// element widths and values are fixed. One table exists per loaded world,
// behind g_pTrainOperation.
//
// Positions are in track units: 32 per map cell and 32 per grid level.
#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int kTrainCount = 60;
constexpr int kCarsPerTrain = 7;
constexpr int kTrainCarCount = kTrainCount * kCarsPerTrain;
constexpr int kTrainAccelSteps = 64;
constexpr int kTrainBrakeSteps = 96;
constexpr int kTrainPointScheduleCount = 500;
constexpr uint8_t kTrainSlotFree = 255;

// One car on the track (30 fields of 4 bytes).
struct TrainCar {
    float x, y, z;              // centre of the car
    int32_t cellX, cellY, level; // the map cell under the centre (x / 32, y / 32, z / 32)
    int32_t piece;              // track piece record the car runs on; -1 none
    int32_t pathIndex;          // the car's current point on that path
    int32_t pathDir;            // +1 along the path order, -1 against it
    int32_t stepLength;         // path points an end moves per step (1)
    int32_t travelDir;          // +1 or -1
    int32_t heading;            // 0..63
    int32_t centrePiece;        // piece id in the cell under the centre; -1 none
    float centre[3];            // midpoint of the two end points
    float endA[3];              // front end point (x, y, z)
    float endB[3];              // rear end point
    int32_t pieceA, pieceB;     // track piece under each end
    int32_t dirA, dirB;         // path direction at each end
    int32_t indexA, indexB;     // path point index at each end
    int32_t cellPieceA, cellPieceB; // piece id in the cell under each end; -1 none
};
static_assert(sizeof(TrainCar) == 120);
static_assert(offsetof(TrainCar, cellX) == 12);
static_assert(offsetof(TrainCar, piece) == 24);
static_assert(offsetof(TrainCar, centre) == 52);
static_assert(offsetof(TrainCar, endA) == 64);
static_assert(offsetof(TrainCar, endB) == 76);
static_assert(offsetof(TrainCar, pieceA) == 88);
static_assert(offsetof(TrainCar, cellPieceB) == 116);

// The stop bookkeeping of one train (64 bytes).
struct TrainStopRecord {
    int16_t originX, originY, originLevel;    // station where the passengers aboard boarded
    int16_t stationX, stationY, stationLevel; // station of the current or last stop
    uint16_t arrivalQuadrant;
    int16_t freightLoad;
    int16_t passengers;
    uint16_t stopFlags;         // 0x1000 unloading, 0x2000 loading
    uint32_t dayIncome;
    uint32_t dayCost;
    uint8_t reserved0[8];
    uint8_t platformMarks[5];
    uint8_t arrivalQuadrants[5];
    uint8_t overtaken;
    uint8_t reserved1;
    uint32_t stepsSinceCharge;
    uint8_t reserved2[4];
    int64_t arrivalTimeMs;
};
static_assert(sizeof(TrainStopRecord) == 64);
static_assert(offsetof(TrainStopRecord, dayIncome) == 20);
static_assert(offsetof(TrainStopRecord, platformMarks) == 36);
static_assert(offsetof(TrainStopRecord, stepsSinceCharge) == 48);
static_assert(offsetof(TrainStopRecord, arrivalTimeMs) == 56);

// The material loading or unloading in progress at a station (32 bytes).
struct FreightJob {
    uint16_t status;            // 0 running, 0x80 finished, 0x40 finished and acknowledged
    uint16_t unloading;         // 1 unloading, 0 loading
    int16_t amount;
    int16_t remaining;
    uint16_t transportWords[2];
    uint32_t periodMs;
    uint32_t transportCounters[2];
    int16_t cellX, cellY, cellLevel; // owner cell of the station
    uint8_t reserved[2];
};
static_assert(sizeof(FreightJob) == 32);
static_assert(offsetof(FreightJob, periodMs) == 12);
static_assert(offsetof(FreightJob, cellX) == 24);

// A heading (0..63, 0 toward +y, 16 toward +x) as a quadrant: 0 for 56..63
// and 0..7, 1 for 8..23, 2 for 24..39, 3 for 40..55.
int HeadingQuadrant(int heading);

class CTrainOperation {
public:
    // Every slot free: slotType 255, typeId 0xFFFF, state 1, every car
    // without a piece, every other word 0. Also puts in the train position
    // services (world/TrainPositions.h).
    CTrainOperation();

    // At world load, without touching slots and cars: clears wizardStation,
    // the time budgets and carries, the paused clock and offset. Returns 1.
    int ResetTrains();

    // Low nibble of formation: the number of cars, at most kCarsPerTrain
    // (a larger stored nibble counts as 7 so that no car index leaves the
    // train's block).
    int CarCount(int train) const;
    int RunMode(int train) const { return formation[train] >> 4; }
    void SetRunMode(int train, int mode);
    TrainCar& Car(int train, int k) { return cars[train * kCarsPerTrain + k]; }
    const TrainCar& Car(int train, int k) const { return cars[train * kCarsPerTrain + k]; }

    // Every query below answers the "none" value for a train index outside
    // 0..59.
    // i < 60 and the slot in use (slotType < 255).
    bool IsTrainSlotUsed(int train) const;
    // typeId of a used slot, -1 for a free one.
    int GetTrainTypeId(int train) const;
    // Writes state; the new states 1, 2, 129 and 130 also zero profileStep.
    // 0 when the state already was `s` (nothing changes), else 1.
    int SetTrainState(int train, int s);
    // The type's class is 6 or 7 (material trains).
    bool IsFreightTrain(int train) const;
    // For a material train the sum of its cars' material capacities in the
    // current formation, else 0.
    int GetFreightCapacity(int train) const;
    // freightLoad for material trains, passengers for the others.
    int GetTrainLoadCount(int train) const;
    // Every car / at least one car off the map (a train without cars counts
    // as all flagged and as none flagged).
    bool AreAllCarsFlagged(int train) const;
    bool IsAnyCarFlagged(int train) const;
    // Adds to the day's income, capped at 3,000,000,000.
    void AddTrainDayIncome(int train, int64_t amount);
    // The front end of the train; 1, or 0 for a train index outside 0..59.
    int GetTrainHeadPosition(int train, float* x, float* y, float* z) const;
    // The centre of the lead car.
    void GetTrainLeadCentre(int train, float* x, float* y, float* z) const;
    // The lead car's heading, turned round when the train runs tail first,
    // as a quadrant: 0 for 56..63 and 0..7, 1 for 8..23, 2 for 24..39, 3 for
    // 40..55.
    int GetTrainHeadingQuadrant(int train) const;
    // The car that runs in front: leadCar, kept within the formation.
    int LeadCarIndex(int train) const;

    uint8_t slotType[kTrainCount];      // 255 free; else the type id clipped to 254
    uint8_t placed[kTrainCount];        // 1 on the track
    uint8_t formation[kTrainCount];     // low nibble cars (1..7), high nibble the run mode
    uint8_t leadCar[kTrainCount];       // 0 or cars - 1
    uint8_t state[kTrainCount];         // the operation state; 1 idle
    uint8_t profileStep[kTrainCount];
    int64_t stepTimeMs[kTrainCount];
    int64_t stepTimeSnapshotMs[kTrainCount];
    TrainCar cars[kTrainCarCount];      // car k of train i at 7i + k
    TrainStopRecord stopRecords[kTrainCount];
    float passengerMix[kTrainCount][7];
    int32_t brakeProfile[kTrainCount][kTrainBrakeSteps];
    FreightJob freightJobs[kTrainCount];
    uint8_t carOffMap[kTrainCount][kCarsPerTrain]; // 1: the car is off the map, out of the grid's marks
    int64_t offMapSinceMs[kTrainCount];
    uint8_t offMapPhase[kTrainCount];
    uint8_t reentrySteps[kTrainCount];
    uint8_t offMapActive[kTrainCount];
    uint8_t stationFlag[kTrainCount];
    int64_t runTimeMs[kTrainCount];
    uint16_t typeId[kTrainCount];       // 0xFFFF none
    uint32_t typeChecksum[kTrainCount];
    int32_t speedRank[kTrainCount];
    int64_t cruiseStepMs[kTrainCount];
    int32_t accelProfile[kTrainCount][kTrainAccelSteps];
    uint64_t pointTrainMasks[kTrainPointScheduleCount]; // bit i: train i uses the point
    int16_t wizardStation[kTrainCount];
};
static_assert(offsetof(CTrainOperation, placed) == 60);
static_assert(offsetof(CTrainOperation, stepTimeMs) == 360);
static_assert(offsetof(CTrainOperation, cars) == 1320);
static_assert(offsetof(CTrainOperation, stopRecords) == 51720);
static_assert(offsetof(CTrainOperation, passengerMix) == 55560);
static_assert(offsetof(CTrainOperation, brakeProfile) == 57240);
static_assert(offsetof(CTrainOperation, freightJobs) == 80280);
static_assert(offsetof(CTrainOperation, carOffMap) == 82200);
static_assert(offsetof(CTrainOperation, offMapSinceMs) == 82624);
static_assert(offsetof(CTrainOperation, offMapPhase) == 83104);
static_assert(offsetof(CTrainOperation, runTimeMs) == 83344);
static_assert(offsetof(CTrainOperation, typeId) == 83824);
static_assert(offsetof(CTrainOperation, typeChecksum) == 83944);
static_assert(offsetof(CTrainOperation, speedRank) == 84184);
static_assert(offsetof(CTrainOperation, cruiseStepMs) == 84424);
static_assert(offsetof(CTrainOperation, accelProfile) == 84904);
static_assert(offsetof(CTrainOperation, pointTrainMasks) == 100264);
static_assert(offsetof(CTrainOperation, wizardStation) == 104264);
static_assert(sizeof(CTrainOperation) == 104384);
static_assert(std::is_standard_layout_v<CTrainOperation> && std::is_trivially_copyable_v<CTrainOperation>);

constexpr uint32_t kTrainDayMoneyCap = 3'000'000'000u;

// Run modes (high nibble of formation).
constexpr int kRunPlain = 0;
constexpr int kRunStationEntry = 1;
constexpr int kRunClearOfStation = 2;
constexpr int kRunDwelling = 3;
constexpr int kRunStationBrake = 4;
constexpr int kRunPassing = 5;

// Operation states.
constexpr uint8_t kTrainIdle = 1;
constexpr uint8_t kTrainCruise = 2;
constexpr uint8_t kTrainAccelerate = 4;
constexpr uint8_t kTrainBrake = 8;
constexpr uint8_t kTrainSlowForTurn = 16;
constexpr uint8_t kTrainHoldSpeed = 17;
constexpr uint8_t kTrainHaltBehind = 128;
constexpr uint8_t kTrainDwelling = 129;
constexpr uint8_t kTrainStoppedOnPoint = 130;

// The train simulation's globals beside the table (per train where an
// array).
extern int64_t g_TrainTimeBudget[kTrainCount];   // game ms a train may still spend in the sub-step
extern int64_t g_TrainTimeCarry[kTrainCount];    // budget kept over while the game is paused
extern int64_t g_TrainSubstepClock;              // game time at the start of the sub-step
extern int64_t g_TrainArrivalClock[kTrainCount]; // arrival that released a waiting train
extern int64_t g_TrainPausedClock;               // where a tick interrupted by a pause stopped
extern int64_t g_TrainPausedOffset;

// Clears the globals above (the table's constructor, ResetTrains and a
// loaded train state).
void ClearTrainTimeGlobals();
