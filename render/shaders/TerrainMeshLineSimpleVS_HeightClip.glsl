// The terrain with grid lines cut at the height limit, simple path.
#include "TerrainMeshLineSimpleVS.glsl"
