// Rain streaks: each end through the frame's view x projection (c0 to c3)
// with its colour; the tail's alpha is 0, so a streak fades along its length.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    o_Diffuse = i_Color0;
}
