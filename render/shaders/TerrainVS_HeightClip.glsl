// The terrain cut at the height limit, full path: the vertex as TerrainVS;
// the pixel programs drop what lies above the cut.
#include "TerrainVS.glsl"
