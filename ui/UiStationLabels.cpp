/*
 * Once per call of DrawStationLabels, world positions of trains and stations are projected to the
 * screen and labels are drawn there. Windows that cover the game hide everything; after that two
 * options switch the train labels and the station panels separately. Both loops reject points
 * outside the depth range or off the screen, and both turn depth into an alpha that fades distant
 * labels. Projected points are screen coordinates, so the draw offset is subtracted before the
 * drawing routines add it again.
 */
#include "ui/UiStationLabels.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "math/VectorTypes.h"
#include "render/CellProjection.h"
#include "render/GLib.h"
#include "trains/CarDrawing.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/TrainCamera.h"
#include "ui/UiFrame.h"
#include "ui/UiHudText.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"
#include "ui/UiTimePanel.h"
#include "world/StationTable.h"
#include "world/TerrainQueries.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kLabelCabCameraMode = 2;
constexpr float kLabelHeightAboveCar = 8.1f;
// The leader runs from 16 above the point to 24 right of it; the boxes
// stand 28 above the point, 15 high.
constexpr int kLabelLeaderX = 24;
constexpr int kLabelLeaderRise = 16;
constexpr int kLabelBoxRise = 28;
constexpr int kLabelBoxHeight = 15;
constexpr int kLabelBelowScreen = 32;
constexpr int64_t kLabelHourMs = 3'600'000;
constexpr int64_t kLabelMinuteMs = 60'000;

struct TrainLabelColours {
    uint32_t Box;   // the boxes' fill
    uint32_t Text;  // the train number
    uint32_t Time;  // the running time
};
constexpr TrainLabelColours kLabelOrdinary = {0x444444, 0xE8F0FF, 0xF0F0DD};
constexpr TrainLabelColours kLabelMarked = {0xFFFF88, 0x101820, 0x101820};
constexpr int kLabelPanelReachX = 194;
constexpr int kLabelPanelReachY = 84;

bool LabelsHidden()
{
    if (g_InGameUi != 1 || !IsGameWindowOpen(kMenuBarWindow))
        return true;
    // The loops here and below test whole runs of window ids, so an id inserted into one of these
    // ranges also hides the labels.
    for (int id = kNoFundsWindow; id <= kRunWindow; ++id)
        if (IsGameWindowOpen(id))
            return true;
    if (IsGameWindowOpen(kFileMenuWindow) || IsGameWindowOpen(kRankingEntryWindow))
        return true;
    for (int id = kFileNewMapPage; id <= kFileRegisterPage; ++id)
        if (IsGameWindowOpen(id))
            return true;
    return false;
}

} // namespace

int GetLabelDepthOpacity(float z)
{
    // Only depths close to 1 fade: 0.999 and nearer give 255, 0.9995 gives about 0.6 * 255 = 153,
    // and 1 still gives 51.
    const float a = ((1.0f - z) * 800.0f + 0.2f) * 255.0f;
    // Written as a negation so that a NaN depth also yields 0 and never reaches the integer cast.
    if (!(a > 0.0f))
        return 0;
    if (a >= 255.0f)
        return 255;
    return static_cast<int>(a);
}

TrainLabelLayout GetTrainLabelLayout(bool withTime)
{
    TrainLabelLayout l;
    l.NumberWidth = ScaleUiSizeForFont(25);
    // The leader's 24 pixels do not scale with the font, while the box widths do. With the large
    // font off the width is 24 + 25 = 49, or 99 with the gap of 5 and the time box of 45.
    l.Width = kLabelLeaderX + l.NumberWidth;
    if (withTime) {
        l.Gap = ScaleUiSizeForFont(5);
        l.TimeWidth = ScaleUiSizeForFont(45);
        l.HoursRight = ScaleUiSizeForFont(22);
        l.MinutesLeft = ScaleUiSizeForFont(28);
        l.Width += l.Gap + l.TimeWidth;
    }
    return l;
}

bool IsTrainLabelOnScreen(float sx, float sy, int labelWidth, int screenWidth, int screenHeight)
{
    // The label stands above and to the right of its point, so the point may lie outside the
    // screen while the label shows. The 32 below the bottom edge covers the 28 that the boxes
    // rise, and labelWidth does the same at the left edge.
    return sx < static_cast<float>(screenWidth) && sy < static_cast<float>(screenHeight + kLabelBelowScreen) &&
           sy + static_cast<float>(kLabelLeaderRise) >= 0.0f && sx + static_cast<float>(labelWidth) >= 0.0f;
}

