/*
 * Allocates the process-wide pool of draw items, moves items from it into the renderer's buckets
 * and takes them back. AddDrawModel draws a slot from the pool and links it into one bucket;
 * ClearDrawBucket returns the slots and unlinks them. Both work on g_pModelPool, so
 * CreateModelPool has to succeed before submissions have an effect.
 */
#include "render/ModelPool.h"

#include "core/AppError.h"

#include <cstring>

ModelPool* g_pModelPool = nullptr;

bool CreateModelPool(ModelPool::BlockAllocator allocate)
{
    if (g_pModelPool == nullptr)
        g_pModelPool = new ModelPool();
    if (!g_pModelPool->Initialise(allocate)) {
        // A failed Initialise also discards a pool that existed before this call, so later
        // submissions meet a null pointer and return early.
        delete g_pModelPool;
        g_pModelPool = nullptr;
        TracePrintf("The draw item pool (%zu items) could not be allocated.\n", kModelPoolCapacity);
        *GetAppErrorCode() = kModelPoolErrorCode;
        return false;
    }
    return true;
}

void DestroyModelPool()
{
    delete g_pModelPool;
    g_pModelPool = nullptr;
}

void AddDrawModel(DrawBucketSet* renderer, int bucket, CXModel* model, const float* world, float sortDistance,
                  uint16_t lightOnMinute, uint16_t lightOffMinute, uint8_t fadeIn, uint8_t fadeOut,
                  uint32_t lightColor, uint16_t variant, uint32_t flags, uint32_t tint, float opacity)
{
    if (!IsValidDrawBucket(bucket)) {
        TracePrintf("AddDrawModel: bucket %d refused\n", bucket);
        return;
    }
    if (g_pModelPool == nullptr)
        return;
    tagMODEL* item = g_pModelPool->Take();
    if (item == nullptr)
        return; // pool exhausted: the item is dropped
    item->Visibility = -1;
    item->Model = model;
    std::memcpy(item->World, world, sizeof item->World);
    item->Flags = flags;
    item->Tint = tint;
    item->SortDistance = sortDistance;
    item->LightOnMinute = lightOnMinute;
    item->LightOffMinute = lightOffMinute;
    item->FadeIn = fadeIn;
    item->FadeOut = fadeOut;
    item->LightColor = lightColor;
    item->Variant = variant;
    item->Opacity = opacity;
    if (!renderer->Buckets[bucket].AddTail(item))
        g_pModelPool->Return(item); // no list node to be had: dropped as well
}

void ClearDrawBucket(DrawBucketSet* renderer, int bucket)
{
    if (!IsValidDrawBucket(bucket)) {
        TracePrintf("ClearDrawBucket: bucket %d refused\n", bucket);
        return;
    }
    DrawBucket& list = renderer->Buckets[bucket];
    // The slots go back while the list still links them, because RemoveAll would lose the
    // pointers. Without a pool the list is emptied all the same.
    if (g_pModelPool != nullptr) {
        for (tagMODEL* item : list)
            if (item != nullptr)
                g_pModelPool->Return(item);
    }
    list.RemoveAll();
}
