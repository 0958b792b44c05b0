// Trees, full path: crossed quads, lit from either side with the pass's own
// balance of sun and ambient light (c21, c22); no highlight.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 n = ObjectNormal();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    float facing = abs(dot(n, ToSun()));
    o_Diffuse = MaterialLight(vMaterialDiffuse, vMaterialAmbient, facing, vLightA, vLightB);
    o_Specular = vec4(0.0);
    WriteModelOutputs(p, n);
}
