/*
 * Translates cursor, target and block coordinates into map cells, levels, heights and redraw
 * rectangles, and moves the scene camera. The camera pointer is the one piece of state kept here;
 * SetSceneCamera must supply it before the camera functions do anything. Cursor and target come
 * from g_pCameraControl, while terrain, tool, window and option state is asked for through the
 * services when needed. The redraw functions fit a rectangle to the map and hand it to the
 * terrain, and the level functions combine option, window and terrain levels under differing
 * precedence. Several functions take y before x.
 */
#include "core/GameOptions.h"
#include "math/MapView.h"

#include "math/Camera.h"
#include "math/CameraControl.h"
#include "math/CameraServices.h"
#include "math/ScalarMath.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cmath>

namespace {

// Not owned: nothing here deletes it. It must be set back to null before the camera is destroyed,
// or the functions below would follow a dangling pointer.
CCamera* s_SceneCamera = nullptr;

constexpr int kMaxShownLevel = 11;

bool OnMap(int x, int y) { return x >= 0 && x < kMapBlocks && y >= 0 && y < kMapBlocks; }

// The level byte of a block; a block off the map reads as level 0.
int LevelByte(int x, int y) { return OnMap(x, y) ? GetCameraTerrain().GetCellLevel(x, y) : 0; }
bool Sloped(int x, int y) { return OnMap(x, y) && GetCameraTerrain().IsCellSloped(x, y); }
int TopLevel(int x, int y) { return OnMap(x, y) ? GetCameraTerrain().GetCellTopLevel(x, y) : 0; }

// A rectangle of the given size starting at `start`, kept inside the map.
int ClampStart(int start, int size)
{
    start = std::max(start, 0);
    // The last index is start + size - 1: a start of 254 with size 6 would end at 259, so it moves
    // back to 250. A size above 256 ends up at start 0 with the size unchanged.
    if (start + size - 1 > kMapBlocks - 1)
        start = kMapBlocks - size;
    return std::max(start, 0);
}

// The range begins one footprint size before the cursor cell. With cursor X 10, width 3 and margin
// 3 it starts at 7 and has 6 entries, 7 to 12.
void MarkFootprint(int rotation, int kind, int subKind, int margin, int modeFlags)
{
    const BuildCursorRecord cursor = GetCameraTools().GetBuildCursor();
    int width = 1, depth = 1;
    // Kind 0 skips the lookup and keeps 1 x 1, the same size used when a lookup yields zero or
    // less.
    if (kind != 0) {
        GetCameraTools().GetStructureFootprint(subKind, rotation, kind, &width, &depth);
        if (width <= 0 || depth <= 0)
            width = depth = 1;
    }
    const int sizeX = width + margin;
    const int sizeY = depth + margin;
    const int startX = ClampStart(cursor.X - width, sizeX);
    const int startY = ClampStart(cursor.Y - depth, sizeY);
    GetCameraTerrain().RedrawRect(startY, startX, sizeY, sizeX, modeFlags);
}

// Inverse of the height set in SetCameraLookAtBlock: level 3 is stored as 80, and (80 - 20) / 20
// gives 3. The cast drops the fraction, so 95 also reads as 3.
int TargetLevel(const CCameraControl& control) { return static_cast<int>((control.TargetHeight - 20.0f) / 20.0f); }

} // namespace

void SetSceneCamera(CCamera* camera) { s_SceneCamera = camera; }
CCamera* GetSceneCamera() { return s_SceneCamera; }

void MarkMapRect(int blockY, int blockX, int width, int depth, int modeFlags)
{
    const int x0 = std::clamp(blockX, 0, kMapBlocks - 1);
    const int x1 = std::clamp(blockX + width - 1, 0, kMapBlocks - 1);
    const int y0 = std::clamp(blockY, 0, kMapBlocks - 1);
    const int y1 = std::clamp(blockY + depth - 1, 0, kMapBlocks - 1);
    // The ends are inclusive, so the difference plus 1 counts blocks and plus 2 counts vertices.
    // Block X 254 with width 4 is cut to 254 to 255 and redraws 3 vertices.
    GetCameraTerrain().RedrawRect(y0, x0, y1 - y0 + 2, x1 - x0 + 2, modeFlags);
}

void MarkMapBlockArea(int blockX, int blockY) { MarkMapRect(blockY, blockX, 4, 4, 4); }

void MarkStructureFootprint(int rotation, int kind, int subKind) { MarkFootprint(rotation, kind, subKind, 3, 4); }

void MarkCursorFootprint()
{
    const BuildCursorRecord cursor = GetCameraTools().GetBuildCursor();
    MarkFootprint(cursor.Rotation, cursor.Kind, cursor.SubKind, 2, 2);
}

