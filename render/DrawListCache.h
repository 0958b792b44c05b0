#pragma once
// What a draw bucket keeps for the frame's draw lists: a dense copy of its
// items' positions, models and frustum results, and their farthest-first
// order, made again only when the bucket changes. The map scene's buckets
// stay the same while the camera flies, so a frame tests packed positions and
// reads the order off instead of walking the list and sorting.
#include "render/DrawItem.h"

#include <cstdint>
#include <vector>

class CViewFrustum;
class DrawBucket;

class DrawListCache {
public:
    // The visible items of `bucket` into `out`, at most `capacity` of them,
    // farthest first (equal distances in submission order), and their count.
    // The walk goes in submission order and stops when the list is full, as
    // the rest waits for a later frame. An item is tested against the frustum
    // when `retest` is set or it was never tested; its result is kept in the
    // item (tagMODEL::Visibility) and here. Only a model that can be drawn
    // is tested and listed.
    int Collect(const CViewFrustum& frustum, const DrawBucket& bucket, bool retest, tagMODEL** out, int capacity);

    // An item's sort key and its place in submission order.
    struct SortEntry {
        uint32_t Key;
        uint32_t Index;
    };

private:
    // Makes the dense copy of the bucket as it is now.
    void Prepare(const DrawBucket& bucket);

    uint64_t m_Stamp = 0; // the bucket's change stamp the copy was made at
    bool m_Prepared = false;
    // Submission order.
    std::vector<tagMODEL*> m_Items;
    std::vector<CXModel*> m_Models;
    std::vector<float> m_X, m_Y, m_Z; // the items' positions
    std::vector<int16_t> m_Visibility; // as the items hold it
    std::vector<uint32_t> m_Ranks;     // the item's place in the farthest-first order
    // Farthest first, and a mark per place for the frame's walk.
    std::vector<tagMODEL*> m_ByRank;
    std::vector<uint8_t> m_Marks;
    // The items whose results changed in a walk.
    std::vector<uint32_t> m_Changed;
    // The last walk's list, and whether a still camera may take it as it is
    // (the walk reached every item) at that capacity.
    std::vector<tagMODEL*> m_Last;
    bool m_Reusable = false;
    int m_ReusableCapacity = 0;
    // A moving camera's frame: each item's radius (0 when its model cannot
    // be drawn), whether it can be drawn, and its result.
    std::vector<float> m_Radius;
    std::vector<uint8_t> m_Drawable;
    std::vector<int16_t> m_Tested;
    // The sort's entries and scratch, kept to be reused.
    std::vector<SortEntry> m_Order, m_Scratch;
};
