/*
 * Moves the camera from the keyboard, wheel and mouse drags, and keeps it over the map and above
 * the ground. Update runs once a frame: it starts or ends drags, lets a running orbit take the
 * whole frame, and otherwise applies pan, turn and zoom before correcting the eye and finding the
 * cell under the pointer. Both drags work from the grab point and camera matrix stored at the
 * press. Map y is the negative of world z, and picked points are in terrain coordinates, so they
 * are shifted before they meet world coordinates.
 */
#include "math/CameraControl.h"

#include "math/Camera.h"
#include "math/CameraServices.h"
#include "math/MatrixMath.h"
#include "math/RotationMath.h"
#include "math/ScalarMath.h"
#include "core/GameOptions.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cmath>

CCameraControl* g_pCameraControl = nullptr;

namespace {

// Virtual-key codes of the keys the controller reads.
enum : int {
    kKeySpace = 0x20,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
    kKeyNumpad1 = 0x61,
    kKeyNumpad2 = 0x62,
    kKeyNumpad3 = 0x63,
    kKeyNumpad4 = 0x64,
    kKeyNumpad6 = 0x66,
    kKeyNumpad7 = 0x67,
    kKeyNumpad8 = 0x68,
    kKeyNumpad9 = 0x69,
};

// Keyboard pan: the first pair with a key down gives the direction (kx to the
// right, kz forward).
struct PanKeys {
    int keypad;
    int letter;
    int kx;
    int kz;
};
// The order matters when several keys are down: the first match wins and directions do not add up,
// which is why the diagonals have keys of their own.
constexpr PanKeys kPanKeys[] = {
    {kKeyNumpad4, 'S', -1, 0},  {kKeyNumpad6, 'D', 1, 0},  {kKeyNumpad1, 'Z', -1, -1}, {kKeyNumpad3, 'C', 1, -1},
    {kKeyNumpad2, 'X', 0, -1},  {kKeyNumpad8, 'E', 0, 1},  {kKeyNumpad7, 'W', -1, 1},  {kKeyNumpad9, 'R', 1, 1},
};

constexpr float kPanSpeed = 500.0f;    // world units a second
constexpr float kTurnSpeed = 2.0f;     // radians a second
constexpr float kZoomSpeed = 200.0f;   // world units a second
constexpr float kPitchMin = -0.6981317f; // 40 degrees looking up
constexpr float kPitchMax = 1.5707964f;  // straight down
constexpr float kDistanceMin = 100.0f;
constexpr float kEyeClearance = 7.0f;
// A drag of 100 pixels turns the view by one radian.
constexpr float kOrbitRadiansPerPixel = 0.01f;
// Drags do not start on a cell this far (world units) from the target cell.
constexpr int kToolReach = 620;
// Terrain coordinates are world coordinates shifted by this.
constexpr float kTerrainShift = 10.0f;

// The view range options and their maximum distances; the last one set
// wins.
constexpr struct {
    int option;
    float maximum;
} kDistanceOptions[] = {{kOptionViewRange700, 350.0f},
                        {kOptionViewRange900, 440.0f},
                        {kOptionViewRange1100, 530.0f},
                        {kOptionViewRange1500, 620.0f}};

Vector3 EyeOf(const CCamera& camera) { return XYZ(camera.Position); }

// The root is cut to whole cells before it is multiplied by the cell size: (3, 4) gives 100 and
// (1, 1) gives 20. kToolReach is therefore reached at 31 cells.
int CellDistance(int dx, int dy) { return static_cast<int>(SqrtF(static_cast<float>(dx * dx + dy * dy))) * 20; }

Matrix4 WithoutTranslation(Matrix4 m)
{
    m.SetRow(3, {0.0f, 0.0f, 0.0f}, 1.0f);
    return m;
}

} // namespace

CCameraControl::CCameraControl()
{
    Quaternion q;
    // The three rows are the identity, so the box is moved but not turned. It ends up spanning x
    // -10 to 5110, y 0 to 1140 and z -5110 to 10 in world coordinates.
    QuaternionFromMatrix(&q, {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f});
    q = QuaternionNormalize(q);
    const BoundingBox map{{2560.0f, 570.0f, -2560.0f}, {2560.0f, 570.0f, 2560.0f}};
    OrientedBoxToAxisAlignedBox(&MapBox, map, 1.0f, q, -kTerrainShift, 0.0f, kTerrainShift);
}

