/*
 * Moves the scene camera along with the selected train, either watching its middle or looking out
 * from its lead car. UpdateTrainCamera does the computing: it samples the train's pose, averages
 * recent samples, places the camera and then records a pose for each train. FollowTrainCamera only
 * applies the stored result again. Both share g_TrainCameraMode and g_TrainCamera, whose previous
 * mode, train and state tell a step whether a view has just begun. The view from before the cab is
 * kept so that it can be put back, and the last functions check the state and samples for damaged
 * values.
 */
#include "math/ScalarMath.h"
#include "ui/TrainCamera.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "math/Camera.h"
#include "math/CameraControl.h"
#include "math/MapView.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/GameWindows.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "world/MapData.h"
#include "core/GameWindowIds.h"

#include <cmath>
#include <cstring>
#include <iterator>

int32_t g_TrainCameraMode = kTrainCameraOff;
// Keeps its last train after the cab view ends, so readers go through GetHiddenCabViewTrain, which
// checks the mode as well.
int32_t g_CabViewTrain = -1;
TrainCameraState g_TrainCamera;

namespace {

// The single-precision constants of the step; sums and products are formed
// in double and stored as floats.
constexpr float kTcCabBack = 3.0f;
constexpr float kTcCabSide = 0.5f;
constexpr float kTcCabRise = 7.5f;
constexpr float kTcCabDrop = 0.2f;
constexpr float kTcCabYawTurn = 0.02f;
constexpr float kTcCabPitchBase = 0.12f;
constexpr float kTcCabPitchLift = 0.05f;

// These index the pose arrays as well as the first dimension of smoothing and trainHistory, so the
// order must stay the same in all of them. Pitch exists only in leadCarPose, at index 4.
constexpr int kTcX = 0;
constexpr int kTcY = 1;
constexpr int kTcHeight = 2;
constexpr int kTcYaw = 3;

constexpr int kTcAcceleratingState = 4;
// Windows under which the terrain cursor is hidden while no train is
// followed: the title and the full-screen sequences.
constexpr int kTcCursorHideWindows[] = {kTitleWindow,   kNoFundsWindow,   kAchievementWindow, kTrillionWindow,
                                        kAttractWindow, kGameStartWindow, kRunWindow};
// Windows under which the stored view is not applied: the benchmark runs.
constexpr int kTcFollowPauseWindows[] = {kAttractWindow, kRunWindow};
constexpr int kTcToolWindows[] = {kRailLayingWindow,  kStationFacilitiesWindow, kConstructionWindow, kTerrainWindow,
                                  kLineProjectWindow, kStockExchangeWindow,     kBankWindow,         kRealEstateWindow};
constexpr float kTcToolFollowDistance = 240.0f;
constexpr float kTcToolFollowPitch = 0.8f;
// Loaded positions and angles beyond this are damage.
constexpr float kTcSaneLimit = 1.0e6f;

bool TcUsable(int train)
{
    // The pointer and range tests come first because the later ones read through them.
    return g_pTrainOperation != nullptr && train >= 0 && train < kTrainCameraTrains &&
           g_pTrainOperation->IsTrainSlotUsed(train) && g_pTrainOperation->placed[train] == 1;
}

void TcSetEditCursor(int32_t shown)
{
    if (g_pMapData)
        g_pMapData->ToolCursorFlag = shown;
}

template <size_t N>
bool TcAnyOpen(const int (&ids)[N])
{
    for (int id : ids)
        if (IsGameWindowOpen(id))
            return true;
    return false;
}

void TcSetSceneView(float distance, float yaw, float pitch)
{
    SetCameraDistance(distance);
    SetCameraYaw(yaw);
    SetCameraPitch(pitch);
}

void TcRestoreSavedView()
{
    const TrainCameraState& s = g_TrainCamera;
    TcSetSceneView(s.savedDistance, s.savedYaw, s.savedPitch);
}

void TcEmptySmoothing()
{
    // Readers stop at the first empty sample, so the next average consists of the one new sample
    // and the view jumps to the train instead of trailing behind.
    for (auto& array : g_TrainCamera.smoothing)
        for (float& v : array)
            v = kTrainCameraEmptySample;
}

void TcReadCentre(int train)
{
    TrainCameraPose pose;
    // On failure the last known centre stays, and the camera falls back on it when the train can
    // no longer be followed.
    if (!GetTrainCenterPose(train, &pose))
        return;
    float* c = g_TrainCamera.trainCentre;
    c[kTcX] = pose.X;
    c[kTcY] = pose.Y;
    c[kTcHeight] = pose.Z;
    c[kTcYaw] = pose.Yaw;
}

// The lead car's pose; zero when the train has no car to read.
TrainCameraPose TcLeadCarPose(int train)
{
    TrainCameraPose pose;
    GetCarCameraPose(train, GetTrainLeadCarIndex(train), &pose);
    return pose;
}

int TcTrainState(int train)
{
    return g_pTrainOperation != nullptr ? g_pTrainOperation->state[train] : 0;
}

int TcTypeSpeedStep(int train)
{
    if (g_pTrainOperation == nullptr)
        return 0;
    const TrainTypeRecord* type = FindTrainType(g_pTrainOperation->GetTrainTypeId(train));
    // An unknown type gives 0, which takes nothing off the smoothing depth.
    return type != nullptr ? type->speedStep : 0;
}

// Mode 1 begins from the player's view: the snapshot of this frame becomes
// the follow view and the smoothing starts filled with the camera target.
void TcEnterFollow(int train)
{
    TrainCameraState& s = g_TrainCamera;
    // Clears the older samples of every train, not just this one; index 0, the newest, is kept.
    for (auto& rows : s.trainHistory)
        for (auto& row : rows)
            for (int i = 1; i < kTrainCameraSamples; ++i)
                row[i] = 0.0f;
    // This is a reference, so the player's view lands in the shared g_SequenceCamera, from which
    // TcPlace takes distance and angles on each follow frame. Without a camera control or scene
    // camera the values already there are used.
    CameraPose& snap = g_SequenceCamera;
    if (g_pCameraControl) {
        snap.TargetX = g_pCameraControl->TargetX;
        snap.TargetY = g_pCameraControl->TargetY;
        snap.TargetHeight = g_pCameraControl->TargetHeight;
    }
    if (const CCamera* camera = GetSceneCamera()) {
        snap.Distance = camera->Distance;
        snap.Yaw = camera->Yaw;
        snap.Pitch = camera->Pitch;
    }
    s.viewPoint[kTcX] = snap.TargetX;
    s.viewPoint[kTcY] = snap.TargetY;
    s.viewPoint[kTcHeight] = snap.TargetHeight;
    s.followDistance = snap.Distance;
    s.followYaw = snap.Yaw;
    s.followPitch = snap.Pitch;
    for (int i = 0; i < kTrainCameraSamples; ++i) {
        s.smoothing[kTcX][i] = snap.TargetX;
        s.smoothing[kTcY][i] = snap.TargetY;
        s.smoothing[kTcHeight][i] = snap.TargetHeight;
        s.smoothing[kTcYaw][i] = snap.Yaw;
    }
    // Taking over the current state keeps TcStep from seeing a change to accelerating on the first
    // frame and emptying the samples just filled.
    s.previousTrainState = TcTrainState(train);
}

// Mode 2 begins warm from the train's recorded samples.
void TcEnterOrKeepCab(int train)
{
    TrainCameraState& s = g_TrainCamera;
    const TrainCameraPose lead = TcLeadCarPose(train);
    s.leadCarPose[0] = lead.X;
    s.leadCarPose[1] = lead.Y;
    s.leadCarPose[2] = lead.Z;
    s.leadCarPose[3] = lead.Yaw;
    s.leadCarPose[4] = lead.Pitch;
    // Only on entering the cab or changing trains; repeated on each frame, the copy would replace
    // the running average with the recorded samples.
    if (s.previousMode != kTrainCameraCab || s.previousTrain != train) {
        for (int a = 0; a < 4; ++a)
            std::memcpy(s.smoothing[a], s.trainHistory[a][train], sizeof(s.smoothing[a]));
        const int state = TcTrainState(train);
        if (state == kTcAcceleratingState && s.previousTrainState != kTcAcceleratingState)
            TcEmptySmoothing();
        // Stored at once, so that the same test in TcStep does not fire again in this frame.
        s.previousTrainState = state;
    }
    g_CabViewTrain = train;
}

void TcShift(float (&array)[kTrainCameraSamples])
{
    // Runs from the end downwards, since going upwards would spread element 0 over the whole
    // array. The oldest sample drops out, and slot 0 keeps its old value until the caller writes
    // it.
    for (int i = kTrainCameraSamples - 1; i >= 1; --i)
        array[i] = array[i - 1];
}

// Step 7: the new sample, the depth, the yaw unwrap and the average.
void TcSmooth(int mode, int train)
{
    TrainCameraState& s = g_TrainCamera;
    auto& sm = s.smoothing;
    for (auto& array : sm)
        TcShift(array);
    const float* source = mode == kTrainCameraCab ? s.leadCarPose : s.trainCentre;
    sm[kTcX][0] = source[kTcX];
    sm[kTcY][0] = source[kTcY];
    sm[kTcHeight][0] = source[kTcHeight];
    // In follow mode the heading averaged from this has no effect, because TcPlace replaces
    // followYaw with the player's.
    sm[kTcYaw][0] = static_cast<float>(static_cast<double>(s.leadCarPose[3]) + kTwoPi);

    // Follow mode stays at 1, so its view point is the newest train centre and not an average.
    int depth = 1;
    if (mode == kTrainCameraCab) {
        // Samples beyond the depth are emptied, so when the depth grows from 3 to 8 the next
        // average takes 4 samples and gains one per frame, with no stale ones coming back.
        depth = CalcCabSmoothingDepth(g_TimeSpeed.SpeedSetting, TcTypeSpeedStep(train));
        for (auto& array : sm)
            for (int i = depth; i < kTrainCameraSamples; ++i)
                array[i] = kTrainCameraEmptySample;
    }

    // Headings into 0 .. 2 pi.
    int last = -1;
    for (int i = 0; i < depth && sm[kTcX][i] != kTrainCameraEmptySample; ++i) {
        // The remainder keeps the sign of its input, so a negative heading needs one more turn to
        // land in the range.
        double yaw = std::fmod(static_cast<double>(sm[kTcYaw][i]), static_cast<double>(kTwoPi));
        if (yaw < 0.0)
            yaw += kTwoPi;
        sm[kTcYaw][i] = static_cast<float>(yaw);
        last = i;
    }
    // Unwrapped from the oldest to the newest, so that samples on both sides
    // of the seam stay together.
    for (int i = last; i >= 1 && sm[kTcX][i] != kTrainCameraEmptySample; --i) {
        // Each sample is compared with its older, already unwrapped neighbour, which is why the
        // loop runs downwards. With 6.2 followed by 0.1, d is -6.1 and the newer one becomes about
        // 6.38; the average is then near 6.29, while the raw values would give 3.15, facing the
        // opposite way.
        const double d = static_cast<double>(sm[kTcYaw][i - 1]) - sm[kTcYaw][i];
        if (d > kPi)
            sm[kTcYaw][i - 1] = static_cast<float>(static_cast<double>(sm[kTcYaw][i - 1]) - kTwoPi);
        if (d < -kPi)
            sm[kTcYaw][i - 1] = static_cast<float>(static_cast<double>(sm[kTcYaw][i - 1]) + kTwoPi);
    }

    int count = 0;
    double sumX = 0.0, sumY = 0.0, sumH = 0.0, sumYaw = 0.0;
    for (int i = 0; i < depth && sm[kTcX][i] != kTrainCameraEmptySample; ++i) {
        ++count;
        sumX += sm[kTcX][i];
        sumY += sm[kTcY][i];
        sumH += sm[kTcHeight][i];
        // The extra turn leaves the direction as it is.
        sumYaw += static_cast<double>(sm[kTcYaw][i]) + kTwoPi;
    }
    // Without a sample the earlier view point and heading stay, and nothing is divided by zero.
    if (count > 0) {
        s.viewPoint[kTcX] = static_cast<float>(sumX / count);
        s.viewPoint[kTcY] = static_cast<float>(sumY / count);
        s.viewPoint[kTcHeight] =
            mode == kTrainCameraCab ? static_cast<float>(sumH / count) : kTrainCameraGroundHeight;
        s.followYaw = static_cast<float>(sumYaw / count);
    }
}

// The camera back on the train's middle with the view from before the cab.
void TcWatchFromCentre(int train)
{
    TcReadCentre(train);
    const float* c = g_TrainCamera.trainCentre;
    SetCameraLookAtPoint(c[kTcX], c[kTcY], kTrainCameraGroundHeight);
    TcRestoreSavedView();
}

void TcApplyCab(int train)
{
    const TrainCameraState& s = g_TrainCamera;
    // An eye X of exactly 0 means that no cab view has been placed yet.
    if (s.cabEye[kTcX] == 0.0f || !TcUsable(train))
        return;
    if (g_pTrainOperation->offMapActive[train] == 0) {
        SetCameraLookAtPoint(s.cabEye[kTcX], s.cabEye[kTcY], s.cabEye[kTcHeight]);
        TcSetSceneView(s.cabDistance, s.cabYaw, s.cabPitch);
        return;
    }
    // The whole train is away off the map: watched from its middle, and the
    // average starts again when it returns.
    TcWatchFromCentre(train);
    TcEmptySmoothing();
}

// Step 8.
void TcPlace(int mode, int train)
{
    TrainCameraState& s = g_TrainCamera;
    if (mode == kTrainCameraFollow) {
        // Only the look-at point is moved in this mode; the scene camera's distance and angles are
        // read from the snapshot but not set.
        s.followDistance = g_SequenceCamera.Distance;
        s.followYaw = g_SequenceCamera.Yaw;
        s.followPitch = g_SequenceCamera.Pitch;
        SetCameraLookAtPoint(s.viewPoint[kTcX], s.viewPoint[kTcY], s.viewPoint[kTcHeight]);
        return;
    }
    const double yaw = s.followYaw;
    // The eye is shifted 3 along this direction and 0.5 along the heading itself: at yaw 0 it
    // lands at X - 0.5 and Y + 3. It also sits 7.5 - 0.2 = 7.3 above the averaged height.
    const double a = yaw - kHalfPi;
    s.cabEye[kTcX] =
        static_cast<float>(s.viewPoint[kTcX] - kTcCabBack * std::cos(a) - kTcCabSide * std::cos(yaw));
    s.cabEye[kTcY] =
        static_cast<float>(s.viewPoint[kTcY] - kTcCabBack * std::sin(a) - kTcCabSide * std::sin(yaw));
    s.cabEye[kTcHeight] = static_cast<float>(static_cast<double>(s.viewPoint[kTcHeight]) + kTcCabRise - kTcCabDrop);
    s.cabDistance = 1.0f;
    s.cabYaw = static_cast<float>(yaw + kTcCabYawTurn);
    // A level car gives 0.12 + 0.05 = 0.17; a car pitch of 0.1 takes off half of itself and leaves
    // 0.12. The car's pitch is the newest value, not an average.
    s.cabPitch = static_cast<float>(static_cast<double>(kTcCabPitchBase) - 0.5 * s.leadCarPose[4] + kTcCabPitchLift);
    TcApplyCab(train);
}

// Step 9: every train's record moves by one.
void TcRecordHistories()
{
    TrainCameraState& s = g_TrainCamera;
    // Trains that are not followed are recorded too, so the cab view can start with a filled
    // average on any of them. An unusable train records the default pose, which keeps all rows in
    // step.
    for (int t = 0; t < kTrainCameraTrains; ++t) {
        for (auto& rows : s.trainHistory)
            TcShift(rows[t]);
        TrainCameraPose pose;
        if (TcUsable(t))
            pose = TcLeadCarPose(t);
        s.trainHistory[kTcX][t][0] = pose.X;
        s.trainHistory[kTcY][t][0] = pose.Y;
        s.trainHistory[kTcHeight][t][0] = pose.Z;
        // The same added turn as in TcSmooth, since these rows are copied straight into its
        // samples.
        s.trainHistory[kTcYaw][t][0] = static_cast<float>(static_cast<double>(pose.Yaw) + kTwoPi);
    }
}

// Steps 1 to 8; returns at the first that ends the camera work of the frame.
void TcStep(int mode, int train)
{
    TrainCameraState& s = g_TrainCamera;
    // Outside the cab the scene view is saved on each frame. In the cab the camera holds the cab's
    // own view, which must not overwrite the one to return to, unless none has been saved yet
    // (distance 0).
    if (mode != kTrainCameraCab || s.savedDistance == 0.0f) {
        if (const CCamera* camera = GetSceneCamera()) {
            s.savedDistance = camera->Distance;
            s.savedYaw = camera->Yaw;
            s.savedPitch = camera->Pitch;
        }
    }
    if (mode != kTrainCameraFollow && mode != kTrainCameraCab) {
        if (TcAnyOpen(kTcCursorHideWindows))
            TcSetEditCursor(0);
        return;
    }
    const bool usable = TcUsable(train);
    if (!AreToolWindowsClosed() || !usable) {
        TcSetEditCursor(1);
        if (!usable) {
            // The train is gone, so the camera rests on the centre read while it was still usable.
            SetCameraLookAtPoint(s.trainCentre[kTcX], s.trainCentre[kTcY], kTrainCameraGroundHeight);
            if (mode == kTrainCameraCab)
                TcRestoreSavedView();
        }
        // With the tracking window open the mode survives, and following resumes once the tool
        // windows are closed and the train is usable.
        if (!IsGameWindowOpen(kTrainTrackingWindow))
            g_TrainCameraMode = kTrainCameraOff;
        return;
    }
    TcSetEditCursor(0);
    TcReadCentre(train);

    if (mode == kTrainCameraFollow && s.previousMode != kTrainCameraFollow)
        TcEnterFollow(train);
    if (mode == kTrainCameraCab)
        TcEnterOrKeepCab(train);

    s.trainState = TcTrainState(train);
    // Samples from before the train began to accelerate are dropped only on the frame of the
    // change; dropping them on each frame in that state would leave no smoothing.
    if (s.trainState == kTcAcceleratingState && s.previousTrainState != kTcAcceleratingState)
        TcEmptySmoothing();

    // Smoothing has to come first, because TcPlace builds the view from the averages it stores.
    TcSmooth(mode, train);
    TcPlace(mode, train);
}

bool TcFinite(float v) { return std::isfinite(v) && std::fabs(v) <= kTcSaneLimit; }

bool TcAllFinite(const float* values, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (!TcFinite(values[i]))
            return false;
    return true;
}

bool TcModeValid(int32_t mode) { return mode >= kTrainCameraOff && mode <= kTrainCameraCab; }

} // namespace

