#include "math/CameraControl.h"

#include "core/GameOptions.h"

#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "math/ScalarMath.h"

#include "MathTestSupport.h"

#include <cmath>

namespace {

// Virtual-key codes.
constexpr int kSpace = 0x20, kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
constexpr int kNumpad(int n) { return 0x60 + n; }

class CameraControlTest : public CameraServicesFixture {
protected:
    void SetUp() override
    {
        CameraServicesFixture::SetUp();
        // The view reset's camera, here looking at the middle of the map.
        camera.SetProjection(Display.GetAspect(), 3.0f, 900.0f);
        camera.Pitch = 0.5f;
        camera.Yaw = 0.3f;
        camera.Distance = 300.0f;
        control.LookAt(camera, 2570.0f, 2570.0f);
        Input.FrameMs = 100; // t = 0.1 s
    }

    void Frame() { control.Update(camera, 0.016f); }

    CCamera camera;
    CCameraControl control;
};

TEST_F(CameraControlTest, NewControllerCoversTheMap)
{
    const CCameraControl fresh;
    EXPECT_EQ(fresh.MapBox.Center, (Vector3{2550, 570, -2550}));
    EXPECT_EQ(fresh.MapBox.Extents, (Vector3{2560, 570, 2560}));
    EXPECT_EQ(fresh.TargetHeight, 60.0f);
    EXPECT_EQ(fresh.Panning, 0);
    EXPECT_EQ(fresh.Orbiting, 0);
    EXPECT_EQ(fresh.CursorCellX, 0);
}

TEST_F(CameraControlTest, LookAtMovesTheTargetAtTheCurrentHeight)
{
    control.TargetHeight = 80.0f;
    control.LookAt(camera, 1000.0f, 2000.0f);
    EXPECT_EQ(camera.Target.x, 1000.0f);
    EXPECT_EQ(camera.Target.y, 80.0f);
    EXPECT_EQ(camera.Target.z, -2000.0f);
    EXPECT_NEAR(camera.CameraMatrix.m[3][1], 80.0f + 300.0f * std::sin(0.5f), 1e-3f);
}

TEST_F(CameraControlTest, NoInputRaisesTheViewResetDistanceToTheMinimum)
{
    camera.Distance = 80.0f;
    Frame();
    EXPECT_EQ(camera.Distance, 100.0f);
}

TEST_F(CameraControlTest, DistanceCapByOption)
{
    struct Case {
        std::set<int> options;
        float maximum;
    };
    const Case cases[] = {
        {{}, 440}, {{16}, 350}, {{17}, 440}, {{18}, 530}, {{19}, 620}, {{16, 19}, 620}, {{17, 16}, 440},
    };
    for (const Case& c : cases) {
        Options.Flags = c.options;
        camera.Distance = 1000.0f;
        Frame();
        EXPECT_EQ(camera.Distance, c.maximum) << "options " << c.options.size();
    }
}

TEST_F(CameraControlTest, DistanceOptionsComeFromTheGameOptionTable)
{
    SetCameraOptions(nullptr); // the built-in source: the game option table
    const GameOptionEntry saved = g_OptionTable[kOptionViewRange1500];
    g_OptionTable[kOptionViewRange1500].flag = 1;
    camera.Distance = 1000.0f;
    Frame();
    EXPECT_EQ(camera.Distance, 620.0f);
    g_OptionTable[kOptionViewRange1500] = saved;
    Frame();
    EXPECT_EQ(camera.Distance, 440.0f); // option 17, on in the built-in table
}

TEST_F(CameraControlTest, WheelSteps)
{
    struct Case {
        int16_t wheel;
        float change;
    };
    // t = 0.1: each step of 60 is 200 x t = 20 units; away from the user zooms
    // in.
    const Case cases[] = {{59, 0}, {60, -20}, {119, -20}, {120, -40}, {-59, 0}, {-120, 40}};
    for (const Case& c : cases) {
        camera.Distance = 300.0f;
        Input.Wheel = c.wheel;
        Frame();
        EXPECT_FLOAT_EQ(camera.Distance, 300.0f + c.change) << c.wheel;
    }
}

TEST_F(CameraControlTest, WheelIgnoredWithMiddleButtonSpaceOrOffTheMapView)
{
    Input.Wheel = 120;
    for (int blocker = 0; blocker < 3; ++blocker) {
        Input.Held = blocker == 0 ? kMouseMiddle : 0;
        Input.Keys = blocker == 1 ? std::set<int>{kSpace} : std::set<int>{};
        Ui.OverMap = blocker != 2;
        camera.Distance = 300.0f;
        Frame();
        EXPECT_EQ(camera.Distance, 300.0f) << blocker;
    }
}

TEST_F(CameraControlTest, AdvancesByTheStoredFrameTimeNotTheOneHandedIn)
{
    Input.Keys = {kEnd};
    camera.Distance = 300.0f;
    control.Update(camera, 5.0f);
    EXPECT_FLOAT_EQ(camera.Distance, 320.0f);
}

TEST_F(CameraControlTest, ZoomKeys)
{
    struct Case {
        std::set<int> keys;
        float change;
    };
    const Case cases[] = {{{kEnd}, 20}, {{kHome}, -20}, {{kEnd, kHome}, 0}};
    for (const Case& c : cases) {
        Input.Keys = c.keys;
        camera.Distance = 300.0f;
        Frame();
        EXPECT_NEAR(camera.Distance, 300.0f + c.change, 1e-4f);
    }
}

TEST_F(CameraControlTest, TurnKeys)
{
    struct Case {
        std::set<int> keys;
        float yaw, pitch;
    };
    const Case cases[] = {
        {{kLeft}, 0.5f, 0.5f},         {{kRight}, 0.1f, 0.5f}, {{kLeft, kRight}, 0.5f, 0.5f},
        {{kUp}, 0.3f, 0.7f},           {{kDown}, 0.3f, 0.3f},  {{kUp, kDown}, 0.3f, 0.7f},
    };
    for (const Case& c : cases) {
        camera.Yaw = 0.3f;
        camera.Pitch = 0.5f;
        Input.Keys = c.keys;
        Frame();
        EXPECT_NEAR(camera.Yaw, c.yaw, 1e-6f);
        EXPECT_NEAR(camera.Pitch, c.pitch, 1e-6f);
    }
}

TEST_F(CameraControlTest, PitchAndYawLimits)
{
    Terrain.HeightUnits = -1000; // the ground far below the eye
    struct Case {
        float pitch, yaw;
        float expectedPitch, expectedYaw;
    };
    const Case cases[] = {
        {-2.0f, 0.3f, -0.6981317f, 0.3f},
        {2.0f, 0.3f, 1.5707964f, 0.3f},
        {0.5f, -0.2f, 0.5f, -0.2f + kTwoPi},
        {0.5f, 7.0f, 0.5f, 7.0f - kTwoPi},
    };
    for (const Case& c : cases) {
        camera.Pitch = c.pitch;
        camera.Yaw = c.yaw;
        Frame();
        EXPECT_EQ(camera.Pitch, c.expectedPitch);
        EXPECT_EQ(camera.Yaw, c.expectedYaw);
    }
}

TEST_F(CameraControlTest, KeyboardPanTable)
{
    struct Case {
        int keypad;
        int letter;
        float dx, dy; // map units at yaw 0, t = 0.1
    };
    const Case cases[] = {
        {kNumpad(4), 'S', -50, 0},  {kNumpad(6), 'D', 50, 0},  {kNumpad(1), 'Z', -50, 50},
        {kNumpad(3), 'C', 50, 50},  {kNumpad(2), 'X', 0, 50},  {kNumpad(8), 'E', 0, -50},
        {kNumpad(7), 'W', -50, -50}, {kNumpad(9), 'R', 50, -50},
    };
    camera.Yaw = 0.0f;
    for (const Case& c : cases) {
        for (int key : {c.keypad, c.letter}) {
            control.LookAt(camera, 2570.0f, 2570.0f);
            Input.Keys = {key};
            Frame();
            EXPECT_NEAR(control.TargetX, 2570.0f + c.dx, 1e-3f) << key;
            EXPECT_NEAR(control.TargetY, 2570.0f + c.dy, 1e-3f) << key;
            EXPECT_EQ(camera.Target.z, -control.TargetY);
        }
    }
}

TEST_F(CameraControlTest, KeyboardPanFirstPairWinsAndFollowsTheYaw)
{
    camera.Yaw = 0.0f;
    Input.Keys = {kNumpad(4), kNumpad(8)};
    Frame();
    EXPECT_NEAR(control.TargetX, 2520.0f, 1e-3f);
    EXPECT_NEAR(control.TargetY, 2570.0f, 1e-3f);

    // Looking along +x, "right" is world -z: map y grows.
    control.LookAt(camera, 2570.0f, 2570.0f);
    camera.Yaw = kHalfPi;
    Input.Keys = {'D'};
    Frame();
    EXPECT_NEAR(control.TargetX, 2570.0f, 1e-3f);
    EXPECT_NEAR(control.TargetY, 2620.0f, 1e-3f);
}

TEST_F(CameraControlTest, TargetStaysOnTheMap)
{
    struct Case {
        float x, y, expectedX, expectedY;
    };
    const Case cases[] = {{0, 0, 10, 10}, {6000, -3, 5110, 10}, {-50, 9000, 10, 5110}};
    for (const Case& c : cases) {
        control.LookAt(camera, c.x, c.y);
        Frame();
        EXPECT_EQ(control.TargetX, c.expectedX);
        EXPECT_EQ(control.TargetY, c.expectedY);
        EXPECT_EQ(camera.Target.x, c.expectedX);
        EXPECT_EQ(camera.Target.z, -c.expectedY);
    }
}

TEST_F(CameraControlTest, DistanceShortenedToKeepTheEyeInTheMapBox)
{
    // Looking along -z from near the map's z = +10 edge: the eye would stand
    // outside the box.
    camera.Yaw = kPi;
    control.LookAt(camera, 2570.0f, 100.0f);
    EXPECT_NEAR(camera.Distance, 110.0f / std::cos(0.5f), 0.01f);
    EXPECT_NEAR(camera.Position.z, 10.0f, 0.01f);

    // Never below 20.
    camera.Target = {2570.0f, 60.0f, 2.0f, 0.0f};
    camera.Distance = 300.0f;
    camera.Update();
    control.ClampDistanceToBounds(camera);
    EXPECT_EQ(camera.Distance, 20.0f);

    // Nothing changes when the eye is inside.
    camera.Yaw = 0.0f;
    camera.Distance = 300.0f;
    control.LookAt(camera, 2570.0f, 2570.0f);
    EXPECT_EQ(camera.Distance, 300.0f);
}

class EyeAboveGroundTest : public CameraControlTest {
protected:
    void SetUp() override
    {
        CameraControlTest::SetUp();
        // Ground level 89 - 7 by the height cut; the eye at pitch 0.3 and
        // distance 100 stands at 89.552.
        Terrain.HeightUnits = 100;
        Terrain.CutOn = true;
        Terrain.CutHeight = 82.0f;
        camera.Pitch = 0.3f;
        camera.Yaw = 0.5f;
        camera.Distance = 100.0f;
        control.LookAt(camera, 2570.0f, 2570.0f);
    }
};

TEST_F(EyeAboveGroundTest, SmallChangeThatSinksTheEyeIsUndone)
{
    Input.FrameMs = 4; // the down arrow takes 0.008 rad
    Input.Keys = {kDown};
    Frame();
    EXPECT_EQ(camera.Pitch, 0.3f);
    EXPECT_EQ(camera.Yaw, 0.5f);
    EXPECT_EQ(camera.Distance, 100.0f);
}

TEST_F(EyeAboveGroundTest, LargerChangeLiftsTheEye)
{
    Input.FrameMs = 50; // 0.1 rad down
    Input.Keys = {kDown};
    Frame();
    EXPECT_NEAR(camera.Position.y, 89.0f, 1e-3f);
    const float horizontal = 100.0f * std::cos(0.2f);
    EXPECT_NEAR(camera.Pitch, std::atan2(29.0f, horizontal), 1e-4f);
    EXPECT_NEAR(camera.Yaw, 0.5f, 1e-4f);
    EXPECT_NEAR(camera.Distance, std::hypot(29.0f, horizontal), 1e-3f);
}

TEST_F(EyeAboveGroundTest, HeightCutAndCabView)
{
    // Ground 500 cut to 82: the eye at 89.552 is high enough.
    EXPECT_FALSE(control.KeepEyeAboveGround(camera, 0.3f, 0.5f, 100.0f));

    // A cut above the ground changes nothing: the eye is far below 500.
    Terrain.CutHeight = 600.0f;
    Ui.CabView = true; // while the cab view may run, nothing is done
    EXPECT_FALSE(control.KeepEyeAboveGround(camera, 0.3f, 0.5f, 100.0f));
    EXPECT_EQ(camera.Pitch, 0.3f);
    Ui.CabView = false;
    EXPECT_TRUE(control.KeepEyeAboveGround(camera, 0.3f, 0.5f, 100.0f));
    EXPECT_NEAR(camera.Position.y, 507.0f, 1e-2f);
}

TEST_F(CameraControlTest, OrbitDragTurnsByOneHundredthRadianAPixel)
{
    Input.CursorX = 640;
    Input.CursorY = 360;
    Input.Pressed = kMouseRight;
    Input.Held = kMouseRight;
    Frame();
    EXPECT_EQ(control.Orbiting, 1);
    EXPECT_EQ(camera.RotationDrag, 1);
    EXPECT_NEAR(camera.Yaw, 0.3f, 1e-5f);
    EXPECT_NEAR(camera.Pitch, 0.5f, 1e-5f);
    EXPECT_GT(control.OrbitYMax, 360);
    EXPECT_LT(control.OrbitYMin, 360);

    Input.Pressed = 0;
    Input.CursorX = 740;
    Frame();
    EXPECT_NEAR(camera.Yaw, 1.3f, 1e-4f);
    EXPECT_NEAR(camera.Pitch, 0.5f, 1e-4f);
    EXPECT_EQ(camera.Distance, 300.0f);

    Input.Held = 0;
    Frame();
    EXPECT_EQ(control.Orbiting, 0);
    EXPECT_EQ(camera.RotationDrag, 0);
}

TEST_F(CameraControlTest, OrbitTiltStaysBetweenLevelAndStraightDown)
{
    Input.Pressed = kMouseRight;
    Input.Held = kMouseRight;
    Frame();
    Input.Pressed = 0;
    // 0.5 rad of pitch: 50 rows up reach level, about 107 rows down straight
    // down.
    EXPECT_NEAR(control.OrbitYMin, 360 - 50, 1);
    EXPECT_NEAR(control.OrbitYMax, 360 + 107, 1);
    Input.CursorY = 360 + 1000;
    Frame();
    EXPECT_LE(camera.Pitch, kHalfPi);
    EXPECT_GT(camera.Pitch, 1.5f);
    Input.CursorY = 360 - 1000;
    Frame();
    EXPECT_NEAR(camera.Pitch, 0.0f, 0.011f);
}

TEST_F(CameraControlTest, OrbitIntoTheGroundIsRefusedAtTheSamePointerColumn)
{
    // Ground at 190 by the terrain height: the eye, at 203.8, has 6.8 to spare.
    Terrain.HeightUnits = 38;
    Input.Pressed = kMouseRight;
    Input.Held = kMouseRight;
    Frame();
    ASSERT_EQ(control.Orbiting, 1);
    EXPECT_EQ(control.OrbitRefusalX, -10000000);
    EXPECT_NEAR(camera.Pitch, 0.5f, 1e-5f);

    // Tilting up swings the eye down into the ground: it is lifted to 7
    // above it and the pointer column remembered. The orbit never changes
    // the distance.
    Input.Pressed = 0;
    Input.CursorY = 340;
    Frame();
    EXPECT_EQ(control.OrbitRefusalX, 640);
    EXPECT_NEAR(camera.Position.y, 197.0f, 1e-3f);
    EXPECT_LT(camera.Pitch, 0.49f);
    EXPECT_EQ(camera.Distance, 300.0f);

    // Pushed down again in the same column: the camera goes back to the
    // frame's start (target, angles, distance) and is lifted from there; the
    // orbit's own move is dropped.
    const float yaw = camera.Yaw;
    const float targetX = control.TargetX, targetY = control.TargetY;
    Input.CursorY = 320;
    Frame();
    EXPECT_EQ(control.TargetX, targetX);
    EXPECT_EQ(control.TargetY, targetY);
    EXPECT_NEAR(camera.Yaw, yaw, 1e-5f);
    EXPECT_NEAR(camera.Position.y, 197.0f, 1e-3f);
    EXPECT_EQ(camera.Distance, 300.0f);

    // Another column turns the view and is remembered in its turn.
    Input.CursorX = 650;
    Frame();
    EXPECT_EQ(control.OrbitRefusalX, 650);
    EXPECT_GT(std::fabs(camera.Yaw - yaw), 0.05f);
}

TEST_F(CameraControlTest, OrbitRefusedThirtyOneCellsFromTheTarget)
{
    // Target cell (128, 128); the pick 31 cells east, then 30.
    for (int cells : {31, 30}) {
        const Vector3 pick{static_cast<float>((128 + cells) * 20 + 5), 0.0f, -(128.0f * 20 + 5)};
        Terrain.FixedPick = &pick;
        control.Orbiting = 0;
        camera.RotationDrag = 0;
        Input.Pressed = kMouseRight;
        Input.Held = kMouseRight;
        Frame();
        EXPECT_EQ(control.Orbiting, cells == 31 ? 0 : 1) << cells;
        EXPECT_EQ(camera.RotationDrag, 1) << cells;
    }
}

TEST_F(CameraControlTest, PanKeepsTheGrabbedPointUnderThePointer)
{
    Input.CursorX = 500;
    Input.CursorY = 400;
    Input.Pressed = kMouseLeft;
    Input.Held = kMouseLeft;
    Frame();
    ASSERT_EQ(control.Panning, 1);
    // Not moving the pointer changes nothing.
    EXPECT_NEAR(control.TargetX, 2570.0f, 0.01f);
    EXPECT_NEAR(control.TargetY, 2570.0f, 0.01f);
    EXPECT_EQ(camera.Pitch, 0.5f);
    EXPECT_EQ(camera.Yaw, 0.3f);
    EXPECT_EQ(camera.Distance, 300.0f);

    const Vector3 grabbed{control.GrabPoint.x - 10.0f, control.GrabPoint.y, control.GrabPoint.z + 10.0f};
    Input.Pressed = 0;
    for (const auto& cursor : {std::pair{560, 450}, std::pair{300, 200}, std::pair{800, 380}}) {
        Input.CursorX = cursor.first;
        Input.CursorY = cursor.second;
        const float eyeY = camera.Position.y;
        Frame();
        ASSERT_EQ(control.Panning, 1);
        const Vector2 screen = WorldToScreen(camera, grabbed);
        EXPECT_NEAR(screen.x, static_cast<float>(cursor.first), 0.05f);
        EXPECT_NEAR(screen.y, static_cast<float>(cursor.second), 0.05f);
        EXPECT_NEAR(camera.Position.y, eyeY, 1e-3f);
        EXPECT_EQ(camera.Pitch, 0.5f);
        EXPECT_EQ(camera.Yaw, 0.3f);
    }
    Input.Held = 0;
    Frame();
    EXPECT_EQ(control.Panning, 0);
}

TEST_F(CameraControlTest, PanGrabPointKeptBelowTheEye)
{
    // A pick level with the eye is lowered to eye - depth / 30 - 5.
    const float eyeY = camera.Position.y;
    const Vector3 pick{camera.Target.x + 10.0f, eyeY, camera.Target.z - 10.0f};
    Terrain.FixedPick = &pick;
    control.BeginPan(camera, pick);
    ASSERT_EQ(control.Panning, 1);
    const float depth = Vec3Transform({pick.x - 10.0f, eyeY, pick.z + 10.0f}, camera.View).z;
    EXPECT_FLOAT_EQ(control.GrabPoint.y, eyeY - depth / 30.0f - 5.0f);
    const Vector2 screen = WorldToScreen(camera, {pick.x - 10.0f, control.GrabPoint.y, pick.z + 10.0f});
    EXPECT_EQ(control.GrabScreenPoint.x, screen.x);
    EXPECT_EQ(control.GrabScreenPoint.y, screen.y);
    EXPECT_EQ(control.PressScreenPoint.x, 640.0f);

    // Outside the client area no pan starts.
    control.Panning = 0;
    Input.InClient = false;
    control.BeginPan(camera, pick);
    EXPECT_EQ(control.Panning, 0);
}

TEST_F(CameraControlTest, PanEndsWhenThePointerRayTurnsAwayFromTheEye)
{
    // Looking down by 0.2 rad: the top rows of the screen look above the
    // horizon, where the line back from the grabbed point meets the eye's
    // plane on the far side of it.
    camera.Pitch = 0.2f;
    control.LookAt(camera, 2570.0f, 2570.0f);
    Input.Pressed = kMouseLeft;
    Input.Held = kMouseLeft;
    Frame();
    ASSERT_EQ(control.Panning, 1);

    Input.Pressed = 0;
    Input.CursorY = 340; // still below the horizon: the pan goes on
    Frame();
    ASSERT_EQ(control.Panning, 1);
    const float targetX = control.TargetX, targetY = control.TargetY;

    Input.CursorY = 0;
    Frame();
    EXPECT_EQ(control.Panning, 0);
    EXPECT_EQ(control.TargetX, targetX);
    EXPECT_EQ(control.TargetY, targetY);
}

TEST_F(CameraControlTest, ViewChangeDuringAPanGrabsTheGroundAgain)
{
    Input.CursorX = 500;
    Input.CursorY = 400;
    Input.Pressed = kMouseLeft;
    Input.Held = kMouseLeft;
    Frame();
    ASSERT_EQ(control.Panning, 1);
    const Vector3 firstGrab = control.GrabPoint;

    // Zooming out under the held button: the point now under the pointer is
    // grabbed.
    Input.Pressed = 0;
    Input.Keys = {kEnd};
    Frame();
    EXPECT_FLOAT_EQ(camera.Distance, 320.0f);
    EXPECT_EQ(control.Panning, 1);
    Vector3 underPointer;
    ASSERT_TRUE(Terrain.PickTerrainUnderCursor(camera, 500.0f, 400.0f, &underPointer));
    EXPECT_EQ(control.GrabPoint, underPointer);
    EXPECT_FALSE(control.GrabPoint == firstGrab);
    EXPECT_EQ(control.PressCameraMatrix.m[3][1], camera.CameraMatrix.m[3][1]);

    // Without a view change nothing is picked again.
    Input.Keys = {};
    int picks = Terrain.Picks;
    Frame();
    EXPECT_EQ(Terrain.Picks, picks + 1); // the frame's own pick only
    EXPECT_EQ(control.Panning, 1);

    // A re-pick that finds no ground ends the pan.
    Input.Keys = {kEnd};
    Terrain.FailAfterPicks = Terrain.Picks + 1; // the frame's own pick still succeeds
    Frame();
    EXPECT_FLOAT_EQ(camera.Distance, 340.0f);
    EXPECT_EQ(control.Panning, 0);
}

TEST_F(CameraControlTest, CursorCellAndToolCursor)
{
    // The pick at the screen centre: the cell under it, the cursor shown.
    Frame();
    Vector3 pick;
    ASSERT_TRUE(Terrain.PickTerrainUnderCursor(camera, 640, 360, &pick));
    EXPECT_EQ(control.CursorCellX, static_cast<int>(pick.x / 20));
    EXPECT_EQ(control.CursorCellY, static_cast<int>(-pick.z / 20));
    EXPECT_EQ(Tools.Calls.back(), "show");

    Ui.OpenWindows = {59};
    Frame();
    EXPECT_EQ(Tools.Calls.back(), "cancel");
    Ui.OpenWindows = {};
    Ui.Blocked = true;
    Frame();
    EXPECT_EQ(Tools.Calls.back(), "cancel");
    Ui.Blocked = false;

    // Nothing picked: the target's cell, the cursor hidden.
    Terrain.PickOk = false;
    Frame();
    EXPECT_EQ(control.CursorCellX, 128);
    EXPECT_EQ(control.CursorCellY, 128);
    EXPECT_EQ(Tools.Calls.back(), "hide");
}

TEST_F(CameraControlTest, FarPickHidesTheToolCursorAndEndsThePan)
{
    // The top edge of the screen sees the ground some 40 cells beyond the
    // target.
    Input.CursorY = 0;
    Input.Pressed = kMouseLeft;
    Input.Held = kMouseLeft;
    Frame();
    EXPECT_EQ(control.Panning, 0);
    EXPECT_EQ(Tools.Calls.back(), "hide");
    const int dx = control.CursorCellX - 128, dy = control.CursorCellY - 128;
    EXPECT_GE(static_cast<int>(std::sqrt(static_cast<float>(dx * dx + dy * dy))) * 20, 620);
}

TEST_F(CameraControlTest, InactiveApplicationEndsDragsAndHidesTheCursor)
{
    Input.Pressed = kMouseLeft;
    Input.Held = kMouseLeft;
    Frame();
    ASSERT_EQ(control.Panning, 1);
    Input.Active = false;
    Input.Pressed = 0;
    Input.Keys = {kEnd};
    Frame();
    EXPECT_EQ(control.Panning, 0);
    EXPECT_EQ(Tools.Calls.back(), "hide");
    EXPECT_EQ(control.CursorCellX, 128);
    EXPECT_FLOAT_EQ(camera.Distance, 320.0f); // the keyboard still works
}

TEST_F(CameraControlTest, AreaSelectionFollowsTheCursorCell)
{
    Tools.AreaMode = 1;
    Tools.AreaStage = 1;
    Frame();
    ASSERT_EQ(Tools.Corners.size(), 1u);
    EXPECT_EQ(Tools.Corners[0], (FakeTools::Corner{1, control.CursorCellX, control.CursorCellY}));
    Frame(); // same cell: nothing new
    EXPECT_EQ(Tools.Corners.size(), 1u);

    Tools.AreaStage = 2;
    Terrain.PickOk = false; // the cell changes to the target's
    Frame();
    EXPECT_EQ(Tools.Corners.size(), 1u);
}

TEST_F(CameraControlTest, ImeFocusFreezesTheController)
{
    Ui.ImeFocus = true;
    camera.Distance = 80.0f;
    Input.Keys = {kLeft, kNumpad(4)};
    Frame();
    EXPECT_EQ(camera.Distance, 80.0f);
    EXPECT_EQ(camera.Yaw, 0.3f);
    EXPECT_EQ(control.TargetX, 2570.0f);
    EXPECT_EQ(Terrain.Picks, 0);
    EXPECT_TRUE(Tools.Calls.empty());
}

} // namespace
