/*
 * Fills caller-owned arrays with car positions read from g_pTrainOperation and returns how many
 * entries were written, 0 without a train table. The grid side reaches both list functions through
 * the pointers in g_TrainPositionServices, so InstallTrainPositionServices has to run before a
 * query can be answered from here.
 */
#include "trains/TrainPositionServices.h"

#include "core/WorldPointers.h"
#include "trains/TrainOperation.h"
#include "world/TrainPositions.h"

#include <algorithm>

// The list functions write without a bounds check, so the capacities must cover the largest
// possible result.
static_assert(kCarEndPointCapacity == kTrainCarCount * 2, "two end points a car");
static_assert(kCarCellCapacity == kCarsPerTrain, "one cell a car");

namespace {

bool IsTrainOnTrack(const CTrainOperation& trains, int train)
{
    return trains.slotType[train] != kTrainSlotFree && trains.placed[train] == 1;
}

int ListPlacedCarEndPoints(CarEndPoint* out)
{
    const CTrainOperation* trains = g_pTrainOperation;
    if (trains == nullptr)
        return 0;
    int count = 0;
    for (int i = 0; i < kTrainCount; ++i) {
        if (!IsTrainOnTrack(*trains, i))
            continue;
        const int cars = std::min(trains->CarCount(i), kCarsPerTrain);
        for (int k = 0; k < cars; ++k) {
            const TrainCar& car = trains->Car(i, k);
            for (const float* end : {car.endA, car.endB})
                out[count++] = {i, end[0], end[1], end[2]};
        }
    }
    return count;
}

int ListTrainZeroCarCells(CarCell* out)
{
    const CTrainOperation* trains = g_pTrainOperation;
    if (trains == nullptr || !IsTrainOnTrack(*trains, 0))
        return 0;
    const int cars = std::min(trains->CarCount(0), kCarsPerTrain);
    int count = 0;
    for (int k = 0; k < cars; ++k) {
        // Cars beyond the map edge are left out here, whereas the end point list keeps them.
        if (trains->carOffMap[0][k] != 0)
            continue;
        const TrainCar& car = trains->Car(0, k);
        out[count++] = {car.cellX, car.cellY, car.level};
    }
    return count;
}

} // namespace

void InstallTrainPositionServices()
{
    g_TrainPositionServices.ListCarEndPoints = ListPlacedCarEndPoints;
    g_TrainPositionServices.ListFirstTrainCarCells = ListTrainZeroCarCells;
}
