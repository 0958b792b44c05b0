// The point size of the point sprites comes from the point-sprite program,
// scaled from the 1280 x 720 reference screen; depth testing stays as it
// was.
#include "render/PointSpriteStates.h"

#include "math/MatrixMath.h"
#include "render/ArchiveShaderPrograms.h"
#include "render/ParticleShader.h"

#include "GLRenderHarness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

float AsFloat(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

struct PointSpriteTestVertex {
    float X, Y, Z;
    uint32_t Colour;
};

TEST(PointSpriteStatesTest, TheSizeGoesToTheProgramAndDepthTestingStays)
{
    GLRenderHarness harness;
    ASSERT_NO_FATAL_FAILURE(harness.Start(1024, 768, GfxBackendKind::Recording));
    GfxDevice* d = g_pD3DDevice;
    InstallGfxShaderDevice();
    const GfxViewport viewport{0, 0, 1024, 768, 0.0f, 1.0f};
    d->SetViewport(&viewport);
    d->SetRenderState(kRsZEnable, 1);
    uint32_t before = 0;
    d->GetRenderState(kRsPointSizeMax, &before);

    BeginPointSpriteSize(150.0f);
    EXPECT_FLOAT_EQ(d->State().VertexConstants[kPointSpriteSizeRegister][0], 150.0f * 768.0f / 720.0f);
    EXPECT_GE(AsFloat(d->State().RenderStates[kRsPointSizeMax]), 1024.0f);
    EXPECT_EQ(d->State().RenderStates[kRsZEnable], 1u);
    EndPointSpriteSize();
    EXPECT_EQ(d->State().RenderStates[kRsPointSizeMax], before);
    EXPECT_EQ(d->State().RenderStates[kRsZEnable], 1u);

    // Depth testing off stays off as well.
    d->SetRenderState(kRsZEnable, 0);
    BeginPointSpriteSize(1024.0f);
    EndPointSpriteSize();
    EXPECT_EQ(d->State().RenderStates[kRsZEnable], 0u);
    SetShaderDevice(nullptr);
}

// The width in pixels of the lit run through the row of the point.
class PointSpriteGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_Harness.Start(1024, 768));
        InstallGfxShaderDevice();
        ArchiveProgramSource source;
        ASSERT_EQ(m_Particles.Create(&source), 1);
        static const GfxVertexElement kElements[] = {
            {0, 0, kDeclFloat3, 0, kUsagePosition, 0}, {0, 12, kDeclColor, 0, kUsageColor, 0}, kGfxDeclEnd};
        ASSERT_EQ(g_pD3DDevice->CreateVertexDeclaration(kElements, &m_Declaration), kGfxOk);
    }
    void TearDown() override
    {
        GfxSafeRelease(m_Declaration);
        m_Particles.Release();
        SetShaderDevice(nullptr);
    }

    // One white point `depth` units in front of the eye, drawn with the
    // point-sprite program, the base size and the largest size given.
    uint32_t PointWidth(float depth, float pointSize, float maxSize)
    {
        GfxDevice* d = g_pD3DDevice;
        GfxViewport viewport;
        d->GetViewport(&viewport);
        const Matrix4 vp = MatrixTranspose(MatrixPerspectiveFovLH(
            0.62831855f, static_cast<float>(viewport.Width) / static_cast<float>(viewport.Height), 1.0f, 900.0f));
        d->SetVertexShaderConstantF(0, &vp.m[0][0], 4);
        const float maximum[4] = {maxSize, maxSize, 0, 0};
        d->SetVertexShaderConstantF(5, maximum, 1);
        d->SetVertexDeclaration(m_Declaration);
        d->SetRenderState(kRsZEnable, 1);
        d->SetRenderState(kRsAlphaBlendEnable, 0);
        d->SetRenderState(kRsPointSpriteEnable, 1);
        d->SetTextureStageState(0, kTssColorOp, kTopSelectArg1);
        d->SetTextureStageState(0, kTssColorArg1, kTaDiffuse);
        d->SetTextureStageState(0, kTssAlphaOp, kTopSelectArg1);
        d->SetTextureStageState(0, kTssAlphaArg1, kTaDiffuse);
        GetShaderDevice().SetVertexProgram(m_Particles.GetProgram(CParticleShader::kPointSpriteVS));
        GetShaderDevice().SetPixelProgram(nullptr);

        d->BeginScene();
        d->Clear(0, nullptr, kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0);
        BeginPointSpriteSize(pointSize);
        const PointSpriteTestVertex point{0.0f, 0.0f, depth, 0xFFFFFFFFu};
        d->DrawPrimitiveUP(kPrimPointList, 1, &point, sizeof point);
        EndPointSpriteSize();
        d->EndScene();
        d->SetRenderState(kRsPointSpriteEnable, 0);
        GetShaderDevice().SetVertexProgram(nullptr);
        EXPECT_EQ(d->State().RenderStates[kRsZEnable], 1u);

        std::vector<uint8_t> pixels;
        uint32_t w = 0, h = 0;
        EXPECT_TRUE(d->ReadBackBuffer(&pixels, &w, &h));
        const uint32_t row = viewport.Y + viewport.Height / 2;
        uint32_t lit = 0;
        for (uint32_t x = 0; x < w; ++x)
            lit += pixels[(static_cast<size_t>(row) * w + x) * 4 + 1] > 128;
        return lit;
    }

    GLRenderHarness m_Harness;
    CParticleShader m_Particles;
    GfxVertexDeclaration* m_Declaration = nullptr;
};

TEST_F(PointSpriteGLTest, PointsShrinkWithDistanceUpToTheLargestSize)
{
    // 100 reference pixels at one unit: on a 768-high screen 106.7 at one
    // unit, 10.7 at ten and 5.3 at twenty.
    EXPECT_NEAR(PointWidth(10.0f, 100.0f, 150.0f), 10.7, 1.5);
    EXPECT_NEAR(PointWidth(20.0f, 100.0f, 150.0f), 5.3, 1.5);
    // Past the largest size (c5) the program holds it there, above the
    // device's default largest point of 64.
    EXPECT_NEAR(PointWidth(2.0f, 1024.0f, 150.0f), 150.0, 2.0);
}

} // namespace
