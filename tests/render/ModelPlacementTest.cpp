// Placement of grid objects in the world, the level-of-detail choice and
// the model of a detail level.
#include "render/ModelPlacement.h"

#include "PlacementFixture.h"
#include "core/GameHooks.h"
#include "core/GameWindowIds.h"
#include "render/ModelTables.h"
#include "ui/GameWindows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Only the quarter-turn check uses this bound. Whole matrices are compared at 1e-4, because floats
// near 400 are already about 3e-5 apart.
constexpr float kPlacementTolerance = 1e-5f;

// Taking the expected values as a 4 x 4 array reference lets a test write the matrix as nested
// braces. Each failing element reports its own row and column, and the loop carries on to the
// rest.
void ExpectMatrixNear(const Matrix4& m, const float (&expected)[4][4])
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m.m[r][c], expected[r][c], 1e-4f) << "row " << r << " column " << c;
}

// Cells are 20 units wide, and grid y runs along negative world z. For direction 0, x is 10 * 20 -
// (3 - 1) * 10 = 180, z is -20 * 20 + (1 - 1) * 10 = -400, and the height is 2 * 20 + 0.5 = 40.5.
// For direction 1 the sizes swap, so x stays at 200 and z becomes -400 + 20 = -380.
TEST(ModelPlacement, FootprintMatrixScalesRotatesAndCentresOnTheFootprint)
{
    // A 3 x 1 footprint at cell (10, 20) on level 2.
    ExpectMatrixNear(MakeFootprintWorldMatrix(3, 1, 10, 20, 2, 0), {{1.025f, 0, 0, 0},
                                                                     {0, 1.025f, 0, 0},
                                                                     {0, 0, 1.025f, 0},
                                                                     {180.0f, 40.5f, -400.0f, 1}});
    // Odd directions exchange the sizes: the footprint runs along y.
    ExpectMatrixNear(MakeFootprintWorldMatrix(3, 1, 10, 20, 2, 1), {{0, 0, 1.025f, 0},
                                                                     {0, 1.025f, 0, 0},
                                                                     {-1.025f, 0, 0, 0},
                                                                     {200.0f, 40.5f, -380.0f, 1}});
    // A half turn flips the signs of the x and z axes but keeps the sizes in place, so the
    // position equals that of direction 0.
    ExpectMatrixNear(MakeFootprintWorldMatrix(3, 1, 10, 20, 2, 2), {{-1.025f, 0, 0, 0},
                                                                     {0, 1.025f, 0, 0},
                                                                     {0, 0, -1.025f, 0},
                                                                     {180.0f, 40.5f, -400.0f, 1}});
    // Direction 3 shares the position of direction 1, since both are odd. Only the signs of the
    // two off-diagonal terms differ.
    ExpectMatrixNear(MakeFootprintWorldMatrix(3, 1, 10, 20, 2, 3), {{0, 0, -1.025f, 0},
                                                                     {0, 1.025f, 0, 0},
                                                                     {1.025f, 0, 0, 0},
                                                                     {200.0f, 40.5f, -380.0f, 1}});
    // A square footprint of 2 x 2 on level 0 at the map corner.
    ExpectMatrixNear(MakeFootprintWorldMatrix(2, 2, 0, 0, 0, 0),
                     {{1.025f, 0, 0, 0}, {0, 1.025f, 0, 0}, {0, 0, 1.025f, 0}, {-10.0f, 0.5f, 10.0f, 1}});
}