int CalcCabSmoothingDepth(int speedSetting, int speedStep)
{
    int depth = 1;
    switch (speedSetting) {
    case 0: case 1: depth = 12; break;
    case 2: depth = 8; break;
    case 3: case 4: depth = 6; break;
    case 5: case 6: depth = 5; break;
    case 7: case 8: depth = 4; break;
    case 9: case 10: depth = 3; break;
    default: depth = 1; break;
    }
    // Each limit passed takes one sample off: setting 2 with step 150 passes 80, 110 and 140, so 8
    // becomes 5. A step equal to a limit does not count.
    for (int limit : {80, 110, 140, 170, 200, 230, 260})
        if (speedStep > limit)
            --depth;
    // At least the new sample must remain: setting 9 with step 300 would reach 3 - 7 = -4 and
    // gives 1. The largest result is 12, which the sample arrays must be able to hold.
    return depth < 1 ? 1 : depth;
}

void UpdateTrainCamera()
{
    const int train = g_SelectedTrain;
    TcStep(g_TrainCameraMode, train);
    TrainCameraState& s = g_TrainCamera;
    s.previousTrainState = s.trainState;
    s.previousTrain = train;
    // The mode is read after the step, which may have switched it off, so that following again
    // later counts as a fresh start.
    s.previousMode = g_TrainCameraMode;
    // Recorded last, so the samples copied on entering the cab do not yet contain this frame's
    // pose, which TcSmooth adds itself.
    TcRecordHistories();
}

