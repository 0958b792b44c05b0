// Event objects (the marker arrows), simple path: untextured, lit with the
// premultiplied colours (c27, c28, c38) and their emissive colour.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    vec3 highlight;
    vec4 lit = LightLitVertex(n, p, highlight);
    float distance = ViewDistance(p);
    o_Fog = LineValue(distance, vFogLine);
    o_Diffuse = vec4(saturate(lit.rgb + highlight + vMaterialEmissive.rgb), saturate(lit.a));
    o_Specular = vec4(0.0);
    WriteStageCoords(WorldPosition(p), -1);
}
