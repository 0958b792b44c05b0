// The terrain with grid lines cut at the height limit, full path.
#include "TerrainPixel.glsli"

void main()
{
    CutAtHeightLimit(v_World.y);
    vec3 colour = GroundColour();
    colour = WithGridLines(colour);
    oC0 = vec4(WithFog(colour), 1.0);
}
