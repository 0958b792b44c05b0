// The sky pass drawn with the generated sky models, textures and programs:
// on the recording back end, what each draw is made with; on OpenGL, the
// sky at three times of day, saved as screenshots.
#include "render/SkyDraw.h"

#include "Common/CEffect2D.h"
#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "math/Point3D.h"
#include "render/ArchiveShaderPrograms.h"
#include "render/LightTable.h"
#include "render/ModelTables.h"
#include "render/ShaderArchive.h"
#include "render/SkyShader.h"
#include "render/SunLight.h"
#include "render/XModel.h"

#include "DeviceModelSupport.h"
#include "GLRenderHarness.h"
#include "support/KeptGlobals.h"
#include "support/SampleRunFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kSkyPackage = 7; // "models\xpr\sky"

// The device, the sprite effect, the sky programs and the generated sky
// models with their textures.
class SkyScene {
public:
    // This body runs before the members are destroyed, so the harness and its device still exist
    // while the models, programs and effect are released. The material callback has to be cleared
    // because a sky pass leaves it installed, and a later test could otherwise call it.
    ~SkyScene()
    {
        ReleaseModelTables();
        g_pfnMaterialCallback = nullptr;
        g_pMaterialCallbackContext = nullptr;
        SetShaderDevice(nullptr);
        m_Sky.Release();
        m_Effect.Unregister();
    }

    // The order matters: the device comes first because everything after it creates device
    // objects, and the texture tables are loaded before the models that refer to them. The ASSERT
    // macros return from this void function only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void Start(GfxBackendKind kind, uint32_t width, uint32_t height)
    {
        ASSERT_NO_FATAL_FAILURE(m_Harness.Start(width, height, kind));
        const uint8_t* data = nullptr;
        uint32_t size = 0;
        // The archive hands out a pointer and a length, and both go on to CreateEffect, so the
        // source text is not taken to end in a null character.
        ASSERT_EQ(FindShaderEntry(GetShaderArchive(), "SpriteShaders.fx", &data, &size), 1);
        m_Effect.Register();
        std::string errors;
        ASSERT_TRUE(m_Effect.CreateEffect(reinterpret_cast<const char*>(data), size, &errors)) << errors;
        ASSERT_TRUE(m_Effect.Create());
        // The source is a local that ends with Start, so whatever m_Sky needs from it has to be
        // taken during Create.
        ArchiveProgramSource source;
        ASSERT_EQ(m_Sky.Create(&source), 1);
        InstallGfxShaderDevice();

        ASSERT_NO_FATAL_FAILURE(m_Tables.Load(SampleRunFile("Data/xpr.bin"), kSkyPackage));
        ModelLoadContext context;
        // The context is given the address of m_Tables, a member, so the textures outlast this
        // function and are still there when a test draws.
        ClearModelTables(&context, &m_Tables);
        CMappedPackFile archive;
        ASSERT_TRUE(archive.Open(SampleRunFile("Data/xbg.bin").c_str()));
        // Searching backwards from position 0 can match only at the start, so this is a "begins
        // with" test: "sky01_cloudy" is loaded, a name with "sky" further in is not. The other
        // structure models are left unloaded.
        for (ModelTableRow& row : g_StructureModels)
            if (row.Full.ModelName.rfind("sky", 0) == 0)
                LoadModelTable(&context, &row, 1, archive);
        // The sample's light table, put back when the scene goes.
        m_Kept.Keep(g_LightTable);
        // The table is handed to m_Kept before this load overwrites it, or the sample values would
        // be what is put back. A failed load is a non-fatal failure: the test is marked failed but
        // Start runs to its end.
        if (!LoadLightTable(SampleRunFile("Data/light.dat").c_str()))
            ADD_FAILURE() << "no light table";
    }

