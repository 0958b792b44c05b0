// The structure programs on a generated building, set up as the structure
// pass sets them: lit by the sun at noon, dark with its windows lit at
// night, and tinted.
#include "Common/CDirectGraphics.h"
#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "math/RotationMath.h"
#include "math/Point3D.h"
#include "render/ArchiveShaderPrograms.h"
#include "render/LightConstants.h"
#include "render/LightTable.h"
#include "render/ModelTables.h"
#include "render/ObjectSpaceDirection.h"
#include "render/ShaderConstantDefaults.h"
#include "render/StructShader.h"
#include "render/SunLight.h"
#include "render/TintConstants.h"
#include "render/XModel.h"

#include "DeviceModelSupport.h"
#include "GLRenderHarness.h"
#include "support/KeptGlobals.h"
#include "support/SampleRunFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The material hook of the full structure pass, as far as a plain building
// needs it: the window flag of night-window subsets, the material, the
// emissive flag and the texture.
int BuildingMaterialHook(void* white, CXMaterial* material, XTexture* texture)
{
    const XMaterialRecord& m = material->Material;
    // rfind with start 0 can only match at index 0, so this is a prefix test: "_w_front" is a
    // window texture, "wall_w_" is not.
    const bool window = material->TextureName.rfind("_w_", 0) == 0;
    const float flag[4] = {window ? 1.0f : 0.0f, window ? 1.0f : 0.0f, window ? 1.0f : 0.0f, window ? 1.0f : 0.0f};
    SetPixelShaderConstant4(26, flag);
    SetVertexShaderConstant4(34, flag);
    const bool emissive = m.Emissive[0] != 0 || m.Emissive[1] != 0 || m.Emissive[2] != 0;
    const float e[4] = {emissive ? 1.0f : 0.0f, 0, 0, 0};
    SetPixelShaderConstant4(25, e);
    SetVertexShaderConstant4(16, m.Diffuse);
    SetVertexShaderConstant4(17, m.Ambient);
    SetVertexShaderConstant4(18, m.Specular);
    const float power[4] = {m.Power, 0, 0, 0};
    SetVertexShaderConstant4(20, power);
    SetPixelShaderConstant4(1, m.Emissive);
    const float blend[4] = {0, 0, 0, 0};
    SetPixelShaderConstant4(19, blend);
    // A subset without a texture gets the white texel handed in as the callback context, so slot 0
    // does not keep the texture bound for the subset before it.
    g_pD3DDevice->SetTexture(0, texture ? texture : static_cast<GfxTexture*>(white));
    return 0;
}

