// The cover of the height cut, simple path: the lit cut colour, only where
// the ground rose above the cut.
#include "TerrainPixel.glsli"

void main()
{
    CoverOnlyAboveCut(o_TexCoord[7].w);
    vec3 colour = o_Diffuse.rgb;
    oC0 = vec4(colour, 1.0);
}
