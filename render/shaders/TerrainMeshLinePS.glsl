// The terrain with grid lines, full path.
#include "TerrainPixel.glsli"

void main()
{
    vec3 colour = GroundColour();
    colour = WithGridLines(colour);
    oC0 = vec4(WithFog(colour), 1.0);
}
