// Lit objects and event objects, full path: the texel lit per pixel with
// the premultiplied colours, emissive parts, night windows, the tint, fog,
// the far fade and the object's opacity.
#include "Pixel.glsli"

void main()
{
    vec3 highlight;
    vec4 light = LitObjectLight(highlight);
    vec4 colour = LitTexel(SeasonTexel(TexCoord()), light, highlight);
    colour.rgb = WithFog(Tinted(colour.rgb));
    colour.a *= saturate(pOpacity.x);
    oC0 = FarFaded(colour);
}
