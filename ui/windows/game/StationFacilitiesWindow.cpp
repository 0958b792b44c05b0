/*
 * Runs the window for building and removing stations, station squares and material yards. Each
 * draw sets the build level from the ground under the cursor, gathers the choice, names and costs
 * into one StationWindowView, hands the chosen item to g_BuildTool and then draws from that view.
 * Build mode prices the item chosen in the window, while remove mode prices the target that
 * g_BuildTool holds. The item lists are refilled before the choice is looked up in them, and the
 * level must be set before the view is made.
 */
#include "ui/UiPartTable.h"
#include "ui/windows/game/StationFacilitiesWindow.h"

#include "core/GameOptions.h"
#include "math/MapView.h"
#include "sim/CostEstimate.h"
#include "sim/Prices.h"
#include "sim/StructPriceTable.h"
#include "ui/BuildItemLists.h"
#include "ui/BuildItemPreview.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiInput.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"
#include "construction/BuildTool.h"
#include "world/CursorInfo.h"
#include "construction/ToolCursor.h"
#include "core/GameWindowIds.h"
#include "world/StructMap.h"

// Tab 0 the four station types, tab 1 the two station squares, tab 2 the
// three material yards, each in the order of its buttons.
const StationWindowTab kStationWindowTabItems[kStationWindowTabs] = {
    {4, {{57, 0}, {57, 1}, {57, 2}, {57, 3}}},
    {2, {{38, 1}, {38, 0}}},
    {3, {{40, 13}, {40, 14}, {40, 15}}},
};

