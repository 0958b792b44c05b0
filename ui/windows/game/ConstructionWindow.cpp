/*
 * Runs one frame of the construction window, where the player picks a structure to build or sees
 * what removing the target would cost. Drawing places the window, refills the item lists and
 * starts or ends the area selection, then condenses the choice, the tool and the selector into a
 * ConstructionWindowView. The view goes to g_BuildTool and g_BuildCostTotal before the preview and
 * the cost boxes are drawn. This order matters, because the view reads the lists and the
 * selector's mode that the earlier steps have just set.
 */
#include "ui/UiPartTable.h"
#include "ui/windows/game/ConstructionWindow.h"

#include "core/GameOptions.h"
#include "sim/CostEstimate.h"
#include "sim/Prices.h"
#include "ui/BuildItemLists.h"
#include "ui/BuildItemPreview.h"
#include "ui/BuildItemTable.h"
#include "ui/GameMessages.h"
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
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cstdlib>

// Read it through GetConstructionTabCount, which clamps it; the raw value is not checked here.
int32_t g_ConstructionTabCount = kConstructionGameTabs;

// A row's position is its tab number, which also picks the tab's label (text item 2 + tab) and its
// list, so moving a row means moving its text and kCwRoadsTab too. The kinds appear in the list in
// the order given, and the leading count must match them.
const ConstructionTabKinds kConstructionTabKinds[kConstructionTabs] = {
    {1, {36}},                 // material factories
    {3, {37, 39, 4}},          // public facilities
    {3, {21, 22, 23}},         // shops
    {3, {15, 16, 14}},         // hotels
    {3, {11, 12, 13}},         // homes
    {1, {17}},                 // office buildings
    {3, {18, 42, 19}},         // high-rise buildings
    {1, {20}},                 // skyscrapers
    {5, {35, 26, 31, 32, 33}}, // leisure
    {3, {24, 25, 27}},         // sports
    {3, {30, 29, 41}},         // landmarks
    {2, {34, 28}},             // superstructures
    {1, {1}},                  // trees
    {1, {44}},                 // coastal parts
    {1, {9}},                  // roads
};

