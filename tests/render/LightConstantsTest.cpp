/*
 * Checks the values that the light, material and selection mask code computes and the shader
 * registers they are written to. Expected numbers are worked out by hand and compared with a small
 * tolerance where arithmetic is involved, and exactly where values are merely copied. Register
 * tests put a ScopedRecordingDevice in place first, call the setter, then read back the recorded
 * vertex and pixel registers. The mask tests check the view matrix by itself, then the whole
 * projection through points with known clip positions, and last its upload.
 */
#include "math/MatrixMath.h"
#include "render/LightConstants.h"
#include "render/SelectionMask.h"

#include "ShaderTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Register = RecordingShaderDevice::Register;

// Sets only the share and the two colours; the block's other fields stay as its own construction
// leaves them.
RendererLightBlock Light(float share, Register sun, Register ambient)
{
    RendererLightBlock light;
    light.AmbientShare = share;
    for (int i = 0; i < 4; ++i) {
        light.SunColor[i] = sun[i];
        light.AmbientColor[i] = ambient[i];
    }
    return light;
}

void ExpectColor(const float* actual, Register expected, const char* what)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << what << " component " << i;
}

TEST(LightConstantsTest, DerivedLightColours)
{
    struct Case {
        float Share;
        Register Sun, Ambient;
        Register A, B, C;
    };
    // A is sun x (1 - share), B is ambient x share, and C is the sun divided by its largest
    // channel, times share. In the first case C is {0.2, 0.4, 0.1} / 0.4 x 0.5 = {0.25, 0.5,
    // 0.125}. Alpha comes out as 1 whatever the inputs hold, which is why that case uses alphas of
    // 0.3 and 0.
    const Case cases[] = {
        {0.5f, {0.2f, 0.4f, 0.1f, 0.3f}, {0.6f, 0.6f, 0.8f, 0.0f},
         {0.1f, 0.2f, 0.05f, 1.0f}, {0.3f, 0.3f, 0.4f, 1.0f}, {0.25f, 0.5f, 0.125f, 1.0f}},
        {0.0f, {1.0f, 0.5f, 0.25f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f},
         {1.0f, 0.5f, 0.25f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
        {1.0f, {0.5f, 0.25f, 0.5f, 1.0f}, {0.2f, 0.4f, 0.6f, 1.0f},
         {0.0f, 0.0f, 0.0f, 1.0f}, {0.2f, 0.4f, 0.6f, 1.0f}, {1.0f, 0.5f, 1.0f, 1.0f}},
        // A black sun colour has no largest channel to divide by.
        {0.5f, {0.0f, 0.0f, 0.0f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f},
         {0.0f, 0.0f, 0.0f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        const RendererLightBlock light = Light(c.Share, c.Sun, c.Ambient);
        float out[4];
        ScaleAmbientColor(light, out);
        ExpectColor(out, c.A, "ScaleAmbientColor");
        ScaleLightColor(light, out);
        ExpectColor(out, c.B, "ScaleLightColor");
        NormalizeAmbientColor(light, out);
        ExpectColor(out, c.C, "NormalizeAmbientColor");
    }
}

TEST(LightConstantsTest, SceneLightGoesToVertex21To23AndPixel11To13)
{
    ScopedRecordingDevice recorder;
    SetSceneLightConstants(Light(0.5f, {0.2f, 0.4f, 0.1f, 1.0f}, {0.6f, 0.6f, 0.8f, 1.0f}));
    const auto& c = recorder.Device.Vertex;
    const auto& p = recorder.Device.Pixel;
    // With exactly three registers in each file, a write to any other register would be noticed.
    EXPECT_EQ(c.size(), 3u);
    EXPECT_EQ(p.size(), 3u);
    ExpectColor(c.at(21).data(), {0.1f, 0.2f, 0.05f, 1.0f}, "c21");
    ExpectColor(c.at(22).data(), {0.3f, 0.3f, 0.4f, 1.0f}, "c22");
    ExpectColor(c.at(23).data(), {0.25f, 0.5f, 0.125f, 1.0f}, "c23");
    // The pixel registers hold the same three colours bit for bit: p11 pairs with c21, p12 with
    // c22 and p13 with c23.
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(p.at(11 + i), c.at(21 + i));
}

// The four colours all differ, so two fields swapped on their way to the registers would be
// caught.
struct TestMaterial {
    float Diffuse[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    float Ambient[4] = {0.5f, 0.6f, 0.7f, 0.8f};
    float Specular[4] = {0.9f, 1.0f, 0.0f, 0.5f};
    float Emissive[4] = {0.0f, 0.25f, 0.0f, 1.0f};
    float Power = 12.5f;
};

TEST(LightConstantsTest, MaterialFillsFiveRegistersFrom16)
{
    const TestMaterial m;
    for (bool pixel : {false, true}) {
        // A new recorder for each pass keeps the first pass's registers and log out of the second.
        ScopedRecordingDevice recorder;
        if (pixel)
            SetMaterialPixelConstants(m);
        else
            SetMaterialVertexConstants(m);
        const auto& file = pixel ? recorder.Device.Pixel : recorder.Device.Vertex;
        const auto& other = pixel ? recorder.Device.Vertex : recorder.Device.Pixel;
        EXPECT_TRUE(other.empty());
        ASSERT_EQ(file.size(), 5u);
        EXPECT_EQ(file.at(16), (Register{0.1f, 0.2f, 0.3f, 0.4f}));
        EXPECT_EQ(file.at(17), (Register{0.5f, 0.6f, 0.7f, 0.8f}));
        EXPECT_EQ(file.at(18), (Register{0.9f, 1.0f, 0.0f, 0.5f}));
        EXPECT_EQ(file.at(19), (Register{0.0f, 0.25f, 0.0f, 1.0f}));
        // Only the first component is checked; the power is a single float and the other three are
        // left open.
        EXPECT_EQ(file.at(20)[0], 12.5f);
        // One register at a time, in order.
        const std::string prefix = pixel ? "p" : "c";
        // The register count alone would not show a repeated or reordered write; the log does.
        EXPECT_EQ(recorder.Device.Log, (std::vector<std::string>{prefix + "16", prefix + "17", prefix + "18",
                                                                   prefix + "19", prefix + "20"}));
    }
}

TEST(SelectionMaskTest, ViewIsTheInverseOfPlacingTheCameraAtTheEye)
{
    // The second orientation is turned about all three axes, so an error that the mask's own
    // orientation might hide still shows.
    for (const Matrix4& orientation : {SelectionMaskOrientation(), MatrixRotationYawPitchRoll(0.4f, -0.3f, 0.2f)}) {
        const Vector3 eye{12.0f, 1000.0f, -34.0f};
        const Matrix4 view = BuildSelectionMaskView(orientation, eye);
        Matrix4 placement = orientation;
        // Vectors are rows here, so the eye position goes in the last row. Placement times view
        // must then give the identity.
        placement.SetRow(3, eye, 1.0f);
        const Matrix4 product = MatrixMultiply(placement, view);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(product.m[i][j], i == j ? 1.0f : 0.0f, 1e-4f) << "[" << i << "][" << j << "]";
        // A last column of exactly 0, 0, 0, 1 keeps w at 1 for transformed points.
        EXPECT_EQ(view.m[0][3], 0.0f);
        EXPECT_EQ(view.m[1][3], 0.0f);
        EXPECT_EQ(view.m[2][3], 0.0f);
        EXPECT_EQ(view.m[3][3], 1.0f);
    }
}

TEST(SelectionMaskTest, TheMaskLooksStraightDownOnTheBoxWidenedByOne)
{
    // The box is given as smallest x, largest z, largest x, smallest z. Its sides of 20 grow by
    // one at each edge, giving 22.
    const SelectionMaskProjection mask = ComputeSelectionMaskProjection({-10.0f, 10.0f, 10.0f, -10.0f},
                                                                        SelectionMaskOrientation());
    EXPECT_EQ(mask.Eye.x, 0.0f);
    EXPECT_EQ(mask.Eye.y, 1000.0f);
    EXPECT_EQ(mask.Eye.z, 0.0f);
    EXPECT_EQ(mask.Width, 22.0f);
    EXPECT_EQ(mask.Height, 22.0f);

    struct Case {
        Vector3 World;
        float X, Y, Z;
    };
    // Half of 22 is 11, so x = 11 lands on the clip edge and x = 10 at 10/11. Depth is (distance
    // from the eye - 1) / 9999: the ground, 1000 below, gives 999/9999, and a point at height 999
    // gives 0.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 999.0f / 9999.0f},
        {{11.0f, 0.0f, 11.0f}, 1.0f, 1.0f, 999.0f / 9999.0f},
        {{-11.0f, 0.0f, -11.0f}, -1.0f, -1.0f, 999.0f / 9999.0f},
        {{10.0f, 0.0f, -10.0f}, 10.0f / 11.0f, -10.0f / 11.0f, 999.0f / 9999.0f},
        {{0.0f, 999.0f, 0.0f}, 0.0f, 0.0f, 0.0f}, // at the near plane
    };
    for (const Case& c : cases) {
        const Vector4 clip = Vec3Transform(c.World, mask.ViewProjection);
        EXPECT_NEAR(clip.w, 1.0f, 1e-6f);
        EXPECT_NEAR(clip.x, c.X, 1e-4f) << c.World.x << " " << c.World.y << " " << c.World.z;
        EXPECT_NEAR(clip.y, c.Y, 1e-4f) << c.World.x << " " << c.World.y << " " << c.World.z;
        EXPECT_NEAR(clip.z, c.Z, 1e-4f) << c.World.x << " " << c.World.y << " " << c.World.z;
    }

    // The quad keeps the box's own corners at ground height, without the widening.
    const Vector3 quad[4] = {{-10, 0, 10}, {10, 0, 10}, {-10, 0, -10}, {10, 0, -10}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(mask.Quad[i] == quad[i]) << i;
}

TEST(SelectionMaskTest, OffCentreBoxIsCentredAndItsConstantsTransposed)
{
    const SelectionMaskProjection mask = ComputeSelectionMaskProjection({100.0f, -20.0f, 160.0f, -60.0f},
                                                                        SelectionMaskOrientation());
    // The eye sits over the middle: (100 + 160) / 2 = 130 and (-20 - 60) / 2 = -40. The sides 60
    // and 40 each grow by 2.
    EXPECT_EQ(mask.Eye.x, 130.0f);
    EXPECT_EQ(mask.Eye.z, -40.0f);
    EXPECT_EQ(mask.Width, 62.0f);
    EXPECT_EQ(mask.Height, 42.0f);

    ScopedRecordingDevice recorder;
    SetSelectionMaskConstants(mask.ViewProjection);
    const auto& c = recorder.Device.Vertex;
    ASSERT_EQ(c.size(), 4u);
    // Register 44 + col holds column col of the matrix, so each register can give one clip
    // component by a dot product with the position.
    for (uint32_t col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(c.at(44 + col)[row], mask.ViewProjection.m[row][col]);
}

} // namespace
