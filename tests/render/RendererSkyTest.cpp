// The renderer's sky pass, selection mask and light colours: what the
// renderer hands the passes of its own state and of its owner's.
#include "GLibFixture.h"

#include "Common/CEffect2D.h"
#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "platform/PlatPath.h"
#include "render/ArchiveShaderPrograms.h"
#include "render/MappedPackFile.h"
#include "render/ModelTables.h"
#include "render/XModel.h"
#include "support/SampleRunFiles.h"

#include <array>
#include <string>

namespace {

// The renderer's colours are plain float arrays, which EXPECT_EQ would compare by address. A
// std::array compares by value, and exactly, so this suits values that reach a register unchanged.
std::array<float, 4> Four(const float* v)
{
    return {v[0], v[1], v[2], v[3]};
}

std::array<float, 4> Four(float a, float b, float c, float d)
{
    return {a, b, c, d};
}

// Constant register n is expected to hold column n of a Matrix4, whose first index is the row;
// m.m[n] would be the wrong four values.
std::array<float, 4> Column(const Matrix4& m, int column)
{
    return {m.m[0][column], m.m[1][column], m.m[2][column], m.m[3][column]};
}

void ExpectNear(const float* actual, std::array<float, 4> expected)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "component " << i;
}

// Gives each test a loaded GLib, the sky rows of the model tables, and a renderer and camera with
// fixed values. The sun, ambient and fog colours differ, so one that lands in another's register
// shows.
class RendererSkyTest : public GLibFixture {
protected:
    void SetUp() override
    {
        GLibFixture::SetUp();
        Lib = MakeLoaded();
        ASSERT_NE(Lib, nullptr);
        // The sky rows of the sample models, their textures from the
        // library's packages.
        ClearModelTables(&m_Context, Lib);
        CMappedPackFile archive;
        ASSERT_TRUE(archive.Open(SampleRunFile("Data/xbg.bin").c_str()));
        // rfind with position 0 is a prefix test. Each matching row is loaded as a table of one,
        // so the other rows stay as ClearModelTables left them.
        for (ModelTableRow& row : g_StructureModels)
            if (row.Full.ModelName.rfind("sky", 0) == 0)
                LoadModelTable(&m_Context, &row, 1, archive);

        Renderer& r = Lib->GetRenderer();
        r.ClockHour = 23;
        r.ClockMinute = 0;
        r.SkyColor1 = 0xFF102030u;
        r.SkyColor2 = 0xFF405060u;
        r.Light.AmbientShare = 0.25f;
        const float sun[4] = {0.8f, 0.6f, 0.4f, 1.0f};
        const float ambient[4] = {0.2f, 0.3f, 0.5f, 1.0f};
        const float fog[4] = {0.3f, 0.35f, 0.45f, 1.0f};
        for (int i = 0; i < 4; ++i) {
            r.Light.SunColor[i] = sun[i];
            r.Light.AmbientColor[i] = ambient[i];
            r.FogColor[i] = fog[i];
        }
        Camera.Target = {2560.0f, 40.0f, -2560.0f, 1.0f};
        Camera.Yaw = 0.5f;
        Camera.Pitch = -0.1f;
        Camera.Distance = 250.0f;
        Camera.Aspect = 1024.0f / 768.0f;
        Camera.Far = 1800.0f;
        // Must come after the camera fields are set and before the next line, which reads
        // Camera.View.
        Camera.UpdateMatrices();
        r.SkyViewProjection = ComputeSkyViewProjection(Camera.View, Camera.Aspect);
    }
    void TearDown() override
    {
        // The tables and the callback pair are globals and outlive the fixture, so they are
        // cleared here, before the base fixture is taken down.
        ReleaseModelTables();
        g_pfnMaterialCallback = nullptr;
        g_pMaterialCallbackContext = nullptr;
        GLibFixture::TearDown();
    }

    GLib* Lib = nullptr;
    CCamera Camera;
    const Vector4 LightPosition{3000.0f, 900.0f, -2000.0f, 1.0f};
    const Vector4 LightTarget{2560.0f, 40.0f, -2560.0f, 1.0f};

private:
    ModelLoadContext m_Context;
};