// Fixture that loads one building in SetUp and renders it once per Draw. Draw leaves its clear
// colour in m_Background and Building uses that to tell the model from the sky, so each picture
// has to be measured before the next one is drawn.
class StructureProgramsGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_Harness.Start(1024, 768));
        InstallGfxShaderDevice();
        ArchiveProgramSource source;
        ASSERT_EQ(m_Struct.Create(&source), 1);
        const int package = StructureModelPackage("b000");
        ASSERT_GE(package, 0);
        ASSERT_NO_FATAL_FAILURE(m_Tables.Load(SampleRunFile("Data/xpr.bin"), package));
        ASSERT_NO_FATAL_FAILURE(m_Tables.Load(SampleRunFile("Data/xpr.bin"), 3));
        ModelLoadContext context;
        ClearModelTables(&context, &m_Tables);
        CMappedPackFile archive;
        ASSERT_TRUE(archive.Open(SampleRunFile("Data/xbg.bin").c_str()));
        // Only rows named b000 are loaded, one row per call. m_Model stays null when no row
        // matches, and the assertion after the loop then ends the test before Draw can follow the
        // pointer.
        for (ModelTableRow& row : g_StructureModels)
            if (row.Full.ModelName == "b000") {
                LoadModelTable(&context, &row, 1, archive);
                m_Model = row.Full.Model;
            }
        ASSERT_NE(m_Model, nullptr);
        ASSERT_NE(m_Model->Root, nullptr);
        m_Kept.Keep(g_LightTable);
        LoadLightTable(SampleRunFile("Data/light.dat").c_str());
        GfxLockedRect locked;
        // One opaque white texel: sampled as 1.0 in every channel, it leaves a colour it is
        // multiplied with unchanged.
        ASSERT_EQ(g_pD3DDevice->CreateTexture(1, 1, 1, 0, kFmtA8R8G8B8, kPoolManaged, &m_White), kGfxOk);
        ASSERT_EQ(m_White->LockRect(0, &locked, nullptr, 0), kGfxOk);
        *static_cast<uint32_t*>(locked.Bits) = 0xFFFFFFFFu;
        m_White->UnlockRect(0);
    }
    void TearDown() override
    {
        // Runs even when an assertion stopped SetUp, so members may still be null here. The global
        // callback and its context are cleared before the texture is released, since the context
        // points at that texture.
        ReleaseModelTables();
        g_pfnMaterialCallback = nullptr;
        g_pMaterialCallbackContext = nullptr;
        GfxSafeRelease(m_White);
        m_Struct.Release();
        SetShaderDevice(nullptr);
    }

    // The building at (0, 0, 0) seen from the south-east and a little above,
    // lit at the time of day; its lights on by `night` with their colour and
    // the tint. Returns the back buffer's pixels.
    std::vector<uint8_t> Draw(int hour, float night, uint32_t tint, const char* file, uint32_t* width)
    {
        GfxDevice* d = g_pD3DDevice;
        GfxViewport viewport;
        d->GetViewport(&viewport);
        CCamera camera;
        camera.Target = {0.0f, 15.0f, 0.0f, 1.0f};
        camera.Yaw = 3.6f;
        camera.Pitch = 0.25f;
        camera.Distance = 90.0f;
        camera.Aspect = static_cast<float>(viewport.Width) / static_cast<float>(viewport.Height);
        camera.Near = 1.0f;
        camera.Far = 900.0f;
        camera.UpdateMatrices();

        // Only the sun's angles are used. The light is set as far from the target as the camera,
        // 90 units, and sun.Distance is ignored.
        const SunLightPlacement sun = ComputeSunLight({hour, 0, 0});
        CLight light;
        light.Target = camera.Target;
        light.Yaw = sun.Yaw;
        light.Pitch = sun.Pitch;
        light.Roll = sun.Roll;
        light.Distance = camera.Distance;
        light.Update();
        // Passing Far matters because the fog end scales with it: 900 gives the table's own
        // distance, 1800 would give twice that.
        const LightColors colours = InterpolateLightColors(g_LightTable, hour, 0, camera.Far);
        RendererLightBlock block;
        block.AmbientShare = colours.AmbientShare;
        std::copy(colours.AmbientColor, colours.AmbientColor + 4, block.AmbientColor);
        std::copy(colours.SunColor, colours.SunColor + 4, block.SunColor);

        // The frame's constants.
        SetSceneLightConstants(block);
        // Turns linear fog into one multiply and add, x + y * distance, which is 1 at FogStart and
        // 0 at FogEnd. With 100 and 1000 the pair is 1.1111 and -0.001111, so a distance of 550
        // gives 0.5. The two distances must differ, or this divides by zero.
        const float fogLine[4] = {colours.FogEnd / (colours.FogEnd - colours.FogStart),
                                  -1.0f / (colours.FogEnd - colours.FogStart), 0, 0};
        SetVertexShaderConstant4(31, fogLine);
        // The last 80 of 900 units, in proportion to Far: here the band starts at 820 and is 80
        // long; a Far of 1800 would give 1640 and 160.
        const float farFade[4] = {camera.Far - camera.Far * 80.0f / 900.0f, camera.Far * 80.0f / 900.0f, 0, 0};
        SetVertexShaderConstant4(35, farFade);
        SetPixelShaderConstant4(8, colours.FogColor);
        SetVertexShaderConstant4(39, colours.FogColor);
        SetDefaultShaderConstants();

        // The item's constants.
        const Matrix4 world = MatrixScaling(1.025f, 1.025f, 1.025f);
        // Vectors are rows here, so the product reads world, view, projection from left to right.
        // The transposes put one column in each register, ready for a dot product per output
        // component: 0 to 3 take the full transform, 4 to 7 world, 8 to 11 world-view.
        const Matrix4 wv = MatrixMultiply(world, camera.View);
        const Matrix4 wvp = MatrixMultiply(wv, camera.Projection);
        const Matrix4 t0 = MatrixTranspose(wvp), t1 = MatrixTranspose(world), t2 = MatrixTranspose(wv);
        d->SetVertexShaderConstantF(4, &t1.m[0][0], 4);
        d->SetVertexShaderConstantF(8, &t2.m[0][0], 4);
        d->SetVertexShaderConstantF(0, &t0.m[0][0], 4);
        Matrix4 inverse;
        Vector4 determinant;
        MatrixInverse(&inverse, &determinant, wv);
        // Row 3 of the inverse world-view is where the view-space origin lands, which is the
        // camera's position in model units. The 1.025 scale is undone too: a camera 102.5 away in
        // the world is 100 away here.
        const float eye[4] = {inverse.m[3][0], inverse.m[3][1], inverse.m[3][2], inverse.m[3][3]};
        SetVertexShaderConstant4(25, eye);
        const Vector4 toSun = CalcObjectSpaceDirection(XYZ(light.Position), XYZ(light.Target), world);
        const float direction[4] = {toSun.x, toSun.y, toSun.z, toSun.w};
        SetVertexShaderConstant4(24, direction);
        SetPixelShaderConstant4(14, direction);
        SetTintConstants(tint);
        const float factor[4] = {night, 0, 0, 0};
        SetPixelShaderConstant4(24, factor);
        float lightColour[4];
        ColorToFloat4(0xE0B28643u, lightColour);
        SetPixelShaderConstant4(16, lightColour);

        d->SetRenderState(kRsZEnable, 1);
        d->SetRenderState(kRsZWriteEnable, 1);
        d->SetRenderState(kRsAlphaBlendEnable, 1);
        d->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
        d->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
        // Pixels with alpha below 128 are dropped before they touch colour or depth, so what lies
        // behind them stays visible.
        d->SetRenderState(kRsAlphaTestEnable, 1);
        d->SetRenderState(kRsAlphaFunc, kCmpGreaterEqual);
        d->SetRenderState(kRsAlphaRef, 128);
        d->SetSamplerState(0, kSampMinFilter, kFilterLinear);
        d->SetSamplerState(0, kSampMagFilter, kFilterLinear);
        d->SetSamplerState(0, kSampMipFilter, kFilterLinear);
        m_Struct.SetStructureShaders(false, true);
        g_pfnMaterialCallback = BuildingMaterialHook;
        g_pMaterialCallbackContext = m_White;

        d->BeginScene();
        // Packs the fog colour as 0xFFRRGGBB: c = 0 shifts by 16, 1 by 8, 2 by 0, and the cast
        // truncates, so 0.5 becomes 127. Building compares with this exact value.
        uint32_t fog = 0xFF000000u;
        for (int c = 0; c < 3; ++c)
            fog |= static_cast<uint32_t>(colours.FogColor[c] * 255.0f) << (16 - 8 * c);
        d->Clear(0, nullptr, kClearTarget | kClearZBuffer, fog, 1.0f, 0);
        m_Model->Root->Draw();
        d->EndScene();
        SetTintConstants(0);
        GetShaderDevice().SetVertexProgram(nullptr);
        GetShaderDevice().SetPixelProgram(nullptr);
        EXPECT_TRUE(SaveViewportScreenshot(file));
        std::vector<uint8_t> pixels;
        uint32_t height = 0;
        EXPECT_TRUE(d->ReadBackBuffer(&pixels, width, &height));
        m_Background = fog;
        return pixels;
    }

    // The building's pixels (those unlike the cleared background): their
    // count and average colour.
    struct Coverage {
        int Count = 0;
        float Red = 0, Green = 0, Blue = 0;
    };
    Coverage Building(const std::vector<uint8_t>& pixels, uint32_t width)
    {
        GfxViewport viewport;
        g_pD3DDevice->GetViewport(&viewport);
        Coverage c;
        for (uint32_t y = viewport.Y; y < viewport.Y + viewport.Height; ++y)
            for (uint32_t x = viewport.X; x < viewport.X + viewport.Width; ++x) {
                // Four bytes a pixel in blue, green, red, alpha order; alpha is left out of the
                // comparison on both sides. A building pixel that has exactly the fog colour is
                // taken for background.
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                const uint32_t bgr = static_cast<uint32_t>(pixels[i]) | pixels[i + 1] << 8 | pixels[i + 2] << 16;
                if (bgr == (m_Background & 0xFFFFFF))
                    continue;
                ++c.Count;
                c.Blue += pixels[i];
                c.Green += pixels[i + 1];
                c.Red += pixels[i + 2];
            }
        // With nothing drawn the averages stay 0 rather than become NaN.
        if (c.Count) {
            c.Red /= static_cast<float>(c.Count);
            c.Green /= static_cast<float>(c.Count);
            c.Blue /= static_cast<float>(c.Count);
        }
        return c;
    }

    KeptGlobals m_Kept; // the sample's light table loaded
    GLRenderHarness m_Harness;
    CStructShader m_Struct;
    DeviceTextureTables m_Tables;
    CXModel* m_Model = nullptr;
    GfxTexture* m_White = nullptr;
    uint32_t m_Background = 0;
};

