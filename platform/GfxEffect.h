#pragma once
// Effects: techniques made of passes, each pass a set of device states and a
// vertex and a pixel program, with named parameters that are written into
// constant registers and texture stages when a pass begins.
//
// The effect text:
//
//   // comments run to the end of the line
//   parameter float4 ConstantColor : pc(0) = 1 1 1 1;   // pixel register 0
//   parameter float4 ScreenSize : vc(0);                 // vertex register 0
//   parameter float4x4 WorldViewProj : vc(0);            // registers 0..3
//   parameter texture Tex : sampler(0);                  // texture stage 0
//
//   program vertex SpriteVS
//   {{
//       void main() { ... }        // GLSL to the layer's conventions
//   }}
//
//   technique Name
//   {
//       pass P0
//       {
//           VertexProgram = SpriteVS;
//           PixelProgram = SomePS;          // or null: the texture stages
//           AlphaBlendEnable = True;
//           SrcBlend = SrcAlpha;
//           Sampler[0].MinFilter = Linear;
//           Stage[0].ColorOp = Modulate;
//       }
//   }
//
// Inside every program the parameters bound to its registers can be named:
// a float4 as itself, a float4x4 as a mat4 (column i = register n + i, so
// `vec4(p, 1.0) * WorldViewProj` applies a row-vector matrix), a texture as
// its sampler.
//
// A float4x4 given to SetMatrix as a row-vector matrix M is written with
// column i of M into register n + i: the transposed matrix, row by row.
//
// Parameters are written into their registers when a pass begins, by
// CommitChanges, and at once when one is set inside a pass.
#include "platform/GfxDevice.h"

#include <memory>
#include <string>
#include <vector>

class GfxEffect {
public:
    using Handle = const void*;
    // Begin flag: leave the states the passes set as they are at End.
    static constexpr uint32_t kDoNotSaveState = 1;

    ~GfxEffect();
    GfxEffect(const GfxEffect&) = delete;
    GfxEffect& operator=(const GfxEffect&) = delete;

    // Parses the text and makes its programs. On failure the messages (the
    // line of the text and what is wrong, or the driver's words about a
    // program) are in `errors`.
    static GfxResult Create(GfxDevice* device, const char* text, size_t length, std::unique_ptr<GfxEffect>* effect,
                            std::string* errors);

    Handle GetTechniqueByName(const char* name) const;
    Handle GetParameterByName(const char* name) const;
    size_t TechniqueCount() const;
    std::string TechniqueName(Handle technique) const;

    GfxResult SetTechnique(Handle technique);
    Handle GetCurrentTechnique() const { return m_Current; }
    GfxResult Begin(uint32_t* passes, uint32_t flags);
    GfxResult BeginPass(uint32_t pass);
    // Writes the parameters into their registers again inside a pass.
    GfxResult CommitChanges();
    GfxResult EndPass();
    GfxResult End();

    GfxResult SetFloat(Handle parameter, float value);
    GfxResult SetVector(Handle parameter, const float* value);
    GfxResult SetMatrix(Handle parameter, const float* rowMajor);
    GfxResult SetTexture(Handle parameter, GfxTexture* texture);
    GfxResult GetVector(Handle parameter, float* value) const;
    GfxTexture* GetTexture(Handle parameter) const;

    // The effect makes nothing in the default pool, but a texture parameter
    // may hold one (a render target drawn through the effect): the lost
    // device takes those parameters back to no texture, as a reset cannot
    // happen while they live.
    void OnLostDevice();
    void OnResetDevice() {}

    struct Program;
    struct Parameter;
    struct Assignment;
    struct Pass;
    struct Technique;

private:
    explicit GfxEffect(GfxDevice* device);
    void ApplyParameters();
    void SaveStates();
    void RestoreStates();

    GfxDevice* m_Device;
    std::vector<std::unique_ptr<Program>> m_Programs;
    std::vector<std::unique_ptr<Parameter>> m_Parameters;
    std::vector<std::unique_ptr<Technique>> m_Techniques;
    const Technique* m_Current = nullptr;
    const Technique* m_Begun = nullptr;
    int m_Pass = -1;
    bool m_SaveStates = false;
    struct Saved;
    std::unique_ptr<Saved> m_Saved;
};
