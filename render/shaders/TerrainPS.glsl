// The terrain, full path: ground, slopes and sea bed by the season and the
// snow, lit, with a faint highlight and fog.
#include "TerrainPixel.glsli"

void main()
{
    vec3 colour = GroundColour();
    oC0 = vec4(WithFog(colour), 1.0);
}