// Runs both paths at chosen hours and precipitation and reads the device state recorded with each
// draw. The order is fixed: draw 0 is the gradient, draw 1 the stars, draws 2 to 4 the other
// domes.
TEST_F(RendererSkyTest, TheSkyIsDrawnWithTheRenderersClockColoursAndTheOwnersPrograms)
{
    Renderer& r = Lib->GetRenderer();
    const CSkyShader* sky = Lib->GetShaderSets().Sky.get();
    ASSERT_NE(sky, nullptr);
    const Vector3 eye{Camera.Position.x, Camera.Position.y, Camera.Position.z};
    const Matrix4 wvp = MatrixMultiply(ComputeSkyWorldMatrix(1800.0f, eye), r.SkyViewProjection);
    // The expected light values come from the renderer's own scaling, so this test checks only
    // where they go; the light colour test below checks the arithmetic.
    float a[4], b[4];
    r.ScaleAmbientColor(a);
    r.ScaleLightColor(b);

    struct Case {
        bool Simple;
        int Hour, Precipitation;
        float Weights[4]; // stars, "sky01", "sky02_cloudy", "sky01_cloudy"
    };
    // In the full path 23:00 without precipitation shows the stars alone, and 12:00 with 1000
    // shows the other three domes at full weight. In the simple path 17:00 gives four zeros, yet
    // the domes are still drawn.
    const Case cases[] = {
        {false, 23, 0, {1, 0, 0, 0}},
        {false, 12, 1000, {0, 1, 1, 1}},
        {true, 17, 0, {0, 0, 0, 0}},
        {true, 5, 250, {0.5f, 0.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Simple ? "simple " : "full ") + std::to_string(c.Hour) + ":00 p " +
                     std::to_string(c.Precipitation));
        r.ClockHour = c.Hour;
        g_pD3DDevice->ClearCallLog();
        if (c.Simple)
            r.DrawSkySimple(Camera, LightPosition, LightTarget, c.Precipitation);
        else
            r.DrawSky(Camera, LightPosition, LightTarget, c.Precipitation);

        // The slots hold the four domes of their rows.
        for (int i = 0; i < kSkyModelCount; ++i)
            ASSERT_NE(r.SkyModels.Models[i], nullptr) << kSkyModelNames[i];

        const auto& draws = g_pD3DDevice->DrawRecords();
        ASSERT_EQ(draws.size(), 5u);
        // The gradient over the viewport: the sky's top colour above, its
        // bottom colour below.
        const GfxDrawRecord& gradient = draws[0];
        const GfxState::Stream& stream = gradient.State.Streams[0];
        ASSERT_NE(stream.Buffer, nullptr);
        void* data = nullptr;
        // Call.B counts vertices from the stream's offset, so it is scaled by the vertex size to
        // find the gradient's first corner.
        ASSERT_EQ(stream.Buffer->Lock(stream.Offset + gradient.Call.B * sizeof(SpriteVertex),
                                      4 * sizeof(SpriteVertex), &data, kLockReadOnly),
                  kGfxOk);
        const auto* v = static_cast<const SpriteVertex*>(data);
        const float corners[4][2] = {{0, 0}, {1024, 0}, {0, 768}, {1024, 768}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(v[i].X, corners[i][0]) << i;
            EXPECT_EQ(v[i].Y, corners[i][1]) << i;
            EXPECT_EQ(v[i].Colour, i < 2 ? r.SkyColor1 : r.SkyColor2) << i;
        }
        stream.Buffer->Unlock();

        for (size_t i = 1; i < 5; ++i) {
            SCOPED_TRACE(i);
            const GfxState& s = draws[i].State;
            const bool stars = i == 1;
            const CSkyShader::Program vertex = c.Simple ? (stars ? CSkyShader::kStarSimpleVS : CSkyShader::kSkySimpleVS)
                                                        : (stars ? CSkyShader::kStarVS : CSkyShader::kSkyVS);
            EXPECT_EQ(s.VertexShader, static_cast<GfxShaderProgram*>(sky->GetProgram(vertex))->Get());
            for (int col = 0; col < 4; ++col)
                EXPECT_EQ(s.VertexConstants[col], Column(wvp, col));
            // The simple path's registers are vertex ones, the full path's pixel.
            auto reg = [&](uint32_t simple, uint32_t full) {
                return c.Simple ? s.VertexConstants[simple] : s.PixelConstants[full];
            };
            // The dome's weight travels as the alpha of a white colour: in the 5:00 case draws 1
            // and 2 expect (1, 1, 1, 0.5). Weights has no entry for the gradient, hence i - 1.
            EXPECT_EQ(reg(36, 16), Four(1, 1, 1, c.Weights[i - 1]));
            EXPECT_EQ(reg(37, 10), Four(r.FogColor));
            if (!stars) {
                EXPECT_EQ(reg(20, 2), Four(8, eye.x, eye.y, eye.z));
                EXPECT_EQ(reg(27, 3), Four(a));
                EXPECT_EQ(reg(28, 4), Four(b));
            }
            // Each subset on the dome's own texture.
            EXPECT_NE(s.Textures[0], g_WhiteTexture);
        }
        EXPECT_EQ(g_pD3DDevice->State().RenderStates[kRsZEnable], 1u);
    }
}

