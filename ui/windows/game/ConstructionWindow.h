#pragma once
// Window 16, construction: under the menu bar, the build and remove mode
// buttons, then in build mode the category tabs (12 in a game, 15 while a
// map is being built), the name box of the chosen item, its rotating
// preview (with the pulsing "Scope Mode" panel over it while an area is
// being chosen), the construction, site and total costs and the materials
// the item consumes; in remove mode the preview of the structure under the
// cursor and its removal costs. The mode is g_BuildTool.ConstructionSubMode
// (construction/BuildTool.h), the tab and each tab's chosen entry those of
// g_ConstructionWindowChoice, the items and their turns the entries of
// g_ConstructionItemList (ui/BuildItemLists.h), which the window rebuilds
// every frame; every frame it hands the chosen item and the cost total to
// the build tool and switches the area selection on where the item or the
// removal allows it.
#include <cstdint>

struct BuildItemEntry;

// Interface parts of the window.
constexpr int kConstructionLowerAreaPart = 259;
constexpr int kConstructionUpperAreaPart = 260;
constexpr int kConstructionPreviewPart = 261;
constexpr int kConstructionModePart = 262; // + mode (262 build, 263 remove)
constexpr int kConstructionNamePart = 264;
constexpr int kConstructionTabPart = 265;  // + tab (265..279)

// The tabs shown: 12 in a game, 15 while a map is being built (the last
// three hold trees, the coastal parts and roads).
constexpr int kConstructionGameTabs = 12;
constexpr int kConstructionMapTabs = 15;
// Set when the window opens; read by the window and its commands.
extern int32_t g_ConstructionTabCount;
// g_ConstructionTabCount kept within 1..15.
int GetConstructionTabCount();

// The item kinds of each tab, appended in this order.
constexpr int kConstructionMaxTabKinds = 5;
struct ConstructionTabKinds {
    int Count;
    int Kinds[kConstructionMaxTabKinds];
};
extern const ConstructionTabKinds kConstructionTabKinds[15];

// Rebuilds the 15 rows of g_ConstructionItemList from the item table and
// stores each row's count; the roads tab always counts its first entry only.
void RebuildConstructionItemList();

// The chosen entry of the current tab; null when the tab or the entry lies
// outside the list.
BuildItemEntry* GetConstructionChosenEntry();

// Whether (kind, sub) is built over an area while a map is being built with
// the area option on: trees, woods, forest, the fields (not the greenhouse),
// the nature reserve, the low-rise buildings but one, and the houses.
bool IsConstructionAreaItem(int kind, int sub);

// How the amount rows show: empty, with the amounts, or " -" in each row
// (an area of more than one cell is chosen).
enum class ConstructionCostRows { Empty, Amounts, Dashes };

// What the window shows and hands over this frame.
struct ConstructionWindowView {
    int Mode = 0;             // 0 build, 1 remove
    int TabCount = 12;
    int Tab = -1;             // the tab drawn selected (-1: none)
    int TabBlockBottom = 142; // L: where the name box starts in build mode
    // The item handed to the build tool (build mode): the chosen entry, or
    // kind 0 when there is none.
    int32_t ItemKind = 0;
    int32_t ItemSub = 0;
    int32_t ItemDirection = 0;
    bool AreaItem = false;    // the item is built over an area selection
    // The cost box.
    int CostBoxTop = 0;
    ConstructionCostRows Rows = ConstructionCostRows::Empty;
    const char16_t* Name = nullptr; // the remove mode's name row (null: empty)
    int64_t Amounts[3] = {};  // construction or removal, site, total
    // The total handed to the build tool, and whether this frame changes it
    // (an area of several cells in build mode leaves it as it was).
    int64_t CostTotal = 0;
    bool SetsTotal = true;
    bool UsesArea = false;    // an area selection is under way
    // The materials box (build mode, an item chosen).
    bool ShowsMaterials = false;
    int32_t Materials = 0;
};

// The view of the current state, as the next frame draws it. In remove mode
// over an area selection it works the area's estimates out (they become the
// last estimate).
ConstructionWindowView GetConstructionWindowView();

// What a frame of the window hands the build tool: in build mode the chosen
// item, and the total of the action the window shows (what the tool tests
// the funds against and books).
void HandConstructionViewToBuildTool(const ConstructionWindowView& v);

// One frame of window 16: places the window under the menu bar, draws the
// frame, the mode buttons and the controls of the mode, rebuilds the item
// list, starts the area selection where it applies, hands the item and the
// cost total to the build tool and registers the window's parts.
void DrawConstructionWindow(int x, int y, int alpha);
