// The sky and cloud domes, simple path: the stage takes its colour from the
// diffuse and its alpha from the texture times the specular, so the vertex
// gives the lit, hazed colour of a white cloud and the layer's weight,
// thinning out near the horizon.
#include "Vertex.glsli"
#include "Sky.glsli"

void main()
{
    vec4 p = ObjectPosition();
    gl_Position = TRANSFORM(p, VC_WORLD_VIEW_PROJ);
    vec3 direction = p.xyz - vEyePosition.xyz;
    vec3 glow;
    vec3 light = SkyLight(direction, ToSun(), vc[27].rgb, vc[28].rgb, vc[18].rgb, vc[20].x, glow);
    float haze = HorizonHaze(direction, vc[32]);
    vec3 colour = SkyColour(vec3(1.0), light, glow, vc[37].rgb, haze);
    o_Diffuse = vec4(saturate(colour), 1.0);
    o_Specular = vec4(0.0, 0.0, 0.0, saturate(vc[36].w) * ThroughHaze(haze));
    WriteStageCoords(p, -1);
}
