// Rail walls, full path: each triangle drawn alone with its world x view x
// projection in c12 to c15; the walls of a cutting face away from the sky
// and get the shade level's light.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_VIEW_PROJ);
    vec3 highlight;
    o_Diffuse = Sunken(LightVertex(n, p, highlight), highlight, InTunnelShadow(n));
    o_Specular = vec4(highlight, 0.0);
    WriteModelOutputs(p, n);
}
