// The star dome, simple path: the stage multiplies the star texture by the
// diffuse, which carries the layer's weight dimmed in the horizon's haze.
#include "Vertex.glsli"
#include "Sky.glsli"

void main()
{
    vec4 p = ObjectPosition();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    float haze = HorizonHaze(p.xyz - vEyePosition.xyz, vc[32]);
    float seen = saturate(vc[36].w) * ThroughHaze(haze);
    o_Diffuse = vec4(vec3(seen), 1.0);
    o_Specular = vec4(0.0);
    WriteStageCoords(p, -1);
}
