// Structures, simple path: the lit colour for the fixed-function stages, the
// night light of window materials in the specular, fog, and the selection
// mask's coordinates on stage 5.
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
