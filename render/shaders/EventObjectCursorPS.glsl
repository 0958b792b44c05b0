// Lit objects and event objects, full path, while the cursor box is shown:
// as EventObjectPS, with the cursor highlight.
#include "Pixel.glsli"

void main()
{
    vec3 highlight;
    vec4 light = LitObjectLight(highlight);
    vec4 colour = LitTexel(SeasonTexel(TexCoord()), light, highlight);
    colour.rgb = CursorHighlighted(Tinted(colour.rgb), v_World.xyz);
    colour.rgb = WithFog(colour.rgb);
    colour.a *= saturate(pOpacity.x);
    oC0 = FarFaded(colour);
}
