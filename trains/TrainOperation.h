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

class CTrainOperation {
public:
    // Every slot free: slotType 255, typeId 0xFFFF, state 1, every car
    // without a piece, every other word 0.
    CTrainOperation();

    // Low nibble of formation: the number of cars.
    int CarCount(int train) const { return formation[train] & 0x0F; }
    TrainCar& Car(int train, int k) { return cars[train * kCarsPerTrain + k]; }
    const TrainCar& Car(int train, int k) const { return cars[train * kCarsPerTrain + k]; }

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
