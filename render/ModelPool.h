#pragma once
// The pool of draw items and the two operations on the renderer's draw
// buckets. The renderer makes the pool when it is constructed and destroys it
// with itself; submitters append items to a bucket with AddDrawModel and the
// owner of a bucket empties it with ClearDrawBucket, which gives its items
// back to the pool.
#include "render/DrawBucket.h"
#include "render/DrawItem.h"
#include "render/FastStructAllocater.h"

#include <cstdint>

constexpr size_t kModelPoolCapacity = 31500;
using ModelPool = FastStructAllocater<tagMODEL, kModelPoolCapacity>;

// The process-wide pool, null until CreateModelPool.
extern ModelPool* g_pModelPool;

// The error code set when the pool's block cannot be allocated: the first
// code past the error table, shown as "ERROR-033".
constexpr int32_t kModelPoolErrorCode = 34;

// Makes (or makes afresh) the pool with all 31,500 slots free and stores it
// in g_pModelPool. When the block cannot be allocated it sets the
// program-wide error code to kModelPoolErrorCode, leaves g_pModelPool null
// and returns false: the program cannot run without it.
bool CreateModelPool(ModelPool::BlockAllocator allocate = &AllocatePoolBlock);
// Destroys the pool. Items still in buckets become invalid: the renderer
// destroys its buckets in the same step.
void DestroyModelPool();

// Takes an item from the pool, fills it (visibility -1: tested in the next
// frame) and appends it to the bucket. The world matrix is 16 floats,
// copied. When the pool is empty the item is dropped without a word; a bucket
// outside 0..5 is refused with a trace.
void AddDrawModel(DrawBucketSet* renderer, int bucket, CXModel* model, const float* world, float sortDistance,
                  uint16_t lightOnMinute, uint16_t lightOffMinute, uint8_t fadeIn, uint8_t fadeOut,
                  uint32_t lightColor, uint16_t variant, uint32_t flags, uint32_t tint, float opacity);

// Gives every item of the bucket back to the pool, first to last (so the
// bucket's last item is the next one handed out), and empties the bucket. A
// bucket outside 0..5 is refused with a trace.
void ClearDrawBucket(DrawBucketSet* renderer, int bucket);
