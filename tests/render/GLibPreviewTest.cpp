// The scene's light points and the structure preview's render target: where
// the preview draws, with which lights and programs, and what it gives back.
#include "GLibFixture.h"

#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "platform/PlatPath.h"
#include "render/ArchiveShaderPrograms.h"
#include "render/MappedPackFile.h"
#include "render/MaterialContext.h"
#include "render/ModelTables.h"
#include "render/ObjectSpaceDirection.h"
#include "render/XModel.h"
#include "support/SampleRunFiles.h"

#include <array>
#include <cmath>
#include <string>

namespace {

using Reg = std::array<float, 4>;

// Point B is the camera's target. Point A lies the camera's distance away from it in the sun's
// direction, so A minus B gives the direction and its length gives the distance.
TEST(SceneLightPointsTest, PointAIsAtTheCamerasDistanceTowardTheSun)
{
    CCamera camera;
    camera.Target = {2560.0f, 40.0f, -2560.0f, 1.0f};
    CLight sun;
    struct Case {
        float Yaw, Pitch, Roll, Distance;
    };
    // The first pitch is a full turn, which leaves no tilt from the pitch. The others combine the
    // angles, and distances from 80 to 1500 show that the length does not depend on them.
    const Case cases[] = {
        {0.0f, 6.2831855f, 0.43633232f, 300.0f}, // noon: tilted by the roll alone
        {1.2f, 4.0f, 0.43633232f, 80.0f},
        {-2.0f, 0.3f, 0.0f, 1500.0f},
    };
    for (const Case& c : cases) {
        sun.Yaw = c.Yaw;
        sun.Pitch = c.Pitch;
        sun.Roll = c.Roll;
        camera.Distance = c.Distance;
        Vector3 a, b;
        GLib::ComputeSceneLightPoints(camera, sun, &a, &b);
        // Compared exactly, because B is the target itself and no rounding may creep in.
        EXPECT_EQ(b.x, 2560.0f);
        EXPECT_EQ(b.y, 40.0f);
        EXPECT_EQ(b.z, -2560.0f);
        const Vector3 d = a - b;
        // The tolerance grows with the distance: 0.003 at 300 and 0.015 at 1500, in step with
        // float precision.
        EXPECT_NEAR(Vec3Length(d), c.Distance, c.Distance * 1e-5f);
    }
    // At noon the sun is 25 degrees off the vertical.
    sun.Yaw = 0.0f;
    sun.Pitch = 6.2831855f;
    sun.Roll = 0.43633232f;
    camera.Distance = 300.0f;
    Vector3 a, b;
    GLib::ComputeSceneLightPoints(camera, sun, &a, &b);
    // The height of A over B, divided by the distance, is the cosine of the angle from the
    // vertical: 300 x cos 25 degrees is about 271.9.
    EXPECT_NEAR(std::acos((a.y - b.y) / 300.0f), 0.43633232f, 1e-4f);

    // A camera at distance 0 puts A on B: the passes' light direction is
    // then zero, never NaN.
    camera.Distance = 0.0f;
    GLib::ComputeSceneLightPoints(camera, sun, &a, &b);
    // Normalising a zero vector would divide by zero. NaN compares unequal to everything, so the
    // checks below would catch it.
    const Vector4 direction = CalcObjectSpaceDirection(a, b, MatrixRotationY(0.7f));
    EXPECT_EQ(direction.x, 0.0f);
    EXPECT_EQ(direction.y, 0.0f);
    EXPECT_EQ(direction.z, 0.0f);
}

// Runs each test with the Simple profile off and on. SetUp loads one real structure model and
// prepares a camera, a light and recognisable renderer matrices.
class GLibPreviewTest : public GLibFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        GLibFixture::SetUp();
        // Set before the library is made, so that loading and drawing see the same profile.
        GetAppProfile().Simple = GetParam() ? 1 : 0;
        Lib = MakeLoaded();
        ASSERT_NE(Lib, nullptr);
        // The load context has to be tied to this library before LoadModelTable uses it.
        ClearModelTables(&m_Load, Lib);
        CMappedPackFile archive;
        ASSERT_TRUE(archive.Open(SampleRunFile("Data/xbg.bin").c_str()));
        for (ModelTableRow& row : g_StructureModels) {
            if (row.Full.ModelName == "a000") {
                // Passes the matching row as a table of length one, so no other structure model is
                // loaded.
                LoadModelTable(&m_Load, &row, 1, archive);
                // Borrowed from the table row, and therefore not to be used after
                // ReleaseModelTables in TearDown.
                Model = row.Full.Model;
            }
        }
        ASSERT_TRUE(IsDrawableModel(Model));

