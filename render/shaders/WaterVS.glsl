// Water, full path: the surface at its world position (the world matrix is
// the identity), lit per pixel.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    WriteModelOutputs(p, vec3(0.0, 1.0, 0.0));
    o_Diffuse = vec4(1.0);
    o_Specular = vec4(0.0);
}
