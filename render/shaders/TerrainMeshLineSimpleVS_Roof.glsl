// The cover of the height cut with grid lines, simple path.
#include "TerrainVertex.glsli"

void main()
{
    float originalHeight;
    vec4 p = FlattenedAtCut(ObjectPosition(), originalHeight);
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    vec4 light = TerrainLight(vec3(0.0, 1.0, 0.0));
    o_Diffuse = vec4(saturate(vCutColour.rgb * light.rgb), 1.0);
    WriteSimpleTerrainOutputs(p, true);
    o_TexCoord[7].w = originalHeight;
}
