#include "ui/UiCommands.h"
#include "ui/windows/game/FilePages.h"

#include "ui/SessionCommands.h"
#include "core/SlotFiles.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiSizes.h"
#include "ui/windows/game/FilePageState.h"
#include "ui/windows/game/SlotList.h"
#include "core/GameWindowIds.h"

namespace {

constexpr int kFileButtonRow = 140;
constexpr int kFileButtonRowStep = 18;
constexpr int kFileSecondButtonRow = kFileButtonRow + kFileButtonRowStep;
// The back button's label: the confirmation's "キャンセル", as on the
// registration page.
constexpr int kFileBackLabelItem = 6;

// The menu's rows above the pages: six in map construction, five in a game.
constexpr int kRowOffsetConstruction = 137;
constexpr int kRowOffsetGame = 120;

bool FileConfirmOpen() { return IsGameWindowOpen(kConfirmWindow) != 0; }

// While the quit question asks, a page shows no action buttons, as under
// the confirmation: the question's buttons stand alone, not between the
// page's dimmed ones.
bool FileQuitQuestionOpen() { return IsGameWindowOpen(kQuitConfirmationWindow) != 0; }

void FileMoveConfirm(int x, int y)
{
    GameWindowRecord& confirm = g_GameWindows[kConfirmWindow];
    confirm.x = x;
    confirm.y = y;
}

// The back button under a page's action buttons: the pages answer it by
// going back to the file menu, or to the title screen from a page on it.
void DrawFileBackButton(int window, const FilePageLayout& l, int buttonX, int row, int width, int alpha)
{
    DrawOptionButton(window, kPartCancel, buttonX, l.RowOffset + row, width,
                     GetWindowText(kConfirmWindow, kFileBackLabelItem), alpha);
}

// The action button on the button row with the back button under it, or
// the confirmation in their place.
void DrawFileAnswerRow(int window, const FilePageLayout& l, int buttonX, int width, int item, int alpha)
{
    if (FileConfirmOpen()) {
        FileMoveConfirm(l.X + buttonX, l.Y + l.RowOffset + kFileButtonRow);
        return;
    }
    if (FileQuitQuestionOpen())
        return;
    DrawOptionButtonText(window, kPartAction, buttonX, l.RowOffset + kFileButtonRow, width, item, alpha);
    DrawFileBackButton(window, l, buttonX, kFileSecondButtonRow, width, alpha);
}

int FilePageWidth(int window)
{
    return ScaleUiSize(342, window) + 84;
}

// The list of a page, its first row kept inside the list first.
void DrawFilePageList(int window, const FilePageLayout& l, int layout, int32_t& first, int count, int alpha)
{
    first = ClampListFirstRow(first, count, g_FileListRows);
    DrawSlotList(window, layout, first, count, l.X, l.Y + l.RowOffset, alpha);
}

// Pages 37 to 39: a list, the panel of the selected slot and one button.
void DrawFileLoadPage(int window, int layout, int32_t& first, int count, int panelMode, int item, int alpha)
{
    const FilePageLayout l = ComputeFilePageLayout(window);
    DrawFilePageList(window, l, layout, first, count, alpha);
    DrawSlotDetailPanel(panelMode, g_CurrentSlot, l.X + l.PanelOffset, l.Y + l.RowOffset, alpha);
    DrawFileAnswerRow(window, l, l.PanelOffset, FilePageWidth(window), item, alpha);
}

} // namespace

FilePageLayout ComputeFilePageLayout(int window)
{
    FilePageLayout l;
    const bool inGame = g_InGameUi != 0;
    if (inGame || window == kFileSavePage || window == kFileEndPage) {
        l.X = g_UiOriginX;
        l.Y = g_UiOriginY + 69;
        l.RowOffset = g_MapConstructionMode != 0 ? kRowOffsetConstruction : kRowOffsetGame;
    } else {
        // On the title screen: in the middle of the screen's upper half, as
        // the page was placed when it opened.
        l.X = g_UiScreenWidth / 2;
        l.Y = g_UiScreenHeight / 4;
    }
    if (window == kFileNewMapPage || window == kFileEndPage)
        l.PanelOffset = 0;
    else if (inGame)
        l.PanelOffset = FilePageWidth(window) + 26;
    else
        l.PanelOffset = window == kFileSavePage ? 0 : 20;
    if (window >= 0 && window < kGameWindowCount) {
        g_GameWindows[window].x = l.X;
        g_GameWindows[window].y = l.Y;
    }
    return l;
}

