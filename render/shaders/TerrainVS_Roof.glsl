// The cover of the height cut, full path: the ground above the cut laid
// flat on it, lit from above.
#include "TerrainVertex.glsli"

void main()
{
    float originalHeight;
    vec4 p = FlattenedAtCut(ObjectPosition(), originalHeight);
    vec3 up = vec3(0.0, 1.0, 0.0);
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    o_Diffuse = TerrainLight(up);
    WriteTerrainOutputs(p, up);
    v_Normal.w = originalHeight;
}
