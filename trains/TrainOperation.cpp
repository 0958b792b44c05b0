/*
 * Holds the state of the trains in arrays indexed by train number and answers questions about one
 * train from them. The car queries build on CarCount, which unpacks the number of cars, and on
 * LeadCarIndex, which picks the leading car. The freight queries also look up the type in the
 * catalogue. The clocks and budgets are globals outside the object, so constructing a table or
 * calling ResetTrains clears them for all users.
 */
#include "trains/TrainOperation.h"

#include "trains/TrainCatalogue.h"
#include "trains/TrainPositionServices.h"

#include <algorithm>
#include <cstring>
#include <iterator>


int64_t g_TrainTimeBudget[kTrainCount];
int64_t g_TrainTimeCarry[kTrainCount];
int64_t g_TrainSubstepClock;
int64_t g_TrainArrivalClock[kTrainCount];
int64_t g_TrainPausedClock;
int64_t g_TrainPausedOffset;

namespace {

bool IsTrainIndex(int train) { return train >= 0 && train < kTrainCount; }

} // namespace

void ClearTrainTimeGlobals()
{
    std::fill(std::begin(g_TrainTimeBudget), std::end(g_TrainTimeBudget), 0);
    std::fill(std::begin(g_TrainTimeCarry), std::end(g_TrainTimeCarry), 0);
    std::fill(std::begin(g_TrainArrivalClock), std::end(g_TrainArrivalClock), 0);
    g_TrainSubstepClock = 0;
    g_TrainPausedClock = 0;
    g_TrainPausedOffset = 0;
}

CTrainOperation::CTrainOperation()
{
    // Every array starts from zero, so that no word of a free slot or an
    // unused car is left undefined; then the values that mean "none".
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    std::fill(std::begin(slotType), std::end(slotType), kTrainSlotFree);
    std::fill(std::begin(typeId), std::end(typeId), static_cast<uint16_t>(0xFFFF));
    std::fill(std::begin(state), std::end(state), kTrainIdle);
    for (TrainCar& car : cars)
        car.piece = -1;
    ClearTrainTimeGlobals();
    // Wherever there is a train table, the structure grid's queries can
    // find its trains.
    InstallTrainPositionServices();
}

int CTrainOperation::ResetTrains()
{
    // Only the wizard stations and the time globals are cleared; slots, cars and stop records keep
    // their values.
    std::fill(std::begin(wizardStation), std::end(wizardStation), static_cast<int16_t>(0));
    ClearTrainTimeGlobals();
    return 1;
}

int CTrainOperation::CarCount(int train) const
{
    if (!IsTrainIndex(train))
        return 0;
    // The low four bits hold the car count and the high four the run mode: 0x25 is mode 2 with 5
    // cars before the cap.
    return std::min(formation[train] & 0x0F, kCarsPerTrain);
}

void CTrainOperation::SetRunMode(int train, int mode)
{
    if (IsTrainIndex(train))
        formation[train] = static_cast<uint8_t>((formation[train] & 0x0F) | ((mode & 0x0F) << 4));
}

int CTrainOperation::LeadCarIndex(int train) const
{
    // A bad index counts as 0 cars, so leadCar is not read for it. Without cars the answer is
    // still 0, a valid car index.
    const int n = CarCount(train);
    if (n <= 1)
        return 0;
    return leadCar[train] == 0 ? 0 : n - 1;
}

bool CTrainOperation::IsTrainSlotUsed(int train) const
{
    return IsTrainIndex(train) && slotType[train] < kTrainSlotFree;
}

int CTrainOperation::GetTrainTypeId(int train) const
{
    return IsTrainSlotUsed(train) ? static_cast<int>(typeId[train]) : -1;
}

int CTrainOperation::SetTrainState(int train, int s)
{
    if (!IsTrainIndex(train) || state[train] == static_cast<uint8_t>(s))
        return 0;
    state[train] = static_cast<uint8_t>(s);
    // These states start from step 0; a change to another state keeps the step reached so far.
    if (s == kTrainIdle || s == kTrainCruise || s == kTrainDwelling || s == kTrainStoppedOnPoint)
        profileStep[train] = 0;
    return 1;
}

