// The terrain cut at the height limit, full path: the vertex as TerrainVS;
// the pixel programs drop what lies above the cut.
#include "TerrainVertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    o_Diffuse = TerrainLight(n);
    WriteTerrainOutputs(p, n);
}