TEST_F(RendererSkyTest, TheSelectionMaskIsDrawnIntoTheRenderersTargetFromItsEyeHeight)
{
    Renderer& r = Lib->GetRenderer();
    ASSERT_NE(r.SelectionMaskTarget.GetTexture(), nullptr);
    // The fields run x, z, x, z, so the centre is ((40 + 100) / 2, (-60 - 140) / 2) = (70, -100),
    // the point the camera below stands over.
    const SelectionBox box{40.0f, -60.0f, 100.0f, -140.0f};
    g_pD3DDevice->ClearCallLog();
    r.RenderSelectionMask(box);

    ASSERT_EQ(g_pD3DDevice->DrawRecords().size(), 1u);
    // The draw's target is compared with the one bound now; they differ only if the target was
    // changed after the draw.
    EXPECT_NE(g_pD3DDevice->DrawRecords()[0].State.RenderTarget, g_pD3DDevice->State().RenderTarget);
    // The mask camera 1000 above the box's centre, looking down.
    const Matrix4 view = r.BuildSelectionMaskView({70.0f, 1000.0f, -100.0f});
    const SelectionMaskProjection mask = ComputeSelectionMaskProjection(box, SelectionMaskOrientation());
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_FLOAT_EQ(view.m[i][j], mask.View.m[i][j]) << i << "," << j;
    // Read from the device after the pass and not from the draw, because the matrix has to stay
    // loaded in registers 44 to 47.
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(g_pD3DDevice->State().VertexConstants[44 + col], Column(mask.ViewProjection, col));
    // The box's centre seen from the mask camera lies 1000 below it.
    const Vector4 centre = Vec4Transform(Vector4{70.0f, 0.0f, -100.0f, 1.0f}, view);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 1000.0f, 1e-3f);
}

TEST_F(RendererSkyTest, LightColoursComeFromTheRenderersLightBlock)
{
    Renderer& r = Lib->GetRenderer();
    r.Light.AmbientShare = 0.5f;
    const float sun[3] = {0.2f, 0.4f, 0.1f};
    for (int i = 0; i < 3; ++i)
        r.Light.SunColor[i] = sun[i];
    float out[4];
    r.NormalizeAmbientColor(out);
    // The sun colour is divided by its largest channel and scaled by 0.5: 0.2 / 0.4 * 0.5 = 0.25,
    // and the largest channel itself becomes 0.5. Alpha is 1 throughout.
    EXPECT_NEAR(out[0], 0.25f, 1e-6f);
    EXPECT_NEAR(out[1], 0.5f, 1e-6f);
    EXPECT_NEAR(out[2], 0.125f, 1e-6f);
    EXPECT_EQ(out[3], 1.0f);
    // ScaleAmbientColor works on SunColor without the division, 0.4 * 0.5 = 0.2, while
    // ScaleLightColor works on the AmbientColor from SetUp, 0.3 * 0.5 = 0.15.
    r.ScaleAmbientColor(out);
    ExpectNear(out, {0.1f, 0.2f, 0.05f, 1.0f});
    r.ScaleLightColor(out);
    ExpectNear(out, {0.1f, 0.15f, 0.25f, 1.0f});

    // A black sun: no largest channel to divide by.
    for (int i = 0; i < 3; ++i)
        r.Light.SunColor[i] = 0.0f;
    // Dividing 0 by 0 would give NaN, which equals nothing, so the exact compare rules that out
    // too.
    r.NormalizeAmbientColor(out);
    EXPECT_EQ(Four(out), Four(0, 0, 0, 1));
}

} // namespace
