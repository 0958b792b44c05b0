// The cover of the height cut, full path: the cut colour (c18) lit from
// above, only where the ground rose above the cut.
#include "TerrainPixel.glsli"

void main()
{
    CoverOnlyAboveCut(v_Normal.w);
    vec3 colour = pCutColour.rgb * o_Diffuse.rgb;
    oC0 = vec4(WithFog(colour), 1.0);
}
