#pragma once
// The pool the draw buckets take their list nodes from. Nodes are handed out
// from chunks: the first chunk holds 32 nodes and each further chunk twice as
// many as the one before; a returned node is reused before a new chunk is
// taken, so a bucket that is cleared and refilled every frame stops
// allocating once the pool has grown to its working size. Taking and
// returning nodes is serialised by the pool's lock.
#include <cstddef>
#include <mutex>
#include <vector>

// A node of a doubly linked pointer list.
struct ListNode {
    ListNode* Next;
    ListNode* Prev;
    void* Data;
};

class CListNodePool {
public:
    explicit CListNodePool(size_t nodeSize, size_t firstChunkNodes = 32);
    ~CListNodePool();
    CListNodePool(const CListNodePool&) = delete;
    CListNodePool& operator=(const CListNodePool&) = delete;

    // A node of the pool's size, or null when a new chunk cannot be
    // allocated.
    void* TakeNode();
    // Gives a node taken from this pool back; null is ignored.
    void ReturnNode(void* node);

    // Frees every chunk. Nodes still held become invalid; the pool starts
    // again from a first chunk when next asked.
    void FreeAllChunks();

    size_t NodeSize() const { return m_NodeSize; }
    size_t ChunkCount() const;
    // Nodes in all chunks, and those of them free now.
    size_t NodeCapacity() const;
    size_t FreeNodeCount() const;

private:
    // Adds the next chunk to the free list; false when it cannot be
    // allocated. Called with the lock held.
    bool GrowListNodePool();

    struct FreeNode {
        FreeNode* Next;
    };

    mutable std::mutex m_Lock;
    size_t m_NodeSize;
    size_t m_NextChunkNodes;
    const size_t m_FirstChunkNodes;
    std::vector<void*> m_Chunks;
    size_t m_Capacity = 0;
    size_t m_FreeCount = 0;
    FreeNode* m_FreeList = nullptr;
};

// The process-wide pool of ListNode nodes behind the draw buckets, made on
// first use; its chunks are freed at exit.
CListNodePool& GetListNodePool();
// Frees every chunk of the process-wide pool.
void FreeListNodePool();
