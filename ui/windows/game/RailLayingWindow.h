#pragma once
// Window 14, rail laying: under the menu bar, the lay and remove mode
// buttons, then in lay mode the two rail types (flat and gradient rail), the
// rotating preview, the level slider and the box with the rail type and the
// laying, site and total costs; in remove mode the preview of the structure
// under the cursor (with the pulsing "Scope Mode" panel over it while an
// area is being chosen), the level slider and the removal costs. The window
// keeps no state: the mode and the selected rail type are those of
// g_RailWindowChoice (construction/BuildTool.h), the rail types and their turns
// the entries of g_RailItemList (ui/BuildItemLists.h), which the window
// rebuilds every frame; every frame it hands the chosen item and the cost
// total to the build tool.
#include <cstdint>

// Interface parts of the window.
constexpr int kRailLayingAreaPart = 228;
constexpr int kRailLayingPreviewPart = 229;
constexpr int kRailLayingModePart = 230;     // + mode (230 lay, 231 remove)
constexpr int kRailLayingSliderPart = 232;
constexpr int kRailLayingTypePart = 233;     // + column (233 flat, 234 gradient)

// The rail type buttons: flat rail and gradient rail, the two entries of
// g_RailItemList that the item table offers.
constexpr int kRailLayingItemCount = 2;

// How the cost rows show: empty, with the amounts, or " -" in each amount
// row (an area of more than one cell is chosen for removal).
enum class RailCostRows { Empty, Amounts, Dashes };

// What the window shows and hands over this frame.
struct RailLayingWindowView {
    int Mode = 0;              // 0 lay, 1 remove
    int SelectedColumn = -1;   // the rail type button drawn selected (-1: none)
    // The item handed to the build tool: the chosen rail type; flat rail
    // stands for the first piece of the path being laid, and for nothing
    // (kind 0) before the rail tool has a start point. Gradient rail keeps
    // the direction of its list entry.
    int32_t ItemKind = 0;
    int32_t ItemSub = 0;
    int32_t ItemDirection = 0;
    // The level slider: the handle's level, the highest allowed level and
    // the ground mark (levels 2 up to it are marked).
    int SliderValue = 0;
    int SliderHigh = 12;
    int GroundMark = -1;
    // The cost box: its top, its first label item, and the rows.
    int CostBoxTop = 0;
    int FirstCostItem = 0;
    RailCostRows Rows = RailCostRows::Empty;
    const char16_t* Name = nullptr; // the name row (null: empty)
    int64_t Amounts[3] = {};   // laying or removal, site, total
    int64_t CostTotal = 0;     // handed to the build tool
    bool UsesArea = false;     // remove mode with area selection on
};

// The view of the current state, as the next frame draws it.
RailLayingWindowView GetRailLayingWindowView();

// What a frame of the window hands the build tool: the item (the first piece
// of the path being laid for flat rail) and the total it shows.
void HandRailLayingViewToBuildTool(const RailLayingWindowView& v);

// One frame of window 14: places the window under the menu bar, draws the
// frame, the mode buttons and the controls of the mode, hands the item and
// the cost total to the build tool, switches the area selection on for
// removal when the option asks for it, and registers the window's parts.
void DrawRailLayingWindow(int x, int y, int alpha);
