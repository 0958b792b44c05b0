// The star dome, full path: the stars, added to the sky, as bright as the
// layer's weight (the night and the clear weather) lets them be, dimmed in
// the haze of the horizon.
#include "Pixel.glsli"
#include "Sky.glsli"

void main()
{
    vec4 texel = texture(s0, TexCoord());
    float haze = HorizonHaze(v_Direction.xyz, pc[9]);
    float seen = saturate(pc[16].w) * ThroughHaze(haze);
    oC0 = vec4(texel.rgb * seen, texel.a);
}
