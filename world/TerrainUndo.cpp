// The undo steps of the terrain and the map ring's undo and redo.
#include "world/TerrainUndo.h"

#include "world/MapData.h"

#include <algorithm>

namespace {

// The height-array index of a key on the map, or -1.
int HeightIndexOf(int16_t x, int16_t y)
{
    constexpr int kMaxKey = 2 * (kMapVertices - 1);
    if (x < 0 || y < 0 || x > kMaxKey || y > kMaxKey)
        return -1;
    return (y / 2) * kMapVertices + x / 2;
}

} // namespace

// ---- Vertex steps ---------------------------------------------------------------

void CUndoObject::Record(CVertexPosition key, uint8_t height)
{
    CUndoItem item;
    item.X = key.X;
    item.Y = key.Y;
    item.Height = height;
    emplace(CVertexPosition(key.X, key.Y), item);
}

void CUndoObject::Merge(const CUndoObject& other)
{
    for (const auto& [key, item] : other)
        emplace(key, item);
}

void CUndoObject::Apply(CMapData& map, bool refresh) const
{
    if (!map.Grid.Allocated())
        return;
    if (refresh)
        map.ClearDirtyRect();
    for (const auto& [key, item] : *this) {
        const int index = HeightIndexOf(item.X, item.Y);
        if (index >= 0)
            map.Grid.Heights[static_cast<size_t>(index)] =
                static_cast<uint8_t>(std::min<uint32_t>(item.Height, kMaxTerrainHeight));
    }
    for (const auto& [key, item] : *this) {
        if (HeightIndexOf(item.X, item.Y) < 0)
            continue;
        int cell = 0, corner = 0;
        CMapData::VertexKeyToCorner(key, &cell, &corner, nullptr);
        map.ExtendDirtyRect(corner, cell);
    }
    if (refresh)
        map.RefreshEdit();
}

std::unique_ptr<CUndoInterface> CUndoObject::CreateInverse(const CMapData& map) const
{
    auto inverse = std::make_unique<CUndoObject>();
    for (const auto& [key, item] : *this) {
        CUndoItem now = item;
        const int index = HeightIndexOf(item.X, item.Y);
        if (index >= 0 && map.Grid.Allocated())
            now.Height = map.Grid.Heights[static_cast<size_t>(index)];
        inverse->emplace(key, now);
    }
    return inverse;
}

// ---- Height snapshots -----------------------------------------------------------

CUndoBuffer::CUndoBuffer(const CMapData& map) : CUndoInterface(kHeightSnapshot)
{
    if (map.Grid.Allocated())
        Heights = map.Grid.Heights;
    else
        Heights.assign(static_cast<size_t>(kMapVertexCount), kGroundHeight);
}

void CUndoBuffer::Apply(CMapData& map, bool refresh) const
{
    if (!map.Grid.Allocated() || Heights.size() != static_cast<size_t>(kMapVertexCount))
        return;
    for (size_t i = 0; i < Heights.size(); ++i)
        map.Grid.Heights[i] = std::min(Heights[i], kMaxTerrainHeight);
    map.DirtyRect[0] = 0;
    map.DirtyRect[1] = 0;
    map.DirtyRect[2] = kMapCells - 1;
    map.DirtyRect[3] = kMapCells - 1;
    if (refresh)
        map.RefreshEdit();
}

std::unique_ptr<CUndoInterface> CUndoBuffer::CreateInverse(const CMapData& map) const
{
    return std::make_unique<CUndoBuffer>(map);
}

// ---- The map's ring -------------------------------------------------------------

namespace {

// The entry that takes E's place: E's bytes with the direction flipped and
// the inverse of E's step, made from the map before E is applied.
std::unique_ptr<CUndoInfo> MakeInverseEntry(const CUndoInfo& entry, const CMapData& map)
{
    auto inverse = std::make_unique<CUndoInfo>();
    inverse->Type = entry.Type;
    inverse->Direction = entry.Direction == 0 ? 1 : 0;
    inverse->Tag = entry.Tag;
    inverse->Spare = entry.Spare;
    if (entry.Step)
        inverse->Step = entry.Step->CreateInverse(map);
    return inverse;
}

} // namespace

void CDWUndo::Undo(CMapData& map)
{
    CUndoInfo* entry = UndoEntry();
    if (!entry)
        return;
    auto inverse = MakeInverseEntry(*entry, map);
    if (entry->Step)
        entry->Step->Apply(map, true);
    PutBack(std::move(inverse));
}

void CDWUndo::Redo(CMapData& map)
{
    CUndoInfo* entry = RedoEntry();
    if (!entry)
        return;
    auto inverse = MakeInverseEntry(*entry, map);
    if (entry->Step)
        entry->Step->Apply(map, true);
    Put(std::move(inverse));
}
