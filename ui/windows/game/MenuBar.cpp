/*
 * Draws the game's top bar, keeps the eased view angles moving and carries out a requested reset
 * of the interface's selections. DrawMenuBar runs once a frame: it handles the reset first, then
 * draws the menu row, the tool bar and the status bar, and finally eases the angles by one step.
 * Sizes come from pure functions of the screen width and the compact option, so the layout is
 * worked out afresh each frame. The row and the tool bar publish their inner ends in
 * g_MenuBarLeftEnd and g_MenuBarRightStart.
 */
#include "math/ScalarMath.h"
#include "ui/windows/game/MenuBar.h"

#include "Common/CDirectGraphics.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "math/Camera.h"
#include "math/MapView.h"
#include "render/GLib.h"
#include "sim/Loans.h"
#include "sim/NearbyPropertyList.h"
#include "sim/Stocks.h"
#include "trains/TrainPoses.h"
#include "ui/TrainSelection.h"
#include "trains/TrainTypeList.h"
#include "ui/BuildItemLists.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LineProjects.h"
#include "ui/ReportPages.h"
#include "ui/TerrainEditSettings.h"
#include "ui/UiClip.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/UiSprites.h"
#include "ui/windows/game/StatusBar.h"
#include "construction/BuildTool.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int32_t g_UiResetRequest = 0;
float g_UiViewYaw = 0.0f;
float g_UiViewPitch = 0.0f;
int32_t g_MenuBarLeftEnd = 0;
int32_t g_MenuBarRightStart = 0;

