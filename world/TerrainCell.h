#pragma once
// The terrain's grid: 257 x 257 vertex heights over 256 x 256 cells, each
// cell with a 12-byte record that caches its shape, class and level.
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kMapCells = 256;            // cells along each side
constexpr int kMapVertices = 257;         // vertices along each side
constexpr int kMapCellCount = kMapCells * kMapCells;
constexpr int kMapVertexCount = kMapVertices * kMapVertices;
constexpr float kTerrainCellWidth = 20.0f;        // world units across a cell
constexpr float kHeightUnit = 5.0f;       // world units of one height unit
constexpr int kHeightUnitsPerLevel = 4;
constexpr uint8_t kGroundHeight = 8;      // level 2: the ground of a flat map
constexpr float kWaterSurfaceHeight = 39.4f;

// Height-array offsets of the corners 0 = (x, y), 1 = (x + 1, y),
// 2 = (x + 1, y + 1), 3 = (x, y + 1) from the cell's own vertex.
constexpr int kCornerOffsets[4] = {0, 1, kMapVertices + 1, kMapVertices};

// Terrain classes (bits 0-2 of TerrainCell::Flags).
constexpr uint8_t kCellWater = 1;
constexpr uint8_t kCellShore = 2;
constexpr uint8_t kCellLand = 4;
constexpr uint8_t kCellClassMask = 7;

struct TerrainCell {
    uint8_t Flags;      // bits 0-2 class, bits 3-6 variant
    uint8_t Level;      // lowest corner / 4: the cell's ground level
    uint8_t Diagonal;   // 0: split (0, 1, 3)(2, 3, 1); 1: (3, 0, 2)(1, 2, 0)
    uint8_t Uneven;     // 0 only for a flat cell at a whole level
    uint8_t EditLock;   // non-zero: no vertex of the cell may be edited
    uint8_t LowCorner;  // number of the lowest corner
    uint8_t HighCorner; // number of the highest corner
    uint8_t Shape;      // 0 flat, 2..5 one corner off, 1 anything else
    uint16_t MapWord;   // read by the colouring of water; 0xFFFF none
    uint8_t Reserved[2];
};
static_assert(sizeof(TerrainCell) == 12);

// The two arrays of the map, row-major: vertex (vx, vy) at vy x 257 + vx,
// cell (x, y) at y x 256 + x.
struct TerrainGrid {
    std::vector<uint8_t> Heights;
    std::vector<TerrainCell> Cells;

    bool Allocated() const { return Heights.size() == kMapVertexCount && Cells.size() == kMapCellCount; }
    uint8_t& Height(int vx, int vy) { return Heights[static_cast<size_t>(vy * kMapVertices + vx)]; }
    uint8_t Height(int vx, int vy) const { return Heights[static_cast<size_t>(vy * kMapVertices + vx)]; }
    TerrainCell& Cell(int x, int y) { return Cells[static_cast<size_t>(y * kMapCells + x)]; }
    const TerrainCell& Cell(int x, int y) const { return Cells[static_cast<size_t>(y * kMapCells + x)]; }
    // Height of corner k of cell (x, y).
    uint8_t CornerHeight(int x, int y, int k) const
    {
        return Heights[static_cast<size_t>(y * kMapVertices + x + kCornerOffsets[k])];
    }
};
