#pragma once
// Where a grid cell shows on the screen, by the graphics library's current
// view and projection.
#include "math/VectorTypes.h"

// The screen point of the cell centre 0.3 above the level.
Vector4* ProjectCellToScreen(int x, int y, int level, Vector4* out);