namespace {

constexpr int kMenuBarAreaPart = 16;
constexpr int kMenuBarFirstPlatePart = 17;
// The same part as the red plate, 17 + 1. In map construction the blue buttons use it instead of
// their own plate.
constexpr int kMenuBarMapPlatePart = 18;
constexpr int kMenuBarFirstButtonPart = 21;
constexpr int kMenuBarFirstIconPart = 33;
constexpr int kMenuBarToolAreaPart = 78;
constexpr int kMenuBarFirstToolPart = 79;
constexpr int kMenuBarTerrainButton = 7;
constexpr int kMenuBarProjectButton = 8;
constexpr int kMenuBarButtonHeight = 32;
constexpr int kMenuBarResetTrainType = 63;
constexpr uint32_t kMenuBarWhite = 0xFFFFFF;

// Per menu button: base width, plate (0 blue, 1 red, 2 green, 3 yellow) and
// the icon's base offset.
struct MenuBarButtonRow {
    int BaseWidth;
    int Plate;
    int IconBase;
};
constexpr MenuBarButtonRow kMenuBarButtons[kMenuBarButtonCount] = {
    {51, 3, 22}, {56, 2, 25}, {51, 0, 22}, {60, 0, 27}, {51, 0, 24}, {56, 0, 24},
    {80, 0, 26}, {56, 1, 22}, {56, 0, 22}, {56, 2, 27}, {56, 3, 25}, {53, 3, 23},
};

// Linear filtering is for the scaled sprites of the bar. Both callers set point filtering again
// afterwards, as the sampler state stays in force for whatever is drawn next.
void MenuBarSetFilter(uint32_t filter)
{
    if (g_pD3DDevice) {
        g_pD3DDevice->SetSamplerState(0, kSampMinFilter, filter);
        g_pD3DDevice->SetSamplerState(0, kSampMagFilter, filter);
    }
}

bool MenuBarCompact()
{
    return GetOptionFlag(kOptionWideMargin) != 0;
}

// The button's scales: width, height and icon.
struct MenuBarScales {
    // A scale of 0.5 stands for the layout's own size, which is why DrawMenuRow multiplies by 2 *
    // Width.
    float Width = 0.5f;
    float Height = 0.5f;
    float Icon = 0.5f;
};

MenuBarScales ComputeMenuBarScales(int screenWidth, bool compact)
{
    MenuBarScales s;
    if (compact && screenWidth < 1152) {
        s.Width = 0.47f;
        s.Height = 0.48f;
        s.Icon = 0.44f;
    } else if (compact && screenWidth < 1280) {
        s.Icon = 0.46f;
    }
    return s;
}

// Terrain and project buttons stand in for each other: one shows only in map construction, the
// other only outside it. Eleven of the twelve buttons are therefore shown, and the row closes up
// over the hidden one.
bool MenuBarButtonShown(int k)
{
    if (g_MapConstructionMode != 0)
        return k != kMenuBarProjectButton;
    return k != kMenuBarTerrainButton;
}

void DrawMenuRow(int alpha, bool registerParts, const MenuBarScales& scales)
{
    const MenuBarLayout layout = ComputeMenuBarLayout(g_UiScreenWidth, MenuBarCompact());
    const GameWindowRecord& w = g_GameWindows[kMenuBarWindow];
    const float wx = static_cast<float>(w.x), wy = static_cast<float>(w.y);
    const int x0 = g_UiOriginX, y0 = g_UiOriginY;
    int acc = 0;
    MenuBarSetFilter(kFilterLinear);
    for (int k = 0; k < kMenuBarButtonCount; ++k) {
        if (!MenuBarButtonShown(k))
            continue;
        const int bx = x0 + acc, by = y0 + 12;
        // The clip holds the plate and the button face to the button's width. The icon is drawn
        // after the clip is lifted, because it starts 13 pixels above the button.
        SetClipRect(bx, by, layout.Width[k], kMenuBarButtonHeight);
        PushClip(1);
        const int plate = g_MapConstructionMode != 0 && kMenuBarButtons[k].Plate == 0
                              ? kMenuBarMapPlatePart
                              : kMenuBarFirstPlatePart + kMenuBarButtons[k].Plate;
        DrawUiPart(plate, wx, wy, bx, by, alpha, scales.Width, scales.Height, kMenuBarWhite, 0);
        DrawUiPart(kMenuBarFirstButtonPart + k, wx, wy, bx, by, alpha, scales.Width, scales.Height, kMenuBarWhite,
                   0);
        if (registerParts)
            RegisterPartRect(bx, kMenuBarFirstButtonPart + k, kMenuBarWindow, by, layout.Width[k],
                             kMenuBarButtonHeight);
        PushClip(0);
        const int iconX = bx + static_cast<int>(2.0f * scales.Width * static_cast<float>(layout.IconOffset[k]));
        DrawUiPart(kMenuBarFirstIconPart + k, wx, wy, iconX, by - 13, alpha, scales.Icon, scales.Icon,
                   kMenuBarWhite, registerParts ? 1 : 0);
        // Advances by the scaled width, cut to whole pixels: a width of 56 at scale 0.47 moves the
        // next button on by 52.
        acc += static_cast<int>(static_cast<float>(layout.Width[k]) * 2.0f * scales.Width);
    }
    MenuBarSetFilter(kFilterPoint);
    g_MenuBarLeftEnd = x0 + acc;
    // The background area is registered even when the buttons are not, and reaches from the
    // screen's corner to the end of the row.
    if (g_UiParts[kMenuBarAreaPart].Kind == kUiPartArea)
        RegisterPartRectAlways(kMenuBarAreaPart, 0, 0, x0 + acc, y0 + 44);
}

void DrawToolBar(int x, int y, int alpha, float iconScale)
{
    const int toolAlpha = IsWindowBlocked(kSatelliteWindow) ? alpha * 6 / 10 : alpha;
    // The tools take clicks only at full opacity. While the satellite window is blocked, 255 drops
    // to 153, which dims them and switches them off together.
    const bool registerParts = toolAlpha >= 255 && !IsGameWindowOpen(kQuitConfirmationWindow);
    const int W = g_UiScreenWidth;
    int s = ComputeToolButtonSize(W);
    int ty = g_UiOriginY + 5;
    if (MenuBarCompact() && W < 1280) {
        s = s * 9 / 10;
        ty += 1;
    }
    // The bar is laid out from the right edge: at width 1280, with buttons of 30 and an origin of
    // 0, it starts at 1280 - 270 + 2 = 1012. A gap of s / 5 then sets the last three tools apart
    // from the first six.
    const int px = W - 9 * s - g_UiOriginX + 2;
    g_MenuBarRightStart = px;
    const int xs[9] = {px - 1,         px + s,         px + 2 * s,         px + 3 * s,            px + 4 * s,
                       px + 5 * s,     px + s / 5 + 6 * s, px + s / 5 + 7 * s, px + s / 5 + 8 * s + 1};
    const GameWindowRecord& w = g_GameWindows[kMenuBarWindow];
    MenuBarSetFilter(kFilterLinear);
    for (int i = 0; i < 9; ++i)
        DrawUiPart(kMenuBarFirstToolPart + i, static_cast<float>(w.x), static_cast<float>(w.y), xs[i], ty,
                   toolAlpha, iconScale, iconScale, kMenuBarWhite, registerParts ? 1 : 0);
    MenuBarSetFilter(kFilterPoint);
    if (g_UiParts[kMenuBarToolAreaPart].Kind == kUiPartArea) {
        // x moves the left edge and shortens the width by the same amount, so the area still ends
        // at the right screen edge.
        const int left = px + s / 5 + x - 8;
        RegisterPartRectAlways(kMenuBarToolAreaPart, left, y, W - (px + s / 5) - x + 8, g_UiOriginY + 37);
    }
}

void EaseViewAngles()
{
    const CCamera* camera = GetSceneCamera();
    if (!camera)
        return;
    g_UiViewYaw = EaseViewYaw(g_UiViewYaw, camera->Yaw);
    g_UiViewPitch = EaseViewPitch(g_UiViewPitch, camera->Pitch);
}

} // namespace

