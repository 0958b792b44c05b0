// Trees, simple path: white material (c16, c17) lit from either side; the
// selection mask's coordinates on stage 3.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    float facing = abs(dot(n, ToSun()));
    vec4 lit = MaterialLight(vMaterialDiffuse, vMaterialAmbient, facing, vLightA, vLightB);
    WriteSimpleModel(p, lit, vec3(0.0), 3);
}