    // The context only points at members of the scene. The model slots are therefore shared by the
    // draws of one scene: a model fetched by one draw is found by the next, and a test can place
    // its own model in a slot beforehand.
    SkyDrawContext Context()
    {
        SkyDrawContext context;
        context.SpriteEffect = &m_Effect;
        context.Shaders = &m_Sky;
        context.Models = &m_Slots;
        context.WhiteTexture = m_Effect.GetWhiteTexture();
        return context;
    }

    // The scene camera round a point of the map, looking `yaw` and a little
    // up; the sun of the time of day; the light of the light table.
    SkyPassInput Input(int hour, int minute, int precipitation, float yaw, float pitch, float fogColour[4])
    {
        // Aspect and screen size come from the viewport and not from the back buffer, because the
        // viewport may cover only part of it. The gradient is laid out in these same pixels.
        GfxViewport viewport;
        g_pD3DDevice->GetViewport(&viewport);
        const float aspect = static_cast<float>(viewport.Width) / static_cast<float>(viewport.Height);
        CCamera camera;
        camera.Target = {2560.0f, 40.0f, -2560.0f, 1.0f};
        camera.Yaw = yaw;
        camera.Pitch = pitch;
        camera.Distance = 250.0f;
        camera.Aspect = aspect;
        camera.Near = 1.0f;
        // The sky domes are scaled by this distance, five times at 900, so a change here changes
        // the world matrix of the pass.
        camera.Far = 900.0f;
        // Position and View are results of this call, so each field above must be set before it
        // and both may be read only after it.
        camera.UpdateMatrices();

        const SunLightPlacement sun = ComputeSunLight({hour, minute, 0});
        CLight light;
        // The light circles the camera's own target. Position minus target then depends on the
        // time of day alone, wherever the camera looks.
        light.Target = camera.Target;
        light.Yaw = sun.Yaw;
        light.Pitch = sun.Pitch;
        light.Roll = sun.Roll;
        light.Distance = sun.Distance;
        light.Update();
        const LightColors colours = InterpolateLightColors(g_LightTable, hour, minute, camera.Far);

        SkyPassInput input;
        input.Hour = hour;
        input.Minute = minute;
        input.Precipitation = precipitation;
        input.CameraFar = camera.Far;
        input.Eye = {camera.Position.x, camera.Position.y, camera.Position.z};
        input.LightPosition = {light.Position.x, light.Position.y, light.Position.z};
        input.LightTarget = {light.Target.x, light.Target.y, light.Target.z};
        input.SkyViewProjection = ComputeSkyViewProjection(camera.View, aspect);
        input.Light.AmbientShare = colours.AmbientShare;
        std::copy(colours.AmbientColor, colours.AmbientColor + 4, input.Light.AmbientColor);
        std::copy(colours.SunColor, colours.SunColor + 4, input.Light.SunColor);
        input.SkyTopColor = colours.SkyColor1;
        input.SkyBottomColor = colours.SkyColor2;
        input.ScreenWidth = static_cast<float>(viewport.Width);
        input.ScreenHeight = static_cast<float>(viewport.Height);
        // The fog colour leaves by its own parameter because DrawSky takes it beside the input.
        // The caller must provide room for four floats.
        std::copy(colours.FogColor, colours.FogColor + 4, fogColour);
        return input;
    }

    // The yaw that faces the sun of a time of day.
    static float YawTowardSun(int hour, int minute)
    {
        const SunLightPlacement sun = ComputeSunLight({hour, minute, 0});
        CLight light;
        light.Yaw = sun.Yaw;
        light.Pitch = sun.Pitch;
        light.Roll = sun.Roll;
        light.Distance = 1.0f;
        light.Update();
        // With x first and z second the angle is counted from +z toward +x, so a light at (1, 0,
        // 0) gives a quarter turn. The position is used as a direction, which needs a new CLight
        // to have its target at the origin; the distance cancels out.
        return std::atan2(light.Position.x, light.Position.z);
    }

    // Members are destroyed in reverse order, so m_Kept goes last and puts the globals back after
    // everything else is gone. The harness stands before the objects made on its device and so
    // outlives them.
    KeptGlobals m_Kept;
    GLRenderHarness m_Harness;
    CEffect2D m_Effect;
    CSkyShader m_Sky;
    DeviceTextureTables m_Tables;
    SkyModelSlots m_Slots;
};

