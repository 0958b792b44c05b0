// Lit objects and event objects, full path: lit per pixel, so the vertex
// passes on its normal, the way to the eye, its world position, fog and the
// far fade.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    o_Diffuse = vec4(1.0);
    o_Specular = vec4(0.0);
    WriteModelOutputs(p, n);
}