namespace {

constexpr int kSfwFrameWidth = 240;
constexpr int kSfwItemWidth = 182;
constexpr int kSfwSizeBoxWidth = 302;
constexpr int kSfwSizeButtonWidth = 120;
constexpr int kSfwCostBoxWidth = 310;
constexpr int kSfwModeButtonsTop = 20;
constexpr int kSfwItemsTop = 64;
constexpr int kSfwCostRows = 4;
constexpr int kSfwAmountInset = 20;
constexpr int kSfwNameTop = 4;
constexpr int kSfwFirstAmountTop = 22;
constexpr int kSfwNameSize = 4;

// Text items of the window.
constexpr int kSfwFacilityCostItem = 7;        // build mode, tabs 1 and 2
constexpr int kSfwFacilityRemoveItem = 11;     // remove mode, squares and yards
constexpr int kSfwStationCostItem = 17;        // build mode, tab 0
constexpr int kSfwStationRemoveItem = 21;      // remove mode, anything else
constexpr int kSfwMaterialsItem = 25;
constexpr int kSfwSizeItem = 33;
constexpr int kSfwShortItem = 34;
constexpr int kSfwLongItem = 35;
constexpr int kSfwPlatformsItem = 37;
// Mode 0 uses item 40 and mode 1 item 41.
constexpr int kSfwModeItem = 40;               // + mode

// The layout: the preview, the slider, the boxes.
constexpr int kSfwPreviewLeft = 4;
constexpr int kSfwPreviewWidth = 292;
constexpr int kSfwPreviewHeight = 219;
constexpr int kSfwBuildPreviewTop = 142;
constexpr int kSfwRemovePreviewTop = 64;
constexpr int kSfwSliderLeft = 296;
constexpr int kSfwSliderWidth = 20;
constexpr int kSfwSliderStep = 18;
// The build preview ends at 142 + 219 = 361, so this box starts just below it.
constexpr int kSfwSizeBoxTop = 362;
constexpr int kSfwPlatformsBoxTop = 379;
constexpr int kSfwStationCostBoxTop = 406;
constexpr int kSfwFacilityCostBoxTop = 372;
constexpr int kSfwRemoveCostBoxTop = 293;
constexpr int kSfwMaterialsBelowCosts = 70;
constexpr int kSfwMaterialsNumberTop = 3;
// The hit areas' heights.
constexpr int kSfwBuildUpperHeight = 142;
constexpr int kSfwRemoveUpperHeight = 64;
constexpr int kSfwStationLowerHeight = 253;
constexpr int kSfwLowerHeight = 219;

constexpr int kSfwShortLength = 5; // any other platform length is long
constexpr int kSfwTopLevel = 12;

// The option's own value caps the slider only while its flag is 1; otherwise the cap is 12.
int SfwSliderHigh()
{
    return GetOptionFlag(kOptionHeightCut) == 1 ? g_OptionTable[kOptionHeightCut].value : kSfwTopLevel;
}

const char16_t* SfwDisplayName(int kind, int sub)
{
    return StructureDisplayName(kind, sub);
}

// The rows of the item list: the station types (then any catalogue
// stations offered), the station squares, the material yards.
void SfwRebuildItems()
{
    // Rows are in tab order, and -1 means the row has no second kind.
    static const int kRowKinds[kStationWindowTabs][2] = {
        {kKindStationItems, kKindStation}, {kKindConcourse, -1}, {kKindMaterialYard, -1}};
    for (int row = 0; row < kStationWindowTabs; ++row) {
        // The running count is passed to each fill and grows by its result, so the catalogue
        // stations of row 0 continue after the station types.
        int count = 0;
        for (int kind : kRowKinds[row])
            if (kind >= 0)
                count += FillBuildItemList(kind, kStationItemListId, row, count);
        g_StationItemList.Counts[row] = count;
    }
}

// Resolves the stored choice to an item of the refilled lists. A tab out of range becomes -1. If
// the tab is valid but the entry is not found, only the tab is set and the item fields keep their
// initial values.
void SfwChosenItem(StationWindowView& v)
{
    const ToolWindowChoice& c = g_StationWindowChoice;
    if (c.Tab < 0 || c.Tab >= kStationWindowTabs) {
        v.Tab = -1;
        return;
    }
    v.Tab = c.Tab;
    const BuildItemEntry* entry = FindBuildItemEntry(kStationItemListId, c.Tab, c.Entry);
    if (entry == nullptr)
        return;
    v.SelectedEntry = c.Entry;
    v.ItemKind = entry->Kind;
    v.ItemSub = entry->Sub;
    // Keeps the direction within 0 to 3; a stored 5 becomes 1.
    v.ItemDirection = entry->Direction & 3;
    // The check on ItemSub guards the two table reads below. An item that fails this test does not
    // count as a station, so it gets no size and platform boxes.
    if (c.Tab == 0 && v.ItemKind >= kKindStationItems && v.ItemSub >= 0 && v.ItemSub < kStationTypeCount) {
        v.IsStation = true;
        v.ItemPlatforms = g_StationTypePlatforms[v.ItemSub];
        v.ItemLength = g_StationTypePlatformLength[v.ItemSub];
    }
}

void SfwBuildCosts(StationWindowView& v)
{
    // A station's cost box sits lower to leave room for the size and platform boxes at 362 and
    // 379.
    v.CostBoxTop = v.IsStation ? kSfwStationCostBoxTop : kSfwFacilityCostBoxTop;
    v.FirstCostItem = v.Tab == 0 ? kSfwStationCostItem : kSfwFacilityCostItem;
    // The level slider serves the elevated and the underground station.
    v.ShowsSlider = v.Tab == 0 && (v.SelectedEntry == 1 || v.SelectedEntry == 2);
    // With no item, or with a catalogue station, the function stops before filling the amounts.
    // The box position and titles are already set, so the box still appears without figures.
    if (v.ItemKind <= 0 || v.ItemKind == kKindStation)
        return;
    // A station is priced by its height over the ground as well as by its size: a build level of 3
    // on ground level 1 passes 2. Squares and yards are priced by kind and sub alone.
    const int64_t construction =
        v.Tab == 0 ? CalcStructureCost(v.ItemKind, v.ItemSub, g_BuildLevelSetting - g_CursorGroundLevel, 0,
                                       v.ItemLength, v.ItemPlatforms)
                   : CalcStructurePrice(v.ItemKind, v.ItemSub, 0);
    // The site cost is read from the shared estimate, whereas SfwRemoveCosts gets its own from
    // EstimateFootprintClearingCost.
    const int64_t site = g_CostEstimate.Last.Total;
    v.Name = SfwDisplayName(v.ItemKind, v.ItemSub);
    v.Amounts[0] = construction;
    v.Amounts[1] = site;
    // The sum also goes into CostTotal, which HandStationViewToBuildTool passes on: 500 for
    // construction and 120 for the site give 620.
    v.Amounts[2] = v.CostTotal = construction + site;
    v.Rows = StationCostRows::Amounts;
    // Only kinds below the station items need materials, so this is never true together with
    // IsStation.
    v.ShowsMaterials = v.ItemKind < kKindStationItems;
    v.Materials = v.ShowsMaterials ? GetStructMaterialCount(v.ItemKind, v.ItemSub) : 0;
}

void SfwRemoveCosts(StationWindowView& v)
{
    const BuildToolRecord& t = g_BuildTool;
    v.CostBoxTop = kSfwRemoveCostBoxTop;
    // Unlike in build mode, the slider is shown on every tab.
    v.ShowsSlider = true;
    // The titles follow what the cursor has picked, while the price formula below follows the tab.
    const bool facility = t.TargetCategory == kKindConcourse || t.TargetCategory == kKindMaterialYard;
    v.FirstCostItem = facility ? kSfwFacilityRemoveItem : kSfwStationRemoveItem;
    // Without a target the box keeps its titles but shows no name or amounts.
    if (t.TargetCategory <= 0)
        return;
    // The picked cell's own record prices a station; on the other tabs the
    // structure is demolished at its table price.
    const int64_t removal =
        v.Tab == 0 ? CalcPickedStructureRemovalCost(t.TargetCategory, t.TargetIndex, t.TargetLevelOffset,
                                                    t.TargetLength, t.TargetTracks, 0)
                   : CalcDemolitionCost(t.TargetCategory, t.TargetIndex, 0);
    const int64_t site = EstimateFootprintClearingCost(t.TargetCategory, t.TargetIndex, t.TargetDirection, t.CursorX,
                                                       t.CursorY, t.CursorLevel);
    v.Name = SfwDisplayName(t.TargetCategory, t.TargetIndex);
    v.Amounts[0] = removal;
    v.Amounts[1] = site;
    v.Amounts[2] = v.CostTotal = removal + site;
    v.Rows = StationCostRows::Amounts;
}

void SfwItemButtons(const StationWindowView& v, int alpha)
{
    const int width = ScaleUiSize(kSfwItemWidth, kStationFacilitiesWindow);
    // Columns are 4 px narrower than the buttons, so neighbours overlap slightly: a width of 182
    // puts them at 0, 178 and 356.
    const int column = width - 4;
    // Stations in the first column, material yards in the second, station
    // squares in the third.
    struct ButtonColumn {
        int Tab;
        int FirstPart;
        int Left;
    };
    // The order on the screen differs from the tab order, so each column carries its tab number
    // for the comparison with v.Tab.
    const ButtonColumn columns[] = {
        {0, kStationWindowStationPart, 0},
        {2, kStationWindowYardPart, column},
        {1, kStationWindowSquarePart, 2 * column},
    };
    for (const ButtonColumn& c : columns) {
        const StationWindowTab& tab = kStationWindowTabItems[c.Tab];
        for (int i = 0; i < tab.Count; ++i) {
            const char16_t* name = SfwDisplayName(tab.Items[i].Kind, tab.Items[i].Sub);
            // A chosen entry beyond the tab's fixed buttons, such as a catalogue station,
            // highlights none of them.
            const bool selected = v.Tab == c.Tab && v.SelectedEntry == i;
            DrawTextButton(c.FirstPart + i, kStationFacilitiesWindow, c.Left, kSfwItemsTop + kPlateRowHeight * i, width,
                           name != nullptr ? name : u"", alpha, selected ? kPartSelectedPlate : kPartButtonPlate);
        }
    }
}

void SfwStationBoxes(const StationWindowView& v, int alpha)
{
    const int width = ScaleUiSize(kSfwSizeBoxWidth, kStationFacilitiesWindow);
    const int button = ScaleUiSize(kSfwSizeButtonWidth, kStationFacilitiesWindow);
    // A length of 5 reads as short and every other value as long.
    const int sizeItem = v.ItemLength == kSfwShortLength ? kSfwShortItem : kSfwLongItem;
    DrawCostBox(kStationFacilitiesWindow, kSfwSizeBoxTop, width, GetWindowText(kStationFacilitiesWindow, kSfwSizeItem),
                kStationWindowSizePart, button, GetWindowText(kStationFacilitiesWindow, sizeItem), 0,
                CostBoxFigure::Count, alpha);
    // The size box above passes a text and a figure of 0; this one passes no text and the platform
    // count as its figure.
    DrawCostBox(kStationFacilitiesWindow, kSfwPlatformsBoxTop, width,
                GetWindowText(kStationFacilitiesWindow, kSfwPlatformsItem), kStationWindowPlatformsPart, button,
                nullptr, v.ItemPlatforms, CostBoxFigure::Count, alpha);
}

// The box is placed relative to the window, while the name and the amounts need screen positions,
// hence x and y are added only to those.
void SfwCostBox(const StationWindowView& v, int x, int y, int alpha)
{
    const int width = ScaleUiSize(kSfwCostBoxWidth, kStationFacilitiesWindow);
    DrawTitledTextBox(kStationFacilitiesWindow, 0, v.CostBoxTop, width, kSfwCostRows, v.FirstCostItem, alpha, 0, 0);
    if (v.Rows != StationCostRows::Amounts)
        return;
    const int right = x + width - kSfwAmountInset;
    if (v.Name != nullptr)
        DrawWindowText(right, y + v.CostBoxTop + kSfwNameTop, kSfwNameSize, alpha, kTextLightColour, 2, v.Name);
    // From top to bottom: construction or removal, site, total.
    for (int r = 0; r < 3; ++r)
        DrawMoney(right, y + v.CostBoxTop + kSfwFirstAmountTop + kPlateRowHeight * r, v.Amounts[r],
                  g_OptionTable[kOptionDigitGrouping].value, alpha, kTextLightColour);
}

void SfwMaterialsBox(const StationWindowView& v, int x, int y, int alpha)
{
    const int width = ScaleUiSize(kSfwCostBoxWidth, kStationFacilitiesWindow);
    // Station items show no materials, so the cost box is at 372 here and this box starts at 442.
    const int top = v.CostBoxTop + kSfwMaterialsBelowCosts;
    DrawTitledTextBox(kStationFacilitiesWindow, 0, top, width, 1, kSfwMaterialsItem, alpha, 0, 0);
    DrawNumber(x + width - kSfwAmountInset, y + top + kSfwMaterialsNumberTop, v.Materials, 2, alpha, kTextLightColour, 0);
}

void SfwRegisterArea(int part, int top, int width, int height)
{
    // A part that is not of the area kind is left unregistered.
    if (g_UiParts[part].Kind == kUiPartArea)
        RegisterPartRectAlways(part, 0, top, width, height);
}

} // namespace