        Camera.SetProjection(1.0f, 1.0f, 400.0f);
        Camera.Pitch = 0.7f;
        Camera.Distance = 140.0f;
        Camera.Target = {0.0f, 10.0f, 0.0f, 0.0f};
        // Comes after the angle, distance and target are set. The tests read the resulting View
        // and Projection when they work out the expected transform.
        Camera.UpdateMatrices();
        Light.Yaw = -0.3490658700466156f;
        Light.Pitch = -0.6108652949333191f;
        Light.Distance = 80.0f;
        // Works out the light's position from the angles and distance above; the direction check
        // relies on it.
        Light.Update();

        Renderer& r = Lib->GetRenderer();
        // Deliberately not identity: if the preview failed to put the renderer's matrices back,
        // identity matrices could hide it.
        r.View = MatrixTranslation(1.0f, 2.0f, 3.0f);
        r.Projection = MatrixScaling(2.0f, 3.0f, 4.0f);
    }
    void TearDown() override
    {
        // The models go before the fixture takes down the library they were loaded with. The
        // material callback is global and stays set after a preview, so it is cleared as well.
        ReleaseModelTables();
        g_pfnMaterialCallback = nullptr;
        g_pMaterialCallbackContext = nullptr;
        GLibFixture::TearDown();
    }

    GfxShader* Program(CStructShader::Program program) const
    {
        // The set returns a general program type, so it is cast to reach the device shader that
        // the draw records hold. A missing program gives null.
        auto* p = static_cast<GfxShaderProgram*>(Lib->GetShaderSets().Struct->GetProgram(program));
        return p ? p->Get() : nullptr;
    }
    static bool SameMatrix(const Matrix4& a, const Matrix4& b)
    {
        // Exact comparison without a tolerance, because restoring a saved matrix involves no
        // arithmetic.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (a.m[i][j] != b.m[i][j])
                    return false;
        return true;
    }

    GLib* Lib = nullptr;
    CXModel* Model = nullptr;
    CCamera Camera;
    CLight Light;

private:
    ModelLoadContext m_Load;
};

