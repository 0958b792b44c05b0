/*
 * Holds the terrain grid and everything derived from it: cell shapes, block heights, vertices,
 * normals, colour layers and the device resources for drawing. Changes flow one way, from the
 * vertex heights through slope limiting and cell shapes to the height map and then the geometry.
 * That order matters, because the block heights are read through the corner numbers that the shape
 * step writes. Register sets everything up on flat ground, LoadTerrain and ResetToFlat replace the
 * grid and repeat the later steps, and Unregister releases the device resources but keeps the
 * grid.
 */
#include "world/MapData.h"

#include "Common/CDirectGraphics.h"
#include "platform/GfxDevice.h"
#include "world/TerrainColours.h"
#include "world/TerrainQueries.h"

#include <algorithm>
#include <cstring>

const char* const kTerrainTextureNames[kTerrainTextureCount] = {
    "_sn_tn_earth.tga",   "_s_tn_earth.tga",    "_h_tn_mountain.tga", "_n_tn_mountain.tga", "_a_tn_mountain.tga",
    "_f_tn_mountain.tga", "_s_tn_mountain.tga", "tn_sea.tga",         "line_grid.tga",
};

namespace {

constexpr uint8_t kFlatShapeMaxHeight = 48;
// The levels of the height cut's cover colours.
constexpr int kCutLevels = 12;

// Clears the caller's pointer through the reference, so a second release does nothing and a later
// create sees the slot as empty.
template <class T>
void ReleaseResource(T*& resource)
{
    if (resource) {
        resource->Release();
        resource = nullptr;
    }
}

} // namespace

CMapData::CMapData() : WorldMatrix(Matrix4::Identity())
{
    // Moves the terrain by half a cell, the same offset the height map's placement uses; the two
    // must agree for the visibility test to match the drawn ground.
    WorldMatrix.m[3][0] = -10.0f;
    WorldMatrix.m[3][2] = 10.0f;
}

CMapData::~CMapData()
{
    Unregister();
    FreeArrays(Grid);
}

// The colour gets lighter by 6 per level, held within levels 0 to 11. A limit of 65 is level 3 and
// gives 196, 159 and 53 out of 255.
void CMapData::CutColour(float limit, float out[4])
{
    const int level = std::clamp(static_cast<int>(limit / 20.0f), 0, kCutLevels - 1);
    out[0] = static_cast<float>(178 + 6 * level) / 255.0f;
    out[1] = static_cast<float>(141 + 6 * level) / 255.0f;
    out[2] = static_cast<float>(35 + 6 * level) / 255.0f;
    out[3] = 1.0f;
}

// ---- Registration and device resources ---------------------------------------

void CMapData::Register()
{
    Device = g_pD3DDevice;
    // Releases what an earlier registration left, so registering twice leaks nothing.
    Unregister();
    CDirect3DDeviceObject::Register();
    m_Registered = true;

    // Without a device the grid, the height map and the geometry arrays are still set up; only the
    // device resources are left out.
    if (Device) {
        if (!TerrainDeclaration) {
            // The byte offsets must follow the terrain vertex in memory: position at 0, texture
            // coordinates at 12, normal at 20 and tangent at 32, 44 bytes in all.
            static const GfxVertexElement kElements[] = {
                {0, 0, kDeclFloat3, 0, kUsagePosition, 0}, {0, 12, kDeclFloat2, 0, kUsageTexCoord, 0},
                {0, 20, kDeclFloat3, 0, kUsageNormal, 0},  {0, 32, kDeclFloat3, 0, kUsageTangent, 0},
                kGfxDeclEnd,
            };
            if (GfxFailed(Device->CreateVertexDeclaration(kElements, &TerrainDeclaration)))
                TerrainDeclaration = nullptr;
        }
        CreateGeometryBuffers();
        if (!WaterDeclaration) {
            static const GfxVertexElement kElements[] = {
                {0, 0, kDeclFloat3, 0, kUsagePosition, 0},
                {0, 12, kDeclFloat3, 0, kUsageNormal, 0},
                {0, 24, kDeclFloat2, 0, kUsageTexCoord, 0},
                kGfxDeclEnd,
            };
            if (GfxFailed(Device->CreateVertexDeclaration(kElements, &WaterDeclaration)))
                WaterDeclaration = nullptr;
        }
        CreateWaterBuffer();
    }

    HeightMap = std::make_unique<CHeightMap>();
    HeightMap->Attach(this);
    ResetUndo();

    // Registration replaces the current terrain with flat ground, so a saved terrain has to be
    // loaded after it.
    InitFlat(Grid);
    AllocateDerived();
    // Comes after InitFlat, which sets the corner numbers that the block heights are read through.
    HeightMap->Build();
    RebuildAllGeometry();

    ComputeStationTints();
    CreateColourTexture();
    // Comes last, once the layers and the colour texture have been created.
    RedrawRect(0, 0, kMapCells, kMapCells, kRedrawAll);
    TriangleCount = 0;
}

