// The terrain with grid lines, full path, while the cursor box is shown.
#include "TerrainPixel.glsli"

void main()
{
    vec3 colour = GroundColour();
    colour = WithGridLines(colour);
    colour = GroundHighlighted(colour);
    oC0 = vec4(WithFog(colour), 1.0);
}