// The first matching branch decides the level, so their order is the precedence: height cut, train
// or rail laying window, station facilities, then picked object or terrain. Without a controller
// the cell is (0, 0) and the level is still worked out for it.
void GetCursorBlock(int* x, int* y, int* level)
{
    const CCameraControl* control = g_pCameraControl;
    *x = control ? control->CursorCellX : 0;
    *y = control ? control->CursorCellY : 0;

    const ICameraOptions& options = GetCameraOptions();
    const ICameraUi& ui = GetCameraUi();
    const ICameraTools& tools = GetCameraTools();
    const int active = ui.GetActiveWindow();
    if (options.GetOptionFlag(kOptionHeightCut)) {
        *level = options.GetOptionValue(kOptionHeightCut);
    } else if (ui.IsWindowOpen(kTrainWindow) || active == kRailLayingWindow) {
        *level = ui.GetBuildLevel();
    } else if (active == kStationFacilitiesWindow) {
        // Station facilities: the second tab and item 1 of group 0 build at
        // the build level.
        const StationFacilitiesSelection selection = ui.GetStationFacilitiesSelection();
        // For the remaining items a picked object of kind 1 or 2 gives the level if the item group
        // is not 0 and the diagram window is open; otherwise the block's level byte does.
        if (selection.Tab == 1 || (selection.ItemGroup == 0 && selection.Item == 1))
            *level = ui.GetBuildLevel();
        else if (selection.ItemGroup == 0 || !ui.IsWindowOpen(kDiagramWindow))
            *level = LevelByte(*x, *y);
        else if (tools.GetPickedObjectKind() == 1 || tools.GetPickedObjectKind() == 2)
            *level = tools.GetPickedObjectLevel(tools.GetPickedObjectKind());
        else
            *level = LevelByte(*x, *y);
    } else if (active != 0 && !ui.IsWindowOpen(kDiagramWindow)) {
        *level = LevelByte(*x, *y);
    } else if (tools.GetPickedObjectKind() == 1 || tools.GetPickedObjectKind() == 2) {
        *level = tools.GetPickedObjectLevel(tools.GetPickedObjectKind());
    } else {
        *level = LevelByte(*x, *y);
    }
}

void GetCursorCellWithTargetLevel(int* x, int* y, int* level)
{
    const CCameraControl* control = g_pCameraControl;
    if (!control) {
        *x = *y = *level = 0;
        return;
    }
    *x = control->CursorCellX;
    *y = control->CursorCellY;
    *level = TargetLevel(*control);
}

// Division by the block size and truncation give the cell, so target X 59 is cell 2. The result is
// not clamped to the map.
void GetTargetCell(int* x, int* y, int* level)
{
    const CCameraControl* control = g_pCameraControl;
    if (!control) {
        *x = *y = *level = 0;
        return;
    }
    *x = static_cast<int>(control->TargetX / 20.0f);
    *y = static_cast<int>(control->TargetY / 20.0f);
    *level = TargetLevel(*control);
}

int GetBlockLevel(int blockY, int blockX)
{
    const ICameraOptions& options = GetCameraOptions();
    if (options.GetOptionFlag(kOptionHeightCut))
        return std::min(kMaxShownLevel, options.GetOptionValue(kOptionHeightCut));
    // The build level counts as at least 2 here: build level 0 over flat ground at level 0 gives
    // 2, while ground at level 5 gives 5.
    const int build = std::clamp(GetCameraUi().GetBuildLevel(), 2, kMaxShownLevel);
    const int terrain = Sloped(blockX, blockY) ? TopLevel(blockX, blockY) : LevelByte(blockX, blockY);
    return std::min(kMaxShownLevel, std::max(build, terrain));
}

// Unlike GetBlockLevel this ignores the height cut and has no floor of 2. Build level 3 over level
// byte 5 gives 5 on a flat block but 3 on a sloped one, where the terrain is left out.
int GetCursorBlockLevel()
{
    const BuildCursorRecord cursor = GetCameraTools().GetBuildCursor();
    const int build = GetCameraUi().GetBuildLevel();
    if (Sloped(cursor.X, cursor.Y))
        return std::min(kMaxShownLevel, build);
    return std::min(kMaxShownLevel, std::max(build, LevelByte(cursor.X, cursor.Y)));
}

int GetBlockLevelBelow(int blockY, int blockX)
{
    if (Sloped(blockX, blockY))
        return std::max(0, TopLevel(blockX, blockY) - 1);
    return std::min(kMaxShownLevel, LevelByte(blockX, blockY));
}

int GetBlockTerrainLevel(int blockY, int blockX)
{
    if (!OnMap(blockX, blockY))
        return 0;
    if (Sloped(blockX, blockY))
        return std::max(0, TopLevel(blockX, blockY));
    return std::min(kMaxShownLevel, LevelByte(blockX, blockY));
}

