// Figures of the generated benchmark map, as the program loads it: the whole
// map file through the container (terrain, city and every other section),
// and its four structure sections alone (grid, company cell flags, stations,
// construction sites) through their section handlers.
// The map is the one the build's sample data step writes into the run folder.

#include "core/SaveSections.h"
#include "platform/PlatRand.h"
#include "tests/support/GeneratedMapWorld.h"
#include "world/ConstructionManager.h"
#include "world/StructureSections.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_LoadGeneratedMapFile(benchmark::State& state)
{
    GeneratedMapWorld world;
    for (auto _ : state) {
        PlatSrand(1);
        if (!world.Load()) {
            state.SkipWithError("the generated map does not load");
            break;
        }
    }
}
BENCHMARK(BM_LoadGeneratedMapFile)->Unit(benchmark::kMillisecond);

void BM_LoadGeneratedMapStructureSections(benchmark::State& state)
{
    GeneratedMapWorld world;
    if (!world.Load()) {
        state.SkipWithError("the generated map does not load");
        return;
    }
    static constexpr int kSections[] = {kStructMapSection, kCellFlagSection, kStationSection, kConstructionSection};
    std::vector<std::vector<uint8_t>> sections;
    int64_t bytesPerLoad = 0;
    for (int section : kSections) {
        std::vector<uint8_t> bytes(GetSectionSize(section) * 2);
        uint64_t size = 0;
        SerializeSection(section, bytes.data(), &size);
        bytes.resize(size);
        bytesPerLoad += static_cast<int64_t>(size);
        sections.push_back(std::move(bytes));
    }
    for (auto _ : state) {
        PlatSrand(1);
        for (size_t i = 0; i < sections.size(); ++i)
            if (!DeserializeSection(kSections[i], sections[i].data(), sections[i].size()))
                state.SkipWithError("a section was refused");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytesPerLoad);
}
BENCHMARK(BM_LoadGeneratedMapStructureSections)->Unit(benchmark::kMillisecond);

} // namespace