namespace {

constexpr int kCwFrameWidth = 240;
constexpr int kCwTabWidth = 190;
constexpr int kCwBoxWidth = 304;
constexpr int kCwNameButtonWidth = 160;
constexpr int kCwRemoveBoxWidth = 310;
constexpr int kCwModeButtonsTop = 20;
constexpr int kCwTabsTop = 64;
constexpr int kCwTabColumns = 3;
// Ten more than kCwTabsTop, which leaves a gap of 10 pixels between the last row of tabs and what
// follows.
constexpr int kCwTabBlockBase = 74;
constexpr int kCwNameSize = 4;
constexpr int kCwDashSize = 9;
constexpr char16_t kCwDash[] = u" -";

// Text items of the window.
constexpr int kCwScopeItem = 1;
constexpr int kCwTabItem = 2;          // + tab
constexpr int kCwNameItem = 19;
constexpr int kCwBuildCostItem = 20;   // the build mode's three row labels
constexpr int kCwMaterialsItem = 23;
constexpr int kCwRemoveCostItem = 25;  // the remove mode's four row labels
constexpr int kCwModeItem = 29;        // + mode

// Build mode, below the tab block (L).
constexpr int kCwBuildPreviewLeft = 3;
constexpr int kCwBuildPreviewBelow = 17;
constexpr int kCwBuildPreviewWidth = 294;
constexpr int kCwPreviewHeight = 231;
constexpr int kCwBuildPanelRight = 296;
// The panel's edges are the last pixels of the preview it covers: 17 + 231 - 1 = 247 here, and 3 +
// 294 - 1 = 296 for the right edge. Change them together with the preview's size.
constexpr int kCwBuildPanelBottomBelow = 247;
constexpr int kCwBuildCostBelow = 258;
constexpr int kCwBuildCostRows = 3;
constexpr int kCwBuildAmountTops[3] = {4, 22, 39};
constexpr int kCwBuildAmountInset = 16;
constexpr int kCwMaterialsBelow = 311;
constexpr int kCwMaterialsNumberBelow = 314;
// Takes back the 10 pixel gap in kCwTabBlockBase, so the lower area begins where the tab rows end.
constexpr int kCwLowerAreaAbove = 10;
constexpr int kCwLowerAreaWidth = 297;
constexpr int kCwLowerAreaHeight = 258;

// Remove mode.
constexpr int kCwRemovePreviewLeft = 4;
constexpr int kCwRemovePreviewTop = 64;
constexpr int kCwRemovePreviewWidth = 292;
constexpr int kCwRemovePanelRight = 295;
// Follows the remove preview in the same way: 64 + 231 - 1 = 294, and 4 + 292 - 1 = 295 for the
// right edge.
constexpr int kCwRemovePanelBottom = 294;
constexpr int kCwRemoveCostTop = 305;
constexpr int kCwRemoveCostRows = 4;
constexpr int kCwRemoveNameTop = 4;
constexpr int kCwRemoveAmountTop = 22;
constexpr int kCwRemoveNameInset = 14;
constexpr int kCwRemoveAmountInset = 16;
constexpr int kCwRemoveUpperHeight = 64;
constexpr int kCwRemoveLowerWidth = 296;

// Items and options.
constexpr int kCwRoadsTab = 14;

// Folds the tool's sub mode into the two modes of this window: 1 is remove, and every other value
// counts as build.
int CwMode()
{
    return g_BuildTool.ConstructionSubMode == 1 ? 1 : 0;
}

// L: the first row below the tab block.
int CwTabBlockBottom(int tabCount)
{
    // The division drops the remainder: 12 tabs give 13 / 3 = 4 rows and 15 tabs give 16 / 3 = 5.
    return kCwTabBlockBase + kPlateRowHeight * ((tabCount + 1) / kCwTabColumns);
}

const char16_t* CwDisplayName(int kind, int sub)
{
    return StructureDisplayName(kind, sub);
}

bool CwAreaRemoval()
{
    return GetOptionFlag(kOptionRemoveByArea) == 1;
}

// Area construction applies only while a map is being built.
bool CwAreaBuilding()
{
    return g_MapConstructionMode == 1 && GetOptionFlag(kOptionBuildByArea) == 1;
}

// A missing selector counts as no selection, so a true result also means that g_pAreaSelector may
// be dereferenced.
bool CwSelecting()
{
    return g_pAreaSelector != nullptr && g_pAreaSelector->Mode != 0;
}

// The selection's rectangle with its smaller corner first; the cursor cell
// before the first corner is clicked.
struct CwRect {
    int X0, Y0, X1, Y1;
};
// Call it only after CwSelecting has returned true, since the selector is used without a null
// check.
CwRect CwSelectionRect()
{
    const CAreaSelector& s = *g_pAreaSelector;
    if (s.Stage == 0)
        return {g_BuildTool.CursorX, g_BuildTool.CursorY, g_BuildTool.CursorX, g_BuildTool.CursorY};
    // The second corner can lie on any side of the first, so each axis is sorted on its own; the
    // cost estimates and the cell count then get X0 <= X1 and Y0 <= Y1.
    return {std::min(s.CornerX[0], s.CornerX[1]), std::min(s.CornerY[0], s.CornerY[1]),
            std::max(s.CornerX[0], s.CornerX[1]), std::max(s.CornerY[0], s.CornerY[1])};
}

// Both corners belong to the area, hence the + 1 on each axis: X 3 to 5 and Y 7 to 8 make 3 * 2 =
// 6 cells. The values are widened before the subtraction so that the product is computed in 64
// bits.
int64_t CwSelectionCells()
{
    const CwRect r = CwSelectionRect();
    return (static_cast<int64_t>(r.X1) - r.X0 + 1) * (static_cast<int64_t>(r.Y1) - r.Y0 + 1);
}

// Fills the three cost rows as first amount, site cost and their sum, and keeps CostTotal equal to
// the third row, so the total shown is the one handed to the tool.
void CwSetAmounts(ConstructionWindowView& v, int64_t first, int64_t site)
{
    v.Amounts[0] = first;
    v.Amounts[1] = site;
    v.Amounts[2] = v.CostTotal = first + site;
    v.Rows = ConstructionCostRows::Amounts;
}

void CwBuildView(ConstructionWindowView& v)
{
    v.CostBoxTop = v.TabBlockBottom + kCwBuildCostBelow;
    // A choice outside the tabs on show becomes -1, which matches no tab, so none is drawn as
    // selected.
    v.Tab = g_ConstructionWindowChoice.Tab >= 0 && g_ConstructionWindowChoice.Tab < v.TabCount
                ? g_ConstructionWindowChoice.Tab
                : -1;
    if (const BuildItemEntry* entry = GetConstructionChosenEntry()) {
        v.ItemKind = entry->Kind;
        v.ItemSub = entry->Sub;
        // Keeps the direction within 0 to 3; a stored 5 becomes 1.
        v.ItemDirection = entry->Direction & 3;
    }
    v.Name = CwDisplayName(v.ItemKind, v.ItemSub);
    v.AreaItem = IsConstructionAreaItem(v.ItemKind, v.ItemSub);
    if (v.ItemKind > 0) {
        v.ShowsMaterials = true;
        const BuildItemRecord* record = FindBuildItemRecord(v.ItemKind, v.ItemSub);
        v.Materials = record != nullptr ? record->Materials : 0;
    }
    // Kind 0 stands for no chosen item here, so nothing is priced for it.
    const int64_t price = v.ItemKind > 0 ? CalcStructurePrice(v.ItemKind, v.ItemSub, 0) : 0;
    // The site cost is not worked out here but taken from the last estimate stored in
    // g_CostEstimate.
    const int64_t site = g_CostEstimate.Last.Total;
    v.UsesArea = CwAreaRemoval() && CwSelecting();
    if (v.UsesArea) {
        // A single cell, which includes the cursor cell before the first corner is set, can be
        // priced like one ordinary item.
        if (CwSelectionCells() == 1) {
            CwSetAmounts(v, price, site);
        } else {
            // Each cell of the area is priced by the tool as it builds.
            v.Rows = ConstructionCostRows::Dashes;
            // Without this the hand-over would replace g_BuildCostTotal with a total that this
            // view never worked out.
            v.SetsTotal = false;
        }
    } else if (v.ItemKind > 0) {
        CwSetAmounts(v, price, site);
    }
}

// Prices a removal either for the selected area or for the one structure the tool targets. With
// neither, it returns early and the rows keep their defaults, so the box is drawn without name or
// amounts.
void CwRemoveView(ConstructionWindowView& v)
{
    const BuildToolRecord& t = g_BuildTool;
    v.CostBoxTop = kCwRemoveCostTop;
    v.UsesArea = CwAreaRemoval() && CwSelecting();
    if (v.UsesArea) {
        v.Name = CwDisplayName(t.TargetCategory, t.TargetCategory > 0 ? t.TargetIndex : 0);
        const CwRect r = CwSelectionRect();
        // With the height cut on, both estimates look at the one level set in that option;
        // otherwise they follow the ground.
        const bool fixedLevel = GetOptionFlag(kOptionHeightCut) == 1;
        const int level = g_OptionTable[kOptionHeightCut].value;
        // The same rectangle is estimated twice, once for demolishing and once for clearing the
        // site, because the window shows the two costs in separate rows.
        const int64_t removal = fixedLevel ? EstimateAreaCostAtLevel(r.X0, r.Y0, r.X1, r.Y1, level, kEstimateDemolish)
                                           : EstimateAreaCostOnGround(r.X0, r.Y0, r.X1, r.Y1, kEstimateDemolish);
        const int64_t site = fixedLevel ? EstimateAreaCostAtLevel(r.X0, r.Y0, r.X1, r.Y1, level, kEstimateClear)
                                        : EstimateAreaCostOnGround(r.X0, r.Y0, r.X1, r.Y1, kEstimateClear);
        CwSetAmounts(v, removal, site);
        return;
    }
    if (t.TargetCategory <= 0)
        return;
    v.Name = CwDisplayName(t.TargetCategory, t.TargetIndex);
    const int64_t removal = CalcDemolitionCost(t.TargetCategory, t.TargetIndex, 0);
    // Clearing depends on where the structure stands, so it also takes the target's direction and
    // the cursor's cell and level, unlike the demolition cost above.
    const int64_t site = EstimateFootprintClearingCost(t.TargetCategory, t.TargetIndex, t.TargetDirection, t.CursorX,
                                                       t.CursorY, t.CursorLevel);
    CwSetAmounts(v, removal, site);
}

// Registers the rectangle only if the part table lists the part as an area. It starts at 0 and not
// at the window's x, so callers add x to the width to reach the intended right edge.
void CwRegisterArea(int part, int top, int width, int height)
{
    if (g_UiParts[part].Kind == kUiPartArea)
        RegisterPartRectAlways(part, 0, top, width, height);
}

void CwTabs(const ConstructionWindowView& v, int alpha)
{
    // Neighbouring tabs overlap by 4 pixels. At an unscaled width of 190 the columns start at 0,
    // 186 and 372, and tab 7 falls in column 7 % 3 = 1, row 7 / 3 = 2.
    const int width = ScaleUiSize(kCwTabWidth, kConstructionWindow);
    for (int t = 0; t < v.TabCount; ++t)
        DrawTextButton(kConstructionTabPart + t, kConstructionWindow, (t % kCwTabColumns) * (width - 4),
                       kCwTabsTop + kPlateRowHeight * (t / kCwTabColumns), width,
                       GetWindowText(kConstructionWindow, kCwTabItem + t), alpha,
                       t == v.Tab ? kPartSelectedPlate : kPartButtonPlate);
}

// Draws the rows at the given screen heights, ending at right. Dashes stand for costs that are not
// known yet, and empty rows draw nothing.
void CwAmountRows(const ConstructionWindowView& v, int right, const int* tops, int alpha)
{
    for (int r = 0; r < 3; ++r) {
        if (v.Rows == ConstructionCostRows::Amounts)
            DrawMoney(right, tops[r], v.Amounts[r], g_OptionTable[kOptionDigitGrouping].value, alpha, kTextLightColour);
        else if (v.Rows == ConstructionCostRows::Dashes)
            DrawWindowText(right, tops[r], kCwDashSize, alpha, kTextLightColour, 2, kCwDash);
    }
}

void CwBuildBoxes(const ConstructionWindowView& v, int x, int y, int alpha)
{
    const int width = ScaleUiSize(kCwBoxWidth, kConstructionWindow);
    const int right = x + width - kCwBuildAmountInset;
    DrawCostBox(kConstructionWindow, v.TabBlockBottom, width, GetWindowText(kConstructionWindow, kCwNameItem),
                kConstructionNamePart, ScaleUiSize(kCwNameButtonWidth, kConstructionWindow),
                v.Name != nullptr ? v.Name : u"", 0, CostBoxFigure::Money, alpha);
    DrawTitledTextBox(kConstructionWindow, 0, v.CostBoxTop, width, kCwBuildCostRows, kCwBuildCostItem, alpha, 0, 0);
    int tops[3];
    // The tops are turned into screen positions here because the amounts are drawn at screen
    // coordinates, while the boxes take offsets within the window.
    for (int r = 0; r < 3; ++r)
        tops[r] = y + v.CostBoxTop + kCwBuildAmountTops[r];
    CwAmountRows(v, right, tops, alpha);
    // The materials box appears only once an item is chosen; its place comes from the tab block,
    // as the cost box's does.
    if (!v.ShowsMaterials)
        return;
    DrawTitledTextBox(kConstructionWindow, 0, v.TabBlockBottom + kCwMaterialsBelow, width, 1, kCwMaterialsItem, alpha,
                      0, 0);
    DrawNumber(right, y + v.TabBlockBottom + kCwMaterialsNumberBelow, v.Materials, 2, alpha, kTextLightColour, 0);
}

void CwRemoveBox(const ConstructionWindowView& v, int x, int y, int alpha)
{
    const int width = ScaleUiSize(kCwRemoveBoxWidth, kConstructionWindow);
    DrawTitledTextBox(kConstructionWindow, 0, v.CostBoxTop, width, kCwRemoveCostRows, kCwRemoveCostItem, alpha, 0, 0);
    if (v.Rows == ConstructionCostRows::Empty)
        return;
    if (v.Name != nullptr)
        DrawWindowText(x + width - kCwRemoveNameInset, y + v.CostBoxTop + kCwRemoveNameTop, kCwNameSize, alpha,
                       kTextLightColour, 2, v.Name);
    int tops[3];
    // The name takes the first of the four rows, so the amounts begin one row lower, at 22.
    for (int r = 0; r < 3; ++r)
        tops[r] = y + v.CostBoxTop + kCwRemoveAmountTop + kPlateRowHeight * r;
    CwAmountRows(v, x + width - kCwRemoveAmountInset, tops, alpha);
}

// Starts the area selection when none is under way; true when it has just
// started (the panel shows from the next frame on).
bool CwStartAreaSelection()
{
    g_AreaToolActive = 1;
    if (g_pAreaSelector != nullptr && g_pAreaSelector->Mode == 0) {
        g_pAreaSelector->SetMode(1);
        g_pAreaSelector->StepBack();
        return true;
    }
    // A missing selector also reports true, which keeps the caller from showing the panel for a
    // selection that cannot exist.
    return g_pAreaSelector == nullptr;
}

} // namespace