// Collects the state for one draw. The lists are refilled first because SfwChosenItem searches
// them, and the choice is resolved before SfwBuildCosts, which prices the item found. Any sub mode
// other than 1 counts as build mode.
StationWindowView GetStationWindowView()
{
    StationWindowView v;
    SfwRebuildItems();
    v.Mode = g_StationWindowChoice.SubMode == 1 ? 1 : 0;
    SfwChosenItem(v);
    v.SliderValue = g_BuildLevelSetting;
    v.SliderHigh = SfwSliderHigh();
    // The mark lies one below the ground level: ground level 3 gives 2.
    v.GroundMark = g_CursorGroundLevel - 1;
    if (v.Mode == 0)
        SfwBuildCosts(v);
    else
        SfwRemoveCosts(v);
    return v;
}

// Overwrites the item fields on every draw, in remove mode too, so the tool keeps no item from an
// earlier choice. The Target fields that remove mode reads are not touched.
void HandStationViewToBuildTool(const StationWindowView& v)
{
    g_BuildTool.ItemCategory = v.ItemKind;
    g_BuildTool.ItemIndex = v.ItemSub;
    g_BuildTool.ItemTracks = v.ItemPlatforms;
    g_BuildTool.ItemLength = v.ItemLength;
    g_BuildTool.ItemDirection = v.ItemDirection;
    g_BuildCostTotal = v.CostTotal;
}

