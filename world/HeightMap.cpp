/*
 * Keeps the lowest and highest terrain height of square blocks at seven sizes and uses them to
 * find which terrain tiles the camera sees. Attach sizes the tables, Build fills them from the
 * map, and UpdateCell widens them after a local edit. CollectVisible stores the view volume and
 * the level limit in members, because the recursive walk and its box test read them from there.
 * The walk fills the caller's tile list and grows the member rectangle that GetVisibleRect
 * returns, so that result belongs to the latest walk. CollectVisibleTerrain is the entry that
 * takes the limit from the map's height cut.
 */
#include "math/ScalarMath.h"
#include "world/HeightMap.h"

#include "math/MatrixMath.h"
#include "world/MapData.h"

#include <algorithm>

CHeightMap::CHeightMap() = default;

// Reads no heights yet: until Build runs, each block spans 0 to the ground height. The tables go
// from 128 x 128 blocks at level 1 to 2 x 2 at level 7.
void CHeightMap::Attach(const CMapData* map)
{
    m_Map = map;
    for (int level = 1; level <= kLevels; ++level) {
        const auto blocks = static_cast<size_t>(BlocksPerSide(level) * BlocksPerSide(level));
        m_Max[Index(level)].assign(blocks, kGroundHeight);
        m_Min[Index(level)].assign(blocks, 0);
    }
}

// Needs the cells' high and low corner numbers to be up to date, since both block queries read
// heights through them.
void CHeightMap::Build()
{
    if (!m_Map || !m_Map->Grid.Allocated())
        return;
    for (int level = 1; level <= kLevels; ++level) {
        const int side = BlocksPerSide(level);
        for (int i = 0; i < side * side; ++i) {
            const int x = i % side, y = i / side;
            m_Max[Index(level)][static_cast<size_t>(i)] = m_Map->GetBlockMaxHeight(level, x, y);
            m_Min[Index(level)][static_cast<size_t>(i)] = m_Map->GetBlockMinHeight(level, x, y);
        }
    }
}

// Bounds move outward only, so a block stays too tall after its peak is lowered until Build runs
// again. The cell's shape must be recalculated first, because the high and low corner numbers pick
// the heights read here.
void CHeightMap::UpdateCell(int x, int y)
{
    if (!m_Map || !m_Map->Grid.Allocated() || x < 0 || y < 0 || x >= kMapCells || y >= kMapCells)
        return;
    const int high = std::max(m_Map->GetHeight(x, y), static_cast<int>(kGroundHeight));
    const TerrainCell& cell = m_Map->Grid.Cell(x, y);
    const int low = m_Map->Grid.CornerHeight(x, y, cell.LowCorner & 3);
    for (int level = 1; level <= kLevels; ++level) {
        // Halving the coordinates gives the block at each level: cell (13, 6) lies in block (6, 3)
        // at level 1 and (3, 1) at level 2.
        x >>= 1;
        y >>= 1;
        int32_t& minimum = m_Min[Index(level)][BlockIndex(level, x, y)];
        int32_t& maximum = m_Max[Index(level)][BlockIndex(level, x, y)];
        if (minimum > low)
            minimum = low;
        else if (maximum < high)
            maximum = high;
        else
            break;
    }
}

// Turns the block into a world box: a cell is 20 units wide, a height unit is 5 high, and grid y
// runs towards negative z. Block (2, 1) of level 3 covers cells 16 to 23 by 8 to 15, so x runs
// from 320 to 480 and z from -320 to -160, before the placement moves it by half a cell.
int CHeightMap::ClassifyBlock(int level, int x, int y) const
{
    // Both bounds are capped, so a block wholly above the height cut becomes a flat box at the cut
    // and can still be seen there.
    const int32_t maximum = std::min(BlockMax(level, x, y), m_LevelLimit);
    const int32_t minimum = std::min(BlockMin(level, x, y), m_LevelLimit);
    const float s = static_cast<float>(1 << level);
    const float X = static_cast<float>(x) * s;
    const float Y = static_cast<float>(y) * s;
    const float x0 = 20.0f * X, x1 = 20.0f * (X + s);
    const float y0 = 5.0f * static_cast<float>(minimum), y1 = 5.0f * static_cast<float>(maximum);
    const float z0 = -20.0f * (Y + s), z1 = -20.0f * Y;
    BoundingBox box;
    box.Center = {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f};
    box.Extents = {(x1 - x0) * 0.5f, (y1 - y0) * 0.5f, (z1 - z0) * 0.5f};
    BoundingBox placed;
    OrientedBoxToAxisAlignedBox(&placed, box, m_PlacementScale, m_PlacementOrientation, m_Placement.x, m_Placement.y,
                                m_Placement.z);
    const OrientedBoundingBox oriented{placed.Center, placed.Extents, Quaternion{}};
    return ClassifyBoxAgainstFrustum(oriented, m_Volume);
}

