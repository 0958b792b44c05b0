#include "ui/windows/game/ConstructionStageWindow.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "render/GLib.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/LanguageTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "world/ConstructionManager.h"
#include "world/CursorInfo.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "core/GameWindowIds.h"

namespace {

constexpr int kCswRowHeight = 33;
// The window's top stands this far above the bottom margin and the train
// list, and a further 48 pixels up while the target panel shows its data
// rows (option 7).
constexpr int kCswFromBottom = 124;
constexpr int kCswTargetDataRows = 48;
constexpr int kCswWidth = 240;
constexpr int kCswFrameY = 24;
constexpr int kCswBoxY = 29;
constexpr int kCswBoxStyle = 1;
constexpr int kCswSliderX = 4;
constexpr int kCswSliderY = 55;
constexpr int kCswSliderWidth = 36;
constexpr int kCswButtonX = 1;
constexpr int kCswButtonGap = 10;
constexpr int kCswButtonStep = 18;
// A building's stage byte counts two for the foundations.
constexpr int kCswStageBase = 2;

struct CswBuilding {
    int Kind = 0;
    int Index = 0;
    int StageByte = 0;
};

// The structure under the cursor, at its owner cell; nothing for a cursor
// off the grid or over an empty cell.
CswBuilding CswBuildingAtCursor()
{
    CswBuilding b;
    const CStructMap* grid = g_pStructMap;
    const CursorInfoBlock& info = g_CursorInfo;
    if (grid == nullptr || !grid->Allocated() || !IsStructMapCell(info.CellX, info.CellY) ||
        !IsStructLevel(info.Level))
        return b;
    int x = info.CellX, y = info.CellY, level = info.Level;
    ResolveOwnerCell(grid, &level, &x, &y);
    if (!IsStructMapCell(x, y) || !IsStructLevel(level))
        return b;
    b.Kind = GetCellKind(level, x, grid, y);
    b.Index = GetCellIndex(level, x, grid, y);
    if (g_pConstructionManager != nullptr)
        b.StageByte = g_pConstructionManager->GetStage(x, y);
    return b;
}

} // namespace

ConstructionStageWindowView GetConstructionStageWindowView()
{
    ConstructionStageWindowView v;
    v.Top = g_UiScreenHeight - kCswRowHeight * g_TrainListRows - g_UiOriginY - kCswFromBottom;
    if (GetOptionFlag(kOptionTargetData) != 0)
        v.Top -= kCswTargetDataRows;
    const CswBuilding b = CswBuildingAtCursor();
    v.Segments = GetStructHeightLevels(b.Kind, b.Index) - 1;
    if (v.Segments < 0)
        v.Segments = 0;
    v.Stage = b.StageByte - kCswStageBase;
    v.ButtonsTop = v.Top + kCswSliderY + kConstructionStageSliderStep * v.Segments + kCswButtonGap;
    return v;
}

void DrawConstructionStageWindow(int /*x*/, int /*y*/, int alpha)
{
    const ConstructionStageWindowView v = GetConstructionStageWindowView();
    const int id = kConstructionStageWindow;
    DrawPanelFrame(id, 0, v.Top + kCswFrameY, kCswWidth, alpha);
    DrawTitledTextBox(id, 0, v.Top + kCswBoxY, kCswWidth, 1, 0, alpha, 0, kCswBoxStyle);
    // The levels lit from the ground up to the stage built; no terrain mark.
    DrawSlider(id, kConstructionStageSliderPart, kCswSliderX, v.Top + kCswSliderY, kCswSliderWidth,
               kConstructionStageSliderStep, v.Segments, v.Stage, 0, v.Stage, -1, alpha, 1);
    DrawOptionButton(id, kConstructionStageUpPart, kCswButtonX, v.ButtonsTop, kCswWidth,
                     GetWindowText(kTargetWindow, kConstructionStageRaiseItem), alpha);
    DrawOptionButton(id, kConstructionStageDownPart, kCswButtonX, v.ButtonsTop + kCswButtonStep, kCswWidth,
                     GetWindowText(kTargetWindow, kConstructionStageLowerItem), alpha);
}
