// Water, simple path: the water colour (c36) lit by A and B (c27, c28), the
// sun's reflection (0.7 C in c38, power in c20) in the specular, fog.
#include "Vertex.glsli"

void main()
{
    vec4 p = ObjectPosition();
    vec3 up = vec3(0.0, 1.0, 0.0);
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    vec3 toSun = ToSun();
    vec3 light = vLitDiffuse.rgb * SunFacing(up, toSun) + vLitAmbient.rgb;
    o_Diffuse = vec4(saturate(vItemLightColour.rgb * light), vItemLightColour.a);
    o_Specular = vec4(saturate(vLitSpecular.rgb * Highlight(up, toSun, ToEye(p), vMaterialPower.x)), 0.0);
    o_Fog = LineValue(ViewDistance(p), vFogLine);
    WriteStageCoords(p, -1);
}