void CCameraControl::LookAt(CCamera& camera, float x, float y)
{
    TargetX = x;
    TargetY = y;
    camera.Target = {x, TargetHeight, -y, 0.0f};
    // The update has to come before the clamp, which reads the eye position it computes.
    camera.Update();
    ClampDistanceToBounds(camera);
}

void CCameraControl::ClampDistanceToBounds(CCamera& camera)
{
    // The direction points from the eye through the target. Position takes its w from Target in
    // the camera's update, so the fourth difference is zero and the length is the spatial one.
    const Vector4 away = Vec4Normalize({camera.Target.x - camera.Position.x, camera.Target.y - camera.Position.y,
                                        camera.Target.z - camera.Position.z, camera.Target.w - camera.Position.w});
    float t = 0.0f;
    if (!IntersectRayBox(&t, XYZ(camera.Target), XYZ(away), MapBox))
        return;
    // From a target inside the box the entry distance is negative, and its size is the room behind
    // the target towards the eye. A t of -50 limits a distance of 200 to 50.
    float limit = std::fabs(t);
    if (limit < 20.0f)
        limit = 20.0f;
    if (camera.Distance > limit) {
        camera.Distance = limit;
        camera.Update();
    }
}

void CCameraControl::Update(CCamera& camera, float /*frameSeconds*/)
{
    const ICameraInput& input = GetCameraInput();
    ICameraUi& ui = GetCameraUi();
    ICameraTerrain& terrain = GetCameraTerrain();
    ICameraTools& tools = GetCameraTools();

    // Seconds come from the input's frame delta; the parameter is not used.
    const float t = static_cast<float>(input.GetFrameDeltaMs()) / 1000.0f;

    if (ui.HasImeFocus())
        return;

    // Pointer: drags start, run and end.
    bool picked = false;
    Vector3 pick;
    // Losing activity ends both drags, while the keyboard part below still runs.
    if (!input.IsAppActive()) {
        Panning = 0;
        Orbiting = 0;
    } else {
        int cx = 0, cy = 0;
        input.GetCursorInClient(&cx, &cy);
        // The pick is made without a button down as well, because the cell under the pointer is
        // worked out from it further down.
        picked = terrain.PickTerrainUnderCursor(camera, static_cast<float>(cx), static_cast<float>(cy), &pick);
        const uint8_t held = input.GetHeldButtons();
        const uint8_t pressed = input.GetPressedButtons();

        if ((pressed & kMouseRight) && picked && ui.IsPointerOverMapView() && !Panning && !Orbiting) {
            PressCursorX = cx;
            PressCursorY = cy;
            BeginOrbit(camera, pick);
            camera.RotationDrag = 1;
        }
        // The held state is tested after the press, so a button pressed and released within one
        // frame does not leave a drag running.
        if (!(held & kMouseRight)) {
            camera.RotationDrag = 0;
            Orbiting = 0;
        }
        if ((pressed & kMouseLeft) && picked && ui.IsPointerOverMapView() && !Panning && !Orbiting)
            BeginPan(camera, pick);
        if (!(held & kMouseLeft))
            Panning = 0;
        // An orbit sets the view by itself, so keys, zoom and the cell update are skipped for this
        // frame.
        if (Orbiting) {
            UpdateOrbit(camera);
            return;
        }
        if (Panning)
            UpdatePan(camera);
    }

    // Taken after UpdatePan, so the comparisons below see just the changes made by keys, wheel and
    // corrections.
    const float pitch0 = camera.Pitch;
    const float yaw0 = camera.Yaw;
    const float distance0 = camera.Distance;
    const int cellX0 = CursorCellX;
    const int cellY0 = CursorCellY;

    // Keyboard pan.
    if (!Panning && !Orbiting) {
        for (const PanKeys& keys : kPanKeys) {
            if (input.IsKeyDown(keys.keypad) || input.IsKeyDown(keys.letter)) {
                float s, c;
                ScalarSinCos(&s, &c, camera.Yaw);
                const float kx = static_cast<float>(keys.kx);
                const float kz = static_cast<float>(keys.kz);
                // A 16 ms frame moves the target 8 units. At yaw 0 the right key adds them to x;
                // at a yaw of pi / 2 it lowers world z by 8, which raises TargetY by 8.
                const float step = kPanSpeed * t;
                // right = (cos yaw, 0, -sin yaw), forward = (sin yaw, 0, cos yaw)
                const float worldX = step * (kx * c + kz * s);
                const float worldZ = step * (kx * -s + kz * c);
                TargetX += worldX;
                TargetY -= worldZ;
                break;
            }
        }
    }

    // Keeps the target 10 units inside the map, so its cell indexes stay within 0 to 255.
    TargetX = std::clamp(TargetX, 10.0f, 5110.0f);
    TargetY = std::clamp(TargetY, 10.0f, 5110.0f);
    camera.Target = {TargetX, TargetHeight, -TargetY, camera.Target.w};

    // Turn and tilt.
    if (!(Orbiting && (input.GetHeldButtons() & kMouseRight))) {
        if (input.IsKeyDown(kKeyLeft))
            camera.Yaw += kTurnSpeed * t;
        else if (input.IsKeyDown(kKeyRight))
            camera.Yaw -= kTurnSpeed * t;
        if (input.IsKeyDown(kKeyUp))
            camera.Pitch += kTurnSpeed * t;
        else if (input.IsKeyDown(kKeyDown))
            camera.Pitch -= kTurnSpeed * t;
    }
    WrapAngle(camera.Yaw);
    // Pitch is clamped where yaw wraps: past straight down the view would turn over.
    camera.Pitch = std::clamp(camera.Pitch, kPitchMin, kPitchMax);

    // Zoom.
    if (input.IsKeyDown(kKeyEnd))
        camera.Distance += kZoomSpeed * t;
    if (input.IsKeyDown(kKeyHome))
        camera.Distance -= kZoomSpeed * t;
    if (!(input.GetHeldButtons() & kMouseMiddle) && !input.IsKeyDown(kKeySpace) && ui.IsPointerOverMapView()) {
        // Whole-number division drops deltas below 60. A delta of 120 counts as 2, which in a 16
        // ms frame brings the eye 6.4 units closer.
        const int notches = input.GetWheelDelta() / 60;
        camera.Distance -= static_cast<float>(notches) * kZoomSpeed * t;
    }
    // This maximum holds when none of the options is set.
    float maximum = 440.0f;
    const ICameraOptions& options = GetCameraOptions();
    for (const auto& entry : kDistanceOptions)
        if (options.GetOptionFlag(entry.option))
            maximum = entry.maximum;
    // The range is applied before the map bounds, which may still shorten the distance below
    // kDistanceMin, down to 20.
    camera.Distance = std::clamp(camera.Distance, kDistanceMin, maximum);

    camera.Update();
    ClampDistanceToBounds(camera);
    KeepEyeAboveGround(camera, pitch0, yaw0, distance0);

    // A view change under a running pan grabs the ground again.
    if (Panning && (camera.Pitch != pitch0 || camera.Yaw != yaw0 || camera.Distance != distance0)) {
        int cx = 0, cy = 0;
        input.GetCursorInClient(&cx, &cy);
        Vector3 again;
        const bool ok = terrain.PickTerrainUnderCursor(camera, static_cast<float>(cx), static_cast<float>(cy), &again);
        if (ui.IsPointerOverMapView()) {
            if (ok)
                BeginPan(camera, again);
            else
                Panning = 0;
        }
    }

    // The cell under the pointer, or the target's.
    const int targetCellX = static_cast<int>(TargetX / 20.0f);
    const int targetCellY = static_cast<int>(TargetY / 20.0f);
    int cellX = targetCellX;
    int cellY = targetCellY;
    // This pick dates from the start of the frame, before the keys moved the camera.
    if (picked) {
        cellX = static_cast<int>(pick.x / 20.0f);
        cellY = static_cast<int>(-pick.z / 20.0f);
        if (ui.IsWindowOpen(kRunWindow) || ui.IsCameraInputBlocked()) {
            tools.CancelToolCursor();
        } else if (CellDistance(cellX - targetCellX, cellY - targetCellY) >= kToolReach) {
            tools.HideToolCursor();
            Panning = 0;
        } else {
            tools.ShowToolCursor();
        }
    } else {
        tools.HideToolCursor();
    }

    // The selection corner is passed on when the cell changes, not on each frame. Stages 0 and 1
    // double as the corner's index.
    if (cellX != cellX0 || cellY != cellY0) {
        CursorCellX = cellX;
        CursorCellY = cellY;
        const int stage = tools.GetAreaSelectStage();
        if (tools.GetAreaSelectMode() != 0 && (stage == 0 || stage == 1))
            tools.SetAreaSelectCorner(stage, cellX, cellY);
    }
}