// Also runs from Register and the destructor, so it must cope with resources that were never
// created or are already released.
void CMapData::Unregister()
{
    if (m_Registered) {
        CDirect3DDeviceObject::Unregister();
        m_Registered = false;
    }
    ReleaseGeometryBuffers();
    CurrentGeometry = nullptr;
    ReleaseResource(WaterBuffer);
    ReleaseResource(TerrainDeclaration);
    ReleaseResource(WaterDeclaration);
    HeightMap.reset();
    ReleaseResource(ColourTexture);
}

// Buffers in the default pool must be released before a Direct3D 9 device can be reset. The water
// buffer and the colour texture are in the managed pool and stay.
void CMapData::OnLostDevice()
{
    ReleaseGeometryBuffers();
    CurrentGeometry = nullptr;
}

void CMapData::OnResetDevice()
{
    CreateGeometryBuffers();
    // The new buffers hold no vertices, so they are refilled from the scene's tile list if there
    // is one.
    if (const TerrainTileList* tiles = GetSceneTileList())
        RebuildGeometry(*tiles);
}

void CMapData::CreateGeometryBuffers()
{
    if (!Device)
        return;
    for (GfxVertexBuffer*& buffer : GeometryBuffers) {
        // Existing buffers are kept, so a repeated call fills only the empty slots, including
        // those where an earlier creation failed.
        if (buffer)
            continue;
        if (GfxFailed(Device->CreateVertexBuffer(kGeometryBufferBytes, kUsageDynamic | kUsageWriteOnly, 0,
                                                 kPoolDefault, &buffer)))
            buffer = nullptr;
    }
}

void CMapData::ReleaseGeometryBuffers()
{
    for (GfxVertexBuffer*& buffer : GeometryBuffers)
        ReleaseResource(buffer);
}

void CMapData::CreateWaterBuffer()
{
    if (!Device || WaterBuffer)
        return;
    if (GfxFailed(Device->CreateVertexBuffer(kWaterBufferBytes, kUsageWriteOnly, 0, kPoolManaged, &WaterBuffer))) {
        WaterBuffer = nullptr;
        return;
    }
    void* data = nullptr;
    // A buffer that cannot be filled is released, so that no undefined vertices are drawn and a
    // later call can try again.
    if (GfxFailed(WaterBuffer->Lock(0, 0, &data, 0)) || !data) {
        ReleaseResource(WaterBuffer);
        return;
    }
    auto* v = static_cast<WaterVertex*>(data);
    for (int r = 0; r < kMapCells; ++r)
        for (int c = 0; c < kMapCells; ++c) {
            // The half-cell offset is built into these positions: the quad of column 2, row 3
            // spans x 30 to 50 and z -50 to -70.
            const float x0 = 20.0f * static_cast<float>(c) - 10.0f, x1 = x0 + 20.0f;
            const float z0 = 10.0f - 20.0f * static_cast<float>(r), z1 = z0 - 20.0f;
            // The corners are in triangle strip order. Cells follow row by row, so the quad of a
            // cell starts at vertex 4 x (r x 256 + c).
            const float xs[4] = {x0, x0, x1, x1};
            const float zs[4] = {z0, z1, z0, z1};
            for (int k = 0; k < 4; ++k)
                *v++ = WaterVertex{xs[k], kWaterSurfaceHeight, zs[k], 0.0f, 1.0f, 0.0f, 0.0f, 0.0f};
        }
    WaterBuffer->Unlock();
}

void CMapData::CreateColourTexture()
{
    ReleaseResource(ColourTexture);
    if (!Device)
        return;
    if (GfxFailed(Device->CreateTexture(kMapCells, kMapCells, 1, 0, kFmtA8R8G8B8, kPoolManaged, &ColourTexture)))
        ColourTexture = nullptr;
}

