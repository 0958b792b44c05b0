#pragma once
// Window 15, station facilities: under the menu bar, the build and remove
// mode buttons, then in build mode three columns of item buttons (the four
// station types, the material yards and the station squares), the preview
// area, the level slider of the elevated and underground stations, the
// station's size and platform count, and the box with the item's name and
// its construction, site and total costs; in remove mode the preview area
// of the facility under the cursor, the level slider and the removal costs.
// The window keeps no state: the mode, tab and entry are those of
// g_StationWindowChoice, the station types' sizes those of
// g_StationTypePlatforms and g_StationTypePlatformLength
// (construction/BuildTool.h), the items of the three tabs and their turns the
// entries of g_StationItemList (ui/BuildItemLists.h), which the window
// rebuilds every frame; every frame it sets the build level from the cursor
// block and hands the chosen item and the cost total to the build tool.
#include <cstdint>

// Interface parts of the window.
constexpr int kStationWindowLowerAreaPart = 239;
constexpr int kStationWindowUpperAreaPart = 240;
constexpr int kStationWindowPreviewPart = 241;
constexpr int kStationWindowModePart = 242;    // + mode (242 build, 243 remove)
constexpr int kStationWindowSliderPart = 244;
constexpr int kStationWindowStationPart = 245; // + station type (245..248)
constexpr int kStationWindowSquarePart = 249;  // + entry (249, 250)
constexpr int kStationWindowYardPart = 251;    // + entry (251..253)
constexpr int kStationWindowSizePart = 254;
constexpr int kStationWindowPlatformsPart = 255;

// The item buttons of the three tabs (stations, station squares, material
// yards): each labelled with the name of its fixed item.
constexpr int kStationWindowTabs = 3;
constexpr int kStationWindowMaxEntries = 4;
struct StationWindowItem {
    int32_t Kind;
    int32_t Sub;
};
struct StationWindowTab {
    int Count;
    StationWindowItem Items[kStationWindowMaxEntries];
};
extern const StationWindowTab kStationWindowTabItems[kStationWindowTabs];

enum class StationCostRows { Empty, Amounts };

// What the window shows and hands over this frame.
struct StationWindowView {
    int Mode = 0;              // 0 build, 1 remove
    int Tab = 0;               // the current tab (0..2; -1 outside them)
    int SelectedEntry = -1;    // the entry of the current tab drawn selected
    // The item handed to the build tool; a station type carries its
    // platform count and length, the other items 0.
    int32_t ItemKind = 0;
    int32_t ItemSub = 0;
    int32_t ItemPlatforms = 0;
    int32_t ItemLength = 0;
    int32_t ItemDirection = 0;
    bool IsStation = false;    // a station type is chosen (size boxes shown)
    bool ShowsSlider = false;
    int SliderValue = 0;
    int SliderHigh = 12;
    int GroundMark = -1;
    int CostBoxTop = 0;
    int FirstCostItem = 0;
    StationCostRows Rows = StationCostRows::Empty;
    const char16_t* Name = nullptr;
    int64_t Amounts[3] = {};   // construction or removal, site, total
    int64_t CostTotal = 0;
    // The materials box under the cost box (build mode, items other than
    // stations): the material units the item consumes.
    bool ShowsMaterials = false;
    int32_t Materials = 0;
};

// The view of the current state, as the next frame draws it (the build
// level as it stands; the frame sets it from the cursor block first).
StationWindowView GetStationWindowView();

// What a frame of the window hands the build tool: the item with a station
// type's platform count and length, and the total it shows.
void HandStationViewToBuildTool(const StationWindowView& v);

// One frame of window 15: places the window under the menu bar, sets the
// build level from the cursor block, draws the frame, the mode buttons and
// the controls of the mode, hands the item and the cost total to the build
// tool and registers the window's parts.
void DrawStationFacilitiesWindow(int x, int y, int alpha);
