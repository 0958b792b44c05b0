/*
 * Places the tracking panel against the screen's lower right corner, draws the train list in it
 * and adds the camera switches when the selected train is on the track. The drawing routine writes
 * the window record first and derives the hit areas from it, so a changed screen size, margin or
 * row count moves them together. Switch visibility and lighting come from a view built afresh from
 * the train data and the camera mode.
 */
#include "ui/windows/game/TrainTrackingWindow.h"

#include "core/WorldPointers.h"
#include "render/GLib.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/TrainCamera.h"
#include "ui/TrainRows.h"
#include "ui/UiButtons.h"
#include "ui/UiInput.h"
#include "core/GameWindowIds.h"
#include "ui/TrainTrackingCommands.h"

namespace {

// Place from the screen's lower right corner, the margins and the rows.
constexpr int kTtwFromRight = 291;
constexpr int kTtwFromBottom = 50;
constexpr int kTtwRowHeight = 33;
// The switches stand 17 pixels above the bottom of the train cells.
constexpr int kTtwSwitchRise = 17;
constexpr int kTtwSwitchX[3] = {129, 152, 175};
constexpr int kTtwBottomAreaRise = 36;
constexpr int kTtwBottomAreaWidth = 310;
constexpr int kTtwRightAreaX = 203;
constexpr int kTtwRightAreaBelowCells = 14;
constexpr int kTtwOnTrack = 1;

bool TtwSelectedTrainOnTrack()
{
    const CTrainOperation* trains = g_pTrainOperation;
    const int t = g_SelectedTrain;
    // The range test must come before placed[t], because the selection may be an index outside the
    // train table.
    return trains != nullptr && t >= 0 && t < kTrainCount && trains->IsTrainSlotUsed(t) &&
           trains->placed[t] == kTtwOnTrack;
}

int TtwCameraMode() { return GetTrainCameraMode(); }

} // namespace

TrainTrackingWindowView GetTrainTrackingWindowView()
{
    TrainTrackingWindowView v;
    v.Switches = TtwSelectedTrainOnTrack();
    const int mode = TtwCameraMode();
    for (int m = 0; m < 3; ++m)
        v.Lit[m] = mode == m;
    return v;
}

void DrawTrainTrackingWindow(int /*x*/, int /*y*/, int alpha)
{
    // A blocked window is dimmed to six tenths: alpha 255 becomes 153.
    const int a = IsWindowBlocked(kTrainTrackingWindow) ? alpha * 6 / 10 : alpha;
    const int screenW = g_UiScreenWidth;
    const int screenH = g_UiScreenHeight;
    const int n = g_TrainListRows;
    const int cells = kTtwRowHeight * n;
    GameWindowRecord& w = g_GameWindows[kTrainTrackingWindow];
    w.x = screenW - g_UiOriginX - kTtwFromRight;
    w.y = screenH - cells - g_UiOriginY - kTtwFromBottom;
    const int x = w.x, y = w.y;

    DrawTrainTrackingList(kTrainTrackingWindow, a);
    // Top plus height comes to screenH + 1, so the area also covers the margin below the panel.
    RegisterPartRectAlways(kTrainTrackingBottomPart, x, screenH - g_UiOriginY - kTtwBottomAreaRise,
                           kTtwBottomAreaWidth, g_UiOriginY + kTtwBottomAreaRise + 1);
    const TrainTrackingWindowView v = GetTrainTrackingWindowView();
    // Relative to the window: six rows give 198 - 17 = 181. The hit area below adds y to reach
    // screen coordinates.
    const int switchY = cells - kTtwSwitchRise;
    if (v.Switches)
        for (int m = 0; m < 3; ++m)
            DrawToggleSwitch(kTrainTrackingFreePart + m, kTrainTrackingWindow, kTtwSwitchX[m], switchY, a, v.Lit[m]);
    RegisterPartRectAlways(kTrainTrackingSwitchAreaPart, x + kTtwSwitchX[0], y + switchY,
                           screenW - x - kTtwSwitchX[0] + 1, screenH - switchY - y + 1);
    RegisterPartRectAlways(kTrainTrackingRightPart, x + kTtwRightAreaX, y, screenW - x - kTtwRightAreaX + 1,
                           cells + kTtwRightAreaBelowCells);
}
