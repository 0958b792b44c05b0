/*
 * Checks that effect texts are parsed into parameters, programs and techniques, and that running a
 * technique puts the right things on a recording device. The path is Create, look-up by name,
 * SetTechnique and the parameter setters, Begin, BeginPass and EndPass for a pass, then End;
 * results are read from the device's state. The texts are shader files from the source tree or
 * strings written in the tests. Broken texts must fail with a message that names the trouble.
 */
#include "platform/GfxEffect.h"
#include "platform/GfxSystem.h"

#include "support/FakeDisplayAdapters.h"
#include "support/SmallRecordingDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Reads the file in binary mode, so its bytes and line ends arrive unchanged. A file that cannot
// be opened gives an empty string and no error here.
std::string ReadShaderSource(const std::string& name)
{
    std::ifstream in(std::string(DOVRIN_SOURCE_DIR) + "/render/shaders/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GfxEffectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // device without checking it again.
        ASSERT_NE(m_Device.get(), nullptr);
    }

    SmallRecordingDevice m_Device{640, 480};
};

TEST_F(GfxEffectTest, TheTwoEffectTextsHaveTheNamesTheEngineAsksFor)
{
    const char* sprite[] = {"PreTransformed_ConstantColor",
                            "PreTransformed_VertexColor",
                            "PreTransformed_ModulateConstantVertexColor",
                            "PreTransformed_Textured",
                            "PreTransformed_TextureConstantColor",
                            "PreTransformed_TextureVertexColor",
                            "PreTransformed_TextureConstantVertexColor",
                            "PreTransformed_TextureModulateConstantAlha",
                            "PreTransformed_DepthStencil"};
    std::unique_ptr<GfxEffect> effect;
    std::string errors;
    const std::string text = ReadShaderSource("SpriteShaders.fx");
    ASSERT_EQ(GfxEffect::Create(m_Device.get(), text.data(), text.size(), &effect, &errors), kGfxOk) << errors;
    EXPECT_EQ(effect->TechniqueCount(), 9u);
    for (const char* name : sprite)
        EXPECT_NE(effect->GetTechniqueByName(name), nullptr) << name;
    for (const char* name : {"Tex", "ConstantColor", "TextColor", "ScreenSize"})
        EXPECT_NE(effect->GetParameterByName(name), nullptr) << name;
    // Look-up goes by the exact name. The technique is spelled with "Alha" in the list above, and
    // code that asks for it must use that spelling; the regular one finds nothing.
    EXPECT_EQ(effect->GetTechniqueByName("PreTransformed_TextureModulateConstantAlpha"), nullptr);

    const std::string simple = ReadShaderSource("SimpleShaders.fx");
    ASSERT_EQ(GfxEffect::Create(m_Device.get(), simple.data(), simple.size(), &effect, &errors), kGfxOk) << errors;
    EXPECT_NE(effect->GetTechniqueByName("Transformed_ConstantColor"), nullptr);
    EXPECT_NE(effect->GetTechniqueByName("Transformed_VertexColor"), nullptr);
    for (const char* name : {"world_view_proj_matrix", "simpleshader_constant_color", "Tex"})
        EXPECT_NE(effect->GetParameterByName(name), nullptr) << name;
}

