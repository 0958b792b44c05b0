// Structures, full path: the texel (season or snow blend) under the vertex
// light, emissive parts, night windows, the tint, fog and the far fade.
#include "Pixel.glsli"

void main()
{
    vec4 colour = LitTexel(SeasonTexel(TexCoord()), o_Diffuse, o_Specular.rgb);
    colour.rgb = WithFog(Tinted(colour.rgb));
    oC0 = FarFaded(colour);
}
