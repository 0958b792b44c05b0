#pragma once
// The factories' hourly production: every factory pays its operating cost
// and puts one more unit of material into the first yard cell of its yard
// rectangle that holds fewer than 8.
#include "core/WorldPointers.h"

#include <cstdint>

// The scan state the world load creates: a header word, the block cursor
// (the block grid is one block, so every pass covers the map) and a byte
// pair per cell that only the reset clears.
struct FactoryScanState {
    int32_t Header;
    int32_t CursorColumn;
    int32_t CursorRow;
    uint8_t CellPairs[256 * 256][2];
};

// The costs a factory books; each null until the prices install it (null:
// nothing booked).
struct FactoryProductionServices {
    void (*ChargeFactoryOperatingCost)(int size, int x, int y, int level) = nullptr;
    void (*ChargeMaterialUnitCost)(int size, int x, int y, int level) = nullptr;
};
extern FactoryProductionServices g_FactoryProductionServices;

// Creates g_pFactoryScan when there is none and resets it: header 1,
// cursor (0, 0), byte pairs 0.
void InitFactoryScan();
void FreeFactoryScan();

// The yard rectangle of a factory of size 0..2 and direction 0..3 with its
// owner at (x, y): the first cell, rows x cells and the steps. False for
// another size or direction.
struct FactoryYardRect {
    int FirstX;
    int FirstY;
    int Rows;
    int Cells;
    int RowStepY;
    int ColumnStepX;
};
bool GetFactoryYardRect(int size, int direction, int x, int y, FactoryYardRect* out);

void UpdateFactoryProduction();
