/*
 * Works out where the point settings panel stands and whether it shows, then draws it and places
 * the confirmation window. GetPointSettingsWindowView derives everything from the screen size, the
 * train list's rows, the options and the camera; DrawPointSettingsWindow writes that position into
 * the window's record before any drawing, because the shared route controls read it from there.
 * Two early exits follow, one for a hidden panel and one for a point without a schedule.
 */
#include "ui/UiCommands.h"
#include "ui/windows/game/PointSettingsWindow.h"

#include "core/GameOptions.h"
#include "render/GLib.h"
#include "trains/PointSchedule.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/MapPickCommands.h"
#include "ui/PointScheduleEdits.h"
#include "ui/TrainCamera.h"
#include "ui/TrainRows.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiInput.h"
#include "ui/UiSizes.h"
#include "ui/windows/game/PointRouteControls.h"
#include "world/CursorInfo.h"
#include "world/TrackOccupancy.h"
#include "core/GameWindowIds.h"

#include <algorithm>

namespace {

constexpr int kPswFromBottom = 124;
// While the target panel shows its data rows (option 7) the panel sits
// this much higher.
constexpr int kPswTargetDataRows = 48;
constexpr int kPswBoxWidth = 80;
constexpr int kPswFrameTop = 24;
constexpr int kPswFrameWidth = 340;
constexpr int kPswTitleTop = 29;
constexpr int kPswTitleStyle = 1;
constexpr int kPswListX = 4;
constexpr int kPswListY = 55;
constexpr int kPswScrollX = 52;
// The area over the boxes and the buttons (no action of its own).
constexpr int kPswAreaX = 54;
constexpr int kPswAreaY = 56;
constexpr int kPswAreaWidth = 279;
constexpr int kPswAreaHeight = 64;
constexpr int kPswButtonX = 88;
constexpr int kPswButtonExtra = 180;
constexpr int kPswCopyY = 82;
constexpr int kPswConfirmY = 100;
constexpr int kPswCopyItem = 3;
constexpr int kPswConfirmItem = 60;
constexpr int kPswConfirmFromBottom = 183;

bool PswCameraFree() { return GetTrainCameraMode() == 0; }

} // namespace

PointSettingsWindowView GetPointSettingsWindowView()
{
    PointSettingsWindowView v;
    v.X = g_UiOriginX;
    // Measured up from the bottom of the screen, so each further row of the train list raises the
    // panel by one cell.
    v.Y = g_UiScreenHeight - kTrainCellHeight * g_TrainListRows - g_UiOriginY - kPswFromBottom;
    if (GetOptionFlag(kOptionTargetData) == 1)
        v.Y -= kPswTargetDataRows;
    v.BoxWidth = ScaleUiSize(kPswBoxWidth, kPointSettingsWindow);
    v.Hidden = !PswCameraFree();
    v.ButtonsShown = IsGameWindowOpen(kConfirmWindow) == 0;
    return v;
}

void DrawPointSettingsWindow(int /*x*/, int /*y*/, int alpha)
{
    const PointSettingsWindowView v = GetPointSettingsWindowView();
    GameWindowRecord& w = g_GameWindows[kPointSettingsWindow];
    // Written even while the panel is hidden, so the record keeps following the screen size and
    // the options.
    w.x = v.X;
    w.y = v.Y;
    // This exit comes before the schedule check: a point that loses its schedule while the panel
    // is hidden closes the window only once the camera is free again.
    if (v.Hidden)
        return;
    g_pSelectedDiagram = GetShownPointSchedule();
    if (g_pSelectedDiagram == nullptr) {
        // The map highlight goes together with the panel; after the return nothing here would
        // clear it.
        ClearHighlightedStructure();
        ShowGameWindow(kPointSettingsWindow, 0);
        return;
    }
    const int id = kPointSettingsWindow;
    // The same clamped count sets the scroll bar's height and its number of visible rows, so the
    // two agree.
    const int rows = std::clamp(g_TrainListRows, 0, kTrainListMaxRows);
    DrawPanelFrame(id, 0, kPswFrameTop, kPswFrameWidth, alpha);
    DrawTitledTextBox(id, 0, kPswTitleTop, kPswFrameWidth, 1, 0, alpha, 0, kPswTitleStyle);
    DrawTrainListCells(id, kPswListX, kPswListY, alpha);
    DrawScrollBar(id, kPartScrollTrack, kPartScrollTrack + 1, kPartScrollTrack + 2, kPswScrollX, kPswListY,
                  kTrainCellHeight * rows, g_TrainListTop, g_TrainListLength, rows, alpha);
    DrawPointRouteControls(id, kPointSettingsRoutePart, 0, 0, v.BoxWidth, alpha);
    // Takes screen coordinates, hence the panel's origin is added. It is registered whether or not
    // the buttons are shown.
    RegisterPartRectAlways(kPointSettingsAreaPart, v.X + kPswAreaX, v.Y + kPswAreaY, kPswAreaWidth, kPswAreaHeight);
    if (v.ButtonsShown) {
        // The same width as the setting strip above, box plus 180, so with both starting at 88
        // their edges line up.
        const int width = v.BoxWidth + kPswButtonExtra;
        DrawOptionButtonText(id, kPointSettingsCopyPart, kPswButtonX, kPswCopyY, width, kPswCopyItem, alpha);
        // This caption is borrowed from the menu bar's texts, not from the panel's own.
        DrawOptionButton(id, kPartAction, kPswButtonX, kPswConfirmY, width,
                         GetWindowText(kMenuBarWindow, kPswConfirmItem), alpha);
    }
    // Set on each drawn frame, open or not, so the confirmation window already has its place when
    // it opens. Its left edge is that of the buttons.
    g_GameWindows[kConfirmWindow].x = g_UiOriginX + kPswButtonX;
    g_GameWindows[kConfirmWindow].y = g_UiScreenHeight - g_UiOriginY - kPswConfirmFromBottom;
}
