// Slope track, simple path: the parts in the cutting get the shade level's
// light.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    vec3 highlight;
    vec4 lit = Sunken(LightVertex(n, p, highlight), highlight, InCutting(p));
    WriteSimpleModel(p, lit, highlight, kStructureMaskStage);
}
