// The terrain with grid lines cut at the height limit, full path, while
// the cursor box is shown.
#include "TerrainPixel.glsli"

void main()
{
    CutAtHeightLimit(v_World.y);
    vec3 colour = GroundColour();
    colour = WithGridLines(colour);
    colour = GroundHighlighted(colour);
    oC0 = vec4(WithFog(colour), 1.0);
}
