// The interface's camera commands: the look-around drag, the turning keys,
// the grip's three dials, the satellite map's jump and turning handles and
// north-up, on a real scene camera and camera controller.
#include "ui/CameraCommands.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "math/Camera.h"
#include "math/CameraControl.h"
#include "math/MapView.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/TrainCamera.h"
#include "ui/UiInput.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "ui/windows/game/CameraGrip.h"
#include "ui/windows/game/MenuBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class CameraCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(m_Windows, g_GameWindows, sizeof m_Windows);
        std::memcpy(m_Options, g_OptionTable, sizeof m_Options);
        m_Hooks = g_GameHooks;
        m_InGame = g_InGameUi;
        m_Yaw = g_UiViewYaw;
        m_Pitch = g_UiViewPitch;
        m_Sequence = g_SequenceCamera;
        m_Pose = g_SatelliteMapPose;
        m_GripX = g_GripCentreX;
        m_GripY = g_GripCentreY;
        m_Delta = g_FrameDeltaMs;
        m_Control = g_pCameraControl;
        m_CameraMode = g_TrainCameraMode;

        for (GameWindowRecord& w : g_GameWindows)
            w.open = 0;
        for (int option = 16; option <= 19; ++option)
            g_OptionTable[option].flag = 0;
        g_TrainCameraMode = kTrainCameraOff;
        g_InGameUi = 1;
        Open(kMenuBarWindow);
        Open(kSatelliteWindow);
        Open(kGripWindow);
        ResetUiInputState();
        ResetCameraCommandState();

        camera.SetProjection(16.0f / 9.0f, 3.0f, 900.0f);
        camera.Yaw = 0.3f;
        camera.Pitch = 0.6f;
        camera.Distance = 300.0f;
        g_pCameraControl = &control;
        SetSceneCamera(&camera);
        control.LookAt(camera, 2000.0f, 2400.0f);
        g_UiViewYaw = camera.Yaw;
        g_UiViewPitch = camera.Pitch;
        g_SequenceCamera = CameraPose{2000.0f, 2400.0f, 60.0f, 300.0f, 0.3f, 0.6f};
    }
    void TearDown() override
    {
        SetSceneCamera(nullptr);
        g_pCameraControl = m_Control;
        g_TrainCameraMode = m_CameraMode;
        std::memcpy(g_GameWindows, m_Windows, sizeof m_Windows);
        std::memcpy(g_OptionTable, m_Options, sizeof m_Options);
        g_GameHooks = m_Hooks;
        g_InGameUi = m_InGame;
        g_UiViewYaw = m_Yaw;
        g_UiViewPitch = m_Pitch;
        g_SequenceCamera = m_Sequence;
        g_SatelliteMapPose = m_Pose;
        g_GripCentreX = m_GripX;
        g_GripCentreY = m_GripY;
        g_FrameDeltaMs = m_Delta;
        ResetUiInputState();
        ResetCameraCommandState();
    }

    static void Open(int id) { g_GameWindows[id].open = 1; }

    // One frame of a part held with the pointer pressed at (ox, oy) and
    // dragged by (dx, dy); the first frame of a drag has no held part before.
    static void HoldPart(int part, int ox, int oy, int dx, int dy, bool firstFrame)
    {
        g_PrevHeldPart = firstFrame ? 0 : part;
        g_HeldPart = part;
        g_UiDrag.OriginX = ox;
        g_UiDrag.OriginY = oy;
        g_UiDrag.DeltaX = dx;
        g_UiDrag.DeltaY = dy;
        g_PointerX = ox + dx;
        g_PointerY = oy + dy;
    }

    static void Eye(float* x, float* y, float* z)
    {
        GetCameraPosition(x, y, z);
    }

    CCamera camera;
    CCameraControl control;

private:
    GameWindowRecord m_Windows[kGameWindowCount];
    GameOptionEntry m_Options[kGameOptionCount];
    GameHooks m_Hooks;
    int m_InGame = 0;
    float m_Yaw = 0.0f, m_Pitch = 0.0f;
    CameraPose m_Sequence;
    UiSatelliteMapPose m_Pose;
    float m_GripX = 0.0f, m_GripY = 0.0f;
    int32_t m_Delta = 0;
    CCameraControl* m_Control = nullptr;
    int32_t m_CameraMode = 0;
};

TEST_F(CameraCommandsTest, DistanceLimitFollowsTheLastOptionThatIsOn)
{
    struct Case {
        std::vector<int> On;
        float Limit;
    };
    const Case cases[] = {
        {{}, 440.0f}, {{16}, 350.0f}, {{17}, 440.0f}, {{18}, 530.0f}, {{19}, 620.0f}, {{16, 18}, 530.0f},
        {{19, 16}, 620.0f},
    };
    for (const Case& c : cases) {
        for (int option = 16; option <= 19; ++option)
            g_OptionTable[option].flag = 0;
        for (int option : c.On)
            g_OptionTable[option].flag = 1;
        EXPECT_EQ(CameraDistanceLimit(), c.Limit) << c.On.size();
    }
}