// The cast is unchecked. It holds for the programs that Start creates through
// ArchiveProgramSource, so call this only on a started scene and for a program that exists.
GfxShader* DeviceProgram(const CSkyShader& sky, CSkyShader::Program program)
{
    return static_cast<GfxShaderProgram*>(sky.GetProgram(program))->Get();
}

// Arrays compare exactly, without a tolerance. An expected value has to come from the same float
// arithmetic as the drawn one, such as -1.0f / 85.0f and not a rounded decimal.
std::array<float, 4> Four(float a, float b, float c, float d)
{
    return {a, b, c, d};
}

class SkyDrawTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so slots filled or replaced in one test are
    // empty again in the next.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_Scene.Start(GfxBackendKind::Recording, 1024, 768)); }
    SkyScene m_Scene;
};

TEST_F(SkyDrawTest, SkyModelsAreFetchedOnceFromTheirRows)
{
    // These slots are separate from the scene's, so what the test stores in them never reaches a
    // draw.
    SkyModelSlots slots;
    FetchSkyModels(&slots);
    for (int i = 0; i < kSkyModelCount; ++i) {
        ASSERT_NE(slots.Models[i], nullptr) << kSkyModelNames[i];
        EXPECT_NE(slots.Models[i]->Root, nullptr);
    }
    // A filled slot keeps its model.
    CXModel other;
    slots.Models[kSkyModelSky01] = &other;
    FetchSkyModels(&slots);
    EXPECT_EQ(slots.Models[kSkyModelSky01], &other);
}