TEST(ModelPlacement, CellTranslationAndFootprintCentring)
{
    // The result is x = 3 * 20, y = 5 * 20 + 0.3 and z = -4 * 20. The lift is 0.3 here, against
    // 0.5 in the footprint matrix, and no scale is applied.
    const Matrix4 t = MakeCellTranslation(3, 4, 5);
    ExpectMatrixNear(t, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {60.0f, 100.3f, -80.0f, 1}});

    struct Case {
        int A, B;
        float X, Z;
    };
    // x moves down by (a - 1) 10 and z up by (b - 1) 10; a size of 0 leaves
    // its axis alone, and so does a size of 1.
    const Case cases[] = {{0, 0, 60.0f, -80.0f},  {1, 1, 60.0f, -80.0f},   {3, 0, 40.0f, -80.0f},
                          {0, 4, 60.0f, -50.0f},  {2, 5, 50.0f, -40.0f},   {-1, -1, 80.0f, -100.0f}};
    // Size 3 gives x = 60 - 2 * 10 = 40, and size 4 gives z = -80 + 3 * 10 = -50. Only 0 is
    // special: a size of -1 still goes through the formula, so x becomes 60 + 20 = 80 and z
    // becomes -80 - 20 = -100.
    for (const Case& c : cases) {
        const Matrix4 m = CenterOnFootprint(c.A, c.B, t);
        EXPECT_FLOAT_EQ(m.m[3][0], c.X) << c.A << " x " << c.B;
        EXPECT_FLOAT_EQ(m.m[3][1], 100.3f);
        EXPECT_FLOAT_EQ(m.m[3][2], c.Z) << c.A << " x " << c.B;
    }
}

TEST(ModelPlacement, RotationAboutTheVerticalAxisInRowVectorForm)
{
    // The angles include zero, a negative turn and one beyond pi, so a sign error in either sine
    // term shows up.
    const float angles[] = {0.0f, 0.5f, -1.5707964f, 3.1415927f, 4.0f};
    for (float angle : angles) {
        const Matrix4 r = MakeRotationYMatrix(angle);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        ExpectMatrixNear(r, {{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}});
    }
    // A quarter turn by -pi/2 takes +x to +z: the model's front turns with
    // the grid direction.
    const Matrix4 q = MakeRotationYMatrix(-1.5707964f);
    // In row-vector form row 0 is the image of +x. Its z entry is -sin(-pi/2) = 1.
    EXPECT_NEAR(q.m[0][2], 1.0f, kPlacementTolerance);
}

TEST(ModelPlacement, HorizontalDistanceIgnoresHeight)
{
    // Cell (10, 10) lies at x = 200, z = -200. The second point is 3 and 4 units away, giving 9 +
    // 16 = 25. The result stays squared, so thresholds compared with it must be squared too.
    Matrix4 m = MakeCellTranslation(10, 10, 7);
    EXPECT_FLOAT_EQ(DistanceSqXZ(m, {200.0f, -999.0f, -200.0f}), 0.0f);
    EXPECT_FLOAT_EQ(DistanceSqXZ(m, {203.0f, 5.0f, -196.0f}), 25.0f);
}

// The detail choice reads global state: the window table and the force flag. The fixture saves the
// hooks and the flag, starts each test from the default windows, and puts everything back so that
// no test depends on the one before it.
class ModelPlacementWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Hooks = g_GameHooks;
        m_Force = g_ForceFullDetail;
        ShowOnly(-1);
    }
    void TearDown() override
    {
        g_GameHooks = m_Hooks;
        g_ForceFullDetail = m_Force;
        CopyWindowDefaults();
    }
    // Only window `id` open (none but window 0 for -1).
    static void ShowOnly(int id)
    {
        // Resetting first closes whatever an earlier call opened, so calls do not add up. The
        // bounds check keeps -1 and other out-of-range ids from indexing the table.
        CopyWindowDefaults();
        if (id > 0 && id < kGameWindowCount)
            g_GameWindows[id].open = 1;
    }

private:
    GameHooks m_Hooks;
    int32_t m_Force = 0;
};

