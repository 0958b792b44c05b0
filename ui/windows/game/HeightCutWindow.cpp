#include "ui/windows/game/HeightCutWindow.h"

#include "core/GameOptions.h"
#include "math/MapView.h"
#include "render/GLib.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiInput.h"
#include "construction/ToolCursor.h"
#include "core/GameWindowIds.h"

namespace {

// Place from the screen's lower right corner and the margins.
constexpr int kHcwFromRight = 36;
constexpr int kHcwFromBottom = 256;
constexpr int kHcwSliderWidth = 14;
constexpr int kHcwFrameX = 18;
constexpr int kHcwFrameY = -1;
constexpr int kHcwFrameLength = 255;
constexpr int kHcwSwitchY = 236;
constexpr int kHcwOffSwitchX = -53;
constexpr int kHcwOnSwitchX = -30;
// The hit area under the switches: from 52 pixels left of the window, one
// pixel below the switches' top, 53 wide, down to the screen's edge.
constexpr int kHcwSwitchAreaLeft = 52;
constexpr int kHcwSwitchAreaTop = 237;
constexpr int kHcwSwitchAreaWidth = 53;

bool HcwCutOn() { return GetOptionFlag(kOptionHeightCut) == 1; }

} // namespace

HeightCutWindowView GetHeightCutWindowView()
{
    HeightCutWindowView v;
    v.Cut = HcwCutOn();
    if (v.Cut) {
        v.Marked = v.Upper = g_OptionTable[kOptionHeightCut].value;
    } else {
        v.Marked = -1;
        v.Upper = g_BuildLevelSetting;
    }
    // The terrain under the cursor: its level is marked up to the cell
    // below it; a cursor off the map marks nothing.
    int cx = -1, cy = -1, level = 0;
    GetCursorCellWithTargetLevel(&cx, &cy, &level);
    const int terrain = cx >= 0 ? GetBlockTerrainLevel(cy, cx) : 0;
    v.TerrainMark = terrain - 1;
    return v;
}

void DrawHeightCutWindow(int /*x*/, int /*y*/, int alpha)
{
    const int a = IsWindowBlocked(kHeightCutWindow) ? alpha * 6 / 10 : alpha;
    const int screenW = g_UiScreenWidth;
    const int screenH = g_UiScreenHeight;
    GameWindowRecord& w = g_GameWindows[kHeightCutWindow];
    w.x = screenW - g_UiOriginX - kHcwFromRight;
    w.y = screenH - g_UiOriginY - kHcwFromBottom;
    const int x = w.x, y = w.y;

    const HeightCutWindowView v = GetHeightCutWindowView();
    // With the cut off the slider stands narrowed and unlit by hovering.
    DrawSliderStandard(kHeightCutWindow, kHeightCutSliderPart, 0, 0, kHcwSliderWidth, kHeightCutSliderStep, v.Marked,
                       v.Upper, v.TerrainMark, a, v.Cut ? 1 : 0);
    DrawPanelFrame(kHeightCutWindow, kHcwFrameX, kHcwFrameY, kHcwFrameLength, a);
    RegisterPartRectAlways(kHeightCutCornerPart, x, y, screenW - x + 1, screenH - y + 1);
    DrawToggleSwitch(kHeightCutOffPart, kHeightCutWindow, kHcwOffSwitchX, kHcwSwitchY, a, !v.Cut);
    DrawToggleSwitch(kHeightCutOnPart, kHeightCutWindow, kHcwOnSwitchX, kHcwSwitchY, a, v.Cut);
    RegisterPartRectAlways(kHeightCutSwitchesPart, x - kHcwSwitchAreaLeft, y + kHcwSwitchAreaTop,
                           kHcwSwitchAreaWidth, screenH - y - kHcwSwitchAreaTop + 1);
}
