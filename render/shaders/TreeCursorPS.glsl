// Trees, full path, while the cursor box is shown.
#include "Pixel.glsli"

void main()
{
    vec4 texel = SeasonTexel(TexCoord());
    vec4 colour = vec4(texel.rgb * o_Diffuse.rgb, texel.a * o_Diffuse.a);
    colour.rgb = WithFog(CursorHighlighted(colour.rgb, v_World.xyz));
    oC0 = FarFaded(colour);
}
