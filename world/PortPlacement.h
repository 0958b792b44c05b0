#pragma once
// The port (catalogue type 28/0): whether the shore at a position suits it
// (five low water cells in front, five flat land cells of the ground level
// behind them), its placement check with its yard row, and its placement.
// The port's quay and yard layouts are in PortLayout.h.
class CStructMap;

// 1 when the shore fits a port of type (28, index) facing `direction`
// (0..3) placed at (x, y, level): for k = 0..4 the water cell must pass
// IsLowWaterCell and the land cell beside it must lie on the map, be land,
// be even, stand at terrain level 2 and have a free column
// (IsColumnFreeForWaterside) in `grid`:
//   direction 0: water (x - k, y),     land (x - k, y - 1)
//   direction 1: water (x, y - k),     land (x - 1, y - k)
//   direction 2: water (x - k, y - 2), land (x - k, y - 1)
//   direction 3: water (x - 2, y - k), land (x - 1, y - k)
// 0 on the first cell that fails, and for a direction outside 0..3.
int CheckPortShore(const CStructMap* grid, int direction, int index, int x, int y, int level);

// The port's test (check 1) or placement (check 0) at the position the
// build cursor names. The port of index 0 stands at the offset of
// GetPortLayout with its yard row at the offset of GetPortYardLayout;
// another index stands at (x, y) without a yard.
//
// Check: the answer of CheckPlacement for the port (0 fits, 1 fits after
// clearing what it lists in the affected-cell lists, 2 refused), worsened
// by the checks of each yard cell (type 28/1) unless the port itself was
// refused; a level other than 2 or a shore that does not fit
// (CheckPortShore) refuses it.
//
// Placement: writes the port and its yard cells, each yard cell keeping its
// offset from the port's cell, and answers 0. Answers 2 and writes nothing
// when the shore does not fit or a yard cell would lie off the map.
int PlacePort(CStructMap* grid, int check, int index, int direction, int x, int y, int level);
