// The terrain with grid lines cut at the height limit, simple path, while
// the cursor box is shown.
#include "TerrainPixel.glsli"

void main()
{
    CutAtHeightLimit(o_TexCoord[7].y);
    vec3 colour = SimpleGround(true);
    colour = WithSelectionMask(colour);
    oC0 = vec4(colour, 1.0);
}
