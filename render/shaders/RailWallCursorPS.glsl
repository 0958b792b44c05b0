// Rail walls, full path, while the cursor box is shown.
#include "Pixel.glsli"

void main()
{
    vec4 colour = LitTexel(SeasonTexel(TexCoord()), o_Diffuse, o_Specular.rgb);
    colour.rgb = WithFog(CursorHighlighted(colour.rgb, v_World.xyz));
    oC0 = FarFaded(colour);
}
