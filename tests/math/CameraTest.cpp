/*
 * Checks how a point or camera position follows from a target, angles and a distance, and how the
 * view, projection, view volume and pixel conversions are built on that position. Tests on
 * CameraServicesFixture read the window size and viewport from its fake Display, so they set those
 * before the camera call that uses them. Many cases start from ExampleCamera, which only stores
 * inputs; UpdateMatrices or Update must run before the derived fields are read. Expected results
 * are either decimals checked to their written places, or relations such as an inverse or a round
 * trip.
 */
#include "math/Camera.h"

#include "math/MatrixMath.h"
#include "math/ScalarMath.h"

#include "MathTestSupport.h"

#include <cmath>

namespace {

using CameraTest = CameraServicesFixture;

// Pins the state before SetProjection or an update has run. The zero tolerance makes the matrix
// checks exact, so a changed default fails here.
TEST_F(CameraTest, NewCameraBeforeAnyUpdate)
{
    const CCamera camera;
    ExpectMatrixNear(camera.View, Matrix4::Identity(), 0.0f);
    ExpectMatrixNear(camera.Projection, Matrix4::Identity(), 0.0f);
    EXPECT_EQ(camera.Near, 1.0f);
    EXPECT_EQ(camera.Far, 1000.0f);
    EXPECT_EQ(camera.FieldOfView, kPi / 5.0f);
    EXPECT_EQ(camera.Aspect, 0.0f);
    EXPECT_EQ(camera.RotationDrag, 0);
    EXPECT_EQ(camera.Distance, 0.0f);
    EXPECT_EQ(camera.Target.x, 0.0f);
}

// The offset from the target starts as (0, distance, 0) and is then rotated. Pitch 0.3 at distance
// 100 gives y = 100 * cos 0.3 = 95.534 and z = 100 * sin 0.3 = 29.552; the same roll moves x to
// -29.552 instead. Yaw alone turns the offset about its own axis, so the position stays at (0,
// 100, 0).
TEST(Point3DTest, UpdateTable)
{
    struct Case {
        const char* name;
        Vector4 target;
        float yaw, pitch, roll, distance;
        const char* expected[3];
    };
    const Case cases[] = {
        {"all angles zero", {0, 0, 0, 0}, 0, 0, 0, 100, {"0", "100", "0"}},
        {"pitch", {0, 0, 0, 0}, 0, 0.3f, 0, 100, {"0", "95.534", "29.552"}},
        {"roll", {0, 0, 0, 0}, 0, 0, 0.3f, 100, {"-29.552", "95.534", "0"}},
        {"yaw alone", {0, 0, 0, 0}, 1.2f, 0, 0, 100, {"0", "100", "0"}},
        {"all three", {10, 20, 30, 0}, 0.3f, -0.5f, 0.2f, 50, {"-6.433", "63.004", "10.491"}},
    };
    for (const Case& c : cases) {
        CLight light;
        light.Target = c.target;
        light.Yaw = c.yaw;
        light.Pitch = c.pitch;
        light.Roll = c.roll;
        light.Distance = c.distance;
        // Update runs through the base reference while the checks read the light, so the result
        // must land in the fields the light inherits.
        C3DPoint& point = light;
        point.Update();
        EXPECT_DIGITS(light.Position.x, c.expected[0]) << c.name;
        EXPECT_DIGITS(light.Position.y, c.expected[1]) << c.name;
        EXPECT_DIGITS(light.Position.z, c.expected[2]) << c.name;
    }
}

// Position.w is carried over from the target, not reset to 0 or 1. With zero angles y is 2 + 5 =
// 7, and w is the target's own 7.
TEST(Point3DTest, PositionTakesTheTargetsFourthComponent)
{
    C3DPoint point;
    point.Target = {1, 2, 3, 7};
    point.Distance = 5;
    point.Update();
    EXPECT_EQ(point.Position.w, 7.0f);
    EXPECT_EQ(point.Position.y, 7.0f);
}

// Returns a camera with inputs set but no update run, so a test can change an angle or the aspect
// first and then choose which update to call.
CCamera ExampleCamera()
{
    CCamera camera;
    camera.SetProjection(16.0f / 9.0f, 3.0f, 900.0f);
    camera.Target = {100, 50, 200, 0};
    camera.Yaw = 0.5f;
    camera.Pitch = 0.3f;
    camera.Distance = 100;
    return camera;
}

// A camera orbits differently from a plain point: its height comes from the sine of the pitch.
// Here y = 50 + 100 * sin 0.3 = 79.552, x = 100 - 100 * cos 0.3 * sin 0.5 = 54.199 and z = 200 -
// 100 * cos 0.3 * cos 0.5 = 116.161.
TEST_F(CameraTest, UpdateMatricesExample)
{
    CCamera camera = ExampleCamera();
    camera.UpdateMatrices();
    EXPECT_DIGITS(camera.Position.x, "54.199");
    EXPECT_DIGITS(camera.Position.y, "79.552");
    EXPECT_DIGITS(camera.Position.z, "116.161");
    // The up direction: the camera matrix's second row and the view's second
    // column.
    EXPECT_DIGITS(camera.CameraMatrix.m[1][0], "0.14168");
    EXPECT_DIGITS(camera.CameraMatrix.m[1][1], "0.95534");
    EXPECT_DIGITS(camera.CameraMatrix.m[1][2], "0.25934");
    EXPECT_DIGITS(camera.View.m[0][1], "0.14168");
    EXPECT_DIGITS(camera.View.m[1][1], "0.95534");
    EXPECT_DIGITS(camera.View.m[2][1], "0.25934");
    // The eye stands in the position and the camera matrix's fourth row.
    EXPECT_EQ(camera.CameraMatrix.m[3][0], camera.Position.x);
    EXPECT_EQ(camera.CameraMatrix.m[3][1], camera.Position.y);
    EXPECT_EQ(camera.CameraMatrix.m[3][2], camera.Position.z);
    EXPECT_EQ(camera.CameraMatrix.m[3][3], 1.0f);
    // The view volume stands at the eye and looks at the target.
    EXPECT_EQ(camera.Frustum.Origin, XYZ(camera.Position));
    EXPECT_EQ(ClassifyBoxAgainstFrustum({{100, 50, 200}, {1, 1, 1}, Quaternion{}}, camera.Frustum), kBoxInside);
    // Seen from the eye this box lies about 136 to the left at a depth of about 138, a slope near
    // 0.98, well past the side slope of about 0.578 for a 16:9 view.
    EXPECT_EQ(ClassifyBoxAgainstFrustum({{0, 50, 300}, {1, 1, 1}, Quaternion{}}, camera.Frustum), kBoxOutside);
}

TEST_F(CameraTest, CameraMatrixInvertsTheView)
{
    // The last pair looks straight down, where the view direction is parallel to the world's
    // vertical axis and an up vector taken from that axis would collapse.
    const float angles[][2] = {{0.3f, 0.5f}, {1.2f, 4.0f}, {-0.6f, 2.9f}, {1.5707964f, 0.0f}};
    for (const auto& a : angles) {
        CCamera camera = ExampleCamera();
        camera.Pitch = a[0];
        camera.Yaw = a[1];
        camera.Update();
        ExpectMatrixNear(MatrixMultiply(camera.CameraMatrix, camera.View), Matrix4::Identity(), 2e-4f);
    }
}

// Roll moves a plain C3DPoint but must leave all three camera matrices exactly equal.
TEST_F(CameraTest, RollIsIgnored)
{
    CCamera a = ExampleCamera();
    CCamera b = ExampleCamera();
    b.Roll = 0.8f;
    a.Update();
    b.Update();
    ExpectMatrixNear(a.View, b.View, 0.0f);
    ExpectMatrixNear(a.CameraMatrix, b.CameraMatrix, 0.0f);
    ExpectMatrixNear(a.Projection, b.Projection, 0.0f);
}

// At a pitch of half a turn's half the eye is right above the target, at y = 50 + 100. The up row
// then lies flat as (sin yaw, 0, cos yaw), so the yaw still decides which way the picture is
// turned.
TEST_F(CameraTest, StraightDownKeepsTheYawAsUp)
{
    CCamera camera = ExampleCamera();
    camera.Pitch = kHalfPi;
    camera.Yaw = 0.5f;
    camera.Update();
    EXPECT_NEAR(camera.Position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(camera.Position.y, 150.0f, 1e-3f);
    EXPECT_NEAR(camera.Position.z, 200.0f, 1e-3f);
    EXPECT_NEAR(camera.CameraMatrix.m[1][0], std::sin(0.5f), 1e-6f);
    EXPECT_NEAR(camera.CameraMatrix.m[1][1], 0.0f, 1e-6f);
    EXPECT_NEAR(camera.CameraMatrix.m[1][2], std::cos(0.5f), 1e-6f);
}

TEST_F(CameraTest, UpdateFollowsTheWindowAndUpdateMatricesKeepsItsAspect)
{
    Display.Width = 1600;
    Display.Height = 900;
    CCamera camera = ExampleCamera();
    // Overrides the 16:9 ratio given to SetProjection. UpdateMatrices must use this stored value,
    // which makes the side and top slopes equal, while Update replaces it with the window's.
    camera.Aspect = 1.0f;
    camera.UpdateMatrices();
    EXPECT_EQ(camera.Aspect, 1.0f);
    EXPECT_FLOAT_EQ(camera.Frustum.RightSlope, camera.Frustum.TopSlope);
    EXPECT_EQ(camera.ViewPlaneHeight, 0.0f); // left alone

    camera.Update();
    EXPECT_EQ(camera.Aspect, 1600.0f / 900.0f);
    // The top slope is tan(pi / 10) = 0.32492, half the fixed field of view. Times 16 / 9 it gives
    // 0.57764, and the view plane at depth 1 is twice each slope: 0.64984 high and 1.15527 wide.
    EXPECT_DIGITS(camera.Frustum.RightSlope, "0.57764");
    EXPECT_DIGITS(camera.ViewPlaneHeight, "0.64984");
    EXPECT_DIGITS(camera.ViewPlaneWidth, "1.15527");
}

TEST_F(CameraTest, SetProjectionCopiesTheViewportAndRebuildKeepsTheFieldOfView)
{
    Display.Viewport = {0, 0, 1024, 768, 0.0f, 1.0f};
    CCamera camera;
    camera.SetProjection(1.5f, 3.0f, 900.0f);
    EXPECT_EQ(camera.Viewport.Width, 1024u);
    EXPECT_EQ(camera.Viewport.Height, 768u);
    ExpectMatrixNear(camera.Projection, MatrixPerspectiveFovLH(kPi / 5.0f, 1.5f, 3.0f, 900.0f), 0.0f);

    camera.FieldOfView = 1.0f; // the fixed value is used all the same
    camera.Far = 1500.0f;
    // The rebuild picks up the changed Far but keeps the aspect and near distance that
    // SetProjection stored.
    camera.RebuildProjection();
    ExpectMatrixNear(camera.Projection, MatrixPerspectiveFovLH(kPi / 5.0f, 1.5f, 3.0f, 1500.0f), 0.0f);
}

TEST_F(CameraTest, PixelConversionsUseTheRequestedSize)
{
    // The viewport is not what the pixel maths read.
    Display.Width = 1280;
    Display.Height = 720;
    Display.Viewport = {0, 0, 1920, 1080, 0.0f, 1.0f};
    CCamera camera = ExampleCamera();
    camera.Update();

    // Half of 1280 x 720. Had the 1920 x 1080 viewport been read, the straight-ahead ray would be
    // at (960, 540).
    const Vector3 centre = camera.ScreenToRay(640.0f, 360.0f);
    EXPECT_EQ(centre, (Vector3{0, 0, 1}));
    const Vector2 target = WorldToScreen(camera, XYZ(camera.Target));
    EXPECT_NEAR(target.x, 640.0f, 1e-3f);
    EXPECT_NEAR(target.y, 360.0f, 1e-3f);

    // The top-left corner: (-W / 2, H / 2, 1) normalised.
    const Vector3 corner = camera.ScreenToRay(0.0f, 0.0f);
    const Vector3 expected = Vec3Normalize({-camera.ViewPlaneWidth / 2, camera.ViewPlaneHeight / 2, 1});
    EXPECT_FLOAT_EQ(corner.x, expected.x);
    EXPECT_FLOAT_EQ(corner.y, expected.y);

    // A pixel's ray, taken into the world, projects back onto the pixel.
    const Vector3 world = Vec3TransformNormal(camera.ScreenToRay(200.0f, 500.0f), camera.CameraMatrix);
    const Vector2 back = WorldToScreen(camera, XYZ(camera.Position) + world * 50.0f);
    EXPECT_NEAR(back.x, 200.0f, 0.02f);
    EXPECT_NEAR(back.y, 500.0f, 0.02f);
}

TEST_F(CameraTest, ProjectPointIntoAViewport)
{
    CCamera camera = ExampleCamera();
    camera.Update();
    const Matrix4 world = MatrixTranslation(100, 50, 200);
    // The world matrix moves the origin onto the target, which projects to the middle of the
    // rectangle: 10 + 800 / 2 = 410 and 20 + 600 / 2 = 320. The input w of 55 must affect neither
    // the position nor the returned w.
    const Vector4 p = ProjectPoint(10, 20, 800, 600, 0.0f, 1.0f, {0, 0, 0, 55}, camera.Projection, camera.View, world);
    EXPECT_NEAR(p.x, 410.0f, 1e-3f);
    EXPECT_NEAR(p.y, 320.0f, 1e-3f);
    EXPECT_GT(p.z, 0.0f);
    EXPECT_LT(p.z, 1.0f);
    EXPECT_EQ(p.w, 0.0f);
}

TEST_F(CameraTest, InvertRigidMatrix)
{
    // The input is a rotation followed by a translation, with no scale, which is the form a rigid
    // inverse relies on.
    const Matrix4 m = MatrixMultiply(MatrixRotationYawPitchRoll(0.4f, -0.3f, 1.0f), MatrixTranslation(5, -7, 9));
    const Matrix4 inv = InvertRigidMatrix(m);
    ExpectMatrixNear(MatrixMultiply(m, inv), Matrix4::Identity(), 1e-5f);
    EXPECT_EQ(inv.m[0][3], 0.0f);
    EXPECT_EQ(inv.m[3][3], 1.0f);
}

// Runs without the fixture, so no fake is installed and the built-in display answers. The checks
// compare against that display and ask for a finite ray, without fixing its size.
TEST(CameraServicesTest, BuiltInDisplayBeforeAnyDeviceIsInstalled)
{
    CCamera camera;
    camera.Target = {0, 0, 0, 0};
    camera.Distance = 100;
    camera.SetProjection(1.0f, 1.0f, 100.0f);
    camera.Update();
    EXPECT_GT(camera.Aspect, 0.0f);
    EXPECT_EQ(camera.Viewport.Width, GetCameraDisplay().GetRequestedWidth());
    const Vector3 ray = camera.ScreenToRay(0, 0);
    EXPECT_TRUE(std::isfinite(ray.x));
}

} // namespace