TEST_F(SkyDrawTest, TheFullPathDrawsTheGradientThenTheFourLayersWithTheirConstants)
{
    float fog[4];
    const SkyPassInput input = m_Scene.Input(17, 30, 750, 0.4f, -0.1f, fog);
    // The expected constants are taken from a plan of the same input. This test therefore shows
    // that DrawSky passes the plan on unchanged; whether the plan's numbers are right is checked
    // in the sky pass tests.
    const SkyPassPlan plan = PlanSkyPass(input);
    // Without this, draws recorded earlier would shift the indices, and record 0 would no longer
    // be the gradient.
    g_pD3DDevice->ClearCallLog();
    DrawSky(m_Scene.Context(), input, fog);

    const auto& draws = g_pD3DDevice->DrawRecords();
    ASSERT_EQ(draws.size(), 5u); // the gradient, then one subset a dome
    // The gradient: the sprite effect's own programs, no depth test.
    EXPECT_EQ(draws[0].Call.Kind, GfxCallKind::DrawPrimitive);
    EXPECT_EQ(draws[0].State.RenderStates[kRsZEnable], 0u);

    const CSkyShader& sky = m_Scene.m_Sky;
    // Each vertex register holds one column of the matrix, so the rows of the transposed copy can
    // be compared with c0 to c3 directly.
    const Matrix4 wvp = MatrixTranspose(plan.WorldViewProjection);
    // Stars at weight (1 - 1) x 0.5 = 0; "sky01" 1; the cloudy domes 0.5.
    const float weights[4] = {0.0f, 1.0f, 0.5f, 0.5f};
    // Record 0 is the gradient, so layer n sits at record n + 1 and its weight at weights[i - 1].
    // A weight of 0 does not drop a layer: the stars are still drawn here.
    for (size_t i = 1; i < 5; ++i) {
        const GfxState& s = draws[i].State;
        const bool stars = i == 1;
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].Call.Kind, GfxCallKind::DrawIndexedPrimitive);
        EXPECT_EQ(s.VertexShader, DeviceProgram(sky, stars ? CSkyShader::kStarVS : CSkyShader::kSkyVS));
        EXPECT_EQ(s.PixelShader, DeviceProgram(sky, stars ? CSkyShader::kStarPS : CSkyShader::kSkyPS));
        // With depth neither tested nor written, the domes cover each other purely by draw order,
        // and what is drawn after the sky cannot be hidden by it.
        EXPECT_EQ(s.RenderStates[kRsZEnable], 0u);
        EXPECT_EQ(s.RenderStates[kRsZWriteEnable], 0u);
        EXPECT_EQ(s.RenderStates[kRsAlphaTestEnable], 1u);
        EXPECT_EQ(s.RenderStates[kRsAlphaRef], 0u);
        EXPECT_EQ(s.RenderStates[kRsAlphaBlendEnable], 1u);
        EXPECT_EQ(s.RenderStates[kRsSrcBlend], static_cast<uint32_t>(kBlendSrcAlpha));
        // Stars are added to the gradient, which keeps its full strength behind them. The domes
        // are mixed over it instead, so a dome of weight 0.5 and opaque texture covers half.
        EXPECT_EQ(s.RenderStates[kRsDestBlend], static_cast<uint32_t>(stars ? kBlendOne : kBlendInvSrcAlpha));
        EXPECT_EQ(s.SamplerStates[0][kSampMinFilter], static_cast<uint32_t>(kFilterLinear));
        EXPECT_EQ(s.SamplerStates[0][kSampAddressU], static_cast<uint32_t>(kAddressWrap));
        ASSERT_NE(s.Textures[0], nullptr);
        EXPECT_NE(s.Textures[0], m_Scene.m_Effect.GetWhiteTexture()); // each dome has its texture
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(s.VertexConstants[r], Four(wvp.m[r][0], wvp.m[r][1], wvp.m[r][2], wvp.m[r][3]));
        EXPECT_EQ(s.VertexConstants[25], Four(0, 0, 0, 1));
        EXPECT_EQ(s.PixelConstants[14], Four(plan.LightDirection.x, plan.LightDirection.y, plan.LightDirection.z, 0));
        EXPECT_EQ(s.PixelConstants[10], Four(fog[0], fog[1], fog[2], fog[3]));
        // The two numbers are the start and slope of a line: 1 - x / 60 reaches zero at 60 for the
        // stars, 1 - x / 85 at 85 for the domes.
        EXPECT_EQ(s.PixelConstants[9], Four(1, stars ? -1.0f / 60.0f : -1.0f / 85.0f, 0, 0));
        EXPECT_EQ(s.PixelConstants[16], Four(1, 1, 1, weights[i - 1]));
        // The dome constants are written after the star layer, so at the star draw these registers
        // hold whatever was there before and are not compared.
        if (!stars) {
            EXPECT_EQ(s.PixelConstants[0], Four(1, 1, 1, 1));
            EXPECT_EQ(s.PixelConstants[2], Four(8, input.Eye.x, input.Eye.y, input.Eye.z));
            const float* a = plan.AmbientScaled;
            const float* b = plan.LightScaled;
            EXPECT_EQ(s.PixelConstants[3], Four(a[0], a[1], a[2], a[3]));
            EXPECT_EQ(s.PixelConstants[4], Four(b[0], b[1], b[2], b[3]));
        }
    }
    // The domes in their order: each draws with its own texture.
    EXPECT_NE(draws[2].State.Textures[0], draws[3].State.Textures[0]);
    EXPECT_NE(draws[3].State.Textures[0], draws[4].State.Textures[0]);

    // What the pass leaves.
    const GfxState& after = g_pD3DDevice->State();
    // Depth test and depth writes must be on again, or the scene drawn after the sky would not
    // sort by depth.
    EXPECT_EQ(after.RenderStates[kRsZEnable], 1u);
    EXPECT_EQ(after.RenderStates[kRsZWriteEnable], 1u);
    EXPECT_EQ(after.VertexShader, nullptr);
    EXPECT_EQ(after.PixelShader, nullptr);
    EXPECT_EQ(after.RenderStates[kRsAlphaTestEnable], 1u);
    EXPECT_EQ(after.RenderStates[kRsAlphaRef], 0u);
    EXPECT_EQ(after.RenderStates[kRsSrcBlend], static_cast<uint32_t>(kBlendSrcAlpha));
    EXPECT_EQ(after.RenderStates[kRsDestBlend], static_cast<uint32_t>(kBlendInvSrcAlpha));
    // The callback stays installed after the pass, unlike the programs, which are unbound. The
    // destructor of SkyScene relies on this being the state it has to undo.
    EXPECT_EQ(g_pfnMaterialCallback, &SkyMaterialCallback);
}