void FollowTrainCamera()
{
    if (TcAnyOpen(kTcFollowPauseWindows))
        return;
    const int train = g_SelectedTrain;
    // This comes before the tool window test, so an unusable train ends the mode even while such a
    // window is open.
    if (!TcUsable(train))
        g_TrainCameraMode = kTrainCameraOff;
    if (!AreToolWindowsClosed())
        return;
    const TrainCameraState& s = g_TrainCamera;
    if (g_TrainCameraMode == kTrainCameraFollow)
        SetCameraLookAtPoint(s.viewPoint[kTcX], s.viewPoint[kTcY], s.viewPoint[kTcHeight]);
    else if (g_TrainCameraMode == kTrainCameraCab && s.cabEye[kTcX] != 0.0f && TcUsable(train)) {
        // Unlike TcApplyCab, this leaves the samples alone; emptying them is left to the update
        // step.
        if (g_pTrainOperation->offMapActive[train] != 0)
            TcWatchFromCentre(train);
        else {
            SetCameraLookAtPoint(s.cabEye[kTcX], s.cabEye[kTcY], s.cabEye[kTcHeight]);
            TcSetSceneView(s.cabDistance, s.cabYaw, s.cabPitch);
        }
    }
}

void EndTrainCameraOnTrackingClosed()
{
    // Once the mode is off the camera belongs to the player, and putting back the saved view would
    // move it.
    if (g_TrainCameraMode == kTrainCameraOff)
        return;
    const TrainCameraState& s = g_TrainCamera;
    SetCameraLookAtPoint(s.trainCentre[kTcX], s.trainCentre[kTcY], kTrainCameraGroundHeight);
    TcRestoreSavedView();
    g_TrainCameraMode = kTrainCameraOff;
}

