// The terrain geometry: six vertices and two triangle normals per cell, the
// smooth vertex normals, the copy of the visible tiles into the ring of
// geometry buffers, and the refresh after an edit.
#include "world/MapData.h"

#include "math/MatrixMath.h"
#include "platform/GfxDevice.h"
#include "world/SceneState.h"
#include "world/TerrainQueries.h"
#include "world/TerrainTrackMask.h"

#include <algorithm>
#include <cstring>

namespace {

// Weights are the corner angles seen from above: a corner on the split gets 45 degrees from each
// of two triangles, any other corner 90 degrees from one, so the four cells around an inner vertex
// make a full turn.
constexpr float kNormalQuarterPi = 0.78539816f;
constexpr float kNormalHalfPi = 1.57079633f;

// The corners of the six vertices of a cell by its diagonal byte.
constexpr int kTriangleCorners[2][6] = {{0, 1, 3, 2, 3, 1}, {3, 0, 2, 1, 2, 0}};
constexpr float kCornerU[4] = {0.0f, 1.0f, 1.0f, 0.0f};
constexpr float kCornerV[4] = {0.0f, 0.0f, 1.0f, 1.0f};
constexpr int kCornerDX[4] = {0, 1, 1, 0};
constexpr int kCornerDY[4] = {0, 0, 1, 1};

Vector3 CornerPoint(const TerrainVertex& v)
{
    return {v.X, v.Y, v.Z};
}

Vector3 UnitOrZero(const Vector3& v)
{
    const float length = Vec3Length(v);
    return length > 0.0f ? v * (1.0f / length) : v;
}

} // namespace

// Sets positions and texture coordinates from the live heights but leaves the normals as they
// were, so CalcFaceNormals and then CalcVertexNormals must follow. Cell 517 is x 5, y 2; its
// corner 2 is grid point (6, 3), giving X 120 and Z -60.
void CMapData::BuildCellVertices(int cell)
{
    const int x = cell & 0xFF, y = (cell >> 8) & 0xFF;
    const int diagonal = Grid.Cell(x, y).Diagonal & 1;
    TerrainVertex* v = &CellVertices[static_cast<size_t>(cell) * 6];
    for (int i = 0; i < 6; ++i) {
        const int k = kTriangleCorners[diagonal][i];
        const int vx = x + kCornerDX[k], vy = y + kCornerDY[k];
        v[i].X = 20.0f * static_cast<float>(vx);
        v[i].Y = kHeightUnit * static_cast<float>(Grid.Height(vx, vy));
        v[i].Z = -20.0f * static_cast<float>(vy);
        v[i].U = kCornerU[k];
        v[i].V = kCornerV[k];
        v[i].TX = v[i].TY = v[i].TZ = 0.0f;
    }
}

// Reads the positions BuildCellVertices stored, so that must have run for this cell first. The
// corner order in kTriangleCorners makes the cross product point upward for both triangles under
// either diagonal.
void CMapData::CalcFaceNormals(int cell)
{
    const TerrainVertex* v = &CellVertices[static_cast<size_t>(cell) * 6];
    for (int t = 0; t < 2; ++t) {
        const Vector3 p = CornerPoint(v[3 * t]), q = CornerPoint(v[3 * t + 1]), r = CornerPoint(v[3 * t + 2]);
        Vector3 n{0.0f, 1.0f, 0.0f};
        if (!(p.y == q.y && q.y == r.y))
            n = UnitOrZero(Cross(UnitOrZero(p - q), UnitOrZero(p - r)));
        FaceNormals[static_cast<size_t>(cell) * 2 + static_cast<size_t>(t)] = n;
    }
}

