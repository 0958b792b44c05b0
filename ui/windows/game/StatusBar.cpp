/*
 * Draws the clock, the two plates and the speed slider along the bottom of the screen and
 * recomputes the speed factor in the same pass. DrawStatusBar derives the bottom offset and the
 * screen centre once and passes both to the clock and plate helpers; the slider finds its own
 * place through SpeedSliderLeft and SpeedSliderTop. The clock and slider helpers also register the
 * rectangles of their parts, so these follow the screen size and the speed setting on each draw.
 */
#include "ui/UiPartTable.h"
#include "ui/UiText.h"
#include "ui/windows/game/StatusBar.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "ui/GameSetup.h"
#include "render/GLib.h"
#include "sim/Accounts.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/UiInput.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSprites.h"
#include "core/GameWindowIds.h"

namespace {

constexpr int kStatusMorningPart = 3;
constexpr int kStatusAfternoonPart = 4;
constexpr int kStatusClockAreaPart = 5;
constexpr int kStatusMapPlatePart = 628;
constexpr float kStatusPlateScale = 182.0f / 256.0f;
constexpr uint32_t kStatusWhite = 0xFFFFFF;

constexpr int kStatusSliderCells = 9;
constexpr int kStatusSliderCellWidth = 20;
constexpr int kStatusSliderHeight = 7;

// One open window from this list is enough to turn the clock's click state off; DrawClockPanel
// receives the result as 0 or 1.
bool StatusClockClickable()
{
    for (int id : {kConfirmWindow, kQuitConfirmationWindow, kFileMenuWindow, kPointWizardWindow, kStationWizardWindow})
        if (IsGameWindowOpen(id))
            return false;
    return true;
}

void DrawStatusClock(int x, int y, int alpha, int centre, int bottom)
{
    DrawClockPanel(x + centre, y + bottom, GameDate.Hour, GameDate.Minute, StatusClockClickable() ? 1 : 0, alpha);
    // The height is chosen so that y and the origin cancel out: the top y + bottom - 24 plus the
    // height g_UiOriginY + 44 - y gives the screen height + 1, so the area reaches the screen's
    // lower edge for any y.
    if (g_UiParts[kStatusClockAreaPart].Kind == kUiPartArea)
        RegisterPartRectAlways(kStatusClockAreaPart, x + centre - 20, y + bottom - 24, 41, g_UiOriginY + 44 - y);
    const int icon = GameDate.Hour < 12 ? kStatusMorningPart : kStatusAfternoonPart;
    DrawUiPart(icon, 0.0f, 0.0f, centre + 26, bottom - 19, alpha * 9 / 10, 1.0f, 1.0f, kStatusWhite, 0);
}

void DrawStatusPlates(int x, int y, int alpha, int centre, int bottom)
{
    const bool mapMode = g_MapConstructionMode != 0;
    const int plate = mapMode ? kStatusMapPlatePart : kPartBarPlate;
    const int textY = y + bottom + 3 - (mapMode ? 1 : 0);

    // At 182 pixels the plate spans centre - 208 to centre - 26, which makes the date's anchor at
    // centre - 117 its middle.
    DrawUiPart(plate, 0.0f, 0.0f, centre - 208, bottom, alpha, kStatusPlateScale, 1.0f, kStatusWhite, 0);
    DrawTimeWithoutSeconds(x + centre - 117, textY, GameDate.Year, GameDate.Month, GameDate.Day, GameDate.Hour,
                           GameDate.Minute, 1, alpha, kTextLightColour);

    DrawUiPart(plate, 0.0f, 0.0f, centre + 24, bottom, alpha, kStatusPlateScale, 1.0f, kStatusWhite, 0);
    DrawMoney(x + centre + 188, textY, GetCash(), g_OptionTable[kOptionDigitGrouping].value, alpha,
              kTextLightColour);
}

void DrawSpeedSlider(int alpha)
{
    const int setting = g_TimeSpeed.SpeedSetting;
    const int sx = SpeedSliderLeft(g_UiScreenWidth);
    const int sy = SpeedSliderTop(g_UiScreenHeight, g_UiOriginY);
    const int barRight = sx + kStatusSliderCells * kStatusSliderCellWidth - 1;

    FillUiRectInt(sx, sy, barRight, sy + kStatusSliderHeight, 0x204060, alpha * 8 / 10);
    FillUiRectInt(sx, sy, sx + kStatusSliderCellWidth - 1, sy + kStatusSliderHeight, 0x3F54C0, alpha * 9 / 10);
    const bool hovered =
        g_UiParts[kStatusSpeedThumbPart].Hovered == 1 || g_UiParts[kStatusSpeedBarPart].Hovered == 1;
    // Hovering either the thumb or the bar lights the whole bar. The tint goes over both fills but
    // under the cell outlines, so the outlines stay visible.
    if (hovered)
        FillUiRectInt(sx, sy, barRight, sy + kStatusSliderHeight, 0x60A0D0, alpha * 4 / 10);
    const uint32_t outline = hovered ? 0x98C8FF : 0x78B8F8;
    for (int i = 0; i < kStatusSliderCells; ++i) {
        const int left = sx + kStatusSliderCellWidth * i;
        DrawUiFrameRect(left, sy, left + kStatusSliderCellWidth, sy + kStatusSliderHeight, alpha * 8 / 10, outline);
    }
    DrawUiFrameRect(sx - 1, sy - 1, barRight + 2, sy + kStatusSliderHeight + 1, alpha * 4 / 10, 0x111122);

    // The thumb moves two pixels per step of the setting. On a 1024-wide screen sx is 492, so
    // setting 50 draws it at 585 and registers its 17-pixel rectangle from 584, centred on 592.
    DrawUiPart(kStatusSpeedThumbPart, 0.0f, 0.0f, sx + 2 * setting - 7, sy - 10, alpha, 1.0f, 1.0f, kStatusWhite,
               0);
    RegisterPartRect(sx + 2 * setting - 8, kStatusSpeedThumbPart, kMenuBarWindow, sy - 12, 17, 12);
    RegisterPartRect(sx, kStatusSpeedBarPart, kMenuBarWindow, sy - 1, 181, 11);
}

} // namespace

int SpeedSliderLeft(int screenWidth)
{
    return screenWidth / 2 - 20;
}

int SpeedSliderTop(int screenHeight, int marginY)
{
    return screenHeight - marginY - 53;
}

void DrawStatusBar(int x, int y, int alpha)
{
    const int bottom = g_UiScreenHeight - g_UiOriginY - 19;
    const int centre = g_UiScreenWidth / 2;
    DrawStatusClock(x, y, alpha, centre, bottom);
    DrawStatusPlates(x, y, alpha, centre, bottom);

    // The factor follows the setting every frame the bar is drawn; the
    // slider shows the setting itself.
    g_TimeSpeed.SpeedFactor = SpeedFactorForSetting(g_TimeSpeed.SpeedSetting);
    DrawSpeedSlider(alpha);
}
