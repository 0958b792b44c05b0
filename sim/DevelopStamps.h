#pragma once
// The development stamps: 17 round cones of bytes that the station-area
// development lays into its 256 x 256 int32 grids (influence, station areas,
// road access) around a cell. Stamp k has radius 1 for k = 0 and 2k
// otherwise, size 2r + 1 and the centre byte r + 1; a cell at distance d from
// the centre holds r + 1 - floor(d) inside the cone and 0 outside it.
#include <cstdint>

constexpr int kDevelopStampCount = 17;
constexpr int kDevelopStampGridSide = 256; // the grids the stamps are laid into
// The stamp byte of a development record that lays no stamp.
constexpr uint8_t kDevelopNoStamp = 255;

struct DevelopStamp {
    int32_t Size;          // n: the stamp covers n x n cells
    int32_t Radius;        // r: n = 2r + 1
    int32_t Unused[2];
    const uint8_t* Bytes;  // n x n bytes in rows
};

extern const DevelopStamp g_DevelopStamps[kDevelopStampCount];

// The stamp byte at column i, row j of stamp k; 0 outside the stamp or for a
// stamp number outside 0..16.
int GetDevelopStampByte(int k, int i, int j);

// Adds (subtracts) stamp k centred on (x, y) into a 256 x 256 int32 grid
// (cell (x, y) at y x 256 + x); cells outside the map are skipped. A stamp
// number outside 0..16 or a stamp of size 0 or less does nothing.
void AddStamp(int k, int32_t* grid, int x, int y);
void SubtractStamp(int k, int32_t* grid, int x, int y);
