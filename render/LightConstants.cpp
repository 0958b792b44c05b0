/*
 * Derives three light colours from the renderer's light block and loads them, with mesh material
 * colours, into shader constants. The scene colours go to both the vertex and the pixel stage,
 * while a material goes to the one stage its caller picks. Nothing is kept here: each call writes
 * registers that hold until something else overwrites them.
 */
#include "render/LightConstants.h"

#include "render/ShaderDevice.h"

#include <algorithm>

namespace {

void ScaleColor(const float color[4], float scale, float out[4])
{
    out[0] = color[0] * scale;
    out[1] = color[1] * scale;
    out[2] = color[2] * scale;
    out[3] = 1.0f;
}

} // namespace

void ScaleAmbientColor(const RendererLightBlock& light, float out[4])
{
    ScaleColor(light.SunColor, 1.0f - light.AmbientShare, out);
}

void ScaleLightColor(const RendererLightBlock& light, float out[4])
{
    ScaleColor(light.AmbientColor, light.AmbientShare, out);
}

void NormalizeAmbientColor(const RendererLightBlock& light, float out[4])
{
    const float* sun = light.SunColor;
    const float largest = std::max(std::max(sun[0], sun[1]), sun[2]);
    // Negated so that a largest channel that is not a number also ends here, not in the division.
    if (!(largest > 0.0f)) {
        out[0] = out[1] = out[2] = 0.0f;
        out[3] = 1.0f;
        return;
    }
    // Sun (0.8, 0.4, 0.2) with share 0.5 scales by 0.625 to (0.5, 0.25, 0.125): the largest
    // channel becomes the share.
    ScaleColor(sun, light.AmbientShare / largest, out);
}

void SetSceneLightConstants(const RendererLightBlock& light)
{
    float colors[3][4];
    ScaleAmbientColor(light, colors[0]);
    ScaleLightColor(light, colors[1]);
    NormalizeAmbientColor(light, colors[2]);
    for (uint32_t i = 0; i < 3; ++i) {
        SetVertexShaderConstant4(kSceneLightVertexRegister + i, colors[i]);
        SetPixelShaderConstant4(kSceneLightPixelRegister + i, colors[i]);
    }
}

void SetMaterialConstants(bool pixel, const float* diffuse, const float* ambient, const float* specular,
                          const float* emissive, float power)
{
    const float powerRegister[4] = {power, 0.0f, 0.0f, 0.0f};
    const float* registers[5] = {diffuse, ambient, specular, emissive, powerRegister};
    for (uint32_t i = 0; i < 5; ++i) {
        if (pixel)
            SetPixelShaderConstant4(kMaterialRegister + i, registers[i]);
        else
            SetVertexShaderConstant4(kMaterialRegister + i, registers[i]);
    }
}
