#include "ui/UiPartTable.h"
#include "ui/windows/game/FileMenu.h"

#include "core/GameWindowIds.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiSizes.h"
#include "ui/windows/game/FilePageState.h"

#include <cstddef>

namespace {

constexpr int kFileMenuWidth = 220;
constexpr int kFileMenuTopY = 20;

// A row's page: the window whose being open selects the row, and for the
// new-game page the list it must show (g_NewGameSource; -1: any).
struct FileMenuEntry {
    int Part;
    int LabelItem;
    int PageWindow;
    int NewGameSource;
};

constexpr FileMenuEntry kGameModeRows[] = {
    {157, 1, kFileNewGamePage, 0}, // new game
    {158, 2, kFileNewGamePage, 1}, // registered games
    {159, 3, kFileOpenPage, -1},   // open
    {160, 4, kFileSavePage, -1},   // save
    {161, 5, kFileEndPage, -1},    // end
};

constexpr FileMenuEntry kConstructionModeRows[] = {
    {162, 6, kFileNewMapPage, -1},     // new map
    {163, 7, kFileModifyGamePage, -1}, // modify a registered game
    {164, 11, kFileRegisterPage, -1},  // register as a new game
    {165, 8, kFileOpenPage, -1},       // open a map under construction
    {166, 9, kFileSavePage, -1},       // save the map under construction
    {167, 10, kFileEndPage, -1},       // end
};

template <std::size_t N>
FileMenuRows MakeRows(const FileMenuEntry (&entries)[N])
{
    static_assert(N <= kFileMenuMaxRows);
    FileMenuRows rows{};
    for (const FileMenuEntry& e : entries) {
        const bool open = IsGameWindowOpen(e.PageWindow) != 0;
        const bool listMatches = e.NewGameSource < 0 || g_NewGameSource == e.NewGameSource;
        rows.Rows[rows.Count++] = {e.Part, e.LabelItem, open && listMatches};
    }
    return rows;
}

} // namespace

FileMenuRows GetFileMenuRows()
{
    return g_MapConstructionMode == 0 ? MakeRows(kGameModeRows) : MakeRows(kConstructionModeRows);
}

void DrawFileMenu(int /*x*/, int /*y*/, int alpha)
{
    // The menu hangs under the menu bar and follows a change of the margins
    // at once.
    GameWindowRecord& w = g_GameWindows[kFileMenuWindow];
    w.x = g_UiOriginX;
    w.y = g_UiOriginY + kUnderMenuBarY;

    const int width = ScaleUiSize(kFileMenuWidth, kFileMenuWindow);
    DrawWindowFrame(kFileMenuWindow, 0, width, alpha);
    const FileMenuRows rows = GetFileMenuRows();
    for (int r = 0; r < rows.Count; ++r) {
        const FileMenuRow& row = rows.Rows[r];
        DrawTextButton(row.Part, kFileMenuWindow, 0, kFileMenuTopY + kPlateRowHeight * r, width,
                       GetWindowText(kFileMenuWindow, row.LabelItem), alpha,
                       row.Selected ? kPartSelectedPlate : kPartButtonPlate);
    }
}
