// Train cars, full path: as the structures, windows lit by the car's light
// at night.
#include "Pixel.glsli"

void main()
{
    vec4 colour = LitTexel(SeasonTexel(TexCoord()), o_Diffuse, o_Specular.rgb);
    colour.rgb = WithFog(Tinted(colour.rgb));
    oC0 = FarFaded(colour);
}
