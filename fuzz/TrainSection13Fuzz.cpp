// Save section 13, the trains' operating data (trains/TrainSections): read
// after a section 12 with trains of low and high type ids, against a small
// catalogue installed as the program's own; then the restored profiles, the
// types and the edge lines read as the operation reads them.
#include "fuzz/FuzzSupport.h"

#include "core/WorldPointers.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainDataFiles.h"
#include "trains/TrainOperation.h"
#include "trains/TrainSections.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kSection13FuzzHighType = 300;

// Types 0 and 300, both enabled, 1..7 cars.
CTrainDataManager& Section13FuzzCatalogue()
{
    static const std::unique_ptr<CTrainDataManager> catalogue = [] {
        auto made = std::make_unique<CTrainDataManager>();
        std::vector<uint8_t> record(kTrainFileRecordSize, 0);
        const int32_t words[][2] = {{static_cast<int32_t>(TrainFileOffset::Enabled), 1},
                                    {static_cast<int32_t>(TrainFileOffset::MinCars), 1},
                                    {static_cast<int32_t>(TrainFileOffset::MaxCars), 7},
                                    {static_cast<int32_t>(TrainFileOffset::DefaultCars), 3},
                                    {static_cast<int32_t>(TrainFileOffset::TopSpeed), 130},
                                    {static_cast<int32_t>(TrainFileOffset::CarModelCount), 1}};
        for (const auto& w : words)
            std::memcpy(record.data() + w[0], &w[1], sizeof(int32_t));
        made->ParseTrainRecords(record.data(), 0, 1);
        made->ParseTrainRecords(record.data(), kSection13FuzzHighType, 1);
        return made;
    }();
    g_pTrainDataManager = catalogue.get();
    return *catalogue;
}

// The table as section 12 leaves it: a 3-car train of type 0 in slot 0, a
// single car of type 300 in slot 1, both with their ids and checksums.
std::unique_ptr<CTrainOperation> Section13FuzzTable()
{
    auto table = std::make_unique<CTrainOperation>();
    table->slotType[0] = 0;
    table->formation[0] = 3;
    table->typeId[0] = 0;
    table->slotType[1] = 254;
    table->formation[1] = 1;
    table->typeId[1] = kSection13FuzzHighType;
    for (int i = 0; i < 2; ++i)
        table->typeChecksum[i] = CalcTrainTypeChecksum(FindTrainType(table->typeId[i]));
    return table;
}

} // namespace

DOVRIN_FUZZ_TARGET(TrainSection13)
{
    FuzzSetUp();
    Section13FuzzCatalogue();
    auto table = Section13FuzzTable();
    EdgeLineBlock lines{};
    if (LoadTrainState(*table, lines, data, size)) {
        int64_t sum = 0;
        for (int i = 0; i < kTrainCount; ++i) {
            if (!table->IsTrainSlotUsed(i))
                continue;
            const TrainTypeRecord* type = FindTrainType(table->typeId[i]);
            sum += type->topSpeed + table->accelProfile[i][kTrainAccelSteps - 1] +
                   table->brakeProfile[i][kTrainBrakeSteps - 1] + table->cruiseStepMs[i];
            const int phase = table->offMapPhase[i];
            if (phase >= 3)
                sum += table->carOffMap[i][phase - 3];
        }
        // The edge vehicles as the frame step reads them: the row of a
        // running slot, the cells of the line.
        for (const EdgeLine& line : lines.lines) {
            for (int t = 0; t < kEdgeLineTracks; ++t)
                if (line.vehicleSlot[2 * t] >= kEdgeVehicleFirstSlot)
                    sum += kEdgeVehicleTable[line.vehicleSlot[2 * t] - kEdgeVehicleFirstSlot].cars + line.x[2 * t] +
                           line.y[2 * t] + line.carCount[2 * t];
            static const uint8_t columns[256] = {};
            sum += columns[line.position] + columns[line.position + 1];
        }
        (void)sum;
    }
    g_pTrainDataManager = nullptr;
    return 0;
}

DOVRIN_FUZZ_SEEDS(TrainSection13)
{
    (void)context;
    // Written by the table's own writer over the two trains: as they were
    // laid, and on their way back onto the map with stop and freight data.
    Section13FuzzCatalogue();
    auto table = Section13FuzzTable();
    EdgeLineBlock lines{};
    std::vector<uint8_t> bytes(kTrainStateSectionSize);
    SaveTrainState(*table, lines, bytes.data());
    AddSeed("laid.bin", bytes, seeds);
    table->offMapPhase[0] = 5;
    table->carOffMap[0][2] = 1;
    table->offMapSinceMs[0] = 28'800'000;
    table->stopRecords[1].arrivalTimeMs = 25'200'000;
    table->freightJobs[1].periodMs = 180'000;
    lines.lines[0].position = 100;
    SaveTrainState(*table, lines, bytes.data());
    AddSeed("returning.bin", bytes, seeds);
    // Line 0 complete with a 12-car vehicle of slot 60 coming in from the
    // west on track 0; line 1 growing.
    EdgeLine& line = lines.lines[0];
    line.orientation = 1;
    line.growth = kEdgeLineComplete;
    line.running[0] = 1;
    line.vehicleSlot[0] = 60;
    line.vehicleSlot[1] = line.vehicleSlot[2] = line.vehicleSlot[3] = -1;
    line.carCount[0] = 12;
    line.x[0] = -32;
    line.y[0] = 100 * 32 + 16;
    lines.lines[1].position = 30;
    lines.lines[1].growth = 64;
    SaveTrainState(*table, lines, bytes.data());
    AddSeed("edge-lines.bin", bytes, seeds);
    g_pTrainDataManager = nullptr;
}
