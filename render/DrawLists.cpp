// The frame's draw lists: the visible items of the draw buckets, frustum
// results cached in the items, farthest first.
#include "render/Renderer.h"

#include "math/ViewFrustum.h"
#include "render/XModel.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Visibility cache of an item that was never tested.
constexpr int16_t kDrawListUntested = -1;
// The largest list: the sort's scratch never grows beyond it.
constexpr int kDrawListMaxCapacity = 12600;

struct DrawListSortEntry {
    uint32_t Key;
    tagMODEL* Item;
};

// The sort key of a distance: unsigned order of the key is the reverse
// order of the distance, so an ascending sort lists the farthest first.
uint32_t DrawListDescendingKey(float distance)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &distance, sizeof bits);
    const uint32_t ascending = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    return ~ascending;
}

// Radix sort of the list by decreasing sort distance: three stable passes
// of 11 bits over precomputed keys. The scratch is allocated once, at the
// size of the largest list.
void DrawListSortByDistance(tagMODEL** items, int count)
{
    static std::vector<DrawListSortEntry> s_Front;
    static std::vector<DrawListSortEntry> s_Back;
    if (s_Front.size() < static_cast<size_t>(std::max(count, kDrawListMaxCapacity))) {
        s_Front.resize(static_cast<size_t>(std::max(count, kDrawListMaxCapacity)));
        s_Back.resize(s_Front.size());
    }
    DrawListSortEntry* src = s_Front.data();
    DrawListSortEntry* dst = s_Back.data();
    for (int i = 0; i < count; ++i)
        src[i] = {DrawListDescendingKey(items[i]->SortDistance), items[i]};

    constexpr int kBits = 11;
    constexpr uint32_t kRadix = 1u << kBits;
    for (int shift = 0; shift < 32; shift += kBits) {
        uint32_t counts[kRadix] = {};
        for (int i = 0; i < count; ++i)
            ++counts[(src[i].Key >> shift) & (kRadix - 1)];
        // A pass whose digit is the same for every item changes nothing.
        if (counts[(src[0].Key >> shift) & (kRadix - 1)] == static_cast<uint32_t>(count))
            continue;
        uint32_t offset = 0;
        for (uint32_t d = 0; d < kRadix; ++d) {
            const uint32_t n = counts[d];
            counts[d] = offset;
            offset += n;
        }
        for (int i = 0; i < count; ++i)
            dst[counts[(src[i].Key >> shift) & (kRadix - 1)]++] = src[i];
        std::swap(src, dst);
    }
    for (int i = 0; i < count; ++i)
        items[i] = src[i].Item;
}

} // namespace

int Renderer::CollectVisible(const CViewFrustum& frustum, const DrawBucket& bucket, int list)
{
    if (!IsValidDrawBucket(list))
        return 0;
    std::vector<tagMODEL*>& out = DrawLists[list];
    const int capacity = std::min(kDrawListCapacity[list], static_cast<int>(out.size()));
    tagMODEL** items = out.data();
    int count = 0;
    const bool retest = VisibilityDirty == 1;
    for (tagMODEL* item : bucket) {
        // A full list ends the walk: the rest waits for a later frame.
        if (count >= capacity)
            break;
        if (retest || item->Visibility == kDrawListUntested) {
            item->Visibility = 0;
            // Only a model that can be drawn is tested (and so listed).
            if (IsDrawableModel(item->Model)) {
                const Vector3 centre{item->World[12], item->World[13], item->World[14]};
                item->Visibility = frustum.IsSphereVisible(centre, item->Model->SphereRadius) ? 1 : 0;
            }
        }
        if (item->Visibility > 0)
            items[count++] = item;
    }
    if (count > 1)
        DrawListSortByDistance(items, count);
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