TEST_F(SkyDrawTest, TheSimplePathUsesVertexRegistersAndTheFixedStages)
{
    float fog[4];
    const SkyPassInput input = m_Scene.Input(23, 0, 0, 0.0f, -0.1f, fog);
    const SkyPassPlan plan = PlanSkyPass(input);
    g_pD3DDevice->ClearCallLog();
    DrawSkySimple(m_Scene.Context(), input, fog);

    const auto& draws = g_pD3DDevice->DrawRecords();
    // Three of the four layers have weight 0 at this hour, and still there are five draws, as on
    // the full path.
    ASSERT_EQ(draws.size(), 5u);
    const CSkyShader& sky = m_Scene.m_Sky;
    // At 23:00 in clear weather: the stars at full weight, the domes at 0.
    const float weights[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    for (size_t i = 1; i < 5; ++i) {
        const GfxState& s = draws[i].State;
        const bool stars = i == 1;
        SCOPED_TRACE(i);
        EXPECT_EQ(s.VertexShader, DeviceProgram(sky, stars ? CSkyShader::kStarSimpleVS : CSkyShader::kSkySimpleVS));
        EXPECT_EQ(s.PixelShader, nullptr);
        // Without a pixel program no pixel register is read, so the values move to vertex
        // registers: the light direction from p14 to c24, fog from p10 to c37, the fade line from
        // p9 to c32 and the weight from p16 to c36.
        EXPECT_EQ(s.VertexConstants[24], Four(plan.LightDirection.x, plan.LightDirection.y, plan.LightDirection.z, 0));
        EXPECT_EQ(s.VertexConstants[37], Four(fog[0], fog[1], fog[2], fog[3]));
        EXPECT_EQ(s.VertexConstants[32], Four(1, stars ? -1.0f / 60.0f : -1.0f / 85.0f, 0, 0));
        EXPECT_EQ(s.VertexConstants[36], Four(1, 1, 1, weights[i - 1]));
        if (stars)
            continue;
        EXPECT_EQ(s.VertexConstants[18], Four(1, 1, 1, 1));
        EXPECT_EQ(s.VertexConstants[20], Four(8, input.Eye.x, input.Eye.y, input.Eye.z));
        // The domes: colour from the vertex, alpha = texture x specular.
        EXPECT_EQ(s.StageStates[0][kTssColorOp], static_cast<uint32_t>(kTopSelectArg1));
        EXPECT_EQ(s.StageStates[0][kTssColorArg1], static_cast<uint32_t>(kTaDiffuse));
        EXPECT_EQ(s.StageStates[0][kTssAlphaOp], static_cast<uint32_t>(kTopModulate));
        EXPECT_EQ(s.StageStates[0][kTssAlphaArg1], static_cast<uint32_t>(kTaTexture));
        EXPECT_EQ(s.StageStates[0][kTssAlphaArg2], static_cast<uint32_t>(kTaSpecular));
    }
    const GfxState& after = g_pD3DDevice->State();
    // Stage 0 must return to texture times diffuse for both colour and alpha. Otherwise the next
    // draw without a pixel program would keep the domes' setup and show no texture colour.
    EXPECT_EQ(after.StageStates[0][kTssColorOp], static_cast<uint32_t>(kTopModulate));
    EXPECT_EQ(after.StageStates[0][kTssColorArg1], static_cast<uint32_t>(kTaTexture));
    EXPECT_EQ(after.StageStates[0][kTssColorArg2], static_cast<uint32_t>(kTaDiffuse));
    EXPECT_EQ(after.StageStates[0][kTssAlphaOp], static_cast<uint32_t>(kTopModulate));
    EXPECT_EQ(after.StageStates[0][kTssAlphaArg1], static_cast<uint32_t>(kTaTexture));
    EXPECT_EQ(after.StageStates[0][kTssAlphaArg2], static_cast<uint32_t>(kTaDiffuse));
    EXPECT_EQ(after.RenderStates[kRsZEnable], 1u);
    EXPECT_EQ(after.VertexShader, nullptr);
}

TEST_F(SkyDrawTest, ASkyModelWithoutRootFrameIsLeftOut)
{
    float fog[4];
    const SkyPassInput input = m_Scene.Input(12, 0, 500, 0.0f, -0.1f, fog);
    CXModel empty; // no root frame
    // A filled slot is not fetched again, so DrawSky meets this empty model and not the loaded
    // dome.
    m_Scene.m_Slots.Models[kSkyModelSky02Cloudy] = &empty;
    g_pD3DDevice->ClearCallLog();
    DrawSky(m_Scene.Context(), input, fog);
    // The slot belongs to the scene, which outlives the local model, so the pointer is taken out
    // before it dangles.
    m_Scene.m_Slots.Models[kSkyModelSky02Cloudy] = nullptr;
    // The gradient, the stars, "sky01" and "sky01_cloudy".
    EXPECT_EQ(g_pD3DDevice->DrawRecords().size(), 4u);
    // Leaving out a layer must not skip the end of the pass, where the depth test is turned on
    // again.
    EXPECT_EQ(g_pD3DDevice->State().RenderStates[kRsZEnable], 1u);
}

// ---------------------------------------------------------------------------
// On OpenGL

class SkyDrawGLTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_Scene.Start(GfxBackendKind::OpenGL, 1024, 768)); }

    // The colours are averages from 0 to 255, but Bright is a plain count, so its limits depend on
    // the size of the band.
    struct Region {
        float Red = 0, Green = 0, Blue = 0;
        int Bright = 0; // pixels brighter than 100 of 255
    };
    // The average colour of a band of rows (fractions of the viewport's
    // height) of the back buffer.
    Region Average(const std::vector<uint8_t>& pixels, uint32_t width, float top, float bottom)
    {
        GfxViewport viewport;
        g_pD3DDevice->GetViewport(&viewport);
        Region r;
        // The fractions are cut to whole rows and the end row is not included, so bands that meet
        // at the same fraction share no row. In a viewport 768 high, 0.7 gives 537.6 and so row
        // 537.
        const uint32_t y0 = viewport.Y + static_cast<uint32_t>(top * static_cast<float>(viewport.Height));
        const uint32_t y1 = viewport.Y + static_cast<uint32_t>(bottom * static_cast<float>(viewport.Height));
        size_t n = 0;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = viewport.X; x < viewport.X + viewport.Width; ++x) {
                // A row is as long as the back buffer, not the viewport, so `width` must be the
                // one ReadBackBuffer returned. Pixels take four bytes, blue first.
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                r.Blue += p[0];
                r.Green += p[1];
                r.Red += p[2];
                // The mean is a whole-number division: channels of 90, 110 and 104 sum to 304,
                // give 101 and count; a sum of 302 gives 100 and does not.
                r.Bright += (p[0] + p[1] + p[2]) / 3 > 100;
                ++n;
            }
        // The band must hold at least one pixel, or this divides zero by zero.
        r.Red /= static_cast<float>(n);
        r.Green /= static_cast<float>(n);
        r.Blue /= static_cast<float>(n);
        return r;
    }

    // Draws the sky on the path and saves the screenshot (`file` is its
    // stem); the back buffer's pixels.
    std::vector<uint8_t> Shoot(const char* file, int hour, int minute, int precipitation, bool simple,
                               uint32_t* width)
    {
        float fog[4];
        const SkyPassInput input =
            m_Scene.Input(hour, minute, precipitation, SkyScene::YawTowardSun(hour, minute), -0.12f, fog);
        g_pD3DDevice->BeginScene();
        // The target starts as opaque black, so brightness found by the tests comes from the sky
        // pass and not from an earlier shot.
        g_pD3DDevice->Clear(0, nullptr, kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0);
        if (simple)
            DrawSkySimple(m_Scene.Context(), input, fog);
        else
            DrawSky(m_Scene.Context(), input, fog);
        g_pD3DDevice->EndScene();
        EXPECT_TRUE(SaveViewportScreenshot(file));
        std::vector<uint8_t> pixels;
        uint32_t height = 0;
        EXPECT_TRUE(g_pD3DDevice->ReadBackBuffer(&pixels, width, &height));
        return pixels;
    }

    SkyScene m_Scene;
};

