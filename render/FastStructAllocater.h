#pragma once
// A fixed pool of N records in one block: taking and returning a record is
// constant time and never allocates. Free slots form a list through a small
// header in each slot; a returned record goes to the head of the list, so the
// last one returned is the next one handed out. An empty pool hands out
// nothing. The pool has no lock: one thread uses it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

// The allocator of a pool's block unless one is given.
inline void* AllocatePoolBlock(size_t bytes)
{
    return std::malloc(bytes);
}

template <class T, size_t N> class FastStructAllocater {
public:
    // Allocates a block of `bytes` as malloc does (null when it cannot);
    // the block is given back with free.
    using BlockAllocator = void* (*)(size_t bytes);

    static constexpr size_t kCapacity = N;

    FastStructAllocater() = default;
    virtual ~FastStructAllocater() { FreeBlock(); }
    FastStructAllocater(const FastStructAllocater&) = delete;
    FastStructAllocater& operator=(const FastStructAllocater&) = delete;

    // Frees a previous block and builds a fresh pool of N free slots. False,
    // with no block, when the block cannot be allocated.
    bool Initialise(BlockAllocator allocate = &AllocatePoolBlock)
    {
        FreeBlock();
        void* memory = allocate(sizeof(Slot) * N);
        if (memory == nullptr)
            return false;
        m_Block = static_cast<Slot*>(memory);
        for (size_t i = 0; i < N; ++i) {
            Slot* slot = new (&m_Block[i]) Slot();
            slot->Next = (i + 1 < N) ? &m_Block[i + 1] : nullptr;
        }
        m_FreeHead = &m_Block[0];
        m_FreeCount = N;
        return true;
    }

    bool IsInitialised() const { return m_Block != nullptr; }

    // A free record, or null when every slot is in use.
    T* Take()
    {
        Slot* slot = m_FreeHead;
        if (slot == nullptr)
            return nullptr;
        m_FreeHead = slot->Next;
        slot->Next = nullptr;
        --m_FreeCount;
        return &slot->Item;
    }

    // Puts a record taken from this pool back at the head of the free list.
    // A pointer that is not one of the pool's records is refused (false).
    bool Return(T* item)
    {
        Slot* slot = SlotOf(item);
        if (slot == nullptr)
            return false;
        slot->Next = m_FreeHead;
        m_FreeHead = slot;
        ++m_FreeCount;
        return true;
    }

    size_t FreeCount() const { return m_FreeCount; }

private:
    struct Slot {
        Slot* Next = nullptr;
        T Item{};
    };

    Slot* SlotOf(T* item) const
    {
        if (m_Block == nullptr || item == nullptr)
            return nullptr;
        const uintptr_t first = reinterpret_cast<uintptr_t>(&m_Block[0].Item);
        const uintptr_t address = reinterpret_cast<uintptr_t>(item);
        if (address < first)
            return nullptr;
        const uintptr_t offset = address - first;
        if (offset % sizeof(Slot) != 0 || offset / sizeof(Slot) >= N)
            return nullptr;
        return &m_Block[offset / sizeof(Slot)];
    }

    void FreeBlock()
    {
        if (m_Block == nullptr)
            return;
        for (size_t i = 0; i < N; ++i)
            m_Block[i].~Slot();
        std::free(m_Block);
        m_Block = nullptr;
        m_FreeHead = nullptr;
        m_FreeCount = 0;
    }

    Slot* m_Block = nullptr;
    // Head of the free list; null is the end marker.
    Slot* m_FreeHead = nullptr;
    size_t m_FreeCount = 0;
};
