// Point sprites (snow flakes, fireworks, warning lights): the point through
// the frame's view x projection (c0 to c3) with its own colour; its size
// shrinks with the distance from the eye: c6.x pixels one unit away, at
// least one pixel and at most c5.x. The texture stage colours it.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    o_Diffuse = i_Color0;
    o_TexCoord[0] = vec4(0.5, 0.5, 0.0, 1.0);
    float depth = max(gl_Position.w, 1.0);
    gl_PointSize = clamp(vPointSize.x / depth, 1.0, max(vMaxPointSize.x, 1.0));
}
