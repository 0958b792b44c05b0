// The terrain with grid lines cut at the height limit, simple path.
#include "TerrainPixel.glsli"

void main()
{
    CutAtHeightLimit(o_TexCoord[7].y);
    vec3 colour = SimpleGround(true);
    oC0 = vec4(colour, 1.0);
}
