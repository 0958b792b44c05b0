// The terrain map's vertex editing support: vertex keys, the selection, the
// dirty rectangle of an edit, the edit locks and the propagation of a height
// step over the work heights.
#include "world/MapData.h"
#include "world/SceneState.h"


#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// The largest key coordinate: twice the last vertex column.
constexpr int kMaxVertexKey = 2 * (kMapVertices - 1);

// The corner that (ox, oy) names: 0, 1, 3, 2 for ox + 2 oy = 0, 1, 2, 3.
constexpr int kCornerOfOffset[4] = {0, 1, 3, 2};

// The cells sharing a corner's vertex, in the order k = 0..3 of the lock
// check, as offsets from the corner's own cell.
constexpr int kCellsAroundCorner[4][4][2] = {
    {{0, 0}, {-1, -1}, {0, -1}, {-1, 0}},
    {{0, 0}, {0, -1}, {1, -1}, {1, 0}},
    {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
    {{0, 0}, {0, 1}, {-1, 1}, {-1, 0}},
};

bool IsMapCell(int x, int y) { return x >= 0 && y >= 0 && x < kMapCells && y < kMapCells; }

bool IsVertexKeyOnMap(int kx, int ky) { return kx >= 0 && ky >= 0 && kx <= kMaxVertexKey && ky <= kMaxVertexKey; }

int KeyHeightIndex(CVertexPosition key) { return key.VertexY() * kMapVertices + key.VertexX(); }

} // namespace

// Keys use doubled coordinates, so cells that share a vertex get the same key: cell (0, 0) corner
// 2 and cell (1, 1) corner 0 both give (2, 2). The corner wraps modulo 4.
CVertexPosition CMapData::CornerToVertexKey(int cell, int corner)
{
    static constexpr int kDx[4] = {0, 2, 2, 0};
    static constexpr int kDy[4] = {0, 0, 2, 2};
    const int x = cell % kMapCells;
    const int y = cell / kMapCells;
    corner &= 3;
    return CVertexPosition(2 * x + kDx[corner], 2 * y + kDy[corner]);
}

// Not an exact inverse of CornerToVertexKey: an inner vertex comes back as corner 0 of the cell
// that starts there. Cell (1, 1) corner 1 has key (4, 2), which resolves to cell (2, 1) corner 0.
// Null outputs are skipped.
void CMapData::VertexKeyToCorner(CVertexPosition key, int* cell, int* corner, int* heightIndex)
{
    int cx = key.X / 2, ox = key.X % 2;
    int cy = key.Y / 2, oy = key.Y % 2;
    // No cell starts at the far edge, so the last cell is used and the offset moves to its far
    // corner: X = 2 * kMapCells becomes cell kMapCells - 1 with ox = 1.
    if (cx > kMapCells - 1) {
        cx = kMapCells - 1;
        ox += 1;
    }
    if (cy > kMapCells - 1) {
        cy = kMapCells - 1;
        oy += 1;
    }
    const int k = kCornerOfOffset[(ox + 2 * oy) & 3];
    if (cell)
        *cell = cy * kMapCells + cx;
    if (corner)
        *corner = k;
    if (heightIndex)
        *heightIndex = cy * kMapVertices + cx + kCornerOffsets[k];
}

void CMapData::ClearSelectedVertices() { SelectedVertices.clear(); }

// Add wins when both mode bits are set; with neither, the key replaces the whole selection.
void CMapData::SelectVertex(CVertexPosition key, int mode)
{
    if ((mode & kSelectAdd) != 0) {
        SelectedVertices.insert(key);
        return;
    }
    if ((mode & kSelectToggle) != 0) {
        if (SelectedVertices.erase(key) == 0)
            SelectedVertices.insert(key);
        return;
    }
    SelectedVertices.clear();
    SelectedVertices.insert(key);
}

// Replacing clears once and then adds, because SelectVertex in replace mode would keep just the
// last key. An empty list therefore empties the selection in that mode, and a key listed twice
// toggles back to its former state.
void SelectVertexList(CMapData& map, const std::vector<CVertexPosition>& keys, int mode)
{
    if ((mode & (kSelectAdd | kSelectToggle)) == 0) {
        map.ClearSelectedVertices();
        for (const CVertexPosition& key : keys)
            map.SelectVertex(key, kSelectAdd);
        return;
    }
    for (const CVertexPosition& key : keys)
        map.SelectVertex(key, mode);
}

// The minimums lie above the maximums, which marks the rectangle as empty for RefreshEdit and lets
// the first cell added set all four sides.
void CMapData::ClearDirtyRect()
{
    DirtyRect[0] = INT_MAX;
    DirtyRect[1] = INT_MAX;
    DirtyRect[2] = -1;
    DirtyRect[3] = -1;
}

