// The terrain with grid lines, simple path: the grid line colour in the
// specular for the grid stage.
#include "TerrainVertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    o_Diffuse = vec4(saturate(TerrainLight(n).rgb), 1.0);
    WriteSimpleTerrainOutputs(p, true);
}
