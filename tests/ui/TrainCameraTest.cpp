// The train camera step: the smoothing depth, the heading average across the
// seam, the follow view that keeps the player's view, the cab view of a train
// away off the map, the per-train records, the stored view applied after the
// interface step, and the services it gives the other subsystems.
#include "math/ScalarMath.h"
#include "ui/TrainCameraFixture.h"
#include "core/GameWindowIds.h"

#include <numbers>

namespace {

using namespace TrainCameraTesting;

class TrainCameraTest : public TrainCameraWorld {
protected:
    // Train `train`'s record filled with 32 samples at x0 + i (entry i), a
    // fixed y and height and heading `yaw` (stored + 2 pi).
    void FillHistory(int train, float x0, float yaw)
    {
        for (int i = 0; i < kTrainCameraSamples; ++i) {
            g_TrainCamera.trainHistory[0][train][i] = x0 + static_cast<float>(i);
            g_TrainCamera.trainHistory[1][train][i] = 2250.0f;
            g_TrainCamera.trainHistory[2][train][i] = 100.0f;
            g_TrainCamera.trainHistory[3][train][i] = yaw + kTwoPi;
        }
    }
    // One frame as the program runs it: the driver's snapshot, the step.
    void Frame()
    {
        TakeSnapshot();
        UpdateTrainCamera();
    }
};

TEST(TrainCameraDepthTest, DepthFallsWithTimeSpeedAndTrainSpeed)
{
    struct Case {
        int setting;
        int speedStep;
        int depth;
    } const cases[] = {
        {10, 0, 3},    {10, 175, 1}, {0, 140, 10}, {0, 0, 12},  {1, 0, 12},  {2, 0, 8},   {3, 0, 6},
        {4, 0, 6},     {5, 0, 5},    {6, 0, 5},    {7, 0, 4},   {8, 0, 4},   {9, 0, 3},   {11, 0, 1},
        {90, 0, 1},    {-1, 0, 1},   {0, 80, 12},  {0, 81, 11}, {0, 110, 11}, {0, 111, 10}, {0, 261, 5},
        {0, 700, 5},   {2, 233, 2},  {2, 261, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << ", speed step " << c.speedStep);
        EXPECT_EQ(CalcCabSmoothingDepth(c.setting, c.speedStep), c.depth);
    }
}

// The cab view averages the newest sample with as many recorded ones as the
// depth allows; the entries beyond the depth are emptied.
TEST_F(TrainCameraTest, CabViewAveragesTheDepthOfRecordedSamples)
{
    struct Case {
        const char* name;
        int setting;
        int32_t type;
        int depth;
    } const cases[] = {
        {"setting 10, speed step 175", 10, kStep175Type, 1},
        {"setting 0, speed step 140", 0, kStep140Type, 10},
        {"setting 10, speed step 88", 10, kStep88Type, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_TrainCamera = TrainCameraState{};
        g_TimeSpeed.SpeedSetting = c.setting;
        PlaceTrain(3, c.type, 1.0f);
        g_SelectedTrain = 3;
        FillHistory(3, 1000.0f, 1.0f);
        g_TrainCameraMode = kTrainCameraCab;

        Frame();

        const TrainCameraPose lead = LeadPose(3);
        // Entry 0 the new sample, entries 1..depth-1 the record's 0..depth-2.
        double sum = lead.X;
        for (int i = 0; i < c.depth - 1; ++i)
            sum += 1000.0 + i;
        EXPECT_NEAR(g_TrainCamera.viewPoint[0], sum / c.depth, 1e-3);
        EXPECT_FLOAT_EQ(g_TrainCamera.smoothing[0][c.depth - 1], c.depth == 1 ? lead.X : 1000.0f + (c.depth - 2));
        for (int i = c.depth; i < kTrainCameraSamples; ++i)
            EXPECT_EQ(g_TrainCamera.smoothing[0][i], kTrainCameraEmptySample) << i;
        EXPECT_EQ(g_CabViewTrain, 3);
    }
}

TEST_F(TrainCameraTest, HeadingsOnBothSidesOfTheSeamAverageNearTheSeam)
{
    g_TimeSpeed.SpeedSetting = 0; // depth 12 - 1 for speed step 88
    PlaceTrain(2, kStep88Type, 0.05f);
    g_SelectedTrain = 2;
    FillHistory(2, 3000.0f, 6.25f);
    g_TrainCameraMode = kTrainCameraCab;

    Frame();

    const double wrapped = std::fmod(static_cast<double>(g_TrainCamera.followYaw), kTwoPi);
    const double fromSeam = std::min(wrapped, kTwoPi - wrapped);
    EXPECT_LT(fromSeam, 0.05);
    // Ten samples at 6.25 and one at 0.05 + 2 pi: a little past 6.25.
    EXPECT_NEAR(wrapped, (10 * 6.25 + (0.05 + kTwoPi)) / 11.0 , 1e-4);
    EXPECT_FLOAT_EQ(g_TrainCamera.cabYaw, static_cast<float>(g_TrainCamera.followYaw + 0.02f));
}

// The cab eye lies 3 units beside and half a unit ahead of the averaged
// point, 7.3 units above it; the scene camera looks at it from 1 unit.
TEST_F(TrainCameraTest, CabViewPlacesTheCameraAtTheCabEye)
{
    g_TimeSpeed.SpeedSetting = 10;
    PlaceTrain(0, kStep175Type, 2.0f);
    g_TrainCameraMode = kTrainCameraCab;

    Frame();

    const TrainCameraPose lead = LeadPose(0);
    const TrainCameraState& s = g_TrainCamera;
    const double yaw = s.followYaw;
    EXPECT_NEAR(std::fmod(yaw, kTwoPi), 2.0, 1e-5);
    const double a = yaw - 1.5707964f;
    EXPECT_NEAR(s.cabEye[0], lead.X - 3.0 * std::cos(a) - 0.5 * std::cos(yaw), 1e-3);
    EXPECT_NEAR(s.cabEye[1], lead.Y - 3.0 * std::sin(a) - 0.5 * std::sin(yaw), 1e-3);
    EXPECT_NEAR(s.cabEye[2], lead.Z + 7.3, 1e-4);
    EXPECT_FLOAT_EQ(Control.TargetX, s.cabEye[0]);
    EXPECT_FLOAT_EQ(Control.TargetY, s.cabEye[1]);
    EXPECT_FLOAT_EQ(Control.TargetHeight, s.cabEye[2]);
    EXPECT_FLOAT_EQ(Camera.Distance, 1.0f);
    EXPECT_FLOAT_EQ(Camera.Yaw, s.cabYaw);
    EXPECT_NEAR(Camera.Pitch, 0.17 - 0.5 * lead.Pitch, 1e-6);
    // The player's view from before the cab is kept for the way back.
    EXPECT_FLOAT_EQ(s.savedDistance, 300.0f);
    EXPECT_FLOAT_EQ(s.savedYaw, 0.3f);
    EXPECT_FLOAT_EQ(s.savedPitch, 0.6f);
    Frame();
    EXPECT_FLOAT_EQ(s.savedDistance, 300.0f);
}

TEST_F(TrainCameraTest, FollowModeKeepsTheGroundHeightAndThePlayersView)
{
    PlaceTrain(4, kStep140Type, 1.0f, 3200.0f, 3600.0f, 320.0f);
    g_SelectedTrain = 4;
    for (int t = 0; t < kTrainCameraTrains; ++t)
        for (int a = 0; a < 4; ++a)
            for (int i = 0; i < kTrainCameraSamples; ++i)
                g_TrainCamera.trainHistory[a][t][i] = 55.0f;
    g_TrainCameraMode = kTrainCameraFollow;

    // The player orbits and zooms between the frames.
    const float views[][3] = {{300.0f, 0.3f, 0.6f}, {180.0f, 1.2f, 0.9f}, {420.0f, 5.0f, 0.2f}};
    bool first = true;
    for (const auto& v : views) {
        Camera.Distance = v[0];
        Camera.Yaw = v[1];
        Camera.Pitch = v[2];
        Frame();
        TrainCameraPose centre;
        ASSERT_TRUE(GetTrainCenterPose(4, &centre));
        EXPECT_FLOAT_EQ(Control.TargetX, centre.X);
        EXPECT_FLOAT_EQ(Control.TargetY, centre.Y);
        EXPECT_FLOAT_EQ(Control.TargetHeight, 60.0f);
        EXPECT_FLOAT_EQ(g_TrainCamera.viewPoint[2], 60.0f);
        EXPECT_FLOAT_EQ(Camera.Distance, v[0]);
        EXPECT_FLOAT_EQ(Camera.Yaw, v[1]);
        EXPECT_FLOAT_EQ(Camera.Pitch, v[2]);
        EXPECT_FLOAT_EQ(g_TrainCamera.followDistance, v[0]);
        EXPECT_FLOAT_EQ(g_TrainCamera.followYaw, v[1]);
        EXPECT_FLOAT_EQ(g_TrainCamera.followPitch, v[2]);
        if (first) {
            // Entering the mode zeroed the older records (not to the empty
            // mark) before they moved by one.
            EXPECT_EQ(g_TrainCamera.trainHistory[0][30][1], 55.0f);
            EXPECT_EQ(g_TrainCamera.trainHistory[0][30][2], 0.0f);
            EXPECT_EQ(g_TrainCamera.trainHistory[3][7][31], 0.0f);
            first = false;
        }
    }
}

// A train away off the map is watched from its middle with the view from
// before the cab, and the average is emptied every frame until it returns.
TEST_F(TrainCameraTest, TrainAwayOffTheMapIsWatchedFromItsMiddle)
{
    g_TimeSpeed.SpeedSetting = 0;
    PlaceTrain(1, kStep88Type, 1.0f);
    g_SelectedTrain = 1;
    FillHistory(1, 3000.0f, 1.0f);
    g_TrainCameraMode = kTrainCameraCab;
    Table->offMapActive[1] = 1;

    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        Frame();
        TrainCameraPose centre;
        ASSERT_TRUE(GetTrainCenterPose(1, &centre));
        EXPECT_FLOAT_EQ(Control.TargetX, centre.X);
        EXPECT_FLOAT_EQ(Control.TargetY, centre.Y);
        EXPECT_FLOAT_EQ(Control.TargetHeight, 60.0f);
        EXPECT_FLOAT_EQ(Camera.Distance, 300.0f);
        EXPECT_FLOAT_EQ(Camera.Yaw, 0.3f);
        EXPECT_FLOAT_EQ(Camera.Pitch, 0.6f);
        for (const auto& array : g_TrainCamera.smoothing)
            for (float v : array)
                EXPECT_EQ(v, kTrainCameraEmptySample);
    }

    // Back on the map: the average starts from the newest sample alone.
    Table->offMapActive[1] = 0;
    Frame();
    EXPECT_FLOAT_EQ(g_TrainCamera.viewPoint[0], LeadPose(1).X);
    EXPECT_FLOAT_EQ(Camera.Distance, 1.0f);
    EXPECT_FLOAT_EQ(Control.TargetX, g_TrainCamera.cabEye[0]);
}

TEST_F(TrainCameraTest, StartingOffEmptiesTheAverage)
{
    g_TimeSpeed.SpeedSetting = 0;
    PlaceTrain(6, kStep88Type, 1.0f);
    g_SelectedTrain = 6;
    FillHistory(6, 3000.0f, 1.0f);
    g_TrainCameraMode = kTrainCameraCab;
    Frame();
    EXPECT_NE(g_TrainCamera.viewPoint[0], LeadPose(6).X);

    Table->state[6] = 4; // accelerating
    Frame();
    EXPECT_FLOAT_EQ(g_TrainCamera.viewPoint[0], LeadPose(6).X);
    EXPECT_EQ(g_TrainCamera.smoothing[0][1], kTrainCameraEmptySample);
    // Still accelerating: the average fills again.
    Frame();
    EXPECT_FLOAT_EQ(g_TrainCamera.smoothing[0][1], LeadPose(6).X);
}

// Every train's record moves by one in every call: the lead car's pose for
// a train on the track, zero and 2 pi for the others.
TEST_F(TrainCameraTest, EveryTrainsRecordAdvancesInEveryMode)
{
    struct Case {
        const char* name;
        int mode;
        int selected;
        int toolWindow;
        int trackingOpen;
    } const cases[] = {
        {"no train camera", kTrainCameraOff, 0, 0, 0},
        {"following", kTrainCameraFollow, 0, 0, 1},
        {"in the cab", kTrainCameraCab, 0, 0, 1},
        {"a tool window open", kTrainCameraCab, 0, kRailLayingWindow, 1},
        {"the selected train not placed", kTrainCameraFollow, 9, 0, 1},
    };
    PlaceTrain(0, kStep140Type, 1.0f, 3000.0f, 3300.0f);
    PlaceTrain(5, kStep88Type, 4.0f, 4100.0f, 2500.0f);
    Table->slotType[9] = 0; // bought, not placed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_TrainCamera = TrainCameraState{};
        CopyWindowDefaults();
        if (c.toolWindow)
            OpenWindow(c.toolWindow);
        if (c.trackingOpen)
            OpenWindow(kTrainTrackingWindow);
        g_SelectedTrain = c.selected;
        g_TrainCameraMode = c.mode;
        for (int frame = 0; frame < 2; ++frame) {
            Table->Car(5, 0).endB[0] += 8.0f * static_cast<float>(frame);
            const TrainCameraPose before = LeadPose(5);
            const float record1 = g_TrainCamera.trainHistory[0][5][0];
            Frame();
            const TrainCameraState& s = g_TrainCamera;
            EXPECT_FLOAT_EQ(s.trainHistory[0][5][0], before.X);
            EXPECT_FLOAT_EQ(s.trainHistory[1][5][0], before.Y);
            EXPECT_FLOAT_EQ(s.trainHistory[2][5][0], before.Z);
            EXPECT_NEAR(s.trainHistory[3][5][0], before.Yaw + kTwoPi, 1e-5);
            EXPECT_EQ(s.trainHistory[0][5][1], record1);
            EXPECT_FLOAT_EQ(s.trainHistory[0][0][0], LeadPose(0).X);
            for (int t : {9, 59}) {
                EXPECT_EQ(s.trainHistory[0][t][0], 0.0f);
                EXPECT_EQ(s.trainHistory[2][t][0], 0.0f);
                EXPECT_EQ(s.trainHistory[3][t][0], kTwoPi);
            }
        }
        EXPECT_EQ(g_TrainCamera.previousTrain, c.selected);
        EXPECT_EQ(g_TrainCamera.previousMode, g_TrainCameraMode);
    }
}

