// The terrain, full path, while the cursor box is shown: with the cursor
// highlight over the area selection.
#include "TerrainPixel.glsli"

void main()
{
    vec3 colour = GroundColour();
    colour = GroundHighlighted(colour);
    oC0 = vec4(WithFog(colour), 1.0);
}
