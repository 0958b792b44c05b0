// The terrain cut at the height limit, simple path: what the simple
// stages make of the ground, and nothing above the cut.
#include "TerrainPixel.glsli"

void main()
{
    CutAtHeightLimit(o_TexCoord[7].y);
    vec3 colour = SimpleGround(false);
    oC0 = vec4(colour, 1.0);
}
