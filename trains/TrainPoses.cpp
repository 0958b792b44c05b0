/*
 * Answers read-only questions about a train's capacity and about where a camera should stand on
 * it. Capacity comes from the type catalogue and is then scaled by a percentage for the train's
 * class. Poses start from a single car's world matrix and end points, and the pose for the whole
 * train is the mean of its middle cars.
 */
#include "trains/TrainPoses.h"

#include "core/WorldPointers.h"
#include "trains/CarDrawing.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "trains/TrainModels.h"

#include <algorithm>
#include <limits>
#include <numbers>

// Percentages indexed by trainClass: class 2 with a capacity of 250 gives 160 * 250 / 100 = 400.
const int32_t kTrainCapacityRates[kTrainCapacityClassCount] = {200, 180, 160, 140, 120, 110, 100, 100, 200, 100};
int32_t g_SelectedTrain = 0;
uint8_t g_TrainMarks[60] = {};

namespace {

bool IsPlacedTrain(int train)
{
    // The slot test comes first because it also rejects an index outside the table, before placed
    // is read.
    return g_pTrainOperation != nullptr && g_pTrainOperation->IsTrainSlotUsed(train) &&
           g_pTrainOperation->placed[train] != 0;
}

bool IsTrainModelReversed(int train)
{
    const TrainModelSlot* slot = g_pTrainModelManager != nullptr ? g_pTrainModelManager->Slot(train) : nullptr;
    return slot != nullptr && slot->Reversed != 0;
}

} // namespace

int GetFormationCapacity(int cars, int32_t typeId)
{
    const TrainTypeRecord* type = FindTrainType(typeId);
    if (type == nullptr || cars < 1 || cars > type->maxCars || cars > kTrainTypeMaxCars)
        return -1;
    // Summed wide: a damaged catalogue's capacities must not overflow.
    int64_t sum = 0;
    // Each car count has its own row of capacities: 3 cars use row 2 and sum its entries 0 to 2.
    for (int j = 0; j < cars; ++j)
        sum += type->formations[cars - 1].capacity[j];
    return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

int CalcTrainCapacityRate(int train)
{
    if (g_pTrainOperation == nullptr || !g_pTrainOperation->IsTrainSlotUsed(train))
        return 0;
    const int typeId = g_pTrainOperation->GetTrainTypeId(train);
    const TrainTypeRecord* type = FindTrainType(typeId);
    if (type == nullptr || type->trainClass < 0 || type->trainClass >= kTrainCapacityClassCount)
        return 0;
    const int capacity = GetFormationCapacity(g_pTrainOperation->CarCount(train), typeId);
    if (capacity < 0)
        return 0;
    return static_cast<int>(static_cast<int64_t>(kTrainCapacityRates[type->trainClass]) * capacity / 100);
}

int GetTrainLeadCarIndex(int train)
{
    if (g_pTrainOperation == nullptr || train < 0 || train >= kTrainCount)
        return 0;
    // Decided by the travel direction of car 0, not by the stored leadCar.
    return g_pTrainOperation->Car(train, 0).travelDir == 1 ? 0 : g_pTrainOperation->CarCount(train) - 1;
}

bool GetCarCameraPose(int train, int car, TrainCameraPose* pose)
{
    if (pose == nullptr || !IsPlacedTrain(train) || car < 0 || car >= g_pTrainOperation->CarCount(train))
        return false;
    const Matrix4 world = CalcCarWorldMatrix(*g_pTrainOperation, train, car);
    const TrainCar& c = g_pTrainOperation->Car(train, car);
    const CarAngles angles = CalcCarAngles(c.endA, c.endB, false);
    const bool reversed = IsTrainModelReversed(train);
    pose->X = world.m[3][0];
    // The matrix holds height in its second component and the pose in Z, so the two axes are
    // swapped and one is negated.
    pose->Y = -world.m[3][2];
    pose->Z = world.m[3][1];
    // An unreversed model gets a half turn; a reversed one keeps the yaw but has its pitch
    // negated.
    pose->Yaw = reversed ? angles.Yaw : angles.Yaw + std::numbers::pi_v<float>;
    pose->Pitch = reversed ? -angles.Pitch : angles.Pitch;
    return true;
}

bool GetTrainCenterPose(int train, TrainCameraPose* pose)
{
    if (pose == nullptr || !IsPlacedTrain(train))
        return false;
    const int cars = g_pTrainOperation->CarCount(train);
    // The two indices meet for an odd count and straddle the middle for an even one: 5 cars use
    // car 2 twice, 4 cars use 1 and 2. Without cars the first call fails.
    TrainCameraPose a, b;
    if (!GetCarCameraPose(train, (cars - 1) / 2, &a) || !GetCarCameraPose(train, cars / 2, &b))
        return false;
    pose->X = (a.X + b.X) / 2.0f;
    pose->Y = (a.Y + b.Y) / 2.0f;
    pose->Z = (a.Z + b.Z) / 2.0f;
    // A plain average would fail where angles wrap: 350 and 10 degrees would give 180 instead of
    // 0.
    pose->Yaw = MeanAngleOnCircle(a.Yaw, b.Yaw) - 1.5707963f;
    pose->Pitch = 0.0f;
    return true;
}
