// Tunnel mouth, full path: a structure whose faces turned from the sky lie
// in the tunnel's shadow.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    vec3 highlight;
    o_Diffuse = Sunken(LightVertex(n, p, highlight), highlight, InTunnelShadow(n));
    o_Specular = vec4(highlight, 0.0);
    WriteModelOutputs(p, n);
}