void DrawStationFacilitiesWindow(int /*x*/, int /*y*/, int alpha)
{
    GameWindowRecord& w = g_GameWindows[kStationFacilitiesWindow];
    // The passed position is ignored: the window is pinned below the menu bar, and its record is
    // updated before anything is drawn relative to it.
    w.x = g_UiOriginX;
    w.y = g_UiOriginY + kUnderMenuBarY;
    const int x = w.x, y = w.y;
    // The build level follows the ground under the cursor upwards.
    g_BuildLevelSetting = GetBlockLevel(g_BuildTool.CursorY, g_BuildTool.CursorX);

    const StationWindowView v = GetStationWindowView();
    HandStationViewToBuildTool(v);

    const int frameWidth = ScaleUiSize(kSfwFrameWidth, kStationFacilitiesWindow);
    DrawWindowFrame(kStationFacilitiesWindow, 0, frameWidth, alpha);
    for (int m = 0; m < 2; ++m)
        DrawTextButton(kStationWindowModePart + m, kStationFacilitiesWindow, 0, kSfwModeButtonsTop + kPlateRowHeight * m,
                       frameWidth, GetWindowText(kStationFacilitiesWindow, kSfwModeItem + m), alpha,
                       m == v.Mode ? kPartSelectedPlate : kPartButtonPlate);

    // Remove mode has no item buttons, so its preview moves up from 142 to 64.
    const int previewTop = v.Mode == 0 ? kSfwBuildPreviewTop : kSfwRemovePreviewTop;
    if (v.Mode == 0)
        SfwItemButtons(v, alpha);
    const BuildToolRecord& t = g_BuildTool;
    // Build mode previews the chosen item, remove mode the structure picked on the map.
    if (v.Mode == 0)
        DrawBuildItemPreview(v.ItemKind, v.ItemSub, v.ItemPlatforms, x + kSfwPreviewLeft, y + previewTop,
                             kSfwPreviewWidth, kSfwPreviewHeight, alpha);
    else
        DrawBuildItemPreview(t.TargetCategory, t.TargetIndex, t.TargetTracks, x + kSfwPreviewLeft, y + previewTop,
                             kSfwPreviewWidth, kSfwPreviewHeight, alpha);
    RegisterPartRect(x + kSfwPreviewLeft, kStationWindowPreviewPart, kStationFacilitiesWindow, y + previewTop,
                     kSfwPreviewWidth, kSfwPreviewHeight);
    if (v.ShowsSlider)
        DrawSliderStandard(kStationFacilitiesWindow, kStationWindowSliderPart, kSfwSliderLeft, previewTop + 1,
                           kSfwSliderWidth, kSfwSliderStep, v.SliderValue, v.SliderHigh, v.GroundMark, alpha, 0);
    const int upper = v.Mode == 0 ? kSfwBuildUpperHeight : kSfwRemoveUpperHeight;
    // On the station tab the area reaches down to 142 + 253 = 395, over the size and platform
    // boxes but short of the cost box at 406. Elsewhere it is as high as the preview.
    const int lower = v.Mode == 0 && v.Tab == 0 ? kSfwStationLowerHeight : kSfwLowerHeight;
    // Both areas start at screen column 0, so x is part of their widths. In build mode the upper
    // one ends at y + 147 and overlaps the lower one by 5 px.
    SfwRegisterArea(kStationWindowUpperAreaPart, y + 5, x + kSfwFrameWidth - 1, upper);
    SfwRegisterArea(kStationWindowLowerAreaPart, y + previewTop, x + kSfwSliderLeft, lower);

    if (v.Mode == 0 && v.IsStation)
        SfwStationBoxes(v, alpha);
    SfwCostBox(v, x, y, alpha);
    if (v.Mode == 0 && v.ShowsMaterials)
        SfwMaterialsBox(v, x, y, alpha);
}
