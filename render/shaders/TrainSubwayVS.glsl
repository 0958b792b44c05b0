// Train cars entering or inside a tunnel, full path: the part of the car
// under the ground gets the shade level's light.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    vec3 highlight;
    o_Diffuse = Sunken(LightVertex(n, p, highlight), highlight, TrainUnderground(p));
    o_Specular = vec4(highlight, 0.0);
    WriteModelOutputs(p, n);
}
