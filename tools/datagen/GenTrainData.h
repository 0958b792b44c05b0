#pragma once
// The train types of the sample data set: what the generator writes into
// "Data\Train\_traindata.dat", "_TCAT.DAT" and "_DCAT.DAT", the car models each
// type draws and the types the sample maps' trains use. The model step reads
// the model table to know which models to make: the model of entry i of a type
// is "<folder>\<body>.x" (and "<folder>\<second>.x" when it has one) in
// "Data\train_mod.bin".
#include <cstdint>

// Type ids (a type's id is its file's id base + its index in the file).
// "_traindata.dat": ids 0..7.
constexpr int32_t kGenTrainCommuter = 0;       // commuter EMU
constexpr int32_t kGenTrainExpress = 1;        // express EMU
constexpr int32_t kGenTrainLimitedExpress = 2; // limited express
constexpr int32_t kGenTrainSubway = 3;         // subway
constexpr int32_t kGenTrainDieselRailcar = 4;  // diesel railcar
constexpr int32_t kGenTrainTram = 5;           // tram
constexpr int32_t kGenTrainFreight = 6;        // freight train (construction materials)
constexpr int32_t kGenTrainMaterial = 7;       // material hopper train (construction materials)
constexpr int32_t kGenTrainDataCount = 8;
// "_TCAT.DAT": ids from 8.
constexpr int32_t kGenTrainSightseeing = 8;    // sightseeing train
constexpr int32_t kGenTrainNightExpress = 9;   // night express
constexpr int32_t kGenTrainTcatCount = 2;
// "_DCAT.DAT": ids from max(168, 8 + 2) = 168.
constexpr int32_t kGenTrainHighSpeed = 168;    // high-speed EMU
constexpr int32_t kGenTrainRapid = 169;        // rapid service EMU
constexpr int32_t kGenTrainDcatCount = 2;

// The two trains of the benchmark map, and the types of the city's trains.
constexpr int32_t kGenBenchmarkTrainTypes[2] = {kGenTrainCommuter, kGenTrainExpress};
constexpr int32_t kGenCityTrainTypes[] = {kGenTrainCommuter, kGenTrainExpress, kGenTrainSubway,
                                          kGenTrainLimitedExpress, kGenTrainFreight, kGenTrainTram};

// The car models of a type: entry i of the type's car model entries.
struct GenTrainCarModel {
    const char* body;   // model file name without ".x"
    const char* second; // second model drawn with the car, or "" for none
};
constexpr int kGenTrainMaxCarModels = 3;
struct GenTrainTypeModels {
    int32_t typeId;
    const char* folder; // model folder (and icon folder) of the type
    int modelCount;
    GenTrainCarModel models[kGenTrainMaxCarModels];
};

// Entry 0 is the cab car (the last car of a formation is entry 0 turned
// round), entry 1 a middle car, entry 2 a second middle car where the type
// has one; a turned car draws its own entry turned by half a turn.
inline constexpr GenTrainTypeModels kGenTrainTypeModels[] = {
    {kGenTrainCommuter, "commuter", 3, {{"cab", ""}, {"middle", ""}, {"motor", "pantograph"}}},
    {kGenTrainExpress, "express", 3, {{"cab", ""}, {"middle", ""}, {"motor", "pantograph"}}},
    {kGenTrainLimitedExpress, "ltdexp", 2, {{"cab", ""}, {"middle", ""}, {"", ""}}},
    {kGenTrainSubway, "subway", 2, {{"cab", ""}, {"middle", ""}, {"", ""}}},
    {kGenTrainDieselRailcar, "railcar", 1, {{"cab", ""}, {"", ""}, {"", ""}}},
    {kGenTrainTram, "tram", 1, {{"cab", "pantograph"}, {"", ""}, {"", ""}}},
    {kGenTrainFreight, "freight", 2, {{"loco", "pantograph"}, {"wagon", ""}, {"", ""}}},
    {kGenTrainMaterial, "material", 2, {{"loco", ""}, {"hopper", ""}, {"", ""}}},
    {kGenTrainSightseeing, "sightsee", 2, {{"cab", ""}, {"lounge", ""}, {"", ""}}},
    {kGenTrainNightExpress, "nightexp", 2, {{"loco", "pantograph"}, {"sleeper", ""}, {"", ""}}},
    {kGenTrainHighSpeed, "highspeed", 2, {{"cab", ""}, {"middle", "pantograph"}, {"", ""}}},
    {kGenTrainRapid, "rapid", 2, {{"cab", ""}, {"middle", ""}, {"", ""}}},
};