// Keeps at least one tab and never more than kConstructionTabs, so loops over the result stay
// inside the tab table.
int GetConstructionTabCount()
{
    return std::clamp<int32_t>(g_ConstructionTabCount, 1, kConstructionTabs);
}

// Refills the list of every tab, including tabs not on show. It has to run before
// GetConstructionChosenEntry is used, which looks the choice up in these lists.
void RebuildConstructionItemList()
{
    for (int tab = 0; tab < kConstructionTabs; ++tab) {
        int count = 0;
        const ConstructionTabKinds& kinds = kConstructionTabKinds[tab];
        // The running count is also the slot where the next kind starts: if the first kind adds 4
        // entries, the second is written from slot 4 on.
        for (int k = 0; k < kinds.Count; ++k)
            count += FillBuildItemList(kinds.Kinds[k], kConstructionItemListId, tab, count);
        // The roads tab offers its first piece, which the user turns.
        if (tab == kCwRoadsTab)
            count = 1;
        g_ConstructionItemList.Counts[tab] = count;
    }
}

// Each tab remembers its own chosen entry, so switching tabs brings back the earlier choice. The
// result is null for a tab outside the table and can be null when the entry is not found, so
// callers must check it.
BuildItemEntry* GetConstructionChosenEntry()
{
    const int tab = g_ConstructionWindowChoice.Tab;
    if (tab < 0 || tab >= kConstructionTabs)
        return nullptr;
    return FindBuildItemEntry(kConstructionItemListId, tab, g_ConstructionWindowChoice.Entry[tab]);
}

