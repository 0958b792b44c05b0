/*
 * Hands out fixed-size nodes from malloc'd chunks and keeps the unused ones on an intrusive free
 * list, where the link lies in the node's own first bytes. Taking pops the head and grows the pool
 * when the list is empty; returning pushes onto the head, so the last node returned is the next
 * one taken. One mutex guards the list, the chunks and the counts.
 */
#include "render/ListNodePool.h"

#include <algorithm>
#include <cstdlib>
#include <new>

// A node must be able to hold the free-list link, and its size is rounded up to the pointer
// alignment: with 8-byte pointers, 20 becomes 24 and 1 becomes 8.
CListNodePool::CListNodePool(size_t nodeSize, size_t firstChunkNodes)
    : m_NodeSize(std::max(nodeSize, sizeof(FreeNode))),
      m_NextChunkNodes(std::max<size_t>(firstChunkNodes, 1)),
      m_FirstChunkNodes(std::max<size_t>(firstChunkNodes, 1))
{
    // Every node starts on a pointer boundary.
    m_NodeSize = (m_NodeSize + alignof(void*) - 1) / alignof(void*) * alignof(void*);
}

CListNodePool::~CListNodePool()
{
    FreeAllChunks();
}

bool CListNodePool::GrowListNodePool()
{
    const size_t nodes = m_NextChunkNodes;
    char* chunk = static_cast<char*>(std::malloc(nodes * m_NodeSize));
    if (chunk == nullptr)
        return false;
    try {
        // If the chunk cannot be recorded it is released at once, since FreeAllChunks finds chunks
        // only through this list.
        m_Chunks.push_back(chunk);
    } catch (const std::bad_alloc&) {
        std::free(chunk);
        return false;
    }
    // Chain the new nodes in address order in front of the free list.
    for (size_t i = nodes; i-- > 0;) {
        // Running from the last node down leaves the lowest address at the head.
        FreeNode* node = reinterpret_cast<FreeNode*>(chunk + i * m_NodeSize);
        node->Next = m_FreeList;
        m_FreeList = node;
    }
    m_Capacity += nodes;
    m_FreeCount += nodes;
    m_NextChunkNodes = nodes * 2;
    return true;
}

void* CListNodePool::TakeNode()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_FreeList == nullptr && !GrowListNodePool())
        return nullptr;
    FreeNode* node = m_FreeList;
    m_FreeList = node->Next;
    --m_FreeCount;
    return node;
}

void CListNodePool::ReturnNode(void* node)
{
    if (node == nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_Lock);
    FreeNode* free = static_cast<FreeNode*>(node);
    free->Next = m_FreeList;
    m_FreeList = free;
    ++m_FreeCount;
}

void CListNodePool::FreeAllChunks()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    for (void* chunk : m_Chunks)
        std::free(chunk);
    m_Chunks.clear();
    m_FreeList = nullptr;
    m_Capacity = 0;
    m_FreeCount = 0;
    m_NextChunkNodes = m_FirstChunkNodes;
}

size_t CListNodePool::ChunkCount() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Chunks.size();
}

size_t CListNodePool::NodeCapacity() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Capacity;
}

size_t CListNodePool::FreeNodeCount() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_FreeCount;
}

CListNodePool& GetListNodePool()
{
    static CListNodePool pool(sizeof(ListNode), 32);
    return pool;
}

void FreeListNodePool()
{
    GetListNodePool().FreeAllChunks();
}