TEST_F(GfxEffectTest, BrokenTextsFailWithTheLine)
{
    const char* program = "program vertex V\n{{\nvoid main() {}\n}}\n";
    // Expected is a part of the message, not the whole of it, so a case may leave out the line
    // number.
    struct Case {
        std::string Text;
        const char* Expected;
    };
    // A float4x4 takes four registers in a row: vc(254) would need 254 to 257 and does not fit.
    const Case cases[] = {
        {"parameter float3 X;", "line 1: unknown parameter type"},
        {"parameter texture T : vc(0);", "line 1: binding does not fit"},
        {"parameter float4x4 M : vc(254);", "binding does not fit"},
        // Registers past the end that the index plus the span would wrap to.
        {"parameter float4x4 M : vc(4294967295);", "binding does not fit"},
        {"parameter float4x4 M : pc(-2);", "binding does not fit"},
        {"parameter float4 C : vc(-1);", "binding does not fit"},
        {"parameter float4 C : pc(0) = 1 x;", "line 1: expected ';'"},
        {"program vertex V\n{{\nvoid main() {}\n", "without its closing }}"},
        {std::string(program) + "technique T\n{\n pass P\n {\n VertexProgram = W;\n }\n}\n", "line 9: no such program"},
        {std::string(program) + "technique T\n{\n pass P\n {\n Blending = True;\n }\n}\n", "line 9: unknown state"},
        {std::string(program) + "technique T\n{\n pass P\n {\n SrcBlend = Always;\n }\n}\n", "not a value of SrcBlend"},
        {std::string(program) + "technique T\n{\n pass P\n {\n Stage[9].ColorOp = Add;\n }\n}\n", "no such stage"},
        {std::string(program) + "technique T\n{\n}\n", "a technique needs a pass"},
        {std::string(program) + program, "line 5: a second vertex program of that name"},
        {"technique", "expected a name"},
        {"banana", "expected parameter, program or technique"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<GfxEffect> effect;
        std::string errors;
        EXPECT_NE(GfxEffect::Create(m_Device.get(), c.Text.data(), c.Text.size(), &effect, &errors), kGfxOk)
            << c.Text;
        // A failed Create leaves no half-built effect behind; the pointer is still null and the
        // errors string tells why.
        EXPECT_EQ(effect, nullptr);
        EXPECT_NE(errors.find(c.Expected), std::string::npos) << c.Text << " -> " << errors;
    }
}

TEST_F(GfxEffectTest, AVertexAndAPixelProgramOfOneNameKeepTheirOwnCode)
{
    // Vertex and pixel programs have separate names, so one of each may be called Sprite. Two
    // vertex programs of one name are an error, as the broken texts show.
    const char* text = R"(
program vertex Sprite
{{
void main() { gl_Position = vec4(1.0); }
}}
program pixel Sprite
{{
void main() { oC0 = vec4(0.5); }
}}
technique T
{
    pass P
    {
        VertexProgram = Sprite;
        PixelProgram = Sprite;
    }
}
)";
    std::unique_ptr<GfxEffect> effect;
    std::string errors;
    ASSERT_EQ(GfxEffect::Create(m_Device.get(), text, std::strlen(text), &effect, &errors), kGfxOk) << errors;
    ASSERT_EQ(effect->SetTechnique(effect->GetTechniqueByName("T")), kGfxOk);
    ASSERT_EQ(effect->Begin(nullptr, GfxEffect::kDoNotSaveState), kGfxOk);
    ASSERT_EQ(effect->BeginPass(0), kGfxOk);
    const GfxState& s = m_Device->State();
    ASSERT_NE(s.VertexShader, nullptr);
    ASSERT_NE(s.PixelShader, nullptr);
    EXPECT_NE(s.VertexShader->Source().find("gl_Position = vec4(1.0)"), std::string::npos);
    // The pixel program's output must not turn up in the vertex source, which would mean that the
    // shared name had led to the wrong text.
    EXPECT_EQ(s.VertexShader->Source().find("oC0"), std::string::npos);
    EXPECT_NE(s.PixelShader->Source().find("oC0 = vec4(0.5)"), std::string::npos);
    effect->EndPass();
    effect->End();
    // Nothing was saved at Begin, so End has left both programs bound. They are unbound here
    // because the effect is destroyed at the end of the test, before the device.
    m_Device->SetVertexShader(nullptr);
    m_Device->SetPixelShader(nullptr);
}

