#include "ui/UiPartTable.h"
#include "ui/windows/game/RailLayingWindow.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "sim/CostEstimate.h"
#include "sim/Prices.h"
#include "ui/BuildItemLists.h"
#include "ui/BuildItemPreview.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/PulsingPanel.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiInput.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"
#include "world/StructMap.h"
#include "construction/ToolCursor.h"
#include "core/GameWindowIds.h"

namespace {

constexpr int kRlwFrameWidth = 240;
constexpr int kRlwTypeWidth = 190;
constexpr int kRlwBoxWidth = 304;
constexpr int kRlwModeButtonsTop = 20;
constexpr int kRlwTypeButtonsTop = 64;
constexpr int kRlwCostRows = 4;
constexpr int kRlwAmountInset = 16;
constexpr int kRlwFirstAmountTop = 22;
constexpr int kRlwNameTop = 4;
constexpr int kRlwNameSize = 4;
constexpr int kRlwDashSize = 9;
constexpr char16_t kRlwDash[] = u" -";

// Text items of the window.
constexpr int kRlwScopeItem = 1;
constexpr int kRlwTypeItem = 3;        // + column
constexpr int kRlwLayCostItem = 6;     // the lay mode's four row labels
constexpr int kRlwRemoveCostItem = 10; // the remove mode's four row labels
constexpr int kRlwModeItem = 20;       // + mode

// The layout of each mode: the preview area, the slider and the cost box.
struct RlwModeLayout {
    int PreviewTop;
    int SliderTop;
    int CostBoxTop;
    int AreaHeight;
};
constexpr RlwModeLayout kRlwLayLayout = {108, 109, 301, 286};
constexpr RlwModeLayout kRlwRemoveLayout = {64, 65, 257, 242};
constexpr int kRlwPreviewLeft = 4;
constexpr int kRlwPreviewWidth = 272;
constexpr int kRlwPreviewHeight = 183;
constexpr int kRlwSliderLeft = 276;
constexpr int kRlwSliderWidth = 20;
constexpr int kRlwSliderStep = 15;
// The "Scope Mode" panel over the remove mode's preview.
constexpr int kRlwPanelLeft = 4;
constexpr int kRlwPanelTop = 64;
constexpr int kRlwPanelRight = 275;
constexpr int kRlwPanelBottom = 246;

constexpr int kRlwTopLevel = 12;

const RlwModeLayout& RlwLayout(int mode)
{
    return mode == 1 ? kRlwRemoveLayout : kRlwLayLayout;
}

// The highest level the slider allows: 12, or the height cut's level while
// that option is on.
int RlwSliderHigh()
{
    return GetOptionFlag(kOptionHeightCut) == 1 ? g_OptionTable[kOptionHeightCut].value : kRlwTopLevel;
}

bool RlwAreaRemoval()
{
    return GetOptionFlag(kOptionRemoveByArea) == 1;
}

// The area selection covers one cell: its corners meet, or the first corner
// has not been clicked yet and the cursor cell stands for it.
bool RlwSingleCell(const CAreaSelector& s)
{
    return s.Stage == 0 || (s.CornerX[0] == s.CornerX[1] && s.CornerY[0] == s.CornerY[1]);
}

// The display name of (kind, sub); null for a pair outside the table or
// without a name.
const char16_t* RlwDisplayName(int kind, int sub)
{
    return StructureDisplayName(kind, sub);
}

// The rail types offered: track groups 0..10 and gradient rail, in that
// order, in the list's only row.
void RlwRebuildItems()
{
    int count = 0;
    for (int kind = kKindFirstTrackGroup; kind <= kKindGradientParts; ++kind)
        count += FillBuildItemList(kind, kRailItemListId, 0, count);
    g_RailItemList.Counts[0] = count;
}

// The chosen rail type as the build tool takes it.
void RlwChosenItem(RailLayingWindowView& v)
{
    const int column = g_RailWindowChoice.Entry;
    const BuildItemEntry* entry = FindBuildItemEntry(kRailItemListId, 0, column);
    if (entry == nullptr)
        return;
    v.SelectedColumn = column;
    v.ItemKind = entry->Kind;
    v.ItemSub = entry->Sub;
    v.ItemDirection = entry->Direction & 3;
    if (column == 0) {
        // Flat rail stands for the first piece of the path being laid, and
        // for nothing before a start point is fixed.
        v.ItemDirection = 0;
        const bool started = g_pStructMap != nullptr && g_pStructMap->RailTool.State == 1;
        v.ItemKind = started ? g_CostEstimate.FirstLaidKind : 0;
        v.ItemSub = started ? g_CostEstimate.FirstLaidVariant : 0;
    }
    if (v.ItemKind < kKindFirstTrackGroup)
        v.ItemKind = v.ItemSub = 0;
}

void RlwLayCosts(RailLayingWindowView& v)
{
    if (v.ItemKind < kKindFirstTrackGroup)
        return;
    const int64_t laying = v.ItemKind == kKindGradientParts && v.ItemSub == 0
                               ? CalcStructurePriceAtLevel(kKindGradientParts, 0, g_BuildTool.CursorX,
                                                           g_BuildTool.CursorY, g_BuildTool.CursorLevel, 0)
                               : g_CostEstimate.TrackLayingCost;
    const int64_t site = g_CostEstimate.Last.Total;
    v.Name = RlwDisplayName(v.ItemKind, v.ItemSub);
    v.CostTotal = laying + site;
    v.Amounts[0] = laying;
    v.Amounts[1] = site;
    v.Amounts[2] = v.CostTotal;
    v.Rows = RailCostRows::Amounts;
}

void RlwRemoveCosts(RailLayingWindowView& v)
{
    const BuildToolRecord& t = g_BuildTool;
    const int64_t removal = CalcPickedColumnRemovalCost(t.CursorX, t.CursorY, t.CursorLevel, t.TargetLevelOffset);
    v.Name = RlwDisplayName(t.TargetCategory, t.TargetCategory > 0 ? t.TargetIndex : 0);
    v.CostTotal = removal;
    v.Amounts[0] = removal;
    v.Amounts[1] = 0;
    v.Amounts[2] = removal;
    v.UsesArea = RlwAreaRemoval() && g_pAreaSelector != nullptr && g_pAreaSelector->Mode != 0;
    if (v.UsesArea)
        v.Rows = RlwSingleCell(*g_pAreaSelector) ? RailCostRows::Amounts : RailCostRows::Dashes;
    else
        v.Rows = t.TargetCategory > 0 ? RailCostRows::Amounts : RailCostRows::Empty;
}

} // namespace

