// The terrain cut at the height limit, simple path: as TerrainSimpleVS,
// with the world position for the pixel program that cuts.
#include "TerrainVertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    o_Diffuse = vec4(saturate(TerrainLight(n).rgb), 1.0);
    WriteSimpleTerrainOutputs(p, false);
}