// Returns true when the eye was too low and the view had to be changed. The three view parameters
// are the earlier view, used again when the corrected one is nearly the same.
bool CCameraControl::KeepEyeAboveGround(CCamera& camera, float pitch, float yaw, float distance)
{
    if (GetCameraUi().CanUseCabView())
        return false;

    const ICameraTerrain& terrain = GetCameraTerrain();
    const Vector3 eye = EyeOf(camera);
    // Rows run along -z and columns along x, and one height step is 5 world units. A height cut
    // lowers the ground to the cut level.
    const int row = static_cast<int>(-eye.z / 20.0f);
    const int column = static_cast<int>(eye.x / 20.0f);
    float ground = static_cast<float>(terrain.GetHeight(row, column)) * 5.0f;
    float cut = 0.0f;
    if (terrain.GetHeightCut(&cut) && ground >= cut)
        ground = cut;

    if (eye.y >= ground + kEyeClearance) {
        camera.Update();
        ClampDistanceToBounds(camera);
        return false;
    }

    // The eye is lifted straight up and the angles are derived again for the same target. An
    // offset of (0, 100, -100) gives a pitch of 45 degrees and a distance of about 141.4.
    const Vector3 raised{eye.x, ground + kEyeClearance, eye.z};
    const Vector3 offset = raised - XYZ(camera.Target);
    const Vector3 v = Vec3Normalize(offset);
    // Rounding can push the component just past 1, for which asin gives NaN.
    const float newPitch = std::asin(std::clamp(v.y, -1.0f, 1.0f));
    // The offset points from the target back to the eye, opposite to the view, hence the half
    // turn.
    const float newYaw = std::atan2(v.x, v.z) + kPi;
    const float newDistance = Vec3Length(offset);

    // A correction this small puts the earlier values back exactly, so the view does not creep by
    // tiny steps from frame to frame.
    if (std::fabs(newPitch - pitch) < 0.01f && std::fabs(newYaw - yaw) < 0.01f) {
        camera.Pitch = pitch;
        camera.Yaw = yaw;
        camera.Distance = distance;
    } else {
        camera.Pitch = newPitch;
        camera.Yaw = newYaw;
        camera.Distance = newDistance;
    }
    camera.Update();
    ClampDistanceToBounds(camera);
    return true;
}

