#pragma once
// The terrain's undo ring: the steps of the terrain edits, oldest first, in a
// fixed number of slots used round. Entries begin .. current - 1 can be
// undone, current .. end - 1 redone; slot `end` is always empty, so a ring of
// n slots holds at most n - 1 steps. The ring owns its entries.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CMapData;

// The key of a terrain vertex: twice its column and row, so vertex (vx, vy)
// is (2 vx, 2 vy). Keys order by x, then y; the target height that the
// levelling edits carry is not part of the key.
struct CVertexPosition {
    int16_t X = 0;
    int16_t Y = 0;
    int32_t Target = 0;

    CVertexPosition() = default;
    CVertexPosition(int x, int y, int32_t target = 0)
        : X(static_cast<int16_t>(x)), Y(static_cast<int16_t>(y)), Target(target)
    {
    }
    // The vertex's column and row.
    int VertexX() const { return X / 2; }
    int VertexY() const { return Y / 2; }

    friend bool operator<(const CVertexPosition& a, const CVertexPosition& b)
    {
        return a.X != b.X ? a.X < b.X : a.Y < b.Y;
    }
    friend bool operator==(const CVertexPosition& a, const CVertexPosition& b) { return a.X == b.X && a.Y == b.Y; }
};

// The stored data of one vertex of a step: its key and its height.
struct CUndoItem {
    int16_t X = 0;
    int16_t Y = 0;
    uint32_t Height = 0;
};

// One undo step of the terrain (a list of vertex heights, or a snapshot of
// all heights).
class CUndoInterface {
public:
    static constexpr int32_t kVertexList = 1;
    static constexpr int32_t kHeightSnapshot = 2;

    explicit CUndoInterface(int32_t type) : Type(type) {}
    virtual ~CUndoInterface() = default;
    CUndoInterface(const CUndoInterface&) = delete;
    CUndoInterface& operator=(const CUndoInterface&) = delete;

    // Writes the step's heights into the map and widens its dirty rectangle
    // over them; with `refresh` the rectangle starts empty and is rebuilt.
    virtual void Apply(CMapData& map, bool refresh) const = 0;
    // A step of the same kind holding the map's present heights of the same
    // vertices.
    virtual std::unique_ptr<CUndoInterface> CreateInverse(const CMapData& map) const = 0;
    // The step's stored size in bytes.
    virtual int32_t GetSize() const = 0;

    int32_t Type;
};

// A step of single vertices: one entry per changed vertex, in key order.
class CUndoObject : public CUndoInterface, public std::map<CVertexPosition, CUndoItem> {
public:
    CUndoObject() : CUndoInterface(kVertexList) {}

    // Records a vertex's old height unless the step holds the vertex already:
    // the first height recorded wins.
    void Record(CVertexPosition key, uint8_t height);
    // Merges `other` into this step; entries this step holds keep their value.
    void Merge(const CUndoObject& other);

    void Apply(CMapData& map, bool refresh) const override;
    std::unique_ptr<CUndoInterface> CreateInverse(const CMapData& map) const override;
    int32_t GetSize() const override { return 4 + 8 * static_cast<int32_t>(size()); }
};

// A step holding every height of the map.
class CUndoBuffer : public CUndoInterface {
public:
    // A copy of the map's heights.
    explicit CUndoBuffer(const CMapData& map);

    void Apply(CMapData& map, bool refresh) const override;
    std::unique_ptr<CUndoInterface> CreateInverse(const CMapData& map) const override;
    int32_t GetSize() const override { return static_cast<int32_t>(Heights.size()); }

    std::vector<uint8_t> Heights;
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

    int32_t GetSize() const { return (Step ? Step->GetSize() : 0) + 8; }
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

    // Exchanges the whole contents (entries, indices, capacity) with another
    // ring.
    void Swap(CTypedUndo& other) noexcept
    {
        m_Slots.swap(other.m_Slots);
        std::swap(m_Begin, other.m_Begin);
        std::swap(m_End, other.m_End);
        std::swap(m_Current, other.m_Current);
        std::swap(m_Capacity, other.m_Capacity);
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

    // Takes back the entry before current: its heights go into the map
    // (refreshed) and the entry is replaced by its inverse, direction
    // flipped. Nothing when there is nothing to undo.
    void Undo(CMapData& map);
    // Applies the entry at current the same way and moves current forward.
    void Redo(CMapData& map);
};
