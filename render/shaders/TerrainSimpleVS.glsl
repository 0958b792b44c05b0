// The terrain, simple path: the lit colour for the fixed-function stages,
// fog, and the selection mask on stage 4.
#include "TerrainVertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    o_Diffuse = vec4(saturate(TerrainLight(n).rgb), 1.0);
    WriteSimpleTerrainOutputs(p, false);
}
