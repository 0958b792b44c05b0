#pragma once
// Writers of hand-made structures straight into a structure grid: the bytes
// the grid stores, without the checks and side effects of placing a
// structure, so that tests, benchmarks and fuzz seeds can build any layout.
#include "world/StructMap.h"

#include <cstdint>

// An owner cell at (x, y, level) and the continuation cells of a footprint
// of sizeX by sizeY cells towards lower x and y.
inline void WriteStructOwner(CStructMap& grid, int level, int x, int y, int kind, int index, int direction,
                             int sizeX = 1, int sizeY = 1)
{
    for (int dy = 0; dy < sizeY; ++dy)
        for (int dx = 0; dx < sizeX; ++dx) {
            StructCell& c = grid.Cell(level, x - dx, y - dy);
            c = kEmptyStructCell;
            if (dx == 0 && dy == 0) {
                c.Kind = static_cast<uint8_t>(kind);
                c.Index = static_cast<uint8_t>(index);
                c.Direction = static_cast<uint8_t>(direction);
            } else {
                c.Kind = kKindContinuation;
                c.Index = 1;
                c.OwnerDx = static_cast<uint8_t>(dx);
                c.OwnerDy = static_cast<uint8_t>(dy);
            }
        }
}

// A single cell of (kind, index) with the offset bytes a yard cell keeps.
inline void WriteStructYardCell(CStructMap& grid, int level, int x, int y, int kind, int index, uint8_t dx,
                                uint8_t dy, uint8_t state = 0)
{
    StructCell& c = grid.Cell(level, x, y);
    c = kEmptyStructCell;
    c.Kind = static_cast<uint8_t>(kind);
    c.Index = static_cast<uint8_t>(index);
    c.State = state;
    c.OwnerDx = dx;
    c.OwnerDy = dy;
}
