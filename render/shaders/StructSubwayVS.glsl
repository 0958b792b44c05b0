// Structures below the ground, full path: no sunlight, the shade level of an
// even light (containers: of a fixed direction).
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    o_Diffuse = UndergroundLight(n);
    o_Specular = vec4(0.0);
    WriteModelOutputs(p, n);
}
