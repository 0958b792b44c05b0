#pragma once
// A draw bucket: a doubly linked list of draw-item pointers in submission
// order, its nodes taken from the process-wide list-node pool.
#include "render/DrawItem.h"
#include "render/DrawListCache.h"
#include "render/ListNodePool.h"

#include <cstddef>

class DrawBucket {
public:
    DrawBucket();
    // Returns the nodes to the pool (the items themselves are the model
    // pool's).
    ~DrawBucket();
    DrawBucket(const DrawBucket&) = delete;
    DrawBucket& operator=(const DrawBucket&) = delete;

    // Appends an item at the end; false when no node could be had.
    bool AddTail(tagMODEL* item);
    // Empties the list, returning its nodes to the pool.
    void RemoveAll();

    size_t GetCount() const { return m_Count; }
    // Changes with every item added and every emptying.
    uint64_t GetStamp() const { return m_Stamp; }
    // What the draw lists keep of this bucket between frames.
    DrawListCache& ListCache() const { return m_ListCache; }
    bool IsEmpty() const { return m_Count == 0; }

    class Iterator {
    public:
        explicit Iterator(const ListNode* node) : m_Node(node) {}
        tagMODEL* operator*() const { return static_cast<tagMODEL*>(m_Node->Data); }
        Iterator& operator++()
        {
            m_Node = m_Node->Next;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_Node != other.m_Node; }
        bool operator==(const Iterator& other) const { return m_Node == other.m_Node; }

    private:
        const ListNode* m_Node;
    };
    // First to last item, in submission order.
    Iterator begin() const { return Iterator(m_Head); }
    Iterator end() const { return Iterator(nullptr); }

private:
    CListNodePool& m_Pool;
    ListNode* m_Head = nullptr;
    ListNode* m_Tail = nullptr;
    size_t m_Count = 0;
    uint64_t m_Stamp = 0;
    mutable DrawListCache m_ListCache;
};

// The renderer's six buckets.
struct DrawBucketSet {
    DrawBucket Buckets[kDrawBucketCount];
};
