/*
 * Checks the numbers behind a sky pass without drawing anything. PlanSkyPass turns one input into
 * a plan of gradient, layers, light and matrices, and the constant setters write that plan to the
 * installed shader device, here a recorder whose log and register maps the tests read. The setters
 * take no device, so a recorder has to be installed before they run. The helper functions for star
 * alpha, layer weights and matrices are also tested on their own, as is the object-space
 * direction.
 */
#include "math/MatrixMath.h"
#include "render/ObjectSpaceDirection.h"
#include "render/SkyPass.h"

#include "ShaderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

TEST(SkyPassTest, StarAlphaFadesOutAtDawnAndInAtDusk)
{
    struct Case {
        int Hour, Minute;
        float Alpha;
    };
    // The fade is linear over one hour: 5:45 gives 1 - 45 / 60 = 0.25, and 17:30 gives 30 / 60 =
    // 0.5. The cases on both sides of each hour pin the ends, where a wrong comparison would jump.
    const Case cases[] = {
        {0, 0, 1.0f},   {4, 59, 1.0f},  {5, 0, 1.0f},  {5, 30, 0.5f},  {5, 45, 0.25f}, {6, 0, 0.0f},
        {12, 0, 0.0f},  {16, 59, 0.0f}, {17, 0, 0.0f}, {17, 30, 0.5f}, {18, 0, 1.0f},  {23, 0, 1.0f},
        {23, 59, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(StarAlpha(c.Hour, c.Minute), c.Alpha) << c.Hour << ":" << c.Minute;
}

TEST(SkyPassTest, LayerWeightsByTimeAndPrecipitation)
{
    struct Case {
        int Hour, Minute, Precipitation;
        float Stars, Sky01, Cloudy;
    };
    // The cases fit two halves of the precipitation range. Up to 500 "sky01" comes in as p / 500
    // and the stars go out by the same share: at 23:00 and 250 both are 0.5. Above 500 "sky01"
    // stays at 1 and the cloudy weight is (p - 500) / 500, so 750 gives 0.5.
    const Case cases[] = {
        {5, 30, 0, 0.5f, 0.0f, 0.0f},    {12, 0, 0, 0.0f, 0.0f, 0.0f},    {17, 30, 0, 0.5f, 0.0f, 0.0f},
        {5, 30, 500, 0.0f, 1.0f, 0.0f},  {12, 0, 500, 0.0f, 1.0f, 0.0f},  {17, 30, 500, 0.0f, 1.0f, 0.0f},
        {5, 30, 1000, 0.0f, 1.0f, 1.0f}, {12, 0, 1000, 0.0f, 1.0f, 1.0f}, {17, 30, 1000, 0.0f, 1.0f, 1.0f},
        {23, 0, 0, 1.0f, 0.0f, 0.0f},    {23, 0, 250, 0.5f, 0.5f, 0.0f},  {23, 0, 750, 0.0f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        const SkyLayerWeights w = ComputeSkyLayerWeights(c.Hour, c.Minute, c.Precipitation);
        EXPECT_FLOAT_EQ(w.Stars, c.Stars) << c.Hour << ":" << c.Minute << " p " << c.Precipitation;
        EXPECT_FLOAT_EQ(w.Sky01, c.Sky01) << c.Hour << ":" << c.Minute << " p " << c.Precipitation;
        EXPECT_FLOAT_EQ(w.Cloudy, c.Cloudy) << c.Hour << ":" << c.Minute << " p " << c.Precipitation;
    }
}

TEST(SkyPassTest, DomesAreScaledByTheFarDistanceAndCentredOnTheEye)
{
    const Vector3 eye{100.0f, 250.0f, -40.0f};
    for (float far : {900.0f, 1800.0f, 450.0f}) {
        const Matrix4 world = ComputeSkyWorldMatrix(far, eye);
        // The scale follows the far distance, 10 at 1800 and 2.5 at 450, so the domes keep their
        // size relative to the far plane.
        const float scale = far / 900.0f * 5.0f;
        Matrix4 expected = MatrixScaling(scale, scale, scale);
        // Only the translation row is replaced after scaling, so the eye position itself is not
        // multiplied by the scale.
        expected.SetRow(3, eye, 1.0f);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_FLOAT_EQ(world.m[i][j], expected.m[i][j]) << far << " [" << i << "][" << j << "]";
    }
    // A plain number beside the formula, so that the same slip in the formula here and in the code
    // would still show.
    EXPECT_FLOAT_EQ(ComputeSkyWorldMatrix(900.0f, eye).m[0][0], 5.0f);
}

// The light stands (30, 40, 0) from its target, a distance of 50, which makes the direction (0.6,
// 0.8, 0). At 17:30 without precipitation the stars have half weight and the other layers none.
SkyPassInput SampleInput()
{
    SkyPassInput input;
    input.Hour = 17;
    input.Minute = 30;
    input.Precipitation = 0;
    input.CameraFar = 900.0f;
    input.Eye = {10.0f, 20.0f, 30.0f};
    input.LightPosition = {40.0f, 50.0f, 30.0f};
    input.LightTarget = {10.0f, 10.0f, 30.0f};
    input.SkyViewProjection = Matrix4::Identity();
    input.Light.AmbientShare = 0.25f;
    const float ambient[4] = {0.2f, 0.4f, 0.6f, 1.0f};
    const float sun[4] = {1.0f, 0.8f, 0.4f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        input.Light.AmbientColor[i] = ambient[i];
        input.Light.SunColor[i] = sun[i];
    }
    input.SkyTopColor = 0xFF102040u;
    input.SkyBottomColor = 0xFFA0C0E0u;
    input.ScreenWidth = 1280.0f;
    input.ScreenHeight = 720.0f;
    return input;
}

TEST(SkyPassTest, PlanHasTheGradientTheLayersAndTheLight)
{
    const SkyPassPlan plan = PlanSkyPass(SampleInput());

    const SkyGradientVertex expected[4] = {{0, 0, 0xFF102040u},
                                           {1280, 0, 0xFF102040u},
                                           {0, 720, 0xFFA0C0E0u},
                                           {1280, 720, 0xFFA0C0E0u}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(plan.Gradient[i].X, expected[i].X) << i;
        EXPECT_EQ(plan.Gradient[i].Y, expected[i].Y) << i;
        EXPECT_EQ(plan.Gradient[i].Color, expected[i].Color) << i;
    }

    // The array order is the draw order, and the star layer must come first because it has its own
    // programs, blending and fade slope.
    const SkyModel order[4] = {kSkyModelStars, kSkyModelSky01, kSkyModelSky02Cloudy, kSkyModelSky01Cloudy};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(plan.Layers[i].Model, order[i]) << i;
        EXPECT_EQ(plan.Layers[i].Stars, i == 0) << i;
        EXPECT_FLOAT_EQ(plan.Layers[i].FadeSlope, i == 0 ? -1.0f / 60.0f : -1.0f / 85.0f) << i;
    }
    EXPECT_STREQ(kSkyModelNames[plan.Layers[0].Model], "sky_star");
    EXPECT_STREQ(kSkyModelNames[plan.Layers[2].Model], "sky02_cloudy");
    EXPECT_STREQ(kSkyModelNames[plan.Layers[3].Model], "sky01_cloudy");
    EXPECT_FLOAT_EQ(plan.Layers[0].Weight, 0.5f);

    // Toward the light (30, 40, 0) from the target; the uniform scale and
    // the translation leave the direction alone.
    EXPECT_NEAR(plan.LightDirection.x, 0.6f, 1e-6f);
    EXPECT_NEAR(plan.LightDirection.y, 0.8f, 1e-6f);
    EXPECT_NEAR(plan.LightDirection.z, 0.0f, 1e-6f);
    EXPECT_EQ(plan.LightDirection.w, 0.0f);

    // Sun x (1 - s) and ambient x s.
    EXPECT_FLOAT_EQ(plan.AmbientScaled[0], 0.75f);
    // Mind the names: AmbientScaled carries the sun colour, here 0.8 x 0.75 = 0.6, and LightScaled
    // the ambient colour, 0.4 x 0.25 = 0.1. The fourth component stays 1 in both and is not
    // scaled.
    EXPECT_FLOAT_EQ(plan.AmbientScaled[1], 0.6f);
    EXPECT_FLOAT_EQ(plan.AmbientScaled[2], 0.3f);
    EXPECT_FLOAT_EQ(plan.AmbientScaled[3], 1.0f);
    EXPECT_FLOAT_EQ(plan.LightScaled[0], 0.05f);
    EXPECT_FLOAT_EQ(plan.LightScaled[1], 0.1f);
    EXPECT_FLOAT_EQ(plan.LightScaled[2], 0.15f);
    EXPECT_FLOAT_EQ(plan.LightScaled[3], 1.0f);
}

// Runs the constant steps of a sky pass in its order and returns the
// registers it wrote: "c<n>" vertex, "p<n>" pixel.
std::set<std::string> SkyPassRegisters(SkyPath path, RecordingShaderDevice& device, const SkyPassPlan& plan)
{
    const float fog[4] = {0.5f, 0.6f, 0.7f, 1.0f};
    SetSkyTransformConstants(path, plan);
    SetSkyFogConstant(path, fog);
    SetSkyLayerConstants(path, plan.Layers[0]);
    SetSkyDomeConstants(path, plan);
    for (int i = 1; i < 4; ++i)
        SetSkyLayerConstants(path, plan.Layers[i]);
    // A set drops repeats and order. The fade and weight registers are written once per layer but
    // appear once, so the tests compare which registers are touched, not how often.
    return std::set<std::string>(device.Log.begin(), device.Log.end());
}

TEST(SkyPassTest, FullPathUsesPixelRegistersAndSimplePathVertexRegisters)
{
    const SkyPassPlan plan = PlanSkyPass(SampleInput());
    {
        // Each path has its own block because the recorder's destructor sets the device to null.
        // Two recorders alive together would leave none installed after the first one ends.
        ScopedRecordingDevice recorder;
        const std::set<std::string> expected = {"c0", "c1", "c2", "c3", "c25", "p14", "p10", "p9",
                                                "p16", "p0", "p2", "p3", "p4"};
        EXPECT_EQ(SkyPassRegisters(SkyPath::Full, recorder.Device, plan), expected);
        const auto& p = recorder.Device.Pixel;
        EXPECT_EQ(p.at(10), (RecordingShaderDevice::Register{0.5f, 0.6f, 0.7f, 1.0f}));
        EXPECT_EQ(p.at(0), (RecordingShaderDevice::Register{1, 1, 1, 1}));
        EXPECT_EQ(p.at(2), (RecordingShaderDevice::Register{8, 10, 20, 30}));
        EXPECT_FLOAT_EQ(p.at(9)[0], 1.0f);
        EXPECT_FLOAT_EQ(p.at(9)[1], -1.0f / 85.0f); // the last layer's fade line stays
        // The register map keeps the last write, so this is the weight of the fourth layer, not a
        // mix of all of them.
        EXPECT_EQ(p.at(16), (RecordingShaderDevice::Register{1, 1, 1, plan.Layers[3].Weight}));
        EXPECT_FLOAT_EQ(p.at(3)[0], plan.AmbientScaled[0]);
        EXPECT_FLOAT_EQ(p.at(4)[2], plan.LightScaled[2]);
        EXPECT_FLOAT_EQ(p.at(14)[1], plan.LightDirection.y);
    }
    {
        ScopedRecordingDevice recorder;
        const std::set<std::string> expected = {"c0",  "c1",  "c2",  "c3",  "c25", "c24", "c37",
                                                "c32", "c36", "c18", "c20", "c27", "c28"};
        EXPECT_EQ(SkyPassRegisters(SkyPath::Simple, recorder.Device, plan), expected);
        const auto& c = recorder.Device.Vertex;
        EXPECT_EQ(c.at(37), (RecordingShaderDevice::Register{0.5f, 0.6f, 0.7f, 1.0f}));
        EXPECT_EQ(c.at(20), (RecordingShaderDevice::Register{8, 10, 20, 30}));
        EXPECT_EQ(c.at(18), (RecordingShaderDevice::Register{1, 1, 1, 1}));
    }
}

TEST(SkyPassTest, TransformConstantsAreTheTransposedWorldViewProjection)
{
    SkyPassInput input = SampleInput();
    // The identity matrix of the sample input would leave w at 1; a real perspective is needed for
    // the screen position checked below.
    input.SkyViewProjection = ComputeSkyViewProjection(MatrixLookAtLH({0, 0, 0}, {0, 0, 1}, {0, 1, 0}), 16.0f / 9.0f);
    const SkyPassPlan plan = PlanSkyPass(input);
    ScopedRecordingDevice recorder;
    SetSkyTransformConstants(SkyPath::Full, plan);
    const auto& c = recorder.Device.Vertex;
    // Register c<col> holds a whole column, so in a shader one dot product with it yields one clip
    // coordinate.
    for (uint32_t col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(c.at(col)[row], plan.WorldViewProjection.m[row][col]) << "c" << col << "." << row;
    EXPECT_EQ(c.at(25), (RecordingShaderDevice::Register{0, 0, 0, 1}));

    // The dome point that lies at world (0, 0, 130), straight ahead of the
    // view, lands in the middle of the screen.
    const Vector4 clip = Vec3Transform({-2.0f, -4.0f, 20.0f}, plan.WorldViewProjection);
    // A point behind the view has a negative w and could still divide to the screen centre, so the
    // sign is checked first.
    ASSERT_GT(clip.w, 0.0f);
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-6f);
    EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-6f);
    EXPECT_GT(clip.z / clip.w, 0.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
}

TEST(SkyPassTest, SkyViewProjectionIsTheViewWithTheSkyPerspective)
{
    const Matrix4 view = MatrixLookAtLH({5, 6, 7}, {5, 6, 20}, {0, 1, 0});
    // The sky has a fixed perspective of 36 degrees with planes at 1 and 3000, independent of the
    // scene camera's far distance. Exact equality holds only while both sides do the same
    // operations in the same order.
    const Matrix4 expected = MatrixMultiply(view, MatrixPerspectiveFovLH(0.62831855f, 1.5f, 1.0f, 3000.0f));
    const Matrix4 actual = ComputeSkyViewProjection(view, 1.5f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(actual.m[i][j], expected.m[i][j]);
}

TEST(ObjectSpaceDirectionTest, RotationIsUndoneTranslationAndScaleIgnored)
{
    Matrix4 world = Matrix4::Identity();
    const float c = std::cos(0.7f);
    const float s = std::sin(0.7f);
    // Vectors are rows here, so rows 0 and 2 turn about the y axis, row 1 stays, and row 3 below
    // is the translation.
    world.SetRow(0, {c, 0.0f, -s}, 0.0f);
    world.SetRow(2, {s, 0.0f, c}, 0.0f);
    world.SetRow(3, {100.0f, 20.0f, -300.0f}, 1.0f);
    const Vector4 d = CalcObjectSpaceDirection({10, 50, 30}, {0, 0, 0}, world);
    // The direction (10, 50, 30) has length 59.161 and becomes (0.16903, 0.84515, 0.50709). Its
    // dot product with row 0 is 0.16903 x 0.76484 - 0.50709 x 0.64422 = -0.19740; row 2 gives z in
    // the same way.
    EXPECT_NEAR(d.x, -0.19740f, 2e-5f);
    EXPECT_NEAR(d.y, 0.84515f, 2e-5f);
    EXPECT_NEAR(d.z, 0.49674f, 2e-5f);
    EXPECT_EQ(d.w, 0.0f);

    const Matrix4 scaled = MatrixMultiply(MatrixScaling(3, 3, 3), world);
    const Vector4 e = CalcObjectSpaceDirection({10, 50, 30}, {0, 0, 0}, scaled);
    EXPECT_NEAR(e.x, d.x, 1e-6f);
    EXPECT_NEAR(e.y, d.y, 1e-6f);
    EXPECT_NEAR(e.z, d.z, 1e-6f);

    // Equal points have no direction. The result must be zero and not the NaN that dividing by a
    // zero length would give.
    const Vector4 none = CalcObjectSpaceDirection({1, 2, 3}, {1, 2, 3}, world);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    EXPECT_EQ(none.z, 0.0f);
}

} // namespace