RailLayingWindowView GetRailLayingWindowView()
{
    RailLayingWindowView v;
    RlwRebuildItems();
    v.Mode = g_RailWindowChoice.SubMode == 1 ? 1 : 0;
    v.SliderValue = g_BuildLevelSetting;
    v.SliderHigh = RlwSliderHigh();
    v.GroundMark = g_pStructMap != nullptr ? g_pStructMap->RailTool.GroundLevel - 1 : -1;
    v.CostBoxTop = RlwLayout(v.Mode).CostBoxTop;
    RlwChosenItem(v);
    if (v.Mode == 0) {
        v.FirstCostItem = kRlwLayCostItem;
        RlwLayCosts(v);
    } else {
        v.FirstCostItem = kRlwRemoveCostItem;
        RlwRemoveCosts(v);
    }
    return v;
}

void HandRailLayingViewToBuildTool(const RailLayingWindowView& v)
{
    g_BuildTool.ItemCategory = v.ItemKind;
    g_BuildTool.ItemIndex = v.ItemSub;
    g_BuildTool.ItemDirection = v.ItemDirection;
    g_BuildCostTotal = v.CostTotal;
}

void DrawRailLayingWindow(int /*x*/, int /*y*/, int alpha)
{
    // The window hangs under the menu bar and follows a change of the
    // margins at once.
    GameWindowRecord& w = g_GameWindows[kRailLayingWindow];
    w.x = g_UiOriginX;
    w.y = g_UiOriginY + kUnderMenuBarY;
    const int x = w.x, y = w.y;
    const int frameWidth = ScaleUiSize(kRlwFrameWidth, kRailLayingWindow);
    const int typeWidth = ScaleUiSize(kRlwTypeWidth, kRailLayingWindow);
    const int boxWidth = ScaleUiSize(kRlwBoxWidth, kRailLayingWindow);

    const int mode = g_RailWindowChoice.SubMode == 1 ? 1 : 0;
    DrawWindowFrame(kRailLayingWindow, 0, frameWidth, alpha);
    for (int m = 0; m < 2; ++m)
        DrawTextButton(kRailLayingModePart + m, kRailLayingWindow, 0, kRlwModeButtonsTop + kPlateRowHeight * m,
                       frameWidth, GetWindowText(kRailLayingWindow, kRlwModeItem + m), alpha,
                       m == mode ? kPartSelectedPlate : kPartButtonPlate);

    // Removing over an area: the tool acts on the area and the selection
    // starts afresh when none is under way.
    bool areaStarted = false;
    if (mode == 1 && RlwAreaRemoval()) {
        g_AreaToolActive = 1;
        if (g_pAreaSelector != nullptr && g_pAreaSelector->Mode == 0) {
            g_pAreaSelector->SetMode(1);
            g_pAreaSelector->StepBack();
            areaStarted = true;
        }
    }

    const RailLayingWindowView v = GetRailLayingWindowView();
    HandRailLayingViewToBuildTool(v);

    const RlwModeLayout& layout = RlwLayout(v.Mode);
    if (v.Mode == 0)
        for (int c = 0; c < kRailLayingItemCount; ++c)
            DrawTextButton(kRailLayingTypePart + c, kRailLayingWindow, 0, kRlwTypeButtonsTop + kPlateRowHeight * c,
                           typeWidth, GetWindowText(kRailLayingWindow, kRlwTypeItem + c), alpha,
                           c == v.SelectedColumn ? kPartSelectedPlate : kPartButtonPlate);
    const BuildToolRecord& t = g_BuildTool;
    if (v.Mode == 0)
        DrawBuildItemPreview(v.ItemKind, v.ItemSub, 0, x + kRlwPreviewLeft, y + layout.PreviewTop, kRlwPreviewWidth,
                             kRlwPreviewHeight, alpha);
    else
        DrawBuildItemPreview(t.TargetCategory, t.TargetIndex, t.TargetTracks, x + kRlwPreviewLeft,
                             y + layout.PreviewTop, kRlwPreviewWidth, kRlwPreviewHeight, alpha);
    RegisterPartRect(x + kRlwPreviewLeft, kRailLayingPreviewPart, kRailLayingWindow, y + layout.PreviewTop,
                     kRlwPreviewWidth, kRlwPreviewHeight);
    // While an area is being chosen for removal the panel says so (from the
    // frame after the selection started).
    if (v.UsesArea && !areaStarted)
        DrawPulsingPanel(y + kRlwPanelTop, x + kRlwPanelLeft, x + kRlwPanelRight, y + kRlwPanelBottom,
                         GetWindowText(kRailLayingWindow, kRlwScopeItem));
    DrawSliderStandard(kRailLayingWindow, kRailLayingSliderPart, kRlwSliderLeft, layout.SliderTop, kRlwSliderWidth,
                       kRlwSliderStep, v.SliderValue, v.SliderHigh, v.GroundMark, alpha, 0);

    DrawTitledTextBox(kRailLayingWindow, 0, v.CostBoxTop, boxWidth, kRlwCostRows, v.FirstCostItem, alpha, 0, 0);
    const int right = x + boxWidth - kRlwAmountInset;
    if (v.Name != nullptr)
        DrawWindowText(right, y + v.CostBoxTop + kRlwNameTop, kRlwNameSize, alpha, kTextLightColour, 2, v.Name);
    for (int r = 0; r < 3; ++r) {
        const int top = y + v.CostBoxTop + kRlwFirstAmountTop + kPlateRowHeight * r;
        if (v.Rows == RailCostRows::Amounts)
            DrawMoney(right, top, v.Amounts[r], g_OptionTable[kOptionDigitGrouping].value, alpha, kTextLightColour);
        else if (v.Rows == RailCostRows::Dashes)
            DrawWindowText(right, top, kRlwDashSize, alpha, kTextLightColour, 2, kRlwDash);
    }

    if (g_UiParts[kRailLayingAreaPart].Kind == kUiPartArea)
        RegisterPartRectAlways(kRailLayingAreaPart, 0, y + 5, x + kRlwFrameWidth - 1, layout.AreaHeight);
}
