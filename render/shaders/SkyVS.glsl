// The sky and cloud domes, full path: the dome round the eye, with the
// direction of each point from the eye for the pixel program.
#include "Vertex.glsli"
#include "Sky.glsli"

void main()
{
    vec4 p = ObjectPosition();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    o_TexCoord[0] = vec4(i_TexCoord0.xy, 0.0, 1.0);
    v_Direction = vec4(p.xyz - vEyePosition.xyz, 0.0);
}
