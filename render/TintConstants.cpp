/*
 * Unpacks ARGB colours into floats and loads the premultiplied tint into both the pixel and the
 * vertex stage.
 */
#include "render/TintConstants.h"

#include "render/ShaderDevice.h"

void ColorToFloat4(uint32_t color, float out[4])
{
    out[0] = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(color & 0xFF) / 255.0f;
    out[3] = static_cast<float>((color >> 24) & 0xFF) / 255.0f;
}

// For 0x80FF0000, w is 128 / 255, about 0.502, and the result is about (0.502, 0, 0, 0.502).
void TintToFloat4(uint32_t tint, float out[4])
{
    float c[4];
    ColorToFloat4(tint, c);
    const float w = c[3];
    out[0] = c[0] * w;
    out[1] = c[1] * w;
    out[2] = c[2] * w;
    out[3] = w;
}

void SetTintConstants(uint32_t tint)
{
    float constant[4];
    TintToFloat4(tint, constant);
    SetPixelShaderConstant4(kTintPixelRegister, constant);
    SetVertexShaderConstant4(kTintVertexRegister, constant);
}