void PullBackCabViewForToolWindow(int windowId)
{
    bool tool = false;
    for (int id : kTcToolWindows)
        tool = tool || id == windowId;
    if (!tool || g_TrainCameraMode != kTrainCameraCab)
        return;
    // TcStep and FollowTrainCamera place no cab view while tool windows are open, so the distance
    // and pitch set here are not overwritten by them.
    g_TrainCamera.followDistance = kTcToolFollowDistance;
    g_TrainCamera.followPitch = kTcToolFollowPitch;
    SetCameraDistance(kTcToolFollowDistance);
    SetCameraPitch(kTcToolFollowPitch);
}

int GetTrainCameraMode() { return g_TrainCameraMode; }

int GetHiddenCabViewTrain()
{
    // With a tool window open the view is no longer from inside the car, so no train is reported
    // as hidden and the result is -1.
    return g_TrainCameraMode == kTrainCameraCab && AreToolWindowsClosed() ? g_CabViewTrain : -1;
}

int IsTrainFollowed() { return g_TrainCameraMode != kTrainCameraOff ? 1 : 0; }

void InstallTrainCameraServices()
{
    g_GameHooks.GetCameraMode = GetTrainCameraMode;
    g_GameHooks.GetHiddenCabViewTrain = GetHiddenCabViewTrain;
}

