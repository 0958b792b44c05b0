#pragma once
// The build tool: what happens on the map while one of the construction
// windows (14 rail laying, 15 station facilities, 16 construction) is the
// topmost window. Once per running frame, after the frame's command was
// dispatched, the interface driver calls ExecuteBuildTool: it turns the
// topmost window and its sub-mode into a tool mode, resets the tools when
// the mode changes and keeps the build cursor and its level up to date.
#include <cstdint>

// The tool modes of g_BuildToolMode.
constexpr int32_t kBuildModeNone = 0;          // the build tool has not run yet
constexpr int32_t kBuildModeRailLaying = 2;    // window 14, first entry, build
constexpr int32_t kBuildModeRailRemoval = 3;   // window 14, first entry, remove
constexpr int32_t kBuildModeSlopePiece = 4;    // window 14, another entry, build
constexpr int32_t kBuildModeSlopeRemoval = 5;  // window 14, another entry, remove
constexpr int32_t kBuildModeStation = 6;       // window 15, tab 0, build
constexpr int32_t kBuildModeStationRemoval = 7;
constexpr int32_t kBuildModeFacility = 8;      // window 15, another tab, build
constexpr int32_t kBuildModeFacilityRemoval = 9;
constexpr int32_t kBuildModeStructure = 10;    // window 16, build
constexpr int32_t kBuildModeDemolition = 11;   // window 16, remove
constexpr int32_t kBuildModeCursorOnly = 12;   // any other window: nothing but the cursor

// The modes that place one item at the cursor with a preview of it.
constexpr bool IsSinglePieceBuildMode(int32_t mode)
{
    return mode == kBuildModeSlopePiece || mode == kBuildModeStation || mode == kBuildModeFacility ||
           mode == kBuildModeStructure;
}

// The build tool's shared record: the item chosen in a tool window (the
// windows fill it), the build cursor, and the target a removal would hit.
// Directions are as the interface shows them.
struct BuildToolRecord {
    int32_t ItemCategory;    // catalogue category of the chosen item; 0 or less: none
    int32_t ItemIndex;
    int32_t ItemTracks;      // a station item's track count 1..5, else 0
    int32_t ItemLength;      // a station item's platform length 5 or 7, else 0
    int32_t ItemDirection;   // 0..3
    int32_t CursorX;         // the build cursor cell and its level
    int32_t CursorY;
    int32_t CursorLevel;
    int32_t TargetCategory;  // track pieces: group + 45; support columns 56; whole stations 57
    int32_t TargetIndex;     // track pieces: the group variant; support columns: the class
    int32_t TargetTracks;    // a whole station: station index + 1, else 0
    int32_t TargetLength;    // a whole station: platform length, else 0
    int32_t TargetDirection;
    int32_t TargetLevelOffset;
    int32_t ConstructionSubMode; // window 16: 0 build, 1 remove
};
static_assert(sizeof(BuildToolRecord) == 60);

extern BuildToolRecord g_BuildTool;
// The mode of this frame and of the previous call; both 0 until the build
// tool first runs.
extern int32_t g_BuildToolMode;
extern int32_t g_PrevBuildToolMode;

// What the rail-laying window (14) and the station facilities window (15)
// have chosen: the window writes it, the build tool and the tool cursor read
// it. In tab 0 of window 15 the selected entry is the station type 0..3.
struct ToolWindowChoice {
    int32_t SubMode;  // 0 build, 1 remove
    int32_t Tab;      // the current tab
    int32_t Entry;    // the selected entry of the current tab
};
extern ToolWindowChoice g_RailWindowChoice;
extern ToolWindowChoice g_StationWindowChoice;

// What the construction windows hand the build tool besides the item: the
// total cost of the action the window shows (the tool checks the funds
// against it) and whether the tool acts on an area of cells (1) rather than
// one cell (0).
extern int64_t g_BuildCostTotal;
// The platform count (1 at start) and platform length (5 short, 7 long; 5 at
// start) chosen for each of the four station types.
constexpr int kStationTypeCount = 4;
extern int32_t g_StationTypePlatforms[kStationTypeCount];
extern int32_t g_StationTypePlatformLength[kStationTypeCount];
extern int32_t g_AreaToolActive;

// Whether an item is built over a rectangle of cells while a map is being
// built with area building on: trees, woods, forest, the fields (not the
// greenhouse), the nature reserve, the low-rise buildings but one, and the
// houses. Any other item is placed one at a time.
bool IsAreaBuildItem(int category, int index);

// What the build tool takes from the interface, installed by the interface
// when it starts (null: no command reaches the tool and no click sounds):
// the frame's command, which the tool reads and may clear so that nothing
// else sees a refused press, and the click that confirms a construction.
struct BuildToolInterface {
    int* Command = nullptr;
    void (*PlayClick)() = nullptr;
};
extern BuildToolInterface g_BuildToolInterface;

// The build tool's step of one running frame. It does nothing while the
// message pause (pause flag 3) holds, while window 1 is closed, while any of
// windows 54..59 is open or while the tool cursor is hidden. A frame in which
// the mode changes does nothing but reset the tools for the new mode. Every
// other frame runs the step of its mode at the build cursor: rail laying,
// track removal (over the area selector's rectangle or at the cursor), the
// slope piece, station building and station-side removal, structure
// placement and demolition; each refusal is posted as a message.
void ExecuteBuildTool();
