// Draw item figures: one frame's round of the dynamic bucket (the items of
// the frame submitted, then the bucket cleared), and the static buckets of a
// map scene filled up to the whole pool and cleared again.

#include "render/ModelPool.h"

#include <benchmark/benchmark.h>

namespace {

const float kWorld[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 40, -200, 1};

void Submit(DrawBucketSet* buckets, int bucket, int count)
{
    for (int i = 0; i < count; ++i)
        AddDrawModel(buckets, bucket, nullptr, kWorld, static_cast<float>(i), 1080, 330, 30, 30, 0xF0A89764u, 0,
                     0x1000, 0, 1.0f);
}

// Submitting the frame's items into bucket 0 and clearing it, as every
// running frame does; after the first round the pool and the list nodes are
// reused without an allocation.
void BM_DynamicBucketFrame(benchmark::State& state)
{
    CreateModelPool();
    DrawBucketSet buckets;
    const int items = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Submit(&buckets, kBucketDynamic, items);
        ClearDrawBucket(&buckets, kBucketDynamic);
    }
    state.SetItemsProcessed(state.iterations() * items);
    DestroyModelPool();
}
BENCHMARK(BM_DynamicBucketFrame)->Arg(100)->Arg(4200);

// A full map-scene rebuild: buckets 1 to 5 filled until the pool is empty,
// then cleared.
void BM_MapSceneRebuild(benchmark::State& state)
{
    CreateModelPool();
    DrawBucketSet buckets;
    const int perBucket = static_cast<int>(kModelPoolCapacity) / 5;
    for (auto _ : state) {
        for (int bucket = 1; bucket < kDrawBucketCount; ++bucket)
            Submit(&buckets, bucket, perBucket);
        for (int bucket = 1; bucket < kDrawBucketCount; ++bucket)
            ClearDrawBucket(&buckets, bucket);
    }
    state.SetItemsProcessed(state.iterations() * perBucket * 5);
    DestroyModelPool();
}
BENCHMARK(BM_MapSceneRebuild);

} // namespace
