// Water, full path: the water colour (c16) lit by A and B (c3, c4), the
// sun's reflection (0.7 C in c5, power in c2) on a gently rippled surface,
// fog.
#include "Pixel.glsli"

void main()
{
    vec3 world = v_World.xyz;
    vec3 n = normalize(vec3(0.04 * sin(world.x * 0.31 + world.z * 0.17), 1.0,
                            0.04 * sin(world.z * 0.27 - world.x * 0.11)));
    vec3 toSun = normalize(pSunDirection.xyz);
    vec3 light = pLitDiffuse.rgb * SunFacing(n, toSun) + pLitAmbient.rgb;
    vec3 colour = pItemLightColour.rgb * light;
    colour += pLitSpecular.rgb * Highlight(n, toSun, normalize(v_Eye.xyz), pPower.x);
    oC0 = vec4(WithFog(colour), pItemLightColour.a);
}
