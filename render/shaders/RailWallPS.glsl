// Rail walls, full path.
#include "Pixel.glsli"

void main()
{
    vec4 colour = LitTexel(SeasonTexel(TexCoord()), o_Diffuse, o_Specular.rgb);
    colour.rgb = WithFog(colour.rgb);
    oC0 = FarFaded(colour);
}