// Sizes the arrays for two triangles per cell, with normals pointing up and the colour layers
// opaque black, until the geometry and redraw steps fill them.
void CMapData::AllocateDerived()
{
    CellVertices.assign(static_cast<size_t>(kMapCellCount) * 6, TerrainVertex{});
    FaceNormals.assign(static_cast<size_t>(kMapCellCount) * 2, Vector3{0.0f, 1.0f, 0.0f});
    BaseLayer.assign(kMapCellCount, 0xFF000000u);
    StructureLayer.assign(kMapCellCount, 0xFF000000u);
    TrackLayer.assign(kMapCellCount, 0xFF000000u);
    MaskLayer.assign(kMapCellCount, 0);
}

void CMapData::RebuildAllGeometry()
{
    BuildAllCellVertices();
    CalcAllFaceNormals();
    CalcAllVertexNormals();
}

// ---- The grid -----------------------------------------------------------------

void CMapData::InitFlat(TerrainGrid& grid)
{
    InitFlatAtLevel(grid, 2);
}

// The level times the units per level must fit in a byte, the type of a stored height.
void CMapData::InitFlatAtLevel(TerrainGrid& grid, uint8_t level)
{
    grid.Heights.assign(kMapVertexCount, static_cast<uint8_t>(level * kHeightUnitsPerLevel));
    grid.Cells.assign(kMapCellCount, TerrainCell{});
    // The slope limit changes nothing on flat heights; the cells take their
    // shapes as after any change of heights.
    RecalcAllCells(grid);
}

// Takes y before x, unlike the grid's own accessors. It writes the corner numbers, shape, diagonal
// and class into the cell but only returns the level, which the caller has to store.
uint8_t CMapData::CalcCellShape(int y, int x, TerrainGrid& grid)
{
    int h[4];
    for (int k = 0; k < 4; ++k)
        h[k] = grid.CornerHeight(x, y, k);

    // Corner numbers by height, highest first; equal heights keep their
    // corner order.
    int s[4] = {0, 1, 2, 3};
    // An insertion sort with a strict comparison, so equal heights stay in corner order and the
    // same heights always give the same corner numbers.
    for (int i = 1; i < 4; ++i) {
        const int v = s[i];
        int j = i - 1;
        while (j >= 0 && h[s[j]] < h[v]) {
            s[j + 1] = s[j];
            --j;
        }
        s[j + 1] = v;
    }
    const int H[4] = {h[s[0]], h[s[1]], h[s[2]], h[s[3]]};

    TerrainCell& cell = grid.Cell(x, y);
    cell.HighCorner = static_cast<uint8_t>(s[0]);
    cell.LowCorner = static_cast<uint8_t>(s[3]);
    const uint8_t level = static_cast<uint8_t>(H[3] / kHeightUnitsPerLevel);

    // Finds the largest group of equal heights, n, and its first place in the sorted order, m.
    // When two pairs tie, the higher pair wins: 12, 12, 8, 8 gives n = 2 and m = 0.
    int m = 0, n = 0;
    for (int k = 0; k < 4; ++k) {
        int count = 0;
        for (int j = 0; j < 4; ++j)
            count += H[j] == H[k] ? 1 : 0;
        if (count > n) {
            n = count;
            m = k;
        }
    }

    const auto ridge = [&] {
        const bool zeroTwo = (s[0] == 0 && s[1] == 2) || (s[0] == 2 && s[1] == 0);
        return static_cast<uint8_t>(zeroTwo ? 1 : 0);
    };
    // Uneven with shape 1 is the default; the cases below change it only for ground that is flat
    // or has a single odd corner.
    cell.Shape = 1;
    cell.Uneven = 1;
    cell.Diagonal = 0;
    switch (n) {
    case 4:
        // Flat ground counts as even only when it lies exactly on a level; between two levels it
        // keeps the uneven default.
        if (H[0] % kHeightUnitsPerLevel == 0) {
            cell.Uneven = 0;
            cell.Shape = H[0] == kFlatShapeMaxHeight ? 1 : 0;
        }
        break;
    case 3: {
        // Three corners share height g and k is the odd one. Corner heights 8, 8, 12, 8 give k =
        // 2, so the diagonal is 0 and, if 8 lies on a level, the shape is 4. A lower odd corner
        // gives the same shape number as a higher one.
        const int g = H[m];
        int k = 0;
        while (k < 4 && h[k] == g)
            ++k;
        if (H[0] < kFlatShapeMaxHeight && g % kHeightUnitsPerLevel == 0)
            cell.Shape = static_cast<uint8_t>(2 + k);
        cell.Diagonal = static_cast<uint8_t>(k & 1);
        break;
    }
    case 2:
        // When the two lowest corners are equal, the two highest decide the diagonal. Otherwise
        // the first corner of the equal pair does: an even number gives 1, including corner 0,
        // since -1 & 1 is 1, and an odd number gives 0.
        if (H[m] == H[3])
            cell.Diagonal = ridge();
        else
            cell.Diagonal = static_cast<uint8_t>((s[m] - 1) & 1);
        break;
    default:
        cell.Diagonal = ridge();
        break;
    }

    uint8_t cls = kCellLand;
    if (level < 2)
        cls = H[0] < kGroundHeight ? kCellWater : kCellShore;
    // Replaces only the class bits and keeps the others, so a caller that wants a fresh flag byte
    // has to clear it first.
    cell.Flags = static_cast<uint8_t>((cell.Flags & ~kCellClassMask) | cls);
    return level;
}

