// Tunnel mouth, simple path: faces turned from the sky in the tunnel's
// shadow.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    vec3 highlight;
    vec4 lit = Sunken(LightVertex(n, p, highlight), highlight, InTunnelShadow(n));
    WriteSimpleModel(p, lit, highlight, kStructureMaskStage);
}
