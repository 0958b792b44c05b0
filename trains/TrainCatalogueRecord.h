#pragma once
// The record of one train type in the train type catalogue. The numeric part
// (everything before the names) is summed byte by byte into the type
// checksum that every saved train carries, so field order, widths and the
// zero fill of unused entries are fixed.
#include <cstddef>
#include <cstdint>

constexpr int kTrainTypeMaxCars = 7;        // longest formation
constexpr int kTrainTypeCarModelSlots = 96; // car model entries of a record
constexpr int kTrainFileCarModels = 32;     // car model entries a file record carries
constexpr int kTrainTypeClassCount = 9;     // classes 0..8
constexpr int kTrainTypeNameUnits = 32;
constexpr int kTrainTypeCompanyBytes = 64;
constexpr int kTrainTypeFolderUnits = 32;
constexpr int kTrainTypeDescriptionUnits = 416;
constexpr int32_t kTrainTypeUserIdBase = 1000;      // ids from here are user types
constexpr int32_t kTrainCompanyUserIndexBase = 1000; // company indexes from here are user companies

// The cars of an n-car formation (table n - 1 of a record); positions from n
// on stay zero. 100 bytes.
struct FormationTable {
    uint8_t carModel[kTrainTypeMaxCars]; // index of the CarModelEntry drawn for car j
    uint8_t turned[kTrainTypeMaxCars];   // 1: car j stands turned round
    uint8_t zero[2];
    int32_t price[kTrainTypeMaxCars];
    int32_t capacity[kTrainTypeMaxCars];    // passengers (classes 6 and 7: material units)
    int32_t runningCost[kTrainTypeMaxCars]; // already scaled when the record was built
};
static_assert(sizeof(FormationTable) == 100);

// One car model of a type. 150 bytes.
struct CarModelEntry {
    uint8_t turnedCounterpart; // entry drawn instead when the car is turned
    uint8_t opaque[49];        // carried unchanged
    char16_t bodyModel[24];    // model file name (without ".x") in the model folder; empty: none
    char16_t secondModel[26];  // second model drawn with the car; empty: none
};
static_assert(sizeof(CarModelEntry) == 150);

struct TrainTypeRecord {
    int32_t enabled;      // 1: offered for purchase
    int32_t typeId;       // id base of its file + index in the file
    int32_t trainClass;   // 0..8 in sound data; 6 and 7 carry construction materials
    int32_t companyIndex; // into the region company lists; 1000 and above: user companies
    int32_t order;        // order within its company
    int32_t topSpeed;     // km/h
    int32_t speedStep;    // top speed rounded down to a speed step (TrainCatalogueSpeeds.h)
    int32_t baseFare;
    int32_t minCars;      // 1 <= min <= default <= max <= 7 (checked at load)
    int32_t maxCars;
    int32_t defaultCars;
    int32_t reserved[4];  // carried unchanged
    int32_t carModelCount; // valid car model entries, 0..32 (checked at load)
    FormationTable formations[kTrainTypeMaxCars];   // [n - 1] describes an n-car formation
    CarModelEntry carModels[kTrainTypeCarModelSlots]; // the first carModelCount are filled
    char16_t name[kTrainTypeNameUnits];            // Japanese name, terminated
    char16_t latinName[kTrainTypeNameUnits];       // name in Latin letters, terminated
    char companyName[kTrainTypeCompanyBytes];      // narrow (Shift-JIS), terminated
    char16_t modelFolder[kTrainTypeFolderUnits];   // folder of its car models and icons
    char16_t description[kTrainTypeDescriptionUnits];
};
constexpr size_t kTrainTypeNumericBytes = 15164;
static_assert(offsetof(TrainTypeRecord, formations) == 64);
static_assert(offsetof(TrainTypeRecord, carModels) == 764);
static_assert(offsetof(TrainTypeRecord, name) == kTrainTypeNumericBytes);
static_assert(sizeof(TrainTypeRecord) == 16252);

// Unsigned byte sum of the record's numeric part; 0 for a null record.
uint32_t CalcTrainTypeChecksum(const TrainTypeRecord* record);

// The car model entry drawn for car `position` of a `cars`-car formation
// (before any turn), or null when the formation or position is out of range
// or the stored index is not below the record's car model count: the stored
// bytes come from the data file and are not trusted as indexes.
const CarModelEntry* GetFormationCarModel(const TrainTypeRecord& record, int cars, int position);
// The turned counterpart of entry `entry`, or null when either index is not
// below the car model count.
const CarModelEntry* GetTurnedCarModel(const TrainTypeRecord& record, int entry);
