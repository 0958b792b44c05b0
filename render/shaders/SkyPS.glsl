// The sky and cloud domes, full path: the dome's texture lit by the ambient
// light and the sunlight, brighter toward the sun and glowing round it,
// hazed toward the fog colour and thinning out near the horizon, and as
// opaque as the layer's weight lets it be.
#include "Pixel.glsli"
#include "Sky.glsli"

void main()
{
    vec4 texel = texture(s0, TexCoord());
    vec3 direction = v_Direction.xyz;
    vec3 glow;
    vec3 light = SkyLight(direction, normalize(pc[14].xyz), pc[3].rgb, pc[4].rgb, pc[0].rgb, pc[2].x, glow);
    float haze = HorizonHaze(direction, pc[9]);
    vec3 colour = SkyColour(texel.rgb, light, glow, pc[10].rgb, haze);
    oC0 = vec4(colour, texel.a * saturate(pc[16].w) * ThroughHaze(haze));
}
