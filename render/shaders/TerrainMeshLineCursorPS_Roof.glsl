// The cover of the height cut with grid lines, full path, while the cursor
// box is shown.
#include "TerrainPixel.glsli"

void main()
{
    CoverOnlyAboveCut(v_Normal.w);
    vec3 colour = pCutColour.rgb * o_Diffuse.rgb;
    colour = WithGridLines(colour);
    colour = GroundHighlighted(colour);
    oC0 = vec4(WithFog(colour), 1.0);
}
