// Train save section figures: writing and reading sections 12 and 13 of a
// full table (60 trains of 7 placed cars), the reading with its checks, the
// type check against the catalogue and the profile rebuild.

#include "app/WorldPointers.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainDataFiles.h"
#include "trains/TrainOperation.h"
#include "trains/TrainSections.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A catalogue of one 130 km/h type (id 0) behind g_pTrainDataManager while
// it lives.
class BenchTrainCatalogue {
public:
    BenchTrainCatalogue() : m_Catalogue(std::make_unique<CTrainDataManager>())
    {
        std::vector<uint8_t> record(kTrainFileRecordSize, 0);
        const size_t offsets[] = {TrainFileOffset::Enabled, TrainFileOffset::MinCars, TrainFileOffset::MaxCars,
                                  TrainFileOffset::DefaultCars, TrainFileOffset::TopSpeed,
                                  TrainFileOffset::CarModelCount};
        const int32_t values[] = {1, 1, 7, 7, 130, 1};
        for (size_t i = 0; i < std::size(offsets); ++i)
            std::memcpy(record.data() + offsets[i], &values[i], sizeof(int32_t));
        m_Catalogue->ParseTrainRecords(record.data(), 0, 1);
        g_pTrainDataManager = m_Catalogue.get();
    }
    ~BenchTrainCatalogue() { g_pTrainDataManager = nullptr; }

private:
    std::unique_ptr<CTrainDataManager> m_Catalogue;
};

// Every slot a placed 7-car train of type 0 along its own row.
std::unique_ptr<CTrainOperation> FullBenchTable()
{
    auto t = std::make_unique<CTrainOperation>();
    for (int i = 0; i < kTrainCount; ++i) {
        t->slotType[i] = 0;
        t->typeId[i] = 0;
        t->formation[i] = kCarsPerTrain;
        t->placed[i] = 1;
        t->state[i] = kTrainCruise;
        for (int k = 0; k < kCarsPerTrain; ++k) {
            TrainCar& car = t->Car(i, k);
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
    BenchTrainCatalogue catalogue;
    const auto source = FullBenchTable();
    EdgeLineBlock lines{};
    std::vector<uint8_t> s12(kTrainTableSectionSize), s13(kTrainStateSectionSize);
    SaveTrainTable(*source, s12.data());
    SaveTrainState(*source, lines, s13.data());
    auto table = std::make_unique<CTrainOperation>();
    for (auto _ : state) {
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
