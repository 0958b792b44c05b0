// The structure preview, full path: the texel under the vertex light of the
// preview's own constant lights; no fog, fade or night.
#include "Pixel.glsli"

void main()
{
    vec4 texel = texture(s0, TexCoord());
    float window = saturate(pWindowFlag.x);
    vec3 colour = texel.rgb * o_Diffuse.rgb + o_Specular.rgb;
    oC0 = vec4(colour, mix(texel.a, 1.0, window) * o_Diffuse.a);
}