// Blends the triangle normals of up to four cells around each corner, so the face normals of the
// neighbours must be current too, not just this cell's.
void CMapData::CalcVertexNormals(int cell)
{
    const int x = cell & 0xFF, y = (cell >> 8) & 0xFF;
    // The share of cell (cx, cy) in the normal of its corner k.
    const auto contribution = [this](int cx, int cy, int k) {
        const int index = cy * kMapCells + cx;
        const int diagonal = Grid.Cell(cx, cy).Diagonal & 1;
        const Vector3& n1 = FaceNormals[static_cast<size_t>(index) * 2];
        const Vector3& n2 = FaceNormals[static_cast<size_t>(index) * 2 + 1];
        // Diagonal 0 splits the cell from corner 1 to corner 3, diagonal 1 from 0 to 2; corners on
        // the split belong to both triangles.
        const bool onSplit = diagonal == 0 ? (k == 1 || k == 3) : (k == 0 || k == 2);
        if (onSplit)
            return (n1 + n2) * kNormalQuarterPi;
        const bool inFirst = diagonal == 0 ? k == 0 : k == 3;
        return (inFirst ? n1 : n2) * kNormalHalfPi;
    };
    TerrainVertex* v = &CellVertices[static_cast<size_t>(cell) * 6];
    const int diagonal = Grid.Cell(x, y).Diagonal & 1;
    for (int k = 0; k < 4; ++k) {
        const int vx = x + kCornerDX[k], vy = y + kCornerDY[k];
        // The cells around the vertex and the vertex's corner number in each.
        const int around[4][3] = {{vx - 1, vy - 1, 2}, {vx, vy - 1, 3}, {vx - 1, vy, 1}, {vx, vy, 0}};
        Vector3 sum{};
        for (const auto& a : around)
            if (a[0] >= 0 && a[1] >= 0 && a[0] < kMapCells && a[1] < kMapCells)
                sum = sum + contribution(a[0], a[1], a[2]);
        const Vector3 normal = (sum.x == 0.0f && sum.y == 0.0f && sum.z == 0.0f) ? Vector3{0.0f, 1.0f, 0.0f}
                                                                                   : UnitOrZero(sum);
        // A corner on the split occurs twice among the six vertices, and both copies need the
        // normal.
        for (int i = 0; i < 6; ++i)
            if (kTriangleCorners[diagonal][i] == k) {
                v[i].NX = normal.x;
                v[i].NY = normal.y;
                v[i].NZ = normal.z;
            }
    }
}

void CMapData::BuildAllCellVertices()
{
    for (int cell = 0; cell < kMapCellCount; ++cell)
        BuildCellVertices(cell);
}

void CMapData::CalcAllFaceNormals()
{
    for (int cell = 0; cell < kMapCellCount; ++cell)
        CalcFaceNormals(cell);
}

void CMapData::CalcAllVertexNormals()
{
    for (int cell = 0; cell < kMapCellCount; ++cell)
        CalcVertexNormals(cell);
}

// Packs six vertices per kept cell without gaps, so the returned byte count, not the tile count,
// tells how much there is to draw.
size_t CMapData::CopyTileVertices(const TerrainTileList& tiles, TerrainVertex* out) const
{
    // A buffer holds kTilesPerBuffer tiles; the copy stops there.
    const uint32_t count = std::min(tiles.Count, kTilesPerBuffer);
    TerrainVertex* at = out;
    const bool masked = MaskEnabled != 0 && MaskLayer.size() == static_cast<size_t>(kMapCellCount);
    for (uint32_t i = 0; i < count; ++i) {
        const int t = tiles.Keys[i];
        // A key names the first cell of a 2 x 2 tile; cells past the last map row are dropped
        // below.
        const int cells[4] = {t, t + 1, t + kMapCells, t + kMapCells + 1};
        for (int c : cells) {
            if (c >= kMapCellCount || (masked && MaskLayer[static_cast<size_t>(c)] != 0))
                continue;
            std::memcpy(at, &CellVertices[static_cast<size_t>(c) * 6], 6 * sizeof(TerrainVertex));
            at += 6;
        }
    }
    return static_cast<size_t>(at - out) * sizeof(TerrainVertex);
}

// The returns before the ring advances leave the previous buffer and triangle count in place, so
// DrawGeometryBuffer goes on drawing those.
void CMapData::RebuildGeometry(const TerrainTileList& tiles)
{
    if (!Device || Device->TestCooperativeLevel() != kGfxOk || tiles.Count == 0)
        return;
    if (CellVertices.size() != static_cast<size_t>(kMapCellCount) * 6)
        return;
    // The no-overwrite lock promises to leave alone vertices the device may still be reading,
    // which is why each refill moves to another buffer; after index 9 comes 0.
    RingIndex = (RingIndex + 1) % kGeometryBufferCount;
    CurrentGeometry = GeometryBuffers[static_cast<size_t>(RingIndex)];
    // Zeroed before the buffer test and the lock, so a failure there draws nothing instead of a
    // stale count.
    TriangleCount = 0;
    if (!CurrentGeometry)
        return;
    void* data = nullptr;
    if (GfxFailed(CurrentGeometry->Lock(0, 0, &data, kLockNoOverwrite)) || !data)
        return;
    const size_t bytes = CopyTileVertices(tiles, static_cast<TerrainVertex*>(data));
    // One tile with no cell left out is 24 x 44 = 1056 bytes; at 132 bytes a triangle that is 8
    // triangles.
    TriangleCount = static_cast<uint32_t>(bytes / (3 * sizeof(TerrainVertex)));
    CurrentGeometry->Unlock();
}