void CHeightMap::Widen(int x, int y)
{
    m_Rect[0] = std::min(m_Rect[0], x);
    m_Rect[1] = std::min(m_Rect[1], y);
    m_Rect[2] = std::max(m_Rect[2], x);
    m_Rect[3] = std::max(m_Rect[3], y);
}

// A full list drops the tile and leaves the rectangle alone. The largest key, for tile (254, 254),
// is 65278 and fits 16 bits.
void CHeightMap::AddTile(int x, int y, TerrainTileList& tiles)
{
    if (tiles.Count >= TerrainTileList::kCapacity)
        return;
    tiles.Keys[tiles.Count++] = static_cast<uint16_t>(y * kMapCells + x);
    Widen(x, y);
}

// Lists a block that is wholly in view without further box tests. Block (3, 1) of level 2 starts
// at cell (12, 4) and gives the tiles at x 12 and 14, y 4 and 6.
void CHeightMap::AddBlockTiles(int level, int x, int y, TerrainTileList& tiles)
{
    const int s = 1 << level;
    const int X = x * s, Y = y * s;
    for (int cy = Y; cy <= Y + s - 2; cy += 2)
        for (int cx = X; cx <= X + s - 2; cx += 2)
            AddTile(cx, cy, tiles);
}

void CHeightMap::WalkLevel(int level, int x, int y, TerrainTileList& tiles)
{
    const int result = ClassifyBlock(level, x, y);
    // Level 1 is the smallest block and matches one tile, so a partly visible one is listed whole.
    if (level == 1) {
        if (result != kBoxOutside)
            AddTile(2 * x, 2 * y, tiles);
        return;
    }
    // Only a partly visible block is split; one that is outside ends its branch here, with nothing
    // listed.
    if (result == kBoxIntersecting) {
        WalkLevel(level - 1, 2 * x, 2 * y, tiles);
        WalkLevel(level - 1, 2 * x + 1, 2 * y, tiles);
        WalkLevel(level - 1, 2 * x, 2 * y + 1, tiles);
        WalkLevel(level - 1, 2 * x + 1, 2 * y + 1, tiles);
    } else if (result == kBoxInside) {
        AddBlockTiles(level, x, y, tiles);
    }
}

void CHeightMap::CollectVisible(const ViewVolume& volume, TerrainTileList& tiles, int32_t levelLimit,
                                float fieldOfView, float pitch)
{
    tiles.Count = 0;
    // The volume and the limit must be stored before the walk starts, as ClassifyBlock reads them
    // from the members.
    m_Volume = volume;
    m_LevelLimit = levelLimit;
    // The minimums start at the largest integer and the maximums at 0, so the first Widen sets the
    // minimums; if nothing is visible they stay there and mark the rectangle as empty.
    m_Rect[0] = m_Rect[1] = kEmpty;
    m_Rect[2] = m_Rect[3] = 0;
    if (!m_Map)
        return;

    // Level 7 has four blocks of 128 x 128 cells, which together cover the map.
    WalkLevel(kLevels, 0, 0, tiles);
    WalkLevel(kLevels, 1, 0, tiles);
    WalkLevel(kLevels, 0, 1, tiles);
    WalkLevel(kLevels, 1, 1, tiles);

    for (int i = 0; i < 2; ++i) {
        if (m_Rect[i] < 0)
            m_Rect[i] = 0;
        if (m_Rect[i + 2] >= kMapCells)
            m_Rect[i + 2] = kMapCells - 1;
    }
    // The rectangle from the tiles stands only when the pitch exceeds a quarter turn less the
    // field of view; with 0.5 radians that is about 1.07. Otherwise the corners of the view volume
    // replace it, while the tile list stays as walked.
    if (!(pitch > -fieldOfView && pitch > kHalfPi - fieldOfView))
        RectFromCorners(fieldOfView, pitch);
}

