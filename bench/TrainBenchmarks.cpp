// Train save section figures: writing and reading sections 12 and 13 of a
// full table (60 trains of 7 placed cars), the reading with its checks, the
// type check against the catalogue and the profile rebuild.

#include "BenchTrainCatalogue.h"

#include "core/WorldPointers.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainDataFiles.h"
#include "trains/TrainOperation.h"
#include "trains/TrainSections.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Every slot a placed 7-car train of type 0 along its own row.
std::unique_ptr<CTrainOperation> FullBenchTable()
{
    // The table is large enough to be kept on the heap, and the callers own it.
    auto t = std::make_unique<CTrainOperation>();
    for (int i = 0; i < kTrainCount; ++i) {
        t->slotType[i] = 0;
        t->typeId[i] = 0;
        t->formation[i] = kCarsPerTrain;
        t->placed[i] = 1;
        t->state[i] = kTrainCruise;
        for (int k = 0; k < kCarsPerTrain; ++k) {
            TrainCar& car = t->Car(i, k);
            // Positions are cell centres, 32 units to a cell, and must match cellX and cellY
            // below: car 0 of train 0 is in cell (100, 10) at x = 3216, y = 336. Each following
            // car is one cell lower in x, and trains lie four rows apart, the last in row 246.
            car.x = (100 - k) * 32.0f + 16.0f, car.y = (10 + 4 * i) * 32.0f + 16.0f, car.z = 64.0f;
            car.cellX = 100 - k, car.cellY = 10 + 4 * i, car.level = 2;
            car.piece = car.pieceA = car.pieceB = 5;
            car.pathIndex = 16, car.indexA = 31, car.indexB = 0;
            car.heading = 16;
            car.centrePiece = car.cellPieceA = car.cellPieceB = 32;
        }
    }
    return t;
}

void BM_SaveTrainSections(benchmark::State& state)
{
    const auto table = FullBenchTable();
    const EdgeLineBlock lines{};
    std::vector<uint8_t> s12(kTrainTableSectionSize), s13(kTrainStateSectionSize);
    for (auto _ : state) {
        // Both buffers are allocated at full size before timing and overwritten in each pass, so
        // no allocation is measured.
        SaveTrainTable(*table, s12.data());
        SaveTrainState(*table, lines, s13.data());
        benchmark::DoNotOptimize(s12.data());
        benchmark::DoNotOptimize(s13.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(kTrainTableSectionSize + kTrainStateSectionSize));
}
BENCHMARK(BM_SaveTrainSections);

void BM_LoadTrainSections(benchmark::State& state)
{
    // Built before any load and kept alive through the loop, because loading checks the train
    // types against the catalogue.
    BenchTrainCatalogue catalogue;
    const auto source = FullBenchTable();
    EdgeLineBlock lines{};
    std::vector<uint8_t> s12(kTrainTableSectionSize), s13(kTrainStateSectionSize);
    SaveTrainTable(*source, s12.data());
    SaveTrainState(*source, lines, s13.data());
    // Loads go into a table apart from the source; from the second pass on they overwrite one that
    // is already filled.
    auto table = std::make_unique<CTrainOperation>();
    for (auto _ : state) {
        // The state section is read only once the table section has been accepted.
        const bool loaded = LoadTrainTable(*table, s12.data(), s12.size()) &&
                            LoadTrainState(*table, lines, s13.data(), s13.size());
        if (!loaded) {
            state.SkipWithError("the sections were refused");
            return;
        }
        benchmark::DoNotOptimize(table->accelProfile[59][0]);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(kTrainTableSectionSize + kTrainStateSectionSize));
}
BENCHMARK(BM_LoadTrainSections);

} // namespace