uint32_t CMapData::DrawGeometryBuffer()
{
    if (TriangleCount == 0 || !Device || !CurrentGeometry)
        return 0;
    uint32_t alphaTest = 0;
    Device->GetRenderState(kRsAlphaTestEnable, &alphaTest);
    Device->SetRenderState(kRsAlphaTestEnable, 0);
    Device->SetStreamSource(0, CurrentGeometry, 0, sizeof(TerrainVertex));
    Device->DrawPrimitive(kPrimTriangleList, 0, TriangleCount);
    Device->SetStreamSource(0, nullptr, 0, 0);
    Device->SetRenderState(kRsAlphaTestEnable, alphaTest);
    return TriangleCount;
}

// The bounds are inclusive and index cells without clamping, so they must lie on the map. The
// rectangle is not emptied here.
void CMapData::RefreshDirtyRect()
{
    const int x0 = DirtyRect[0], y0 = DirtyRect[1], x1 = DirtyRect[2], y1 = DirtyRect[3];
    if (x0 > x1 || y0 > y1 || !Grid.Allocated())
        return;
    // The cell records are settled over the whole rectangle before BuildCellVertices reads their
    // diagonals.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            TerrainCell& cell = Grid.Cell(x, y);
            cell.Level = CalcCellShape(y, x, Grid);
        }
    RedrawRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1, kRedrawBase);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            BuildCellVertices(y * kMapCells + x);
            CalcFaceNormals(y * kMapCells + x);
        }
    // Cells one step outside share corner vertices with the changed ones, so their smooth normals
    // change too: x 10..12 widens to 9..13, clamped at the map border.
    const int wx0 = std::max(x0 - 1, 0), wy0 = std::max(y0 - 1, 0);
    const int wx1 = std::min(x1 + 1, kMapCells - 1), wy1 = std::min(y1 + 1, kMapCells - 1);
    for (int y = wy0; y <= wy1; ++y)
        for (int x = wx0; x <= wx1; ++x)
            CalcVertexNormals(y * kMapCells + x);
    if (HeightMap)
        for (int y = wy0; y <= wy1; ++y)
            for (int x = wx0; x <= wx1; ++x)
                HeightMap->UpdateCell(x, y);
    if (g_pSceneState) {
        CCamera& camera = g_pSceneState->GetCamera();
        TerrainTileList& tiles = g_pSceneState->GetTerrainTiles();
        CollectVisibleTerrain(this, camera.Frustum, tiles, camera.FieldOfView, camera.Pitch);
        // The edit may have moved the ground under a tunnel slope: the track
        // mask first, then the geometry that leaves its cells out.
        RebuildTrackTerrainMask();
        RebuildGeometry(tiles);
    }
}

// Each cell owns four water vertices starting at 4 x cell: 0 top left, 1 bottom left, 2 top right,
// 3 bottom right, top being the smaller y. A tile is written whole or not at all, and the first
// one that does not fit ends the list.
uint32_t CMapData::WriteWaterIndices(const TerrainTileList& tiles, uint32_t* out, uint32_t room) const
{
    uint32_t written = 0;
    const auto wet = [this](int cell) {
        return cell < kMapCellCount && (Grid.Cells[static_cast<size_t>(cell)].Flags & (kCellWater | kCellShore)) != 0;
    };
    const auto quad = [&](uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f) {
        out[written++] = a;
        out[written++] = b;
        out[written++] = c;
        out[written++] = d;
        out[written++] = e;
        out[written++] = f;
    };
    for (uint32_t i = 0; i < tiles.Count; ++i) {
        const int t = tiles.Keys[i];
        const int cells[4] = {t, t + 1, t + kMapCells, t + kMapCells + 1};
        int wetCount = 0;
        for (int c : cells)
            wetCount += wet(c) ? 1 : 0;
        // A fully wet tile becomes one large quad of 6 indices instead of 24, using the outer
        // corner of each cell: for t = 0 these are 0, 6, 1025 and 1031.
        if (wetCount == 4) {
            if (room - written < 6)
                break;
            const auto tl = static_cast<uint32_t>(4 * t);
            const auto tr = static_cast<uint32_t>(4 * (t + 1) + 2);
            const auto bl = static_cast<uint32_t>(4 * (t + kMapCells) + 1);
            const auto br = static_cast<uint32_t>(4 * (t + kMapCells + 1) + 3);
            quad(tl, tr, bl, tr, br, bl);
        } else if (wetCount > 0) {
            // Three wet cells need 18 indices. Since `written` never passes `room`, the unsigned
            // difference cannot wrap.
            if (room - written < static_cast<uint32_t>(6 * wetCount))
                break;
            for (int c : cells)
                if (wet(c)) {
                    const auto v = static_cast<uint32_t>(4 * c);
                    quad(v, v + 2, v + 1, v + 1, v + 2, v + 3);
                }
        }
    }
    return written;
}
