// What the graphics library object does for the 3D scene: models with their
// textures from the resource packages, the sun light and the light colours,
// projection to the screen.
#include "GLibFixture.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "math/Camera.h"
#include "render/LightTable.h"
#include "render/SunLight.h"
#include "render/XModel.h"

#include <cstring>

namespace {

// One triangle whose material names a texture.
std::string TriangleWithTexture(const std::string& texture)
{
    return "xof 0303txt 0032\nFrame F { Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; "
           "MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"" +
           texture + "\"; } } } } }";
}

class GLibSceneTest : public GLibFixture {
protected:
    void SetUp() override
    {
        GLibFixture::SetUp();
        m_Option = g_OptionTable[kOptionFixedTimeOfDay];
        m_Date = GameDate;
        std::memcpy(m_LightTable, g_LightTable, sizeof m_LightTable);
        Lib = MakeLoaded();
        ASSERT_NE(Lib, nullptr);
    }
    void TearDown() override
    {
        g_OptionTable[kOptionFixedTimeOfDay] = m_Option;
        GameDate = m_Date;
        std::memcpy(g_LightTable, m_LightTable, sizeof m_LightTable);
        GLibFixture::TearDown();
    }

    XTexture* Load(CXModel& model, int package, int fallback, const std::string& texture)
    {
        const std::string text = TriangleWithTexture(texture);
        EXPECT_EQ(Lib->LoadModel(&model, package, fallback, text.data(), text.size()), 1);
        if (model.Meshes.empty() || model.Meshes[0]->Materials.empty())
            return nullptr;
        return model.Meshes[0]->Materials[0].Texture;
    }

