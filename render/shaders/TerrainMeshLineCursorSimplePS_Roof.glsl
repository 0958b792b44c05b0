// The cover of the height cut with grid lines, simple path, while the
// cursor box is shown.
#include "TerrainPixel.glsli"

void main()
{
    CoverOnlyAboveCut(o_TexCoord[7].w);
    vec3 colour = o_Diffuse.rgb;
    colour += o_Specular.rgb * texture(s3, o_TexCoord[3].xy).rgb;
    colour = WithSelectionMask(colour);
    oC0 = vec4(colour, 1.0);
}
