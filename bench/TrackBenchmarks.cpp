// Track figures: the path build of a world load, and the next-piece lookup
// that train movement makes for every vehicle end every step.

#include "core/WorldPointers.h"
#include "world/TrackShapes.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_TrackBuildPiecePaths(benchmark::State& state)
{
    auto table = std::make_unique<NextTrackPieceTable>();
    g_pNextTrackPieceTable = table.get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildTrackPiecePaths());
        benchmark::ClobberMemory();
    }
    g_pNextTrackPieceTable = nullptr;
}
BENCHMARK(BM_TrackBuildPiecePaths)->Unit(benchmark::kMicrosecond);

// Every id 0..254 with every heading 0..63, both point settings.
void BM_TrackNextPieceAllIds(benchmark::State& state)
{
    auto table = std::make_unique<NextTrackPieceTable>();
    g_pNextTrackPieceTable = table.get();
    BuildTrackPiecePaths();
    for (auto _ : state) {
        int sum = 0;
        for (int id = 0; id < kTrackPieceIdCount; ++id)
            for (int h = 0; h < kTrackHeadingSteps; ++h)
                sum += GetNextTrackPiece(id, h, h, h & 1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTrackPieceIdCount * kTrackHeadingSteps);
    g_pNextTrackPieceTable = nullptr;
}
BENCHMARK(BM_TrackNextPieceAllIds)->Unit(benchmark::kMicrosecond);

// The same questions through the record walk, for comparison.
void BM_TrackComputeNextPieceAllIds(benchmark::State& state)
{
    for (auto _ : state) {
        int sum = 0;
        for (int id = 0; id < kTrackPieceIdCount; ++id)
            for (int h = 0; h < kTrackHeadingSteps; ++h)
                sum += ComputeNextTrackPiece(id, h, h, h & 1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTrackPieceIdCount * kTrackHeadingSteps);
}
BENCHMARK(BM_TrackComputeNextPieceAllIds)->Unit(benchmark::kMicrosecond);

} // namespace
