// Structures, full path, while the cursor box is shown: as StructPS, with
// the cursor highlight over what lies in the area selection.
#include "Pixel.glsli"

void main()
{
    vec4 colour = LitTexel(SeasonTexel(TexCoord()), o_Diffuse, o_Specular.rgb);
    colour.rgb = CursorHighlighted(Tinted(colour.rgb), v_World.xyz);
    colour.rgb = WithFog(colour.rgb);
    oC0 = FarFaded(colour);
}