void RemoveTrainCameraServices()
{
    // A hook is cleared only if it still holds this function, so one set by someone else in the
    // meantime survives.
    if (g_GameHooks.GetCameraMode == GetTrainCameraMode)
        g_GameHooks.GetCameraMode = nullptr;
    if (g_GameHooks.GetHiddenCabViewTrain == GetHiddenCabViewTrain)
        g_GameHooks.GetHiddenCabViewTrain = nullptr;
}

bool IsTrainCameraStateSound()
{
    const TrainCameraState& s = g_TrainCamera;
    if (!TcModeValid(g_TrainCameraMode) || !TcModeValid(s.previousMode))
        return false;
    // The selected train is used as an index into per-train arrays, so -1 for "none" fails here
    // too.
    if (g_SelectedTrain < 0 || g_SelectedTrain >= kTrainCameraTrains)
        return false;
    const float views[] = {s.followDistance, s.followYaw, s.followPitch, s.savedDistance, s.savedYaw,
                           s.savedPitch,     s.cabDistance, s.cabYaw,   s.cabPitch};
    return TcAllFinite(s.viewPoint, 3) && TcAllFinite(views, std::size(views)) && TcAllFinite(s.cabEye, 3);
}

bool AreTrainCameraSamplesSound(const uint8_t* bytes, size_t size)
{
    // A size that is no whole number of floats is refused; zero bytes behind a valid pointer pass.
    if (bytes == nullptr || size % sizeof(float) != 0)
        return false;
    for (size_t offset = 0; offset < size; offset += sizeof(float)) {
        float v;
        // Copied rather than read through a cast pointer, because the bytes need not be aligned
        // for a float.
        std::memcpy(&v, bytes + offset, sizeof(v));
        if (!TcFinite(v))
            return false;
    }
    return true;
}
