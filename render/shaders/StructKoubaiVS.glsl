// Slope track, full path: a structure whose parts below the ground lie in a
// cutting and get only the shade level's light.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    vec3 highlight;
    o_Diffuse = Sunken(LightVertex(n, p, highlight), highlight, InCutting(p));
    o_Specular = vec4(highlight, 0.0);
    WriteModelOutputs(p, n);
}