void CHeightMap::RectFromCorners(float /*fieldOfView*/, float /*pitch*/)
{
    m_Rect[0] = m_Rect[1] = kEmpty;
    m_Rect[2] = m_Rect[3] = 0;
    const Matrix4 rotation = MatrixRotationQuaternion(m_Volume.Orientation);
    const float distances[2] = {m_Volume.Near, m_Volume.Far};
    const float horizontal[2] = {m_Volume.LeftSlope, m_Volume.RightSlope};
    const float vertical[2] = {m_Volume.TopSlope, m_Volume.BottomSlope};
    for (float d : distances)
        for (float h : horizontal)
            for (float v : vertical) {
                // A slope times the distance gives the sideways offset at that depth; the corner
                // is rotated as a direction and only then moved to the camera's origin.
                const Vector3 p = Vec3TransformNormal({h * d, v * d, d}, rotation) + m_Volume.Origin;
                Widen(static_cast<int>(p.x / 20.0f), static_cast<int>(-(p.z / 20.0f)));
            }
    // Minimums go down and maximums up to an even cell, to match the 2 x 2 tiles: 7 to 12 becomes
    // 6 to 12, and a maximum of 13 becomes 14.
    m_Rect[0] = (m_Rect[0] / 2) * 2;
    m_Rect[1] = (m_Rect[1] / 2) * 2;
    m_Rect[2] = ((m_Rect[2] + 1) / 2) * 2;
    m_Rect[3] = ((m_Rect[3] + 1) / 2) * 2;
    for (int i = 0; i < 2; ++i) {
        if (m_Rect[i] < 0)
            m_Rect[i] = 0;
        if (m_Rect[i + 2] >= kMapCells)
            m_Rect[i + 2] = kMapCells - 1;
    }
}

CellRect CHeightMap::GetVisibleRect() const
{
    // An untouched minimum would give a negative size below, so an empty result returns the zero
    // rectangle instead.
    if (m_Rect[0] > kMapCells || m_Rect[1] > kMapCells)
        return CellRect{};
    return CellRect{m_Rect[0], m_Rect[1], m_Rect[2] - m_Rect[0] + 1, m_Rect[3] - m_Rect[1] + 1};
}

void CollectVisibleTerrain(CMapData* map, const ViewVolume& volume, TerrainTileList& tiles, float fieldOfView,
                           float pitch)
{
    if (!map || !map->HeightMap) {
        tiles.Count = 0;
        return;
    }
    int32_t limit = CHeightMap::kNoLimit;
    // Rounds the cut down to a whole level of 20 world units, which is 4 height units: a limit of
    // 70 gives level 3 and so 12.
    if (map->HeightCut)
        limit = static_cast<int32_t>(map->ViewHeightLimit / 20.0f) * 4;
    map->HeightMap->CollectVisible(volume, tiles, limit, fieldOfView, pitch);
}

int ViewStateEquals(const ViewVolume& a, const ViewVolume& b)
{
    const float fa[13] = {a.Origin.x,      a.Origin.y,     a.Origin.z,   a.Orientation.x, a.Orientation.y,
                          a.Orientation.z, a.Orientation.w, a.RightSlope, a.LeftSlope,     a.TopSlope,
                          a.BottomSlope,   a.Near,          a.Far};
    const float fb[13] = {b.Origin.x,      b.Origin.y,     b.Origin.z,   b.Orientation.x, b.Orientation.y,
                          b.Orientation.z, b.Orientation.w, b.RightSlope, b.LeftSlope,     b.TopSlope,
                          b.BottomSlope,   b.Near,          b.Far};
    // The comparison is exact, with no tolerance, and a NaN in either volume makes the two
    // unequal.
    for (int i = 0; i < 13; ++i)
        if (!(fa[i] == fb[i]))
            return 0;
    return 1;
}
