// Structures below the ground, simple path: the shade level of an even light
// (containers: of a fixed direction).
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    WriteSimpleModel(p, UndergroundLight(n), vec3(0.0), kStructureMaskStage);
}