TEST_F(CameraCommandsTest, HeadingRingTurnsByThePointersTurnWithoutAJump)
{
    g_GripCentreX = 400.0f;
    g_GripCentreY = 60.0f;
    // Grabbed to the right of the centre: the first frame keeps the camera.
    HoldPart(11, 450, 60, 0, 0, true);
    EXPECT_TRUE(HandleCameraPanelCommand(11));
    EXPECT_FLOAT_EQ(camera.Yaw, 0.3f);
    // A quarter turn round the centre (to below it) turns the camera a
    // quarter turn.
    HoldPart(11, 450, 60, -50, 50, false);
    EXPECT_TRUE(HandleCameraPanelCommand(0));
    EXPECT_NEAR(camera.Yaw, 0.3f - kPi / 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(g_UiViewYaw, camera.Yaw);
    EXPECT_FLOAT_EQ(g_SequenceCamera.Yaw, camera.Yaw);
}

TEST_F(CameraCommandsTest, TiltAndDistanceDialsStayWithinTheirLimits)
{
    g_GripCentreX = 400.0f;
    g_GripCentreY = 60.0f;
    struct Case {
        int Part;
        int Option; // a distance option turned on, 0 none
        int Dx, Dy;
        float Camera;
    };
    const Case cases[] = {
        // Tilt grabbed at 0.6: a turn far up or down stops at the ends.
        {12, 0, 0, 200, 0.0f},
        {12, 0, 0, -200, 1.5707964f},
        // Distance grabbed at 300: 8 units a pixel, 100 to the limit.
        {13, 0, 0, 10, 380.0f},
        {13, 0, 0, 100, 440.0f},
        {13, 19, 0, 100, 620.0f},
        {13, 0, 0, -50, 100.0f},
    };
    for (const Case& c : cases) {
        g_OptionTable[kOptionViewRange1500].flag = c.Option == 19 ? 1 : 0;
        g_UiViewPitch = camera.Pitch = 0.6f;
        g_SequenceCamera.Distance = camera.Distance = 300.0f;
        // Pressed to the left of the centre, a little below (the tilt
        // handle's place).
        HoldPart(c.Part, 340, 61, 0, 0, true);
        ASSERT_TRUE(HandleCameraPanelCommand(c.Part));
        HoldPart(c.Part, 340, 61, c.Dx, c.Dy, false);
        ASSERT_TRUE(HandleCameraPanelCommand(0));
        if (c.Part == 12) {
            EXPECT_NEAR(camera.Pitch, c.Camera, 1e-6f) << c.Dy;
            EXPECT_FLOAT_EQ(g_SequenceCamera.Pitch, camera.Pitch);
        } else {
            EXPECT_FLOAT_EQ(camera.Distance, c.Camera) << c.Dy;
            EXPECT_FLOAT_EQ(g_SequenceCamera.Distance, camera.Distance);
        }
    }
}

TEST_F(CameraCommandsTest, SatelliteMapJumpsToTheBlockUnderThePointer)
{
    g_SatelliteMapPose.CenterX = 1100.0f;
    g_SatelliteMapPose.CenterY = 220.0f;
    struct Case {
        float Yaw;
        int Px, Py;
        float TargetX, TargetY;
    };
    const Case cases[] = {
        {0.0f, 1100, 220, 128 * 20.0f, 128 * 20.0f},
        {0.0f, 1110, 200, 138 * 20.0f, 108 * 20.0f},
        // Turned a quarter: right of the centre is further down the map.
        {kPi / 2.0f, 1110, 220, 128 * 20.0f, 138 * 20.0f},
        // Corners beyond the map take the nearest edge block.
        {0.0f, 600, -300, 0.0f, 0.0f},
        {0.0f, 1600, 700, 255 * 20.0f, 255 * 20.0f},
    };
    for (const Case& c : cases) {
        g_UiViewYaw = c.Yaw;
        HoldPart(71, c.Px, c.Py, 0, 0, true);
        ASSERT_TRUE(HandleCameraPanelCommand(71));
        EXPECT_NEAR(control.TargetX, c.TargetX, 1e-3f) << c.Px << "," << c.Py;
        EXPECT_NEAR(control.TargetY, c.TargetY, 1e-3f) << c.Px << "," << c.Py;
        EXPECT_FLOAT_EQ(control.TargetHeight, 60.0f);
    }
}

TEST_F(CameraCommandsTest, SatelliteHandlesTurnTheMapLikeTheHeadingRing)
{
    g_SatelliteMapPose.CenterX = 1100.0f;
    g_SatelliteMapPose.CenterY = 220.0f;
    for (int part = 73; part <= 76; ++part) {
        camera.Yaw = g_UiViewYaw = 0.3f;
        HoldPart(part, 1100, 80, 0, 0, true);
        ASSERT_TRUE(HandleCameraPanelCommand(part));
        EXPECT_NEAR(camera.Yaw, 0.3f, 1e-5f) << part;
        // From above the centre to its right: a quarter turn.
        HoldPart(part, 1100, 80, 140, 140, false);
        ASSERT_TRUE(HandleCameraPanelCommand(0));
        EXPECT_NEAR(camera.Yaw, 0.3f - kPi / 2.0f, 1e-5f) << part;
    }
}

TEST_F(CameraCommandsTest, PanelCommandsNeedTheirWindowsAndNoQuestion)
{
    g_GripCentreX = 400.0f;
    g_GripCentreY = 60.0f;
    struct Case {
        int Part;
        int Open;  // window opened first
        int Close; // window closed first
        bool Acts;
    };
    const Case cases[] = {
        {11, 48, 0, false}, // a question is open
        {11, 10, 0, true},  // the grip still turns under the file menu
        {71, 10, 0, false}, // the map does not
        {11, 0, 3, false},  // grip closed
        {71, 0, 2, false},  // map closed
        {11, 0, 1, false},  // menu bar closed
    };
    for (const Case& c : cases) {
        for (int id : {kMenuBarWindow, kSatelliteWindow, kGripWindow})
            g_GameWindows[id].open = 1;
        for (int id : {kFileMenuWindow, kConfirmWindow})
            g_GameWindows[id].open = 0;
        if (c.Open)
            Open(c.Open);
        if (c.Close)
            g_GameWindows[c.Close].open = 0;
        HoldPart(c.Part, 450, 60, 0, 0, true);
        EXPECT_EQ(HandleCameraPanelCommand(c.Part), c.Acts) << c.Part << " " << c.Open << " " << c.Close;
    }
    g_InGameUi = 0;
    for (int id : {kFileMenuWindow, kConfirmWindow})
        g_GameWindows[id].open = 0;
    EXPECT_FALSE(HandleCameraPanelCommand(11));
}

TEST_F(CameraCommandsTest, NorthUpTurnsTheCameraButNotTheHeading)
{
    struct Case {
        int Open;
        bool Acts;
    };
    for (const Case& c : {Case{0, true}, {9, false}, {10, false}, {48, false}}) {
        for (int id : {kTitleWindow, kFileMenuWindow, kConfirmWindow})
            g_GameWindows[id].open = 0;
        if (c.Open)
            Open(c.Open);
        camera.Yaw = g_UiViewYaw = 0.8f;
        EXPECT_EQ(HandleCameraPanelCommand(kCmdNorthUp), c.Acts) << c.Open;
        EXPECT_FLOAT_EQ(camera.Yaw, c.Acts ? 0.0f : 0.8f) << c.Open;
        EXPECT_FLOAT_EQ(g_UiViewYaw, 0.8f);
    }
}

TEST_F(CameraCommandsTest, TurningKeyTurnsTenDegreesASecondAboutTheEye)
{
    float ex0 = 0.0f, ey0 = 0.0f, ez0 = 0.0f;
    Eye(&ex0, &ey0, &ez0);
    // One second in frames of 40 ms.
    g_FrameDeltaMs = 40;
    for (int frame = 0; frame < 25; ++frame) {
        ASSERT_TRUE(HandleCameraTurnCommand(kUiCmdCommaHeld));
        camera.Update();
    }
    EXPECT_NEAR(camera.Yaw, 0.3f + 0.17453294f, 1e-4f);
    float ex = 0.0f, ey = 0.0f, ez = 0.0f;
    Eye(&ex, &ey, &ez);
    EXPECT_NEAR(ex, ex0, 0.05f);
    EXPECT_NEAR(ey, ey0, 0.05f);
    EXPECT_NEAR(ez, ez0, 0.05f);
    // The other key turns back.
    for (int frame = 0; frame < 25; ++frame) {
        ASSERT_TRUE(HandleCameraTurnCommand(kUiCmdPeriodHeld));
        camera.Update();
    }
    EXPECT_NEAR(camera.Yaw, 0.3f, 1e-4f);
}

TEST_F(CameraCommandsTest, TurningKeysWaitForTheButtonsAndTheFreeCamera)
{
    g_FrameDeltaMs = 100;
    g_UiInputFrame.Left = true;
    EXPECT_FALSE(HandleCameraTurnCommand(kUiCmdCommaHeld));
    g_UiInputFrame.Left = false;
    g_UiInputFrame.Right = true;
    EXPECT_FALSE(HandleCameraTurnCommand(kUiCmdCommaHeld));
    g_UiInputFrame.Right = false;
    g_TrainCameraMode = kTrainCameraFollow;
    EXPECT_FALSE(HandleCameraTurnCommand(kUiCmdCommaHeld));
    g_TrainCameraMode = kTrainCameraOff;
    g_InGameUi = 0;
    EXPECT_FALSE(HandleCameraTurnCommand(kUiCmdCommaHeld));
    EXPECT_FLOAT_EQ(camera.Yaw, 0.3f);
}

TEST_F(CameraCommandsTest, LookAroundKeepsTheEyeAndTheLastGoodPitch)
{
    camera.Update();
    float ex0 = 0.0f, ey0 = 0.0f, ez0 = 0.0f;
    Eye(&ex0, &ey0, &ez0);
    const float x0 = control.TargetX, y0 = control.TargetY;
    g_PointerMode = 2;
    // The first frame finds the same view again.
    ASSERT_TRUE(HandleCameraTurnCommand(0));
    EXPECT_NEAR(control.TargetX, x0, 0.05f);
    EXPECT_NEAR(control.TargetY, y0, 0.05f);
    EXPECT_NEAR(camera.Distance, 300.0f, 0.05f);
    // 80 pixels right and 40 down: a tenth of a radian more yaw, a twentieth
    // more pitch, seen from the same eye.
    g_UiDrag.DeltaX = 80;
    g_UiDrag.DeltaY = 40;
    ASSERT_TRUE(HandleCameraTurnCommand(0));
    EXPECT_NEAR(camera.Yaw, 0.4f, 1e-5f);
    EXPECT_NEAR(camera.Pitch, 0.65f, 1e-5f);
    camera.Update();
    float ex = 0.0f, ey = 0.0f, ez = 0.0f;
    Eye(&ex, &ey, &ez);
    EXPECT_NEAR(ex, ex0, 0.05f);
    EXPECT_NEAR(ey, ey0, 0.05f);
    EXPECT_NEAR(ez, ez0, 0.05f);
    // Down past straight down: the pitch stays, the yaw follows.
    g_UiDrag.DeltaX = 160;
    g_UiDrag.DeltaY = 800;
    ASSERT_TRUE(HandleCameraTurnCommand(0));
    EXPECT_NEAR(camera.Yaw, 0.5f, 1e-5f);
    EXPECT_NEAR(camera.Pitch, 0.65f, 1e-5f);
    // Letting go ends the drag; the next one starts from the camera as it is.
    g_PointerMode = 0;
    EXPECT_FALSE(HandleCameraTurnCommand(0));
    g_PointerMode = 2;
    g_UiDrag.DeltaX = 0;
    g_UiDrag.DeltaY = 0;
    ASSERT_TRUE(HandleCameraTurnCommand(0));
    EXPECT_NEAR(camera.Yaw, 0.5f, 1e-5f);
}

TEST_F(CameraCommandsTest, LookAroundAtTheMapEdgeClampsTheTargetOntoTheMap)
{
    control.LookAt(camera, 5100.0f, 30.0f);
    camera.Yaw = 0.0f;
    camera.Update();
    g_PointerMode = 2;
    ASSERT_TRUE(HandleCameraTurnCommand(0));
    const float pitch = camera.Pitch;
    // Looking further north puts the target off the map's top edge.
    g_UiDrag.DeltaY = -300;
    ASSERT_TRUE(HandleCameraTurnCommand(0));
    EXPECT_FLOAT_EQ(camera.Pitch, pitch);
    EXPECT_GE(control.TargetY, 0.0f);
    EXPECT_LE(control.TargetX, 5119.0f);
}

TEST_F(CameraCommandsTest, LookAroundWithTheEyeBelowTheTargetHeightMovesNothing)
{
    // An eye at or below the look-around's ground height sees no ground
    // ahead: the view stays as it is instead of turning round.
    control.TargetHeight = -200.0f;
    control.LookAt(camera, 2000.0f, 2400.0f);
    const float x0 = control.TargetX, y0 = control.TargetY;
    const float yaw = camera.Yaw, pitch = camera.Pitch, distance = camera.Distance;
    g_PointerMode = 2;
    for (int dy : {0, 40, -40}) {
        g_UiDrag.DeltaX = 80;
        g_UiDrag.DeltaY = dy;
        ASSERT_TRUE(HandleCameraTurnCommand(0));
    }
    EXPECT_FLOAT_EQ(control.TargetX, x0);
    EXPECT_FLOAT_EQ(control.TargetY, y0);
    EXPECT_FLOAT_EQ(camera.Yaw, yaw);
    EXPECT_FLOAT_EQ(camera.Pitch, pitch);
    EXPECT_FLOAT_EQ(camera.Distance, distance);
}

} // namespace
