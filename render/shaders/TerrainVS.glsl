// The terrain, full path: the ground lit by A and B, fog, and what the
// pixel programs light and texture it with.
#include "TerrainVertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    o_Diffuse = TerrainLight(n);
    WriteTerrainOutputs(p, n);
}