TEST_F(ModelPlacementWindows, LowDetailBeyond400UnitsOutsideTheBenchmarkWindows)
{
    // The argument is a squared distance, and 400 * 400 = 160000. The comparison is strict:
    // exactly 400 units still gives the full model.
    EXPECT_EQ(UseLowDetailModel(160000.0f), 0);
    EXPECT_EQ(UseLowDetailModel(160000.5f), 1);
    EXPECT_EQ(UseLowDetailModel(0.0f), 0);
    // The title, attract and benchmark run windows always take the full
    // model; another window does not.
    for (int window : {kTitleWindow, kAttractWindow, kRunWindow}) {
        ShowOnly(window);
        EXPECT_EQ(UseLowDetailModel(1.0e9f), 0) << window;
    }
    ShowOnly(58);
    EXPECT_EQ(UseLowDetailModel(1.0e9f), 1);

    // The display option's flag forces the full model at any distance.
    ShowOnly(-1);
    // The flag is tested through ChooseModelDetail, which puts it ahead of the distance rule. With
    // the flag at 0 the same distance gives the low level.
    g_ForceFullDetail = 1;
    EXPECT_EQ(ChooseModelDetail(1.0e9f), kModelDetailFull);
    g_ForceFullDetail = 0;
    EXPECT_EQ(ChooseModelDetail(1.0e9f), kModelDetailLow);
    EXPECT_EQ(ChooseModelDetail(160000.0f), kModelDetailFull);
}

TEST(ModelPlacement, ARowWithoutLowModelGivesItsFullModel)
{
    // These addresses are not real objects. The getters may only compare and return them, never
    // follow them.
    CXModel* full = reinterpret_cast<CXModel*>(0x1000);
    CXModel* low = reinterpret_cast<CXModel*>(0x2000);
    ModelTableRow row;
    row.Full.Model = full;
    row.Low.Model = low;
    EXPECT_EQ(GetStructureModel(row, kModelDetailFull), full);
    EXPECT_EQ(GetStructureModel(row, kModelDetailLow), low);
    EXPECT_EQ(GetRailModel(row, kModelDetailLow), low);
    row.Low.Model = nullptr;
    EXPECT_EQ(GetStructureModel(row, kModelDetailLow), full);
    EXPECT_EQ(GetRailModel(row, kModelDetailLow), full);
    // The fallback runs from low to full only. With both levels empty the result is null, so a
    // caller has to be ready for that.
    row.Full.Model = nullptr;
    EXPECT_EQ(GetStructureModel(row, kModelDetailLow), nullptr);
}

using ModelPlacementSubmit = PlacementTest;

TEST_F(ModelPlacementSubmit, SubmitHandsEveryValueToTheBucketUnchanged)
{
    // One cell at (7, 8) on level 3 gives the position (140, 60.5, -160).
    const Matrix4 world = MakeFootprintWorldMatrix(1, 1, 7, 8, 3, 1);
    CXModel* model = FakeModel(12, false, false);
    SubmitDrawModel(4, model, 1234.5f, world, 1020, 300, 30, 20, 0xE0B28643u, 0x2000u, 0xFF373700u, 0.75f, 9);
    ASSERT_EQ(Items(4).size(), 1u);
    EXPECT_TRUE(Items(0).empty());
    const tagMODEL* item = Items(4)[0];
    EXPECT_EQ(item->Model, model);
    EXPECT_EQ(item->SortDistance, 1234.5f);
    // The item stores the matrix as 16 floats row by row, so k = 13 is row 3, column 1, the
    // height.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(item->World[k], world.m[k / 4][k % 4]) << k;
    EXPECT_EQ(item->LightOnMinute, 1020);
    EXPECT_EQ(item->LightOffMinute, 300);
    EXPECT_EQ(item->FadeIn, 30);
    EXPECT_EQ(item->FadeOut, 20);
    EXPECT_EQ(item->LightColor, 0xE0B28643u);
    EXPECT_EQ(item->Flags, 0x2000u);
    EXPECT_EQ(item->Tint, 0xFF373700u);
    EXPECT_EQ(item->Opacity, 0.75f);
    EXPECT_EQ(item->Variant, 9);
    EXPECT_EQ(item->Visibility, -1);

    // The distance from the eye is horizontal.
    SetEye(world.m[3][0] + 30.0f, world.m[3][2] - 40.0f);
    // The eye is 30 units off in x and 40 in z, so the squared distance is 900 + 1600 = 2500.
    EXPECT_FLOAT_EQ(DistanceSqXZFromEye(world), 2500.0f);
}

} // namespace