    GLib* Lib = nullptr;

private:
    GameOptionEntry m_Option{};
    GameDateRecord m_Date{};
    LightRecord m_LightTable[kLightRecordCount]{};
};

TEST_F(GLibSceneTest, ModelTexturesComeFromTheirPackageThenTheFallback)
{
    CTextureTable* resource = Lib->GetPackageTextureTable(0);
    CTextureTable* sky = Lib->GetPackageTextureTable(kSkyPackageIndex);
    ASSERT_NE(sky, nullptr);

    // A name with a folder and capitals, found in the model's package.
    CXModel own;
    EXPECT_EQ(Load(own, 0, -1, "tex\\\\SNOW.TGA"), Lib->GetWeatherTexture());
    EXPECT_EQ(own.PackageIndex, 0);
    EXPECT_EQ(own.FallbackPackageIndex, -1);
    EXPECT_EQ(own.TextureResolver, nullptr);

    // Not in the sky package: the fallback package has it. The current table
    // is the same before and after.
    CXModel fallback;
    EXPECT_EQ(Load(fallback, kSkyPackageIndex, 0, "keikoku.tga"),
              Lib->GetWarningLightTexture());
    EXPECT_EQ(Lib->GetCurrentTextureTable(), resource);

    // Nowhere: no texture.
    CXModel missing;
    EXPECT_EQ(Load(missing, kSkyPackageIndex, 3, "nothing.tga"), nullptr);
    EXPECT_EQ(Lib->GetCurrentTextureTable(), resource);

    // An explicit table, with package 2 as the fallback (not loaded here).
    CXModel explicitTable;
    const std::string text = TriangleWithTexture("snow.tga");
    EXPECT_EQ(Lib->LoadModelWithTextures(&explicitTable, resource, text.data(), text.size(), "models"), 1);
    EXPECT_EQ(explicitTable.PackageIndex, -1);
    EXPECT_EQ(explicitTable.FallbackPackageIndex, 2);
    EXPECT_EQ(explicitTable.Meshes[0]->Materials[0].Texture, Lib->GetWeatherTexture());
    EXPECT_EQ(Lib->GetCurrentTextureTable(), resource);

    // The model loaders' table view.
    EXPECT_EQ(Lib->FindTexture(resource, "KEIKOKU.tga"), Lib->GetWarningLightTexture());
    EXPECT_EQ(Lib->FindTexture(nullptr, "keikoku.tga"), nullptr);
}

TEST_F(GLibSceneTest, SunLightAndDaytimeFollowTheTimeOfDay)
{
    CCamera camera;
    camera.Far = 900.0f;
    // The option off with its start value: noon whatever the clock says.
    g_OptionTable[kOptionFixedTimeOfDay].flag = 0;
    g_OptionTable[kOptionFixedTimeOfDay].value = 43200;
    GameDate.Hour = 22;
    Lib->UpdateSunLight(camera);
    EXPECT_EQ(Lib->GetDaytime(), 1);
    const SunLightPlacement noon = ComputeSunLight(LightTimeOfDay{12, 0, 0});
    EXPECT_EQ(Lib->GetSunLight().Pitch, noon.Pitch);
    EXPECT_EQ(Lib->GetSunLight().Yaw, 4.712389f);
    EXPECT_EQ(Lib->GetSunLight().Roll, 0.4363323f);
    EXPECT_EQ(Lib->GetSunLight().Distance, 80.0f);
    // The light's point was placed.
    EXPECT_NE(Lib->GetSunLight().Position.y, 0.0f);

    // The option on: the clock's time, here at night.
    g_OptionTable[kOptionFixedTimeOfDay].flag = 1;
    GameDate.Hour = 22;
    GameDate.Minute = 30;
    Lib->UpdateSunLight(camera);
    EXPECT_EQ(Lib->GetDaytime(), 0);
    GameDate.Hour = 6;
    Lib->UpdateSunLight(camera);
    EXPECT_EQ(Lib->GetDaytime(), 1);
}

TEST_F(GLibSceneTest, LightColorsFillTheRenderer)
{
    for (int i = 0; i < kLightRecordCount; ++i) {
        LightRecord& r = g_LightTable[i];
        r.SkyColor1[0] = static_cast<uint8_t>(10 * i);
        r.SunColor[1] = static_cast<uint8_t>(20 * i);
        r.FogStart = 100.0f + static_cast<float>(i);
        r.FogEnd = 600.0f + 10.0f * static_cast<float>(i);
        r.AmbientShare = 0.05f * static_cast<float>(i);
    }
    g_OptionTable[kOptionFixedTimeOfDay].flag = 1;
    GameDate.Hour = 9;
    GameDate.Minute = 0;
    CCamera camera;
    camera.Far = 1800.0f;
    Lib->UpdateLightColors(camera);
    // 09:00 is record 1 exactly.
    const LightColors expected = InterpolateLightColors(g_LightTable, 9, 0, 1800.0f);
    const Renderer& renderer = Lib->GetRenderer();
    EXPECT_EQ(renderer.SkyColor1, expected.SkyColor1);
    EXPECT_EQ(renderer.SkyColor1 & 0x00FF0000u, 10u << 16);
    EXPECT_EQ(renderer.Light.SunColor[1], 20.0f / 255.0f);
    EXPECT_EQ(renderer.Light.AmbientShare, 0.05f);
    EXPECT_EQ(renderer.FogStart, 101.0f);
    // The far plane scales the fog end.
    EXPECT_EQ(renderer.FogEnd, 610.0f * 2.0f);
    EXPECT_EQ(renderer.FogColor[3], 1.0f);
}

TEST_F(GLibSceneTest, WorldToScreenProjectsIntoTheInterfaceScreen)
{
    const int32_t width = g_UiScreenWidth, height = g_UiScreenHeight;
    g_UiScreenWidth = 1280;
    g_UiScreenHeight = 720;
    Renderer& renderer = Lib->GetRenderer();
    renderer.SetViewMatrix(Matrix4::Identity());
    renderer.SetProjectionMatrix(Matrix4::Identity());
    Matrix4 world = Matrix4::Identity();
    world.m[3][0] = 0.5f; // moves the point half the screen to the right
    Vector4 out;
    EXPECT_EQ(Lib->WorldToScreen(&out, world, Vector4{0.0f, 0.0f, 0.25f, 1.0f}), &out);
    EXPECT_FLOAT_EQ(out.x, 960.0f);
    EXPECT_FLOAT_EQ(out.y, 360.0f);
    EXPECT_FLOAT_EQ(out.z, 0.25f);
    g_UiScreenWidth = width;
    g_UiScreenHeight = height;
}

} // namespace