void DrawTrainLabel(int x, int y, int train, int alpha, bool marked, bool withTime, int64_t runTimeMs)
{
    const TrainLabelColours& c = marked ? kLabelMarked : kLabelOrdinary;
    const TrainLabelLayout l = GetTrainLabelLayout(withTime);
    // The leader: three lines a pixel apart, the middle one brightest.
    DrawUiLine(x, y - kLabelLeaderRise - 1, x + kLabelLeaderX, y - 1, 60 * alpha / 255, 0xFFFFFF);
    DrawUiLine(x, y - kLabelLeaderRise, x + kLabelLeaderX, y, 150 * alpha / 255, 0xFFFFFF);
    DrawUiLine(x, y - kLabelLeaderRise + 1, x + kLabelLeaderX, y + 1, 20 * alpha / 255, 0xFFFFFF);

    const int left = x + kLabelLeaderX;
    const int top = y - kLabelBoxRise;
    const int bottom = top + kLabelBoxHeight - 1;
    // The fill and the frame include their last pixel, hence the - 1 here and in bottom: the box
    // runs from y - 28 to y - 14, 15 rows.
    FillUiRectInt(left, top, left + l.NumberWidth - 1, bottom, c.Box, alpha);
    DrawUiFrameRect(left, top, left + l.NumberWidth - 1, bottom, alpha, 0x000000);
    // Train indices start at 0 and the shown numbers at 1, so train 4 reads 05.
    DrawHudText(u"%02d", train + 1, left + 4, top + 1, alpha, c.Text, 0);
    if (!withTime)
        return;
    // A negative time counts as 0. 4,500,000 ms gives 1 hour and 75 % 60 = 15 minutes. Hours stop
    // at 999 while the minutes keep running.
    const int64_t hours = std::min<int64_t>(std::max<int64_t>(runTimeMs, 0) / kLabelHourMs, 999);
    const int64_t minutes = std::min<int64_t>(std::max<int64_t>(runTimeMs, 0) / kLabelMinuteMs % 60, 59);
    const int timeLeft = left + l.NumberWidth + l.Gap;
    FillUiRectInt(timeLeft, top, timeLeft + l.TimeWidth - 1, bottom, c.Box, alpha);
    DrawUiFrameRect(timeLeft, top, timeLeft + l.TimeWidth - 1, bottom, alpha, 0x000000);
    const std::u16string hoursText = [&] {
        char16_t buffer[kHudTextUnits];
        // The formatter gets its argument through a pointer, so the 64-bit hours are first
        // narrowed to a 32-bit variable; the cap of 999 makes that lossless.
        const int32_t value = static_cast<int32_t>(hours);
        FormatWideString(buffer, kHudTextUnits, u"%d", &value, 1);
        return std::u16string(buffer);
    }();
    // The hours and the colon share one anchor, so their alignment arguments, 2 and 0, must differ
    // or the colon would be printed over the hours.
    DrawWindowText(timeLeft + l.HoursRight, top + 1, kTextureFontSize, alpha, c.Time, 2, hoursText.c_str());
    DrawWindowText(timeLeft + l.HoursRight, top + 1, kTextureFontSize, alpha, c.Time, 0, u":");
    DrawHudText(u"%02d", static_cast<int32_t>(minutes), timeLeft + l.MinutesLeft, top + 1, alpha, c.Time, 0);
}

namespace {

void DrawTrainLabels()
{
    const CTrainOperation* trains = g_pTrainOperation;
    if (!trains || !g_pGLib)
        return;
    const bool withTime = g_OptionTable[kOptionTrainTimeLabels].flag != 0;
    // The width depends only on the option and the font, so one layout serves the screen test of
    // every train in the loop.
    const int width = GetTrainLabelLayout(withTime).Width;
    const int cameraMode = GetTrainCameraMode();
    for (int i = 0; i < kTrainCount; ++i) {
        if (!trains->IsTrainSlotUsed(i) || trains->placed[i] == 0)
            continue;
        // The selected train gets no label in camera mode 2 while the tool windows are closed;
        // opening one brings the label back.
        if (i == g_SelectedTrain && cameraMode == kLabelCabCameraMode && AreToolWindowsClosed())
            continue;
        const Matrix4 world = CalcCarWorldMatrix(*trains, i, GetTrainLeadCarIndex(i));
        Vector4 screen;
        // The point is given in the lead car's own space, so the label follows the car as it moves
        // and tilts.
        g_pGLib->WorldToScreen(&screen, world, Vector4{0.0f, kLabelHeightAboveCar, 0.0f, 1.0f});
        const float z = screen.z;
        const int a = GetLabelDepthOpacity(z);
        // Depths of 0 or less and of 1 or more are dropped here, because the opacity alone would
        // be 255 for a negative depth and 51 at exactly 1.
        if (!(z > 0.0f && z < 1.0f) || a <= 0)
            continue;
        if (!IsTrainLabelOnScreen(screen.x, screen.y, width, g_UiScreenWidth, g_UiScreenHeight))
            continue;
        DrawTrainLabel(static_cast<int>(screen.x) - g_UiDrawOffsetX, static_cast<int>(screen.y) - g_UiDrawOffsetY, i,
                       a, g_TrainMarks[i] != 0, withTime, trains->runTimeMs[i]);
    }
}

} // namespace

void DrawStationLabels()
{
    if (LabelsHidden())
        return;
    if (g_OptionTable[kOptionTrainLabels].flag != 0)
        DrawTrainLabels();
    // The station table is needed only for the panels, so train labels are drawn even when it is
    // null.
    if (g_OptionTable[kOptionStationPanels].flag == 0 || !g_pStationTable)
        return;
    for (int s = 0; s < kStationCount; ++s) {
        const StationRecord& station = g_pStationTable->Records[s];
        if (!station.InUse())
            continue;
        Vector4 screen;
        ProjectCellToScreen(station.OwnerX, station.OwnerY, station.OwnerLevel, &screen);
        const float sx = screen.x;
        const float sy = screen.y;
        const float z = screen.z;
        const int a = GetLabelDepthOpacity(z);
        if (!(z > 0.0f && z < 1.0f) || a <= 0)
            continue;
        // The panel extends right and down from its point, so the point may lie up to 194 left of
        // the screen or 84 above it: sx = -100 is still drawn, sx = -194 is not.
        if (!(sx + kLabelPanelReachX > 0.0f && sy + kLabelPanelReachY > 0.0f &&
              sx < static_cast<float>(g_UiScreenWidth) && sy < static_cast<float>(g_UiScreenHeight)))
            continue;
        // The station records keep no label offset: the panel stands at the
        // projected cell.
        DrawTimePanel(static_cast<int>(sx) - g_UiDrawOffsetX, static_cast<int>(sy) - g_UiDrawOffsetY, s, a);
    }
}