TEST_F(GfxEffectTest, PassesSetStatesProgramsAndParameterRegisters)
{
    // C is bound to a pixel and a vertex register at once, and C and F carry default values. The
    // second pass names just what it changes, so the other settings of the first stay in force
    // until End.
    const char* text = R"(
parameter float4x4 M : vc(4);
parameter float4 C : pc(2), vc(10) = 0.5 0.25 0 1;
parameter float F : pc(3) = 7;
parameter texture T : sampler(1);
program vertex V
{{
void main() { gl_Position = vec4(0.0) * M + C; }
}}
program pixel P
{{
void main() { oC0 = texture(T, vec2(0.0)) * C * F; }
}}
technique Tech
{
    pass First
    {
        VertexProgram = V;
        PixelProgram = P;
        AlphaBlendEnable = True;
        DestBlend = InvSrcAlpha;
        CullMode = None;
        AlphaRef = 0x80;
        DepthBias = -0.5;
        Sampler[1].MinFilter = Linear;
        Stage[2].ColorOp = Modulate2x;
        Stage[2].ColorArg1 = TFactor;
    }
    pass Second
    {
        PixelProgram = null;
        ZEnable = False;
    }
}
)";
    std::unique_ptr<GfxEffect> effect;
    std::string errors;
    ASSERT_EQ(GfxEffect::Create(m_Device.get(), text, std::strlen(text), &effect, &errors), kGfxOk) << errors;
    GfxTexture* texture = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(4, 4, 1, 0, kFmtA8R8G8B8, kPoolManaged, &texture), kGfxOk);
    ASSERT_EQ(effect->SetTechnique(effect->GetTechniqueByName("Tech")), kGfxOk);
    // Numbered by rows, so that a mix-up of rows and columns shows: register 4 must hold the first
    // column, which is 1, 5, 9, 13.
    const float m[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ASSERT_EQ(effect->SetMatrix(effect->GetParameterByName("M"), m), kGfxOk);
    ASSERT_EQ(effect->SetTexture(effect->GetParameterByName("T"), texture), kGfxOk);
    // C is a float4, and setting it as a matrix is refused.
    EXPECT_NE(effect->SetMatrix(effect->GetParameterByName("C"), m), kGfxOk);

    // Saving states: End puts back what the passes changed.
    m_Device->SetRenderState(kRsCullMode, kCullCw);
    uint32_t passes = 0;
    // Flag 0 asks for the states to be saved. The cull mode set just before differs from the None
    // of the first pass, so the check after End can tell a restored value from one left over.
    ASSERT_EQ(effect->Begin(&passes, 0), kGfxOk);
    EXPECT_EQ(passes, 2u);
    ASSERT_EQ(effect->BeginPass(0), kGfxOk);
    // A reference to the live state, not a copy: the checks further down see what later passes and
    // End do to it.
    const GfxState& s = m_Device->State();
    EXPECT_EQ(s.RenderStates[kRsAlphaBlendEnable], 1u);
    EXPECT_EQ(s.RenderStates[kRsDestBlend], static_cast<uint32_t>(kBlendInvSrcAlpha));
    EXPECT_EQ(s.RenderStates[kRsCullMode], static_cast<uint32_t>(kCullNone));
    EXPECT_EQ(s.RenderStates[kRsAlphaRef], 0x80u);
    // The state array holds 32-bit integers, and a depth bias is kept there as the bits of a
    // float, so it is copied out rather than converted.
    float bias;
    std::memcpy(&bias, &s.RenderStates[kRsDepthBias], 4);
    EXPECT_EQ(bias, -0.5f);
    EXPECT_EQ(s.SamplerStates[1][kSampMinFilter], static_cast<uint32_t>(kFilterLinear));
    EXPECT_EQ(s.StageStates[2][kTssColorOp], static_cast<uint32_t>(kTopModulate2x));
    EXPECT_EQ(s.StageStates[2][kTssColorArg1], static_cast<uint32_t>(kTaTFactor));
    ASSERT_NE(s.VertexShader, nullptr);
    ASSERT_NE(s.PixelShader, nullptr);
    // The register names of the parameters are defined in the programs.
    EXPECT_NE(s.VertexShader->Source().find("#define M mat4(vc[4], vc[5], vc[6], vc[7])"), std::string::npos);
    EXPECT_NE(s.PixelShader->Source().find("#define T s1"), std::string::npos);
    EXPECT_NE(s.PixelShader->Source().find("#define F pc[3].x"), std::string::npos);
    // The matrix goes in by columns: register 4 + i holds column i.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(s.VertexConstants[4 + i][j], m[j * 4 + i]);
    // The defaults are written when the pass begins, and C reaches both of its registers: 0.5 is
    // its first component in pc(2), 0.25 its second in vc(10).
    EXPECT_EQ(s.PixelConstants[2][0], 0.5f);
    EXPECT_EQ(s.VertexConstants[10][1], 0.25f);
    EXPECT_EQ(s.PixelConstants[3][0], 7.0f);
    EXPECT_EQ(s.Textures[1], texture);

    // A parameter set inside a pass is written at once.
    const float c[4] = {1, 2, 3, 4};
    effect->SetVector(effect->GetParameterByName("C"), c);
    // The fourth component was 1 by default; it reads 4 now without another BeginPass.
    EXPECT_EQ(s.PixelConstants[2][3], 4.0f);
    ASSERT_EQ(effect->EndPass(), kGfxOk);
    ASSERT_EQ(effect->BeginPass(1), kGfxOk);
    // Writing null as the program unbinds the one that the first pass had set.
    EXPECT_EQ(s.PixelShader, nullptr);
    EXPECT_EQ(s.RenderStates[kRsZEnable], 0u);
    effect->EndPass();
    // The technique has passes 0 and 1. The refused call does not spoil the run, and End still
    // succeeds after it.
    EXPECT_NE(effect->BeginPass(2), kGfxOk);
    ASSERT_EQ(effect->End(), kGfxOk);
    // The cull mode returns to what the caller had set, not to a default. The vertex program, set
    // by the first pass and left alone by the second, is unbound again too.
    EXPECT_EQ(s.RenderStates[kRsCullMode], static_cast<uint32_t>(kCullCw));
    EXPECT_EQ(s.RenderStates[kRsAlphaBlendEnable], 0u);
    EXPECT_EQ(s.StageStates[2][kTssColorOp], static_cast<uint32_t>(kTopDisable));
    EXPECT_EQ(s.VertexShader, nullptr);
    // A second End has no Begin to match and is refused.
    EXPECT_NE(effect->End(), kGfxOk);

    // Without saving, the states stay.
    ASSERT_EQ(effect->Begin(nullptr, GfxEffect::kDoNotSaveState), kGfxOk);
    effect->BeginPass(0);
    effect->EndPass();
    effect->End();
    EXPECT_EQ(s.RenderStates[kRsCullMode], static_cast<uint32_t>(kCullNone));
    // The programs and the texture are still bound after an unsaved run. They are taken off the
    // device first, then the effect goes, and the test's own reference to the texture is released
    // last.
    m_Device->SetVertexShader(nullptr);
    m_Device->SetPixelShader(nullptr);
    m_Device->SetTexture(1, nullptr);
    effect.reset();
    texture->Release();
}

} // namespace