// Lowers vertices until none stands more than 4 units above a direct neighbour; no vertex is ever
// raised. A vertex of 10 beside one of 2 drops to 6.
void CMapData::LimitSlopes(TerrainGrid& grid)
{
    constexpr int kLimit = 4;
    int vy = 0;
    int vx = 0;
    while (vy < kMapVertices) {
        bool stepBack = false;
        int h = grid.Height(vx, vy);
        const int dx[4] = {1, 0, -1, 0};
        const int dy[4] = {0, 1, 0, -1};
        for (int d = 0; d < 4; ++d) {
            const int nx = vx + dx[d], ny = vy + dy[d];
            if (nx < 0 || ny < 0 || nx >= kMapVertices || ny >= kMapVertices)
                continue;
            const int neighbour = grid.Height(nx, ny);
            if (h > neighbour + kLimit) {
                h = neighbour + kLimit;
                // Directions 0 and 1 are the neighbours the scan has not reached yet. Lowering
                // this vertex to suit one of them can break the limit for vertices already done.
                if (d < 2)
                    stepBack = true;
            }
        }
        grid.Height(vx, vy) = static_cast<uint8_t>(h);
        // Going back one row and one column passes the left and upper neighbours again. The loop
        // still ends, because each step back follows a drop of at least one unit and heights
        // cannot go below 0.
        if (stepBack) {
            vy = std::max(vy - 1, 0);
            vx = std::max(vx - 1, 0);
            continue;
        }
        if (++vx == kMapVertices) {
            vx = 0;
            ++vy;
        }
    }
}

void CMapData::RecalcAllCells(TerrainGrid& grid)
{
    // Must come before the shapes, which would otherwise describe heights that are about to
    // change.
    LimitSlopes(grid);
    for (int y = 0; y < kMapCells; ++y)
        for (int x = 0; x < kMapCells; ++x) {
            TerrainCell& cell = grid.Cell(x, y);
            // CalcCellShape keeps the bits outside the class, so without this the old hash bits
            // would mix with the new ones added below.
            cell.Flags = 0;
            cell.Level = CalcCellShape(y, x, grid);
            cell.Flags = static_cast<uint8_t>(cell.Flags | (LogisticHash(y * kMapCells + x, 16) << 3));
        }
}

// Swapping with an empty vector gives the memory back, which clear() would not do.
void CMapData::FreeArrays(TerrainGrid& grid)
{
    std::vector<uint8_t>().swap(grid.Heights);
    std::vector<TerrainCell>().swap(grid.Cells);
}

// Gives the height of the cell's highest corner, or the ground height off the map or before the
// grid is allocated.
int CMapData::GetHeight(int x, int y) const
{
    if (x < 0 || y < 0 || x >= kMapCells || y >= kMapCells || !Grid.Allocated())
        return kGroundHeight;
    return Grid.CornerHeight(x, y, Grid.Cell(x, y).HighCorner & 3);
}

