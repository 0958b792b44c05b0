// Structures, full path: the vertex lit by the sun and the ambient light
// with its material, fog and the far fade by view distance.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    vec3 highlight;
    o_Diffuse = LightVertex(n, p, highlight);
    o_Specular = vec4(highlight, 0.0);
    WriteModelOutputs(p, n);
}
