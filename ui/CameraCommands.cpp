/*
 * Moves the scene camera for the game interface through two entry points. The turn command serves
 * the look-around drag, which keeps the eye in place and works out a new target, yaw, pitch and
 * distance, and the two turning keys. The panel command serves the grip's dials, north-up and the
 * satellite map. The look-around drag keeps its start in s_LookAround until the pointer mode
 * changes, while the dials and turning handles share s_GrabOffset, taken anew in the first frame
 * of a drag.
 */
#include "ui/CameraCommands.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "math/Camera.h"
#include "math/CameraControl.h"
#include "math/MapView.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/TrainCamera.h"
#include "ui/UiInput.h"
#include "ui/UiPrimitives.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "ui/windows/game/CameraGrip.h"
#include "ui/windows/game/MenuBar.h"
#include "core/GameWindowIds.h"
#include "ui/windows/game/SatelliteMap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCamHalfPi = 1.5707963705062866f;
constexpr float kCamMaxTilt = 1.5707964f;
constexpr float kCamMinDistance = 100.0f;
constexpr float kCamMapEnd = 5119.0f;
constexpr float kCamTargetHeight = 60.0f;
constexpr float kCamMinLookPitch = 0.2f;
constexpr float kCamLookPixelsPerRadian = 800.0f;
// Radians per second; this is ten degrees.
constexpr float kCamTurnPerSecond = 0.17453294f;
constexpr int kCamLookAroundMode = 2;

// The look-around drag from its first frame: the eye and the view it
// started from, and where the view is now.
struct LookAroundState {
    // 0 until the drag's first frame has stored its start; while it is 1, the start values stay
    // fixed.
    int Latch = 0;
    float StartTargetX = 0.0f, StartTargetY = 0.0f;
    float EyeX = 0.0f, EyeHeight = 0.0f, EyeZ = 0.0f;
    float StartYaw = 0.0f, StartPitch = 0.0f, StartDistance = 0.0f;
    // PreviousPitch is the pitch of the frame before, taken back when the new one is refused.
    float Yaw = 0.0f, Pitch = 0.0f, PreviousPitch = 0.0f;
};

LookAroundState s_LookAround;
// What the held dial's value and the pointer differed by in the drag's
// first frame.
float s_GrabOffset = 0.0f;

bool CamTrainCameraFree()
{
    return GetTrainCameraMode() == 0;
}

// The pointer of a part drag: where it was pressed plus the drag delta.
float CamPointerX()
{
    return static_cast<float>(g_UiDrag.OriginX + g_UiDrag.DeltaX);
}

float CamPointerY()
{
    return static_cast<float>(g_UiDrag.OriginY + g_UiDrag.DeltaY);
}

bool CamFirstDragFrame()
{
    // No part was held in the frame before, so the current hold has just begun.
    return g_PrevHeldPart == 0;
}

// The ground point the eye looks at for a yaw and pitch; false when it is
// no number (the eye level with the target's height).
bool LookAroundTarget(const LookAroundState& s, float yaw, float pitch, float* x, float* y)
{
    // The ground distance is the eye's height above the target plane over the tangent of the
    // pitch: 400 units up at a pitch of pi/4 puts the target 400 units away.
    const float h = s.EyeHeight - kCamTargetHeight;
    const float ground = h / std::tan(pitch);
    // Yaw 0 gives an angle of -pi/2, so the target lies straight toward smaller map y. Map y is
    // the negative of the camera's z, hence the subtraction of EyeZ.
    const float a = yaw - kCamHalfPi;
    *x = s.EyeX + ground * std::cos(a);
    *y = ground * std::sin(a) - s.EyeZ;
    return std::isfinite(*x) && std::isfinite(*y);
}

bool CamOnMap(float v)
{
    return v >= 0.0f && v <= kCamMapEnd;
}