// Without a usable train or with a tool window open the train view stands:
// the terrain cursor shows again and, with the tracking window closed, the
// mode ends; a train that left the track sends the camera to its last middle.
TEST_F(TrainCameraTest, TrainViewStandsWithoutTrainOrBehindToolWindows)
{
    struct Case {
        const char* name;
        int mode;
        bool placed;
        bool toolOpen;
        bool trackingOpen;
        int modeAfter;
        bool toCentre;
    } const cases[] = {
        {"tool window, tracking open", kTrainCameraCab, true, true, true, kTrainCameraCab, false},
        {"tool window, tracking closed", kTrainCameraFollow, true, true, false, kTrainCameraOff, false},
        {"train off the track, tracking open", kTrainCameraFollow, false, false, true, kTrainCameraFollow, true},
        {"train off the track in the cab", kTrainCameraCab, false, false, false, kTrainCameraOff, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_TrainCamera = TrainCameraState{};
        g_TrainCamera.trainCentre[0] = 1500.0f;
        g_TrainCamera.trainCentre[1] = 1700.0f;
        g_TrainCamera.savedDistance = 250.0f;
        g_TrainCamera.savedYaw = 2.0f;
        g_TrainCamera.savedPitch = 0.7f;
        CopyWindowDefaults();
        PlaceTrain(8, kStep140Type, 1.0f);
        Table->placed[8] = c.placed ? 1 : 0;
        if (c.toolOpen)
            OpenWindow(kStationFacilitiesWindow);
        if (c.trackingOpen)
            OpenWindow(kTrainTrackingWindow);
        g_SelectedTrain = 8;
        g_TrainCameraMode = c.mode;
        Control.LookAt(Camera, 2000.0f, 2400.0f);
        Camera.Distance = 300.0f;

        Frame();

        EXPECT_EQ(g_TrainCameraMode, c.modeAfter);
        if (c.toCentre) {
            EXPECT_FLOAT_EQ(Control.TargetX, 1500.0f);
            EXPECT_FLOAT_EQ(Control.TargetY, 1700.0f);
            EXPECT_FLOAT_EQ(Control.TargetHeight, 60.0f);
            EXPECT_FLOAT_EQ(Camera.Distance, c.mode == kTrainCameraCab ? 250.0f : 300.0f);
        } else {
            EXPECT_FLOAT_EQ(Control.TargetX, 2000.0f);
            EXPECT_FLOAT_EQ(Camera.Distance, 300.0f);
        }
    }
}

TEST_F(TrainCameraTest, StoredViewIsAppliedAfterTheInterfaceStep)
{
    PlaceTrain(2, kStep140Type, 1.0f);
    g_SelectedTrain = 2;
    TrainCameraState& s = g_TrainCamera;
    s.viewPoint[0] = 2100.0f;
    s.viewPoint[1] = 2200.0f;
    s.viewPoint[2] = 60.0f;
    s.cabDistance = 1.0f;
    s.cabYaw = 0.5f;
    s.cabPitch = 0.1f;
    s.savedDistance = 222.0f;

    // Mode 1 looks at the stored point.
    g_TrainCameraMode = kTrainCameraFollow;
    FollowTrainCamera();
    EXPECT_FLOAT_EQ(Control.TargetX, 2100.0f);
    EXPECT_FLOAT_EQ(Control.TargetY, 2200.0f);

    // The cab view places nothing while its eye x is exactly 0.0.
    g_TrainCameraMode = kTrainCameraCab;
    s.cabEye[0] = 0.0f;
    s.cabEye[1] = 1800.0f;
    FollowTrainCamera();
    EXPECT_FLOAT_EQ(Control.TargetX, 2100.0f);
    EXPECT_FLOAT_EQ(Camera.Distance, 300.0f);

    s.cabEye[0] = 1900.0f;
    s.cabEye[2] = 107.0f;
    FollowTrainCamera();
    EXPECT_FLOAT_EQ(Control.TargetX, 1900.0f);
    EXPECT_FLOAT_EQ(Control.TargetY, 1800.0f);
    EXPECT_FLOAT_EQ(Control.TargetHeight, 107.0f);
    EXPECT_FLOAT_EQ(Camera.Distance, 1.0f);
    EXPECT_FLOAT_EQ(Camera.Yaw, 0.5f);

    // Away off the map: its middle with the view from before the cab.
    Table->offMapActive[2] = 1;
    FollowTrainCamera();
    EXPECT_FLOAT_EQ(Control.TargetX, LeadPose(2).X);
    EXPECT_FLOAT_EQ(Control.TargetHeight, 60.0f);
    EXPECT_FLOAT_EQ(Camera.Distance, 222.0f);

    // Nothing during a benchmark run; a train no longer placed ends the mode.
    OpenWindow(kRunWindow);
    Table->placed[2] = 0;
    FollowTrainCamera();
    EXPECT_EQ(g_TrainCameraMode, kTrainCameraCab);
    CloseWindow(kRunWindow);
    FollowTrainCamera();
    EXPECT_EQ(g_TrainCameraMode, kTrainCameraOff);
}

TEST_F(TrainCameraTest, ClosingTheTrackingWindowAndOpeningToolWindows)
{
    TrainCameraState& s = g_TrainCamera;
    s.trainCentre[0] = 1234.0f;
    s.trainCentre[1] = 2345.0f;
    s.savedDistance = 150.0f;
    s.savedYaw = 1.5f;
    s.savedPitch = 0.4f;

    // With the mode off, closing the window leaves the camera alone.
    EndTrainCameraOnTrackingClosed();
    EXPECT_FLOAT_EQ(Camera.Distance, 300.0f);

    g_TrainCameraMode = kTrainCameraCab;
    PullBackCabViewForToolWindow(kDiagramWindow); // not a tool window
    EXPECT_FLOAT_EQ(Camera.Distance, 300.0f);
    PullBackCabViewForToolWindow(kBankWindow);
    EXPECT_FLOAT_EQ(Camera.Distance, 240.0f);
    EXPECT_FLOAT_EQ(Camera.Pitch, 0.8f);
    EXPECT_FLOAT_EQ(s.followDistance, 240.0f);
    EXPECT_FLOAT_EQ(s.followPitch, 0.8f);

    EndTrainCameraOnTrackingClosed();
    EXPECT_EQ(g_TrainCameraMode, kTrainCameraOff);
    EXPECT_FLOAT_EQ(Control.TargetX, 1234.0f);
    EXPECT_FLOAT_EQ(Control.TargetY, 2345.0f);
    EXPECT_FLOAT_EQ(Control.TargetHeight, 60.0f);
    EXPECT_FLOAT_EQ(Camera.Distance, 150.0f);
    EXPECT_FLOAT_EQ(Camera.Yaw, 1.5f);
    EXPECT_FLOAT_EQ(Camera.Pitch, 0.4f);

    // Only the cab view is pulled back.
    g_TrainCameraMode = kTrainCameraFollow;
    PullBackCabViewForToolWindow(kRailLayingWindow);
    EXPECT_FLOAT_EQ(Camera.Distance, 150.0f);
}

TEST_F(TrainCameraTest, ServicesAnswerFromTheMode)
{
    const GameHooks hooks = g_GameHooks;
    InstallTrainCameraServices();
    ASSERT_NE(g_GameHooks.GetCameraMode, nullptr);
    ASSERT_NE(g_GameHooks.GetHiddenCabViewTrain, nullptr);
    g_CabViewTrain = 7;

    struct Case {
        int mode;
        int toolWindow;
        int hidden;
        int followed;
    } const cases[] = {
        {kTrainCameraOff, 0, -1, 0},
        {kTrainCameraFollow, 0, -1, 1},
        {kTrainCameraCab, 0, 7, 1},
        {kTrainCameraCab, 16, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", tool window " << c.toolWindow);
        CopyWindowDefaults();
        if (c.toolWindow)
            OpenWindow(c.toolWindow);
        g_TrainCameraMode = c.mode;
        EXPECT_EQ(g_GameHooks.GetCameraMode(), c.mode);
        EXPECT_EQ(g_GameHooks.GetHiddenCabViewTrain(), c.hidden);
        EXPECT_EQ(IsTrainFollowed(), c.followed);
    }

    // Removing leaves another owner's entries alone.
    g_GameHooks.GetHiddenCabViewTrain = [] { return 3; };
    RemoveTrainCameraServices();
    EXPECT_EQ(g_GameHooks.GetCameraMode, nullptr);
    EXPECT_NE(g_GameHooks.GetHiddenCabViewTrain, nullptr);
    g_GameHooks = hooks;
}

} // namespace
