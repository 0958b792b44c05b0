// The cover of the height cut with grid lines, full path.
#include "TerrainVS_Roof.glsl"
