/*
 * Turns one train's entry in the point view into display values and draws them as a row of
 * buttons. GetPointRouteControlsView does the reading, clamping and formatting without changing
 * any state; DrawPointRouteControls calls it for g_SelectedTrain and lays out the strip, the boxes
 * and the separators. The separators are placed from the window's record, so the caller needs the
 * window's position up to date in g_GameWindows before drawing.
 */
#include "ui/UiPartTable.h"
#include "ui/windows/game/PointRouteControls.h"

#include "core/GameOptions.h"
#include "ui/PointDiagramView.h"
#include "trains/TrainPoses.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/PointScheduleEdits.h"
#include "ui/UiButtons.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"

#include <algorithm>

namespace {

constexpr int kPrcDayLastMinute = 1'439;
constexpr int kPrcMinutesPerHour = 60;
constexpr float kPrcStripTexture = 256.0f;
constexpr int kPrcStripX = 88;
constexpr int kPrcStripY = 55;
// With a route box of 80 the strip runs from 88 to 88 + 260 = 348, past the last time box, which
// ends at 80 + 226 + 26 = 332.
constexpr int kPrcStripExtra = 180;  // the strip spans the route box and this much more
constexpr int kPrcRouteX = 108;
constexpr int kPrcBoxY = 56;
constexpr int kPrcRouteSize = 4;
constexpr int kPrcTimeWidth = 26;
constexpr int kPrcTimeSize = 9;
// The time boxes and the separators, right of the route box's width.
constexpr int kPrcTimeX[4] = {122, 156, 192, 226};
constexpr int kPrcColonX[2] = {150, 220};
constexpr int kPrcColonY = 58;
constexpr int kPrcDashX = 185;
constexpr int kPrcDashY = 59;
constexpr int kPrcSeparatorSize = 4;
constexpr uint32_t kPrcSeparatorColour = 0xE8F0FF;

std::u16string PrcTwoDigits(int v)
{
    v = std::clamp(v, 0, 99);
    // The braces build a string of exactly these two characters, so 7 becomes "07". The clamp
    // keeps both within the digits.
    return {static_cast<char16_t>(u'0' + v / 10), static_cast<char16_t>(u'0' + v % 10)};
}

} // namespace

PointRouteControlsView GetPointRouteControlsView(int train)
{
    PointRouteControlsView v;
    int first = 0, last = kPrcDayLastMinute;
    // The range check guards the per-train arrays; outside it the defaults above stand.
    if (train >= 0 && train < kDiagramTrainRows) {
        const PointDiagramView& view = g_PointScheduleView;
        v.Route = view.Direction[train] != 0 ? 1 : 0;
        // Clamping keeps the hour within 0 to 23 after the division. The two ends are not put in
        // order: a first minute later than the last is shown as it is.
        first = std::clamp(view.FirstMinute[train], 0, kPrcDayLastMinute);
        last = std::clamp(view.LastMinute[train], 0, kPrcDayLastMinute);
    }
    v.RouteText = g_PointSettingNames[v.Route];
    // Minute 485 gives 485 / 60 = 8 and 485 % 60 = 5, shown as "08" and "05".
    v.Times = {PrcTwoDigits(first / kPrcMinutesPerHour), PrcTwoDigits(first % kPrcMinutesPerHour),
               PrcTwoDigits(last / kPrcMinutesPerHour), PrcTwoDigits(last % kPrcMinutesPerHour)};
    v.TimesEnabled = GetOptionFlag(kOptionPointBranchTimes) == 1 && v.Route == 1;
    return v;
}

void DrawPointRouteControls(int window, int routePart, int dx, int dy, int boxWidth, int alpha)
{
    const PointRouteControlsView v = GetPointRouteControlsView(g_SelectedTrain);
    const int w = boxWidth;
    // The width is passed as a scale of the 256 pixel strip: a box of 80 gives 260 / 256, about
    // 1.016.
    DrawWindowPart(kPartStripPlate, window, kPrcStripX + dx, kPrcStripY + dy, alpha,
                   static_cast<float>(w + kPrcStripExtra) / kPrcStripTexture, 1.0f);
    DrawCommandButton(routePart, window, kPrcRouteX + dx, kPrcBoxY + dy, w, v.RouteText, kPrcRouteSize, alpha, true);
    for (int i = 0; i < 4; ++i)
        DrawCommandButton(routePart + 1 + i, window, w + kPrcTimeX[i] + dx, kPrcBoxY + dy, kPrcTimeWidth,
                          v.Times[i].c_str(), kPrcTimeSize, alpha, v.TimesEnabled);
    const GameWindowRecord& r = g_GameWindows[window];
    // The separators are plain text in screen coordinates, so the window's position is added here,
    // while the buttons above take offsets within the window.
    const int X = r.x + w + dx, Y = r.y + dy;
    for (int colon : kPrcColonX)
        DrawWindowText(X + colon, Y + kPrcColonY, kPrcSeparatorSize, alpha, kPrcSeparatorColour, 0, u":");
    DrawWindowText(X + kPrcDashX, Y + kPrcDashY, kPrcSeparatorSize, alpha, kPrcSeparatorColour, 0, u"-");
}
