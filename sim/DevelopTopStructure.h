#pragma once
// Grid helpers of the station-area development that need no manager
// (defined in DevelopTopStructure.cpp).
#include <cstdint>

struct StructCell;

// The first structure cell of column (x, y) from its highest used level down
// to its lowest, a continuation cell replaced by its owner cell; null for an
// empty column, a cell off the map or while there is no structure grid.
const StructCell* GetTopStructure(int x, int y);
StructCell* GetTopStructureMutable(int x, int y);