float GetTerrainHeightAt(float x, float y)
{
    const float size = kMapBlocks * kBlockSize;
    // The negated test also sends a NaN coordinate to this exit, before the integer casts.
    if (!(x >= 0.0f && x < size && y >= 0.0f && y < size))
        return 0.0f;
    const int qx = static_cast<int>(x / kBlockSize);
    const int qy = static_cast<int>(y / kBlockSize);
    const int i = std::min(qx, kMapBlocks - 1);
    const int j = std::min(qy, kMapBlocks - 1);
    float h[4];
    GetCameraTerrain().GetCellCornerHeightsWorld(i, j, h);
    // The place inside the block, std::fmod's remainder to the bit without
    // the library call that the weather particles would make for every drop
    // every frame: on the map the rounded quotient is never the next block
    // (every float of the range was checked), the product is exact and the
    // subtraction too (past the first block the two differ by less than a
    // factor of two).
    const float fx = x - kBlockSize * static_cast<float>(qx);
    const float fy = y - kBlockSize * static_cast<float>(qy);
    // The corners run around the block: h[0] to h[1] along x at the low y edge, h[3] to h[2] at
    // the high one. At (50, 30) both offsets are 10, half a block, so the result is the mean of
    // the four.
    const float a = h[0] + (h[1] - h[0]) * fx / kBlockSize;
    const float b = h[3] + (h[2] - h[3]) * fx / kBlockSize;
    return a + (b - a) * fy / kBlockSize;
}

void SetCameraLookAtBlock(int blockX, int blockY, int level)
{
    if (!g_pCameraControl || !s_SceneCamera)
        return;
    g_pCameraControl->LookAt(*s_SceneCamera, kBlockSize * static_cast<float>(blockX),
                             kBlockSize * static_cast<float>(blockY));
    // Set after the look-at, so this value is the one left in the control. The point looked at is
    // the block's low corner, not its centre.
    g_pCameraControl->TargetHeight = 20.0f * static_cast<float>(level) + 20.0f;
}

void SetCameraLookAtPoint(float x, float y, float height)
{
    if (!g_pCameraControl || !s_SceneCamera)
        return;
    g_pCameraControl->LookAt(*s_SceneCamera, x, y);
    g_pCameraControl->TargetHeight = height;
}

void GetCameraPosition(float* x, float* y, float* z)
{
    if (!s_SceneCamera) {
        *x = *y = *z = 0.0f;
        return;
    }
    *x = s_SceneCamera->CameraMatrix.m[3][0];
    *y = s_SceneCamera->CameraMatrix.m[3][1];
    *z = s_SceneCamera->CameraMatrix.m[3][2];
}

// This setter and the two below just store a value; the camera's matrix is not rebuilt here.
void SetCameraDistance(float distance)
{
    if (s_SceneCamera)
        s_SceneCamera->Distance = distance;
}

void SetCameraYaw(float yaw)
{
    if (s_SceneCamera)
        s_SceneCamera->Yaw = yaw;
}

void SetCameraPitch(float pitch)
{
    if (s_SceneCamera)
        s_SceneCamera->Pitch = pitch;
}

// Block (10, 20) becomes (235, 245) in case 1, (245, 235) in case 2 and (20, 10) in case 3. Each
// mapping is its own inverse, so a second call under the same view rotation restores the block.
void RotateBlockXY(int* x, int* y)
{
    const int bx = *x;
    const int by = *y;
    switch (GetCameraUi().GetViewRotation()) {
    case 1:
        *x = 255 - by;
        *y = 255 - bx;
        break;
    case 2:
        *x = 255 - bx;
        *y = 255 - by;
        break;
    case 3:
        *x = by;
        *y = bx;
        break;
    default:
        break;
    }
}

void RotatePointAbout(int* x, int* y, int dx, int dy, int cx, int cy, float angle)
{
    const float a = static_cast<float>(*x + dx);
    const float b = static_cast<float>(*y + dy);
    // Skips the polar round trip, whose rounding followed by the truncating casts could lose a
    // unit.
    if (angle == 0.0f) {
        *x = static_cast<int>(a);
        *y = static_cast<int>(b);
        return;
    }
    const float u = a - static_cast<float>(cx);
    const float v = b - static_cast<float>(cy);
    const float r = SqrtF(u * u + v * v);
    // On the pivot there is no direction to turn, and u / r would be 0 / 0.
    if (r == 0.0f) {
        *x = static_cast<int>(a);
        *y = static_cast<int>(b);
        return;
    }
    // acos covers 0 to pi, so the sign of v selects the other half: u = 0, v = -5 gives -pi / 2.
    float t = static_cast<float>(std::acos(static_cast<double>(u / r)));
    if (v < 0.0f)
        t = -t;
    t += angle;
    *x = static_cast<int>(r * CosF(t) + static_cast<float>(cx));
    *y = static_cast<int>(r * SinF(t) + static_cast<float>(cy));
}