void HandleLookAround()
{
    CCamera* camera = GetSceneCamera();
    LookAroundState& s = s_LookAround;
    // The first frame only records the start and ignores the drag delta; the code below then runs
    // with the unchanged view.
    if (s.Latch == 0) {
        if (g_pCameraControl) {
            s.StartTargetX = g_pCameraControl->TargetX;
            s.StartTargetY = g_pCameraControl->TargetY;
        }
        GetCameraPosition(&s.EyeX, &s.EyeHeight, &s.EyeZ);
        s.StartYaw = camera->Yaw;
        s.StartPitch = camera->Pitch;
        s.StartDistance = camera->Distance;
        s.Yaw = s.StartYaw;
        s.Pitch = s.StartPitch;
        s.PreviousPitch = s.Pitch;
        s.Latch = 1;
    } else {
        s.PreviousPitch = s.Pitch;
        // Measured from the stored start and not added up frame by frame, so rounding does not
        // build up: 80 pixels always mean 0.1 radians from the start.
        s.Yaw = s.StartYaw + static_cast<float>(g_UiDrag.DeltaX) / kCamLookPixelsPerRadian;
        s.Pitch = s.StartPitch + static_cast<float>(g_UiDrag.DeltaY) / kCamLookPixelsPerRadian;
    }
    // An eye at or below the target's height looks at no ground ahead.
    const float h = s.EyeHeight - kCamTargetHeight;
    // Written as a negation so that a height that is no number also returns here.
    if (!(h > 0.0f))
        return;
    // With the eye fixed, the distance must follow the pitch: 400 units up at a pitch of pi/6
    // gives 800.
    const float distance = h / std::sin(s.Pitch);
    float x = 0.0f, y = 0.0f;
    const bool finite = LookAroundTarget(s, s.Yaw, s.Pitch, &x, &y);
    // The new view is taken whole or not at all. A low eye can fail on distance alone: 100 units
    // up at pitch 0.2 gives about 503, over a limit of 440.
    if (finite && CamOnMap(x) && CamOnMap(y) && s.Pitch >= kCamMinLookPitch && s.Pitch < kCamHalfPi &&
        distance < CameraDistanceLimit()) {
        if (g_pCameraControl)
            g_pCameraControl->LookAt(*camera, x, y);
        SetCameraYaw(s.Yaw);
        SetCameraPitch(s.Pitch);
        SetCameraDistance(distance);
        return;
    }
    // The pitch goes back to the last one taken; the yaw still follows.
    s.Pitch = s.PreviousPitch;
    if (!LookAroundTarget(s, s.Yaw, s.Pitch, &x, &y)) {
        SetCameraYaw(s.Yaw);
        return;
    }
    // The target is held at the map's edge here, and this path sets neither pitch nor distance
    // itself.
    x = std::clamp(x, 0.0f, kCamMapEnd);
    y = std::clamp(y, 0.0f, kCamMapEnd);
    if (g_pCameraControl)
        g_pCameraControl->LookAt(*camera, x, y);
    SetCameraYaw(s.Yaw);
}

// The turning keys turn the target about the eye's ground point.
void HandleTurnKey(int command)
{
    CCamera* camera = GetSceneCamera();
    const float sign = command == kUiCmdCommaHeld ? 1.0f : -1.0f;
    // Scaled by the frame time so the speed does not depend on the frame rate: a 50 ms frame turns
    // about 0.0087 radians.
    const float angle = sign * kCamTurnPerSecond * static_cast<float>(g_FrameDeltaMs) / 1000.0f;
    float ex = 0.0f, eh = 0.0f, ez = 0.0f;
    GetCameraPosition(&ex, &eh, &ez);
    if (g_pCameraControl) {
        float x = 0.0f, y = 0.0f;
        // Target and yaw turn by the same angle, so the view swings about the eye. The z is
        // negated to get map y, as in LookAroundTarget.
        RotatePoint2D(ex, -ez, angle, g_pCameraControl->TargetX, g_pCameraControl->TargetY, &x, &y);
        g_pCameraControl->LookAt(*camera, x, y);
    }
    SetCameraYaw(camera->Yaw + angle);
}

// The heading rule of the grip's ring and the map's turning handles.
void TurnHeading(float t)
{
    // The offset keeps the view from jumping to the pointer when grabbed: pointer angle 1.0 at yaw
    // 0.4 stores 0.6, and moving to 1.2 then gives yaw 0.6.
    if (CamFirstDragFrame())
        s_GrabOffset = t - g_UiViewYaw;
    g_UiViewYaw = t - s_GrabOffset;
    g_SequenceCamera.Yaw = g_UiViewYaw;
    SetCameraYaw(g_UiViewYaw);
}

bool HandleGripDials()
{
    if (!IsGameWindowOpen(kGripWindow))
        return false;
    const float px = CamPointerX(), py = CamPointerY();
    switch (g_HeldPart) {
    case kGripHeadingPart:
        TurnHeading(kCamHalfPi - GetDirectionAngle2D(g_GripCentreX, g_GripCentreY, px, py));
        return true;
    case kGripTiltPart: {
        const float t = GetDirectionAngle2D(g_GripCentreX, g_GripCentreY, px, py);
        if (CamFirstDragFrame())
            s_GrabOffset = t - g_UiViewPitch;
        // The offset is not adjusted at the ends, so a pointer dragged past a limit must come back
        // over it before the tilt moves again.
        g_UiViewPitch = std::clamp(t - s_GrabOffset, 0.0f, kCamMaxTilt);
        g_SequenceCamera.Pitch = g_UiViewPitch;
        SetCameraPitch(g_UiViewPitch);
        return true;
    }
    case kGripDistancePart: {
        // Eight units per pixel; the constant 100 cancels out through the offset. Grabbed at
        // distance 300 with no delta, the offset is -200, and 10 pixels down give 180 + 200 = 380.
        const float t = 8.0f * static_cast<float>(g_UiDrag.DeltaY) + 100.0f;
        if (CamFirstDragFrame())
            s_GrabOffset = t - g_SequenceCamera.Distance;
        g_SequenceCamera.Distance = std::clamp(t - s_GrabOffset, kCamMinDistance, CameraDistanceLimit());
        SetCameraDistance(g_SequenceCamera.Distance);
        return true;
    }
    default:
        return false;
    }
}

