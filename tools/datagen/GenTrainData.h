#pragma once
// The train types of the sample data set: what the generator writes into
// "Data\Train\_traindata.dat", "_TCAT.DAT" and "_DCAT.DAT", the car models each
// type draws and the types the sample maps' trains use. The model step reads
// the model table to know which models to make: the model of entry i of a type
// is "<folder>\<body>.x" (and "<folder>\<second>.x" when it has one) in
// "Data\train_mod.bin".
#include <cstdint>
#include <string>
#include <vector>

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

// The car models of a type: entry i of the type's car model entries. The
// second model is the car's night model (its windows and lamps lit, drawn
// over the body after dark); a car body may carry a pantograph on its roof.
struct GenTrainCarModel {
    const char* body;   // model file name without ".x"
    const char* second; // night model file name without ".x", or "" for none
    bool pantograph;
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
    {kGenTrainCommuter, "commuter", 3, {{"cab", "cab_n", false}, {"middle", "middle_n", false}, {"motor", "motor_n", true}}},
    {kGenTrainExpress, "express", 3, {{"cab", "cab_n", false}, {"middle", "middle_n", false}, {"motor", "motor_n", true}}},
    {kGenTrainLimitedExpress, "ltdexp", 2, {{"cab", "cab_n", true}, {"middle", "middle_n", false}, {"", "", false}}},
    {kGenTrainSubway, "subway", 2, {{"cab", "cab_n", false}, {"middle", "middle_n", false}, {"", "", false}}},
    {kGenTrainDieselRailcar, "railcar", 1, {{"cab", "cab_n", false}, {"", "", false}, {"", "", false}}},
    {kGenTrainTram, "tram", 1, {{"cab", "cab_n", true}, {"", "", false}, {"", "", false}}},
    {kGenTrainFreight, "freight", 2, {{"loco", "loco_n", true}, {"wagon", "", false}, {"", "", false}}},
    {kGenTrainMaterial, "material", 2, {{"loco", "loco_n", false}, {"hopper", "", false}, {"", "", false}}},
    {kGenTrainSightseeing, "sightsee", 2, {{"cab", "cab_n", false}, {"lounge", "lounge_n", false}, {"", "", false}}},
    {kGenTrainNightExpress, "nightexp", 2, {{"loco", "loco_n", true}, {"sleeper", "sleeper_n", false}, {"", "", false}}},
    {kGenTrainHighSpeed, "highspeed", 2, {{"cab", "cab_n", false}, {"middle", "middle_n", true}, {"", "", false}}},
    {kGenTrainRapid, "rapid", 2, {{"cab", "cab_n", false}, {"middle", "middle_n", false}, {"", "", false}}},
};

// The language texts of the sample types whose ids own a block of them: the
// name row (the English name) and the description lines, in Japanese and
// English. The purchase window shows such a type's description from these
// rows in every language; the other types show their catalogue description,
// which is Japanese and shown only in Japanese.
void PutTrainTypeTextRows(std::vector<std::vector<std::u16string>>& rows);