// The item is written in build mode only, so looking at removals leaves the tool's item as it was.
// Tracks and length are cleared because no structure from this window sets them, and old values
// would otherwise stay in the tool.
void HandConstructionViewToBuildTool(const ConstructionWindowView& v)
{
    if (v.Mode == 0) {
        g_BuildTool.ItemCategory = v.ItemKind;
        g_BuildTool.ItemIndex = v.ItemSub;
        g_BuildTool.ItemTracks = 0;
        g_BuildTool.ItemLength = 0;
        g_BuildTool.ItemDirection = v.ItemDirection;
    }
    if (v.SetsTotal)
        g_BuildCostTotal = v.CostTotal;
}

bool IsConstructionAreaItem(int kind, int sub) { return IsAreaBuildItem(kind, sub); }

// Computes the view without touching the build tool, though it does refill the item lists. The
// list and TabBlockBottom must be ready before CwBuildView, which looks up the choice and places
// the cost box from them.
ConstructionWindowView GetConstructionWindowView()
{
    ConstructionWindowView v;
    RebuildConstructionItemList();
    v.Mode = CwMode();
    v.TabCount = GetConstructionTabCount();
    v.TabBlockBottom = CwTabBlockBottom(v.TabCount);
    if (v.Mode == 0)
        CwBuildView(v);
    else
        CwRemoveView(v);
    return v;
}

