// Rail walls, simple path, while the cursor box is shown: the selection
// mask's coordinates on stage 1.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_VIEW_PROJ);
    vec3 highlight;
    vec4 lit = Sunken(LightVertex(n, p, highlight), highlight, InTunnelShadow(n));
    WriteSimpleModel(p, lit, highlight, 1);
}