int CMapData::GetBlockMaxHeight(int shift, int blockX, int blockY) const
{
    const int size = 1 << shift;
    // Starting at the ground height means a block under water still reports a maximum at ground
    // level.
    int best = kGroundHeight;
    for (int y = blockY * size; y < blockY * size + size; ++y)
        for (int x = blockX * size; x < blockX * size + size; ++x)
            best = std::max(best, GetHeight(x, y));
    return best;
}

// Reads the grid directly, without the checks in GetHeight, so the grid must be allocated and the
// block must lie on the map.
int CMapData::GetBlockMinHeight(int shift, int blockX, int blockY) const
{
    const int size = 1 << shift;
    int best = 0x7FFFFFFF;
    for (int y = blockY * size; y < blockY * size + size; ++y)
        for (int x = blockX * size; x < blockX * size + size; ++x)
            best = std::min(best, static_cast<int>(Grid.CornerHeight(x, y, Grid.Cell(x, y).LowCorner & 3)));
    return best;
}

int CMapData::GetCellTopLevel(int cellIndex) const
{
    // The low byte is x and the next one y: index 0x0302 is cell (2, 3).
    const int x = cellIndex & 0xFF, y = (cellIndex >> 8) & 0xFF;
    return (Grid.CornerHeight(x, y, Grid.Cell(x, y).HighCorner & 3) + 3) / kHeightUnitsPerLevel;
}

// ---- Section 9 -------------------------------------------------------------------

bool CMapData::SaveTerrain(const TerrainGrid& grid, uint8_t* buffer)
{
    if (!grid.Allocated() || !buffer)
        return false;
    // Cells are copied as raw bytes, followed by the heights, so the memory layout of TerrainCell
    // is part of the saved format. The buffer must have room for both blocks.
    std::memcpy(buffer, grid.Cells.data(), kTerrainSectionCellBytes);
    std::memcpy(buffer + kTerrainSectionCellBytes, grid.Heights.data(), kMapVertexCount);
    return true;
}

bool CMapData::LoadTerrain(const uint8_t* buffer, size_t size)
{
    // The size and all heights are checked before the grid is touched, so a rejected buffer leaves
    // the current terrain as it was.
    if (!buffer || size != kTerrainSectionSize)
        return false;
    const uint8_t* heights = buffer + kTerrainSectionCellBytes;
    for (size_t i = 0; i < kMapVertexCount; ++i)
        if (heights[i] > kMaxTerrainHeight)
            return false;

    Grid.Cells.resize(kMapCellCount);
    std::memcpy(Grid.Cells.data(), buffer, kTerrainSectionCellBytes);
    Grid.Heights.assign(heights, heights + kMapVertexCount);
    // Recomputes levels, shapes and flags from the loaded heights, so the saved values of these do
    // not survive. Slopes that are too steep are lowered here as well.
    RecalcAllCells(Grid);
    // Older undo steps belong to the terrain that was just replaced.
    ResetUndo();
    // Covers a load before any registration, when the derived arrays and the height map do not
    // exist yet.
    if (CellVertices.size() != static_cast<size_t>(kMapCellCount) * 6)
        AllocateDerived();
    if (!HeightMap) {
        HeightMap = std::make_unique<CHeightMap>();
        HeightMap->Attach(this);
    }
    HeightMap->Build();
    RebuildAllGeometry();
    return true;
}

void CMapData::ResetToFlat(uint8_t level)
{
    InitFlatAtLevel(Grid, level);
    if (CellVertices.size() != static_cast<size_t>(kMapCellCount) * 6)
        AllocateDerived();
    // Without a height map none is created here; Register or LoadTerrain makes it and builds it
    // from the grid.
    if (HeightMap)
        HeightMap->Build();
    RebuildAllGeometry();
}

// The ring and the global position are reset together, so that the position does not refer to
// steps that are gone.
void CMapData::ResetUndo()
{
    UndoRing.Reset(CDWUndo::kTerrainSteps);
    g_TerrainUndoPosition = 0;
}

bool CMapData::CanUndo() const { return UndoRing.CanUndo(); }
bool CMapData::CanRedo() const { return UndoRing.CanRedo(); }
void CMapData::Undo() { UndoRing.Undo(*this); }
void CMapData::Redo() { UndoRing.Redo(*this); }
