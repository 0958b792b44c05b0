#include "trains/TrainOperation.h"

#include <algorithm>
#include <cstring>
#include <iterator>

CTrainOperation::CTrainOperation()
{
    // Every array starts from zero, so that no word of a free slot or an
    // unused car is left undefined; then the values that mean "none".
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    std::fill(std::begin(slotType), std::end(slotType), kTrainSlotFree);
    std::fill(std::begin(typeId), std::end(typeId), static_cast<uint16_t>(0xFFFF));
    std::fill(std::begin(state), std::end(state), static_cast<uint8_t>(1));
    for (TrainCar& car : cars)
        car.piece = -1;
}
