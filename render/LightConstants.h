#pragma once
// The light colours the scene is lit with and the material constants of a
// mesh subset, turned into shader constant registers.
//
// The light block is the renderer's, set every frame from the light table:
// the ambient share s, the ambient colour and the sun colour. The passes
// light with three colours derived from it (alpha 1 in each):
//   A = sun colour x (1 - s)                  ScaleAmbientColor
//   B = ambient colour x s                    ScaleLightColor
//   C = sun colour x s / its largest channel  NormalizeAmbientColor
#include <cstdint>

struct RendererLightBlock {
    float AmbientShare = 0.0f;
    float AmbientColor[4] = {};
    float SunColor[4] = {};
};

void ScaleAmbientColor(const RendererLightBlock& light, float out[4]);
void ScaleLightColor(const RendererLightBlock& light, float out[4]);
// A black sun colour (no largest channel to divide by) gives (0, 0, 0, 1).
void NormalizeAmbientColor(const RendererLightBlock& light, float out[4]);

// Scene light registers: A, B and C into vertex c21 to c23 and pixel c11 to
// c13.
constexpr uint32_t kSceneLightVertexRegister = 21;
constexpr uint32_t kSceneLightPixelRegister = 11;
void SetSceneLightConstants(const RendererLightBlock& light);

// Material registers: diffuse, ambient, specular and emissive colours to c16
// to c19, and (power, 0, 0, 0) to c20.
constexpr uint32_t kMaterialRegister = 16;
void SetMaterialConstants(bool pixel, const float* diffuse, const float* ambient, const float* specular,
                          const float* emissive, float power);

// For any material record with the colour arrays Diffuse, Ambient, Specular,
// Emissive and the float Power (a mesh subset's material).
template <class Material> void SetMaterialVertexConstants(const Material& material)
{
    SetMaterialConstants(false, material.Diffuse, material.Ambient, material.Specular, material.Emissive,
                         material.Power);
}
template <class Material> void SetMaterialPixelConstants(const Material& material)
{
    SetMaterialConstants(true, material.Diffuse, material.Ambient, material.Specular, material.Emissive,
                         material.Power);
}
