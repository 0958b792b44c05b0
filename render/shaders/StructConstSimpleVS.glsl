// The structure preview, simple path: the vertex lit by the preview's
// constant lights; no fog or fade.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    vec3 highlight;
    vec4 lit = LightVertex(n, p, highlight);
    o_Diffuse = vec4(saturate(lit.rgb + highlight), saturate(lit.a));
    o_Specular = vec4(0.0);
    WriteStageCoords(WorldPosition(p), -1);
}