// Moving a vertex changes every cell that touches it, so up to four cells are added. Corner 2 of
// cell (5, 5) extends an empty rectangle to 5, 5, 6, 6, both ends inclusive.
void CMapData::ExtendDirtyRect(int corner, int cell)
{
    const int x = cell % kMapCells;
    const int y = cell / kMapCells;
    const auto& around = kCellsAroundCorner[corner & 3];
    for (const auto& offset : around) {
        const int cx = x + offset[0], cy = y + offset[1];
        if (!IsMapCell(cx, cy))
            continue;
        DirtyRect[0] = std::min(DirtyRect[0], cx);
        DirtyRect[1] = std::min(DirtyRect[1], cy);
        DirtyRect[2] = std::max(DirtyRect[2], cx);
        DirtyRect[3] = std::max(DirtyRect[3], cy);
    }
}

int CMapData::IsVertexLocked(CVertexPosition key) const { return IsVertexLockedFor(key, -1, -1, 0); }

// Answers 1 for locked, also without a grid or for a key off the map, so an edit is refused there.
// One locked cell around the vertex is enough.
int CMapData::IsVertexLockedFor(CVertexPosition key, int direction, int height, int32_t passThrough) const
{
    if (!Grid.Allocated() || !IsVertexKeyOnMap(key.X, key.Y))
        return 1;
    int cell = 0, corner = 0;
    VertexKeyToCorner(key, &cell, &corner, nullptr);
    const int x = cell % kMapCells;
    const int y = cell / kMapCells;
    const auto& around = kCellsAroundCorner[corner];
    for (int k = 0; k < 4; ++k) {
        const int cx = x + around[k][0], cy = y + around[k][1];
        if (!IsMapCell(cx, cy))
            continue;
        const TerrainCell& c = Grid.Cell(cx, cy);
        if (c.EditLock != 0)
            return 1;
        // The filter refuses with 0, and k tells it the cell's place in the kCellsAroundCorner
        // order.
        if (EditFilter && EditFilter(k, cx, cy, c, key, direction, height, passThrough) == 0)
            return 1;
    }
    return 0;
}

// Moves the key's vertex one unit towards the target, then pulls along neighbours left more than 8
// apart. With heights 18 and 10 and target 20, the first becomes 19, the gap of 9 queues the
// neighbour, and it stops at 11. A result of 0 leaves the steps already made in WorkHeights.
int CMapData::PropagateHeightStep(CVertexPosition key, int target, int32_t passThrough)
{
    static constexpr int kNeighbours[4][2] = {{2, 0}, {0, 2}, {-2, 0}, {0, -2}};
    if (WorkHeights.size() != static_cast<size_t>(kMapVertexCount) || !IsVertexKeyOnMap(key.X, key.Y))
        return 0;
    target = std::clamp(target, 0, static_cast<int>(kMaxTerrainHeight));
    PendingVertices.clear();
    PendingVertices.insert(key);
    while (!PendingVertices.empty()) {
        const CVertexPosition k = *PendingVertices.begin();
        PendingVertices.erase(PendingVertices.begin());
        uint8_t& h = WorkHeights[static_cast<size_t>(KeyHeightIndex(k))];
        // Heights never pass the target and each step brings one closer, so the loop ends.
        if (h == target)
            continue;
        const int direction = h < target ? 0 : 1;
        if (IsVertexLockedFor(k, direction, h, passThrough) != 0) {
            PendingVertices.clear();
            return 0;
        }
        h = static_cast<uint8_t>(direction == 0 ? h + 1 : h - 1);
        for (const auto& offset : kNeighbours) {
            const int nx = k.X + offset[0], ny = k.Y + offset[1];
            if (!IsVertexKeyOnMap(nx, ny))
                continue;
            const CVertexPosition n(nx, ny);
            const int nh = WorkHeights[static_cast<size_t>(KeyHeightIndex(n))];
            if (std::abs(nh - h) <= 8)
                continue;
            // Tested here with the current vertex's direction, and again with its own when it is
            // taken from the queue.
            if (IsVertexLockedFor(n, direction, nh, passThrough) != 0) {
                PendingVertices.clear();
                return 0;
            }
            PendingVertices.insert(n);
        }
    }
    return 1;
}

void CMapData::RefreshEdit()
{
    if (DirtyRect[0] > DirtyRect[2] || DirtyRect[1] > DirtyRect[3])
        return;
    RefreshDirtyRect();
    if (g_pSceneState) {
        g_pSceneState->StructureSceneFlag = 1;
        g_pSceneState->ModelSceneFlag = 1;
        g_pSceneState->ObjectSceneFlag = 1;
    }
}
