// The terrain with grid lines, full path: the vertex as TerrainVS; the
// pixel programs draw the lines.
#include "TerrainVS.glsl"