void DrawConstructionWindow(int /*x*/, int /*y*/, int alpha)
{
    GameWindowRecord& w = g_GameWindows[kConstructionWindow];
    // The window sets its own place under the menu bar every frame, so the position passed in is
    // ignored.
    w.x = g_UiOriginX;
    w.y = g_UiOriginY + kUnderMenuBarY;
    const int x = w.x, y = w.y;
    const int frameWidth = ScaleUiSize(kCwFrameWidth, kConstructionWindow);
    const int mode = CwMode();
    DrawWindowFrame(kConstructionWindow, 0, frameWidth, alpha);
    for (int m = 0; m < 2; ++m)
        DrawTextButton(kConstructionModePart + m, kConstructionWindow, 0, kCwModeButtonsTop + kPlateRowHeight * m,
                       frameWidth, GetWindowText(kConstructionWindow, kCwModeItem + m), alpha,
                       m == mode ? kPartSelectedPlate : kPartButtonPlate);

    // The area selection: for the items built over areas while a map is
    // being built, and for removal with the area option; the selection
    // starts afresh when none is under way.
    RebuildConstructionItemList();
    bool panel = false;
    if (mode == 0 && CwAreaBuilding()) {
        // Cleared first, and set again by CwStartAreaSelection only when the chosen item is built
        // over areas.
        g_AreaToolActive = 0;
        const BuildItemEntry* entry = GetConstructionChosenEntry();
        if (entry != nullptr && IsConstructionAreaItem(entry->Kind, entry->Sub))
            panel = !CwStartAreaSelection();
        else if (g_pAreaSelector != nullptr)
            g_pAreaSelector->SetMode(0); // one at a time: the cursor shows the item's footprint
    } else if (mode == 1 && CwAreaRemoval()) {
        // In the frame that starts the selection the call returns true, so the panel stays hidden
        // until the next one.
        panel = !CwStartAreaSelection();
    }

    // Taken after the selection was started or ended, because UsesArea and the cost rows depend on
    // the selector's current mode.
    const ConstructionWindowView v = GetConstructionWindowView();
    HandConstructionViewToBuildTool(v);

    const BuildToolRecord& t = g_BuildTool;
    if (v.Mode == 0) {
        const int L = v.TabBlockBottom;
        CwTabs(v, alpha);
        // The two areas take their heights from the tab block, so they move with the number of
        // tabs.
        CwRegisterArea(kConstructionUpperAreaPart, y + 5, x + kCwFrameWidth - 1, L + kCwBuildPreviewBelow);
        CwRegisterArea(kConstructionLowerAreaPart, y + L - kCwLowerAreaAbove, x + kCwLowerAreaWidth,
                       kCwLowerAreaHeight);
        const int top = y + L + kCwBuildPreviewBelow;
        DrawBuildItemPreview(v.ItemKind, v.ItemSub, 0, x + kCwBuildPreviewLeft, top, kCwBuildPreviewWidth,
                             kCwPreviewHeight, alpha);
        RegisterPartRect(x + kCwBuildPreviewLeft, kConstructionPreviewPart, kConstructionWindow, top,
                         kCwBuildPreviewWidth, kCwPreviewHeight);
        if (panel)
            DrawPulsingPanel(top, x + kCwBuildPreviewLeft, x + kCwBuildPanelRight, y + L + kCwBuildPanelBottomBelow,
                             GetWindowText(kConstructionWindow, kCwScopeItem));
        CwBuildBoxes(v, x, y, alpha);
    } else {
        const int top = y + kCwRemovePreviewTop;
        // Remove mode previews the tool's target directly, since the view carries no item in this
        // mode.
        DrawBuildItemPreview(t.TargetCategory, t.TargetIndex, t.TargetTracks, x + kCwRemovePreviewLeft, top,
                             kCwRemovePreviewWidth, kCwPreviewHeight, alpha);
        RegisterPartRect(x + kCwRemovePreviewLeft, kConstructionPreviewPart, kConstructionWindow, top,
                         kCwRemovePreviewWidth, kCwPreviewHeight);
        CwRegisterArea(kConstructionUpperAreaPart, y + 5, x + kCwFrameWidth - 1, kCwRemoveUpperHeight);
        CwRegisterArea(kConstructionLowerAreaPart, top, x + kCwRemoveLowerWidth, kCwPreviewHeight);
        if (panel)
            DrawPulsingPanel(top, x + kCwRemovePreviewLeft, x + kCwRemovePanelRight, y + kCwRemovePanelBottom,
                             GetWindowText(kConstructionWindow, kCwScopeItem));
        CwRemoveBox(v, x, y, alpha);
    }
}