bool CTrainOperation::IsFreightTrain(int train) const
{
    if (!IsTrainSlotUsed(train))
        return false;
    const TrainTypeRecord* type = FindTrainType(typeId[train]);
    return type != nullptr && (type->trainClass == 6 || type->trainClass == 7);
}

int CTrainOperation::GetFreightCapacity(int train) const
{
    if (!IsFreightTrain(train))
        return 0;
    const TrainTypeRecord* type = FindTrainType(typeId[train]);
    const int n = CarCount(train);
    // Guards the index n - 1 below. Three cars use formations[2] and add up capacity[0] to
    // capacity[2].
    if (n < 1)
        return 0;
    // The formation table of n cars; positions from n on are zero.
    const FormationTable& table = type->formations[n - 1];
    int sum = 0;
    for (int k = 0; k < n; ++k)
        sum += table.capacity[k];
    return sum;
}

int CTrainOperation::GetTrainLoadCount(int train) const
{
    if (!IsTrainIndex(train))
        return 0;
    return IsFreightTrain(train) ? stopRecords[train].freightLoad : stopRecords[train].passengers;
}

// A train without cars counts as fully flagged here, yet IsAnyCarFlagged says false for it.
bool CTrainOperation::AreAllCarsFlagged(int train) const
{
    if (!IsTrainIndex(train))
        return true;
    const int n = CarCount(train);
    for (int k = 0; k < n; ++k)
        if (carOffMap[train][k] == 0)
            return false;
    return true;
}

bool CTrainOperation::IsAnyCarFlagged(int train) const
{
    if (!IsTrainIndex(train))
        return false;
    const int n = CarCount(train);
    for (int k = 0; k < n; ++k)
        if (carOffMap[train][k] != 0)
            return true;
    return false;
}

void CTrainOperation::AddTrainDayIncome(int train, int64_t amount)
{
    if (!IsTrainIndex(train))
        return;
    // Summed in 64 bits so that a loss larger than the income stops at 0 and does not wrap: 100
    // with -300 gives 0.
    const int64_t sum = static_cast<int64_t>(stopRecords[train].dayIncome) + amount;
    stopRecords[train].dayIncome = static_cast<uint32_t>(std::clamp<int64_t>(sum, 0, kTrainDayMoneyCap));
}

// A single car has its front at endA or endB by travelDir; a longer train uses the outer end of
// its leading car, endA of the first or endB of the last. Returns 0 with the outputs untouched for
// a bad index.
int CTrainOperation::GetTrainHeadPosition(int train, float* x, float* y, float* z) const
{
    if (!IsTrainIndex(train))
        return 0;
    const int n = std::max(CarCount(train), 1);
    const float* p;
    if (n == 1) {
        const TrainCar& car = Car(train, 0);
        p = car.travelDir >= 0 ? car.endA : car.endB;
    } else if (leadCar[train] == 0) {
        p = Car(train, 0).endA;
    } else {
        p = Car(train, n - 1).endB;
    }
    *x = p[0];
    *y = p[1];
    *z = p[2];
    return 1;
}

void CTrainOperation::GetTrainLeadCentre(int train, float* x, float* y, float* z) const
{
    if (!IsTrainIndex(train))
        return;
    const TrainCar& car = Car(train, LeadCarIndex(train));
    *x = car.centre[0];
    *y = car.centre[1];
    *z = car.centre[2];
}

// 64 heading steps make a full circle; each quadrant spans 16 and is centred on 0, 16, 32 or 48.
// The mask also folds negative headings: -4 becomes 60, quadrant 0.
int HeadingQuadrant(int heading)
{
    const int h = heading & 63;
    if (h >= 56 || h < 8)
        return 0;
    if (h < 24)
        return 1;
    if (h < 40)
        return 2;
    return 3;
}

int CTrainOperation::GetTrainHeadingQuadrant(int train) const
{
    if (!IsTrainIndex(train))
        return 0;
    const int n = std::max(CarCount(train), 1);
    const TrainCar& lead = Car(train, LeadCarIndex(train));
    int h = lead.heading & 63;
    // With the last car leading, or a single car running backwards, the train moves against the
    // car's heading, so half a turn is added: 10 becomes 42, quadrant 3 instead of 1.
    const bool tailFirst = n == 1 ? lead.travelDir < 0 : leadCar[train] != 0;
    if (tailFirst)
        h = (h + 32) & 63;
    return HeadingQuadrant(h);
}