TEST_P(GLibPreviewTest, AModelIsDrawnIntoThePreviewTargetWithItsOwnLights)
{
    const bool simple = GetParam();
    Renderer& r = Lib->GetRenderer();
    // Copies, not references, since the preview changes the renderer's matrices while it runs.
    const Matrix4 savedView = r.View, savedProjection = r.Projection;
    const Matrix4 world = MatrixRotationY(0.5f);
    g_pD3DDevice->ClearCallLog();
    Lib->RenderModelPreview(Camera, Light, Model, world);

    // Cleared to the preview colour, drawn into the preview surface.
    bool cleared = false;
    // The clear colour is in B. It is enough that one clear has it, so further clears do not
    // matter.
    for (const GfxCall& call : g_pD3DDevice->CallLog())
        if (call.Kind == GfxCallKind::Clear && call.B == 0x7F000818u)
            cleared = true;
    EXPECT_TRUE(cleared);
    const auto& draws = g_pD3DDevice->DrawRecords();
    ASSERT_FALSE(draws.empty());
    for (const GfxDrawRecord& draw : draws) {
        EXPECT_EQ(draw.State.RenderTarget, Lib->GetPreviewTarget()->m_pSurface);
        // The simple path pairs its own vertex program with no pixel program, leaving pixels to
        // the fixed texture stages. The full path uses a program for both.
        EXPECT_EQ(draw.State.VertexShader,
                  Program(simple ? CStructShader::kStructConstSimpleVS : CStructShader::kStructVS));
        EXPECT_EQ(draw.State.PixelShader, simple ? nullptr : Program(CStructShader::kStructConstPS));
        // Vertex constants 21 and 22 add up to one in each colour channel (0.7 + 0.3). Pixel
        // constant 13 repeats the first of them.
        EXPECT_EQ(draw.State.VertexConstants[21], (Reg{0.7f, 0.7f, 0.7f, 1.0f}));
        EXPECT_EQ(draw.State.VertexConstants[22], (Reg{0.3f, 0.3f, 0.3f, 1.0f}));
        EXPECT_EQ(draw.State.PixelConstants[13], (Reg{0.7f, 0.7f, 0.7f, 1.0f}));
        EXPECT_EQ(draw.State.RenderStates[kRsZFunc], kCmpLessEqual);
        EXPECT_EQ(draw.State.RenderStates[kRsCullMode], kCullCcw);
    }
    // Transform and light constants of the model.
    const GfxDrawRecord& draw = draws.front();
    // Vectors are rows here, so the order is world, then view, then projection.
    const Matrix4 wvp = MatrixMultiply(MatrixMultiply(world, Camera.View), Camera.Projection);
    for (int i = 0; i < 4; ++i) {
        // The constants hold the matrix transposed: register 0 is its first column, and likewise
        // register 4 for the world matrix. The first column stands for the whole matrix.
        EXPECT_NEAR(draw.State.VertexConstants[0][static_cast<size_t>(i)], wvp.m[i][0], 1e-4f);
        EXPECT_NEAR(draw.State.VertexConstants[4][static_cast<size_t>(i)], world.m[i][0], 1e-6f);
    }
    // Takes the world matrix because the direction is given in the model's own space, which turns
    // with the model.
    const Vector4 direction = CalcObjectSpaceDirection(XYZ(Light.Position), XYZ(Light.Target), world);
    EXPECT_EQ(draw.State.VertexConstants[24], (Reg{direction.x, direction.y, direction.z, direction.w}));
    EXPECT_EQ(draw.State.PixelConstants[14], draw.State.VertexConstants[24]);
    EXPECT_EQ(g_pfnMaterialCallback, simple ? &PreviewMaterialCallback : &ModelMaterialCallback);

    // Back on the screen with the renderer's matrices as they were.
    EXPECT_NE(g_pD3DDevice->State().RenderTarget, Lib->GetPreviewTarget()->m_pSurface);
    EXPECT_TRUE(SameMatrix(r.View, savedView));
    EXPECT_TRUE(SameMatrix(r.Projection, savedProjection));
    EXPECT_EQ(g_pD3DDevice->State().VertexShader, nullptr);
    if (simple) {
        // Without a pixel program the texture stages decide the colour, so the simple path must
        // leave stage 0 modulating and stage 1 off for later draws.
        EXPECT_EQ(g_pD3DDevice->State().StageStates[0][kTssColorOp], kTopModulate);
        EXPECT_EQ(g_pD3DDevice->State().StageStates[1][kTssColorOp], kTopDisable);
    }
}

TEST_P(GLibPreviewTest, APreviewOfNothingOnlyClearsTheTarget)
{
    g_pD3DDevice->ClearCallLog();
    Lib->RenderModelPreview(Camera, Light, nullptr, Matrix4::Identity());
    // A model without meshes has to behave like no model at all. The log is not cleared in
    // between, so the checks cover both calls.
    CXModel empty;
    Lib->RenderModelPreview(Camera, Light, &empty, Matrix4::Identity());
    EXPECT_TRUE(g_pD3DDevice->DrawRecords().empty());
    int clears = 0;
    for (const GfxCall& call : g_pD3DDevice->CallLog())
        clears += call.Kind == GfxCallKind::Clear && call.B == 0x7F000818u;
    // One clear for each call: the target shows an empty preview rather than the last model drawn.
    EXPECT_EQ(clears, 2);
}

// The parameter is the Simple profile flag, so false runs as "Full" and true as "Simple".
INSTANTIATE_TEST_SUITE_P(Paths, GLibPreviewTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Simple" : "Full"; });

} // namespace