void CCameraControl::BeginPan(CCamera& camera, const Vector3& pick)
{
    int cx = 0, cy = 0;
    if (!GetCameraInput().GetCursorInClient(&cx, &cy))
        return;
    Vector3 p = pick;
    GetCameraTerrain().PickTerrainUnderCursor(camera, static_cast<float>(cx), static_cast<float>(cy), &p);

    const Vector2 cursor{static_cast<float>(cx), static_cast<float>(cy)};
    PressScreenPoint = cursor;
    GrabScreenPoint = cursor;

    // Keep the grab point below the plane in which the eye will move.
    const float eyeY = camera.Position.y;
    // A pan slides the eye in a level plane, so the grab point must lie at least 5 units below it.
    // A higher point is lowered by its depth: with the eye at 50 and a depth of 300 it goes to 50
    // - 10 - 5 = 35.
    if (!(p.y < eyeY - 5.0f)) {
        const Vector3 world{p.x - kTerrainShift, p.y, p.z + kTerrainShift};
        const float depth = Vec3Transform(world, camera.View).z;
        p.y = eyeY - depth / 30.0f - 5.0f;
        // The lowered point appears at another pixel; UpdatePan adds the difference to the pointer
        // so that the drag starts without a jump.
        GrabScreenPoint = WorldToScreen(camera, {p.x - kTerrainShift, p.y, p.z + kTerrainShift});
    }
    GrabPoint = p;
    // Keeps the eye height and rotation that UpdatePan measures against.
    PressCameraMatrix = camera.CameraMatrix;
    Panning = 1;
}

