// Lit objects, simple path: the colours come multiplied by A, B and C (c27,
// c28, c38); the rest as the structures.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    vec3 highlight;
    vec4 lit = LightLitVertex(n, p, highlight);
    WriteSimpleModel(p, lit, highlight, kStructureMaskStage);
}
