// The frame's draw lists: the visible items of the draw buckets, frustum
// results cached in the items, farthest first. Each bucket keeps a dense copy
// of its items and their order for the lists (DrawListCache).
#include "render/Renderer.h"

#include <algorithm>

int Renderer::CollectVisible(const CViewFrustum& frustum, const DrawBucket& bucket, int list)
{
    if (!IsValidDrawBucket(list))
        return 0;
    std::vector<tagMODEL*>& out = DrawLists[list];
    const int capacity = std::min(kDrawListCapacity[list], static_cast<int>(out.size()));
    const int count = bucket.ListCache().Collect(frustum, bucket, VisibilityDirty == 1, out.data(), capacity);
    DrawListCounts[list] = count;
    return count;
}

int Renderer::BuildDrawLists(const CViewFrustum& frustum)
{
    static constexpr int kLists[] = {0, 1, 3, 4, 5};
    for (int list : kLists)
        DrawListCounts[list] = 0;
    for (int list : kLists)
        CollectVisible(frustum, Buckets.Buckets[list], list);
    return 0;
}
