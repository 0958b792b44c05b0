// The terrain with grid lines cut at the height limit, full path.
#include "TerrainVS.glsl"
