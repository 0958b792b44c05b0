#pragma once
// The construction materials a new structure takes from the material yards
// around its site: whether enough lie within reach, and taking them.

// 1 when the material yards within reach of (x, y, level) hold the units
// that structure (category, index) needs (always 1 for a structure that
// needs none), else 0.
int HasMaterialsFor(int category, int index, int x, int y, int level);
// Takes the units that structure (category, index) needs, as far as the
// yards within reach of (x, y, level) hold them, out of those yards.
// Nothing for a structure that needs none.
void ConsumeMaterialsFor(int category, int index, int x, int y, int level);