void CCameraControl::UpdatePan(CCamera& camera)
{
    int cx = 0, cy = 0;
    GetCameraInput().GetCursorInClient(&cx, &cy);
    const float sx = static_cast<float>(cx) + (GrabScreenPoint.x - PressScreenPoint.x);
    const float sy = static_cast<float>(cy) + (GrabScreenPoint.y - PressScreenPoint.y);
    const Vector3 direction = Vec3TransformNormal(camera.ScreenToRay(sx, sy), camera.CameraMatrix);

    // Where the line back from the grab point along the pixel's ray crosses
    // the eye's height at the press.
    const Vector3 g = GrabPoint;
    const Plane eyePlane = PlaneFromPointNormal({0.0f, PressCameraMatrix.m[3][1], 0.0f}, {0.0f, 1.0f, 0.0f});
    Vector3 hit;
    // The crossing is the eye position from which the grab point appears under the pointer. A ray
    // level with the plane gives none, and the camera stays put.
    if (!PlaneIntersectLine(&hit, eyePlane, g, g - direction * 1000000.0f))
        return;

    const Vector3 eye = EyeOf(camera);
    const Vector3 eyeTerrain{eye.x + kTerrainShift, eye.y, eye.z - kTerrainShift};
    // With the pointer above the horizon the crossing falls on the far side of the grab point,
    // away from the eye, and the pan ends.
    if (Dot(Vec3Normalize(hit - g), Vec3Normalize(eyeTerrain - g)) < 0.0f) {
        Panning = 0;
        return;
    }
    // Limits the new eye to the map's extent, here still in terrain coordinates.
    hit.x = std::clamp(hit.x, 0.0f, 5120.0f);
    hit.z = std::clamp(hit.z, -5120.0f, 0.0f);

    const Vector3 newEye{hit.x - kTerrainShift, eye.y, hit.z + kTerrainShift};
    Matrix4 moved = PressCameraMatrix;
    moved.SetRow(3, newEye, 1.0f);
    // A move that would put the grab point at or beyond the far plane is skipped, but the pan goes
    // on.
    if (Vec3Transform(g, InvertRigidMatrix(moved)).z >= camera.Far)
        return;

    // Row 2 of the camera matrix is the view direction. TargetHeight must be set before LookAt,
    // which takes the target's height from it.
    const Vector3 target = newEye + camera.CameraMatrix.Row3(2) * camera.Distance;
    TargetHeight = target.y;
    LookAt(camera, target.x, -target.z);
}

void CCameraControl::BeginOrbit(CCamera& camera, const Vector3& pick)
{
    const int dx = static_cast<int>(pick.x / 20.0f) - static_cast<int>(TargetX / 20.0f);
    // Dividing by -20 turns world z into a map row.
    const int dy = static_cast<int>(pick.z / -20.0f) - static_cast<int>(TargetY / 20.0f);
    if (CellDistance(dx, dy) >= kToolReach)
        return;

    int cx = 0, cy = 0;
    if (!GetCameraInput().GetCursorInClient(&cx, &cy))
        return;
    PressCursorX = cx;
    PressCursorY = cy;
    GrabPoint = pick;
    PressCameraMatrix = camera.CameraMatrix;
    Orbiting = 1;

    // The pointer rows over which the tilt stays between level and straight
    // down.
    const Matrix4 m = WithoutTranslation(PressCameraMatrix);
    // Tilts the press orientation about its own x axis; moving the pointer down increases the
    // pitch.
    auto tilted = [&](int y) {
        return MatrixMultiply(MatrixRotationX(static_cast<float>(y - PressCursorY) * kOrbitRadiansPerPixel), m);
    };
    int y = PressCursorY;
    for (;;) {
        const Matrix4 r = tilted(y);
        // Element [1][1] is the height of the up axis and [2][1] that of the view direction. Both
        // stop being positive once the view reaches straight down. From a pitch of 45 degrees that
        // is 79 rows below the press, so the limit is 78.
        if (!(r.m[1][1] > 0.0f || r.m[2][1] > 0.0f))
            break;
        ++y;
    }
    // When the press view already looks straight down, y - 1 would lie above the press row, so the
    // press row is used.
    OrbitYMax = std::max(y - 1, PressCursorY);
    y = PressCursorY;
    // Goes up until the view is level. A press view that is level or looks upward stops at once,
    // and the press row becomes the upper limit.
    while (tilted(y).m[2][1] < 0.0f)
        --y;
    OrbitYMin = y;
    // A column the pointer does not reach, so the first refusal is recorded and not acted on.
    OrbitRefusalX = -10000000;
}