bool HandleSatelliteMap()
{
    if (!IsGameWindowOpen(kSatelliteWindow))
        return false;
    const float cx = g_SatelliteMapPose.CenterX, cy = g_SatelliteMapPose.CenterY;
    if (g_HeldPart == kSatelliteMapPart) {
        float rx = 0.0f, ry = 0.0f;
        // Turns the pointer about the map's centre by the heading, since the map itself is shown
        // turned.
        RotatePoint2D(cx, cy, g_UiViewYaw, static_cast<float>(g_PointerX), static_cast<float>(g_PointerY), &rx, &ry);
        // The map's centre stands for block 128, one pixel per block: 10 to the right of it after
        // turning is 138.
        const float bx = rx - cx + 128.0f, by = ry - cy + 128.0f;
        // Truncated toward zero, then onto the map; a point that is no
        // number (no centre yet) counts as the map's corner.
        const int blockX = std::isfinite(bx) ? static_cast<int>(std::clamp(bx, -1.0f, 256.0f)) : 0;
        // Clamped before the cast because converting a float beyond the range of int is undefined;
        // 300 becomes 256 here and 255 in the call below.
        const int blockY = std::isfinite(by) ? static_cast<int>(std::clamp(by, -1.0f, 256.0f)) : 0;
        SetCameraLookAtBlock(std::clamp(blockX, 0, 255), std::clamp(blockY, 0, 255), 2);
        return true;
    }
    if (g_HeldPart >= kSatelliteFirstTurnPart && g_HeldPart <= kSatelliteLastTurnPart) {
        const int k = g_HeldPart - kSatelliteFirstTurnPart;
        // Each part after the first takes off one more quarter turn, so the third takes off pi.
        TurnHeading(kCamHalfPi - GetDirectionAngle2D(cx, cy, CamPointerX(), CamPointerY()) -
                    static_cast<float>(k) * kCamHalfPi);
        return true;
    }
    return false;
}

} // namespace

float CameraDistanceLimit()
{
    struct LimitRow {
        int Option;
        float Limit;
    };
    static constexpr LimitRow kLimits[] = {{16, 350.0f}, {17, 440.0f}, {18, 530.0f}, {19, 620.0f}};
    float limit = 440.0f;
    for (const LimitRow& row : kLimits)
        if (GetOptionFlag(row.Option))
            limit = row.Limit;
    return limit;
}

bool HandleCameraTurnCommand(int command)
{
    if (g_InGameUi != 1)
        return false;
    // Released before the camera checks below, so a later drag records a fresh start even if the
    // mode ended while the train camera was active.
    if (g_PointerMode != kCamLookAroundMode)
        s_LookAround.Latch = 0;
    if (!GetSceneCamera() || !CamTrainCameraFree())
        return false;
    // The dispatch ends here even when the drag could not change the view.
    if (g_PointerMode == kCamLookAroundMode) {
        HandleLookAround();
        return true;
    }
    if ((command == kUiCmdCommaHeld || command == kUiCmdPeriodHeld) && !g_UiInputFrame.Left &&
        !g_UiInputFrame.Right) {
        HandleTurnKey(command);
        return true;
    }
    return false;
}

bool HandleCameraPanelCommand(int command)
{
    if (g_InGameUi != 1 || !IsGameWindowOpen(kMenuBarWindow) || IsGameWindowOpen(kConfirmWindow))
        return false;
    // Tried before the file menu check, so the dials still work while that menu is open, unlike
    // north-up and the satellite map.
    if (HandleGripDials())
        return true;
    if (IsGameWindowOpen(kFileMenuWindow))
        return false;
    if (command == kCmdNorthUp && !IsGameWindowOpen(kTitleWindow)) {
        SetCameraYaw(0.0f);
        return true;
    }
    return HandleSatelliteMap();
}

void ResetCameraCommandState()
{
    s_LookAround = LookAroundState{};
    s_GrabOffset = 0.0f;
}