TEST_F(SkyDrawGLTest, DayDuskAndNightSkies)
{
    uint32_t width = 0;
    // Noon in the benchmark's weather: a blue sky with fair-weather clouds.
    const std::vector<uint8_t> day = Shoot("sky_day", 12, 0, 500, false, &width);
    const Region dayTop = Average(day, width, 0.0f, 0.3f);
    EXPECT_GT(dayTop.Blue, dayTop.Red + 30) << "a blue sky";
    EXPECT_GT(dayTop.Blue, 150);

    // Half past five, toward the setting sun under broken cloud: warm low
    // down, darker above.
    const std::vector<uint8_t> dusk = Shoot("sky_dusk", 17, 30, 600, false, &width);
    const Region duskTop = Average(dusk, width, 0.0f, 0.2f);
    // Rows count down from the top, so 0.7 to 1.0 is the lowest part of the picture, nearest the
    // horizon.
    const Region duskLow = Average(dusk, width, 0.7f, 1.0f);
    EXPECT_GT(duskLow.Red, duskLow.Blue) << "a warm horizon";
    EXPECT_LT(duskTop.Red + duskTop.Green + duskTop.Blue, dayTop.Red + dayTop.Green + dayTop.Blue);

    // Eleven at night in clear weather: dark, with stars.
    const std::vector<uint8_t> night = Shoot("sky_night", 23, 0, 0, false, &width);
    const Region nightAll = Average(night, width, 0.0f, 0.8f);
    EXPECT_LT(nightAll.Red + nightAll.Green + nightAll.Blue, 3 * 50.0f) << "a dark sky";
    // The average alone cannot show stars: a hundred bright pixels hardly move the mean of
    // hundreds of thousands. The count proves them, while the average keeps the sky dark.
    EXPECT_GT(nightAll.Bright, 100) << "stars";

    // Bad weather in the afternoon: the overcast and the low cloud close the
    // sky, greyer than the fair day.
    const std::vector<uint8_t> overcast = Shoot("sky_overcast", 15, 0, 1000, false, &width);
    const Region overcastTop = Average(overcast, width, 0.0f, 0.3f);
    // Blue minus red measures how blue the sky is, whatever its brightness. If the fair day has a
    // difference of 60, the overcast must stay below 30.
    EXPECT_LT(overcastTop.Blue - overcastTop.Red, (dayTop.Blue - dayTop.Red) / 2) << "grey, not blue";

    // The simple path draws the same skies.
    const std::vector<uint8_t> simpleDusk = Shoot("sky_dusk_simple", 17, 30, 600, true, &width);
    // The two paths are not compared pixel by pixel; the simple one only has to show the same warm
    // horizon and, below, the stars.
    const Region simpleLow = Average(simpleDusk, width, 0.7f, 1.0f);
    EXPECT_GT(simpleLow.Red, simpleLow.Blue);
    const std::vector<uint8_t> simpleNight = Shoot("sky_night_simple", 23, 0, 0, true, &width);
    EXPECT_GT(Average(simpleNight, width, 0.0f, 0.8f).Bright, 100);
}

} // namespace
