// Train cars above the ground, simple path.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    vec3 highlight;
    vec4 lit = LightVertex(n, p, highlight);
    WriteSimpleModel(p, lit, highlight, kStructureMaskStage);
}
