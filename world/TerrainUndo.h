#pragma once
// The terrain's undo ring: the steps of the terrain edits, oldest first, in a
// fixed number of slots used round. Entries begin .. current - 1 can be
// undone, current .. end - 1 redone; slot `end` is always empty, so a ring of
// n slots holds at most n - 1 steps. The ring owns its entries.
#include <cstdint>
#include <memory>
#include <vector>

// One undo step of the terrain (a list of vertex heights, or a snapshot of
// all heights). The edits that record steps, and undo and redo, write and
// read them through the derived kinds.
class CUndoInterface {
public:
    static constexpr int32_t kVertexList = 1;
    static constexpr int32_t kHeightSnapshot = 2;

    explicit CUndoInterface(int32_t type) : Type(type) {}
    virtual ~CUndoInterface() = default;
    CUndoInterface(const CUndoInterface&) = delete;
    CUndoInterface& operator=(const CUndoInterface&) = delete;

    int32_t Type;
};

// One entry of the ring: the step's kind, its direction (0 when pushed,
// flipped by each undo and redo), the tag of the edit that made it, and the
// step it owns.
struct CUndoInfo {
    uint8_t Type = 0;
    uint8_t Direction = 0;
    uint8_t Tag = 0;
    uint8_t Spare = 0;
    std::unique_ptr<CUndoInterface> Step;
};

template <class Entry>
class CTypedUndo {
public:
    // Two empty slots, every index 0.
    CTypedUndo() : m_Slots(2) {}
    virtual ~CTypedUndo() = default;
    CTypedUndo(const CTypedUndo&) = delete;
    CTypedUndo& operator=(const CTypedUndo&) = delete;

    // Deletes every entry; indices and capacity stay.
    void Clear()
    {
        for (auto& slot : m_Slots)
            slot.reset();
    }

    // Empties the ring and gives it `capacity` slots (at least 2), every
    // index 0.
    void Reset(int32_t capacity)
    {
        Clear();
        m_Capacity = capacity < 2 ? 2 : capacity;
        m_Slots.clear();
        m_Slots.resize(static_cast<size_t>(m_Capacity));
        m_Begin = m_End = m_Current = 0;
    }

    // Adds a newest entry: the entries that could be redone are dropped, and
    // when the ring is full the oldest one goes. A null entry is ignored.
    void Push(std::unique_ptr<Entry> entry)
    {
        if (!entry)
            return;
        const int32_t redo = Wrap(m_End - m_Current);
        for (int32_t i = 0; i < redo; ++i) {
            m_Slots[static_cast<size_t>(m_End)].reset();
            m_End = Wrap(m_End - 1);
        }
        m_Slots[static_cast<size_t>(m_Current)] = std::move(entry);
        m_Current = Wrap(m_Current + 1);
        m_End = m_Current;
        m_Slots[static_cast<size_t>(m_End)].reset();
        if (m_Begin == m_End)
            m_Begin = Wrap(m_Begin + 1);
    }

    // Replaces the entry at current and moves current forward (a redo).
    void Put(std::unique_ptr<Entry> entry)
    {
        m_Slots[static_cast<size_t>(m_Current)] = std::move(entry);
        m_Current = Wrap(m_Current + 1);
    }

    // Moves current back and replaces the entry there (an undo).
    void PutBack(std::unique_ptr<Entry> entry)
    {
        m_Current = Wrap(m_Current - 1);
        m_Slots[static_cast<size_t>(m_Current)] = std::move(entry);
    }

    // The steps that can be undone, and the steps held.
    int32_t Depth() const { return Wrap(m_Current - m_Begin); }
    int32_t Count() const { return Wrap(m_End - m_Begin); }
    bool CanUndo() const { return Depth() > 0; }
    bool CanRedo() const { return Wrap(m_End - m_Current) > 0; }

    // The entry that an undo would take back, or null.
    Entry* UndoEntry() const { return CanUndo() ? m_Slots[static_cast<size_t>(Wrap(m_Current - 1))].get() : nullptr; }
    // The entry that a redo would apply, or null.
    Entry* RedoEntry() const { return CanRedo() ? m_Slots[static_cast<size_t>(m_Current)].get() : nullptr; }

    int32_t Capacity() const { return m_Capacity; }
    int32_t Begin() const { return m_Begin; }
    int32_t End() const { return m_End; }
    int32_t Current() const { return m_Current; }
    // The entries alive now.
    int32_t LiveEntries() const
    {
        int32_t n = 0;
        for (const auto& slot : m_Slots)
            n += slot ? 1 : 0;
        return n;
    }

private:
    // Index arithmetic modulo the capacity, never negative.
    int32_t Wrap(int32_t i) const { return ((i % m_Capacity) + m_Capacity) % m_Capacity; }

    std::vector<std::unique_ptr<Entry>> m_Slots;
    int32_t m_Begin = 0;
    int32_t m_End = 0;
    int32_t m_Current = 0;
    int32_t m_Capacity = 2;
};

// The ring of the terrain map.
class CDWUndo : public CTypedUndo<CUndoInfo> {
public:
    // The terrain's ring has 20 slots after every reset.
    static constexpr int32_t kTerrainSteps = 20;
};