MenuBarLayout ComputeMenuBarLayout(int screenWidth, bool compact)
{
    MenuBarLayout layout{};
    // Widths follow the screen only up to 1600, and above 1024 they grow by an extra share of the
    // surplus, 25 or 12 percent. At 1280 without the compact option the base is 64 + 1280 = 1344,
    // so a base width of 60 becomes 60 * 1344 / 1024 = 78.
    const int sw = std::min(screenWidth, 1600);
    const int f = compact ? 12 : 25;
    for (int k = 0; k < kMenuBarButtonCount; ++k) {
        int width = ((sw - 1024) * f / 100 + sw) * kMenuBarButtons[k].BaseWidth / 1024;
        width = std::clamp(width, 51, 120);
        if (compact && screenWidth < 1280)
            width = std::min(width, 56);
        layout.Width[k] = width;
        const int b = kMenuBarButtons[k].IconBase / 2;
        layout.IconOffset[k] = std::clamp(b + ((sw - 1024) / 5 + sw) * b / 1024, 20, 30);
    }
    return layout;
}

// The order of the tests makes the bands: 28 below 1024, 29 up to 1151, 30 up to 1280 and 31
// above.
int ComputeToolButtonSize(int screenWidth)
{
    if (screenWidth > 1280)
        return 31;
    if (screenWidth < 1024)
        return 28;
    if (screenWidth < 1152)
        return 29;
    return 30;
}

void ResetInterfaceSelection()
{
    g_TrainListTop = 0;
    ResetMarketPageView();
    // The pages of the report and market groups and of the project window
    // open on their first page; the station, stock, loan and real-estate
    // windows forget the last game's choices.
    g_ReportPage = 0;
    g_MarketPage = 0;
    g_LineProjectMode = 0;
    g_SelectedPlatform = 0;
    g_SelectedTrainPlatform = 0;
    g_StockPage.SelectedCompany = 0;
    g_LoanPage.TermCode = 0;
    g_LoanPage.SelectedLoan = 0;
    g_RealEstateCategory = 0;
    // The construction windows back to their first tab, entries and build
    // mode.
    g_ConstructionWindowChoice = ConstructionWindowChoice{};
    g_RailWindowChoice = ToolWindowChoice{};
    g_StationWindowChoice = ToolWindowChoice{};
    g_BuildTool.ConstructionSubMode = 0;
    g_TerrainEditMode = kTerrainModeRaiseLower;
    // The marks are cleared before the selected train is marked again, and a selection outside
    // 0..59 leaves no train marked.
    std::memset(g_TrainMarks, 0, sizeof g_TrainMarks);
    if (g_SelectedTrain >= 0 && g_SelectedTrain < 60)
        g_TrainMarks[g_SelectedTrain] = 1;
    TrainTypeListState& types = g_TrainTypeList;
    types.selectedTypeId = kMenuBarResetTrainType;
    types.selectedPosition = 0;
    types.firstRow = 0;
    if (types.count <= 0)
        ClampTrainTypeSelection();
}

float EaseViewYaw(float current, float target)
{
    // Easing from or to a value that is not finite would never settle, so the target is taken at
    // once.
    if (!std::isfinite(current) || !std::isfinite(target))
        return target;
    // Far apart angles (a camera that turned many times) come within half
    // a turn of the target in one step.
    const float turn = 2.0f * kPi;
    // Shifts the current angle by whole turns to the side nearest the target. From 0.1 to 6.2 the
    // gap is 6.1, so one turn is added and the view eases from about 6.38 down to 6.2. The result
    // may therefore lie outside 0 to 2 pi.
    if (std::fabs(target - current) > kPi)
        current += turn * std::round((target - current) / turn);
    return EaseTowards(current, target, 1.004f, 0.002f);
}

float EaseViewPitch(float current, float target)
{
    return EaseTowards(current, target, 1.004f, 0.002f);
}

void DrawMenuBar(int x, int y, int alpha)
{
    // While the game interface is off, a raised reset request stays pending and the view angles
    // stand still.
    if (g_InGameUi == 0)
        return;
    if (g_UiResetRequest != 0) {
        g_UiResetRequest = 0;
        ResetInterfaceSelection();
    }

    int menuAlpha = alpha;
    bool registerParts = true;
    // This dims the menu row and stops its clicks; the quit confirmation below only stops the
    // clicks. The tool bar gets the undimmed alpha and makes its own tests.
    if (IsGameWindowOpen(kConfirmWindow) || g_DiagramWizardActive != 0) {
        menuAlpha = alpha * 6 / 10;
        registerParts = false;
    }
    if (IsGameWindowOpen(kQuitConfirmationWindow))
        registerParts = false;

    const MenuBarScales scales = ComputeMenuBarScales(g_UiScreenWidth, MenuBarCompact());
    DrawMenuRow(menuAlpha, registerParts, scales);
    DrawToolBar(x, y, alpha, scales.Icon);
    DrawStatusBar(x, y, alpha);
    EaseViewAngles();
}
