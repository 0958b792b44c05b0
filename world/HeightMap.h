#pragma once
// The terrain's visibility quadtree: for seven levels of square blocks (2 x 2
// up to 128 x 128 cells) the lowest and highest height inside each block.
// The walk tests the blocks' boxes against the camera's view volume from the
// largest down and lists the visible tiles of 2 x 2 cells, and it finds the
// rectangle of cells in view.
#include "math/BoundingVolumes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class CMapData;

// The camera's world-space view volume as the walk reads it.
using ViewVolume = BoundingFrustum;

// The visible tiles of the last walk: the key of a tile is y x 256 + x of
// its first cell (x and y even). Room for every tile of the map.
struct TerrainTileList {
    static constexpr uint32_t kCapacity = 16384;
    uint32_t Count = 0;
    std::array<uint16_t, kCapacity> Keys{};
};

// A rectangle of cells as origin and size.
struct CellRect {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const CellRect&) const = default;
};

class CHeightMap {
public:
    static constexpr int kLevels = 7;
    static constexpr int32_t kNoLimit = std::numeric_limits<int32_t>::max();
    static constexpr int32_t kEmpty = std::numeric_limits<int32_t>::max();

    CHeightMap();
    virtual ~CHeightMap() = default;
    CHeightMap(const CHeightMap&) = delete;
    CHeightMap& operator=(const CHeightMap&) = delete;

    // Records the map whose heights the blocks summarise.
    void Attach(const CMapData* map);
    // Every block of every level from the map's cells.
    void Build();
    // Widens the blocks above a cell whose corner heights changed.
    void UpdateCell(int x, int y);
    // The walk: fills `tiles` and the visible rectangle. `levelLimit` is the
    // highest height considered (kNoLimit: none).
    void CollectVisible(const ViewVolume& volume, TerrainTileList& tiles, int32_t levelLimit, float fieldOfView,
                        float pitch);
    // The visible rectangle of the last walk; all zeros when it is empty.
    CellRect GetVisibleRect() const;

    // 0 outside, 1 intersecting, 2 inside: block (x, y) of level L against
    // the stored view volume.
    int ClassifyBlock(int level, int x, int y) const;

    int32_t BlockMax(int level, int x, int y) const { return m_Max[Index(level)][BlockIndex(level, x, y)]; }
    int32_t BlockMin(int level, int x, int y) const { return m_Min[Index(level)][BlockIndex(level, x, y)]; }
    int32_t LevelLimit() const { return m_LevelLimit; }
    // Minimum x, minimum y, maximum x, maximum y.
    const int32_t* RawRect() const { return m_Rect; }

private:
    static int Index(int level) { return level - 1; }
    static int BlocksPerSide(int level) { return 256 >> level; }
    static size_t BlockIndex(int level, int x, int y)
    {
        return static_cast<size_t>(y * BlocksPerSide(level) + x);
    }
    void WalkLevel(int level, int x, int y, TerrainTileList& tiles);
    void AddBlockTiles(int level, int x, int y, TerrainTileList& tiles);
    void AddTile(int x, int y, TerrainTileList& tiles);
    void Widen(int x, int y);
    void RectFromCorners(float fieldOfView, float pitch);

    ViewVolume m_Volume;
    // The height field sits half a cell off the grid: translation
    // (-10, 0, +10), scale 1, no rotation.
    Vector3 m_Placement{-10.0f, 0.0f, 10.0f};
    float m_PlacementScale = 1.0f;
    Quaternion m_PlacementOrientation;
    int32_t m_Rect[4] = {kEmpty, kEmpty, 0, 0};
    int32_t m_LevelLimit = kNoLimit;
    const CMapData* m_Map = nullptr;
    std::array<std::vector<int32_t>, kLevels> m_Max;
    std::array<std::vector<int32_t>, kLevels> m_Min;
};

// The walk with the level limit of the map's height cut.
void CollectVisibleTerrain(CMapData* map, const ViewVolume& volume, TerrainTileList& tiles, float fieldOfView,
                           float pitch);

// 1 when all 13 floats of the two view volumes are equal.
int ViewStateEquals(const ViewVolume& a, const ViewVolume& b);