void CCameraControl::UpdateOrbit(CCamera& camera)
{
    int cx = 0, cy = 0;
    GetCameraInput().GetCursorInClient(&cx, &cy);
    // Beyond these rows the pointer moves on but the tilt stands still.
    cy = std::clamp(cy, OrbitYMin, OrbitYMax);
    const float a = static_cast<float>(cx - PressCursorX) * kOrbitRadiansPerPixel;
    const float b = static_cast<float>(cy - PressCursorY) * kOrbitRadiansPerPixel;

    const float pitch0 = camera.Pitch;
    const float yaw0 = camera.Yaw;
    const float distance0 = camera.Distance;
    const float targetX0 = TargetX;
    const float targetY0 = TargetY;

    // The press eye turned about the vertical through the grab point.
    const Vector3 p = GrabPoint;
    const Matrix4 turn = MatrixRotationY(a);
    const Vector3 pressEye = PressCameraMatrix.Row3(3);
    const Vector3 e{pressEye.x + kTerrainShift, pressEye.y, pressEye.z - kTerrainShift};
    const Vector3 turnedEye = p + Vec3TransformNormal(e - p, turn);

    const Matrix4 m = WithoutTranslation(PressCameraMatrix);
    // n is the press view turned but not tilted, and o has both. The pivot is found along n, and o
    // becomes the new view.
    const Matrix4 n = MatrixMultiply(m, turn);
    Matrix4 o = MatrixMultiply(MatrixMultiply(MatrixRotationX(b), m), turn);
    if (o.m[1][1] < 0.0f) {
        // Tilted past straight down: look straight down instead.
        const Vector3 up = Vec3Normalize({o.m[1][0], 0.0f, o.m[1][2]});
        const Vector3 forward{0.0f, -1.0f, 0.0f};
        const Vector3 right = Vec3Normalize(Cross(up, forward));
        o.SetRow(0, right, 0.0f);
        o.SetRow(1, up, 0.0f);
        o.SetRow(2, forward, 0.0f);
    }
    const Vector3 forward = o.Row3(2);

    // The pivot: where the turned view line meets the vertical plane through
    // the grab point facing the view, or else the level plane through it.
    Vector3 hit;
    const Vector3 lineEnd = turnedEye + n.Row3(2) * 100000.0f;
    // This plane's normal shrinks to zero when the view is straight down, the case the level plane
    // is there for.
    bool met = PlaneIntersectLine(&hit, PlaneFromPointNormal(p, {forward.x, 0.0f, forward.z}), turnedEye, lineEnd);
    if (!met)
        met = PlaneIntersectLine(&hit, PlaneFromPointNormal(p, {0.0f, 1.0f, 0.0f}), turnedEye, lineEnd);
    if (met) {
        const Vector3 pivot{hit.x, p.y, hit.z};
        const Vector3 toPivot = pivot - turnedEye;
        const Vector3 u = Vec3Normalize(toPivot);
        const float length = Vec3Length(toPivot);
        // The eye swings about the pivot by the tilt angle at constant distance, around the turned
        // view's right axis.
        const Vector3 tiltedU = Vec3TransformNormal(u, MatrixRotationAxis(n.Row3(0), b));
        const Vector3 eyeTerrain = pivot - tiltedU * length;
        Vector3 eye{eyeTerrain.x - kTerrainShift, eyeTerrain.y, eyeTerrain.z + kTerrainShift};

        // The eye stays no higher than it would stand when looking straight down from the current
        // distance.
        eye.y = std::min(eye.y, TargetHeight + distance0);
        eye.x = std::clamp(eye.x, -10.0f, 5110.0f);
        eye.z = std::clamp(eye.z, -5110.0f, 10.0f);

        // Close to straight down the view direction has almost no horizontal part to take a yaw
        // from, so the up axis supplies it.
        if (forward.y <= -0.9999f) {
            camera.Pitch = kHalfPi;
            camera.Yaw = std::atan2(o.m[1][0], o.m[1][2]);
        } else {
            camera.Pitch = std::asin(-forward.y);
            camera.Yaw = std::atan2(forward.x, forward.z);
        }

        camera.CameraMatrix = o;
        camera.CameraMatrix.SetRow(3, eye, 1.0f);
        // LookAt uses the x and z of this point and puts TargetHeight in place of its y.
        Vector3 target = eye + forward * distance0;
        target.x = std::clamp(target.x, -10.0f, 5090.0f);
        target.z = std::clamp(target.z, -5090.0f, 10.0f);
        LookAt(camera, target.x, -target.z);

        if (KeepEyeAboveGround(camera, pitch0, yaw0, distance0)) {
            // A second ground correction at the same pointer column brings back the view from
            // before this step. The first one, or one at a new column, keeps the corrected view
            // and notes the column.
            if (OrbitRefusalX == cx) {
                camera.Pitch = pitch0;
                camera.Yaw = yaw0;
                camera.Distance = distance0;
                LookAt(camera, targetX0, targetY0);
                KeepEyeAboveGround(camera, pitch0, yaw0, distance0);
            } else {
                OrbitRefusalX = cx;
            }
        }
    }
    // The map and ground corrections may have changed the distance; the zoom from before the step
    // is put back for the next update.
    camera.Distance = distance0;
}
