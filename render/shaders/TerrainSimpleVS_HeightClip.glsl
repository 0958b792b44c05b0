// The terrain cut at the height limit, simple path: as TerrainSimpleVS,
// with the world position for the pixel program that cuts.
#include "TerrainSimpleVS.glsl"