TEST_F(StructureProgramsGLTest, ABuildingByDayByNightAndTinted)
{
    auto shot = [&](int hour, float lights, uint32_t tint, const char* file) {
        uint32_t width = 0;
        const std::vector<uint8_t> pixels = Draw(hour, lights, tint, file, &width);
        return Building(pixels, width);
    };
    // Each picture differs from its partner in one argument: noon and dark in the hour, dark and
    // night in the lights, noon and tinted in the tint. So each colour comparison below has one
    // cause.
    const Coverage noon = shot(12, 0.0f, 0, "structure_noon");
    const Coverage dark = shot(23, 0.0f, 0, "structure_night_unlit");
    const Coverage night = shot(23, 1.0f, 0, "structure_night");
    const Coverage tinted = shot(12, 0.0f, 0x80FF2020u, "structure_tinted");
    ASSERT_GT(noon.Count, 10000) << "the building is drawn";
    // The camera and model are the same in both, so the outline should be too; the integer
    // division allows a twentieth, for instance 600 pixels of 12,000.
    EXPECT_NEAR(night.Count, noon.Count, noon.Count / 20);
    EXPECT_GT(noon.Red + noon.Green + noon.Blue, dark.Red + dark.Green + dark.Blue + 60) << "darker at night";
    // Red minus blue ignores a brightening that is equal in all channels, so only a shift towards
    // the window colour passes.
    EXPECT_GT(night.Red - night.Blue, dark.Red - dark.Blue + 20) << "warm window light at night";
    EXPECT_GT(tinted.Red - tinted.Green, noon.Red - noon.Green + 40) << "the tint shows";
}

} // namespace
