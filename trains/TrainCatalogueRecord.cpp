/*
 * Computes a record's byte checksum and resolves which car model to draw: a formation position
 * leads to an entry, and for a turned car that entry leads to its counterpart. Both results point
 * into the record.
 */
#include "trains/TrainCatalogueRecord.h"

uint32_t CalcTrainTypeChecksum(const TrainTypeRecord* record)
{
    if (!record)
        return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(record);
    uint32_t sum = 0;
    // Unused formation and car model entries are summed too, so stray bytes there would change the
    // checksum.
    for (size_t i = 0; i < kTrainTypeNumericBytes; ++i)
        sum += bytes[i];
    return sum;
}

const CarModelEntry* GetTurnedCarModel(const TrainTypeRecord& record, int entry)
{
    if (entry < 0 || entry >= record.carModelCount || entry >= kTrainTypeCarModelSlots)
        return nullptr;
    // Read from an unsigned byte, so the upper bound is enough.
    const int counterpart = record.carModels[entry].turnedCounterpart;
    if (counterpart >= record.carModelCount)
        return nullptr;
    return &record.carModels[counterpart];
}

const CarModelEntry* GetFormationCarModel(const TrainTypeRecord& record, int cars, int position)
{
    if (cars < 1 || cars > kTrainTypeMaxCars || position < 0 || position >= cars)
        return nullptr;
    const int entry = record.formations[cars - 1].carModel[position];
    if (entry >= record.carModelCount || entry >= kTrainTypeCarModelSlots)
        return nullptr;
    return &record.carModels[entry];
}
