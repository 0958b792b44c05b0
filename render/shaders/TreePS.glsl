// Trees, full path: the season's leaves (or snow) under the vertex light,
// fog and the far fade; cut out by the alpha test.
#include "Pixel.glsli"

void main()
{
    vec4 texel = SeasonTexel(TexCoord());
    vec4 colour = vec4(texel.rgb * o_Diffuse.rgb, texel.a * o_Diffuse.a);
    colour.rgb = WithFog(colour.rgb);
    oC0 = FarFaded(colour);
}