void DrawNewMapPage(int /*x*/, int /*y*/, int alpha)
{
    const FilePageLayout l = ComputeFilePageLayout(kFileNewMapPage);
    DrawSlotDetailPanel(kSlotPanelNewGameSlot, g_CurrentSlot, l.X, l.Y + l.RowOffset, alpha);
    DrawFileAnswerRow(kFileNewMapPage, l, 0, ScaleUiSize(342, kFileNewMapPage) + 64, 2, alpha);
}

void DrawModifyRegisteredPage(int /*x*/, int /*y*/, int alpha)
{
    DrawFileLoadPage(kFileModifyGamePage, kSlotListNewGame, g_RegisteredListFirstRow, kRegisteredListSlotCount,
                     kSlotPanelNewGameSlot, 5, alpha);
}

void DrawNewGamePage(int /*x*/, int /*y*/, int alpha)
{
    if (g_NewGameSource == 0)
        DrawFileLoadPage(kFileNewGamePage, kSlotListNewGame, g_NewGameListFirstRow, kNewGameListEntries,
                     kSlotPanelNewGameSlot, 2, alpha);
    else
        DrawFileLoadPage(kFileNewGamePage, kSlotListNewGame, g_RegisteredListFirstRow, kRegisteredListSlotCount,
                     kSlotPanelNewGameSlot, 4, alpha);
}

void DrawOpenPage(int /*x*/, int /*y*/, int alpha)
{
    DrawFileLoadPage(kFileOpenPage, kSlotListSaved, g_SaveListFirstRow, kSavedListEntries, kSlotPanelSavedSlot,
                 g_MapConstructionMode != 0 ? 4 : 2, alpha);
}

void DrawSavePage(int /*x*/, int /*y*/, int alpha)
{
    const FilePageLayout l = ComputeFilePageLayout(kFileSavePage);
    const int listY = l.Y + l.RowOffset;
    DrawFilePageList(kFileSavePage, l, kSlotListSaved, g_SaveListFirstRow, kSavedListEntries, alpha);
    if (g_SlotSaveRequest != 0)
        ShowSavingStatusAtRow(l.X, listY, g_SaveListSelectedRow, g_SaveListFirstRow);
    if (FileConfirmOpen()) {
        // The question takes the panel's place.
        FileMoveConfirm(l.X + l.PanelOffset, listY);
        return;
    }
    DrawSlotDetailPanel(kSlotPanelGameInProgress, 0, l.X + l.PanelOffset, listY, alpha);
    if (FileQuitQuestionOpen())
        return;
    const bool construction = g_MapConstructionMode != 0;
    const int width = FilePageWidth(kFileSavePage);
    DrawOptionButtonText(kFileSavePage, kPartSecondAction, l.PanelOffset, l.RowOffset + kFileButtonRow, width,
                         construction ? 5 : 4, alpha);
    DrawOptionButtonText(kFileSavePage, kPartAction, l.PanelOffset, l.RowOffset + kFileSecondButtonRow, width,
                         construction ? 3 : 2, alpha);
    DrawFileBackButton(kFileSavePage, l, l.PanelOffset, kFileSecondButtonRow + kFileButtonRowStep, width, alpha);
}

void DrawQuitPage(int /*x*/, int /*y*/, int alpha)
{
    const FilePageLayout l = ComputeFilePageLayout(kFileEndPage);
    DrawSlotDetailPanel(kSlotPanelGameInProgress, 0, l.X, l.Y + l.RowOffset, alpha);
    DrawFileAnswerRow(kFileEndPage, l, 0, ScaleUiSize(342, kFileEndPage), 6, alpha);
}
