#pragma once
#include <cstdint>

// The 117 numbered game options. Each is a flag with an optional number; the
// whole table is stored with the system settings ("savedata\DVSystem.dat"), so
// the record layout below is also a file layout: 20 bytes, little-endian, no
// padding.
struct GameOptionEntry {
    int8_t flag;          // 1 on, 0 off; -1 marks an option that is not in use
    int8_t defaultFlag;   // what a reset restores
    int8_t spareFlag;     // equal to the default in the built-in table; carried along
    int8_t dependency;    // the option's place in its group of choices (0 = head):
                          // it can change only while option (number - dependency) is on
    uint32_t listing;     // bit 0 listed in game mode, bit 1 in map construction
    int32_t value;        // the option's number setting
    int32_t defaultValue; // what a reset restores
    int32_t spareValue;   // carried along; in the built-in table the default for options 12 and 70, else 0
};
static_assert(sizeof(GameOptionEntry) == 20, "GameOptionEntry is a file record");

constexpr int kGameOptionCount = 117;

// The options that the game reads by number.
constexpr int kOptionSatelliteMap = 0;    // flag: the satellite map window
constexpr int kOptionSatelliteSeeThrough = 1; // flag: the satellite map drawn see-through
constexpr int kOptionMapAutoUpdate = 2;   // flag: the map follows the development (no full redraw)
constexpr int kOptionCameraGrip = 3;      // flag: the camera grip panel
constexpr int kOptionGripFrameRate = 4;   // flag: the grip shows the frame rate instead of the view direction
constexpr int kOptionTargetPanel = 5;     // flag: the target panel
constexpr int kOptionTargetName = 6;      // flag: the target panel shows the name
constexpr int kOptionTargetData = 7;      // flag: the target panel shows the data
constexpr int kOptionHeightCutPanel = 8;  // flag: the height cut panel (off also ends the cut)
constexpr int kOptionTrainTracking = 9;   // flag: the train tracking panel
constexpr int kOptionTimerPanel = 10;     // flag: the calendar panel
constexpr int kOptionHeightCut = 12;      // value: the cut level 0..11
constexpr int kOptionWaterSurface = 13;   // flag: the water surface drawn
constexpr int kOptionGrid = 14;           // flag: the grid over the map
// The view range: the choice (15) and its four settings, of which the last
// one on wins; the far clip distance is in the name.
constexpr int kOptionViewRange = 15;
constexpr int kOptionViewRange700 = 16;
constexpr int kOptionViewRange900 = 17;
constexpr int kOptionViewRange1100 = 18;
constexpr int kOptionViewRange1500 = 19;
constexpr int kOptionFasterDisplay = 21;  // flag: the faster display (no forced full detail)
constexpr int kOptionFixedTimeOfDay = 26; // value: the second of the day
constexpr int kOptionWeatherEffects = 27; // flag: weather effects at all
constexpr int kOptionRain = 28;           // flag: rain (darkening and streaks)
constexpr int kOptionSnow = 29;           // flag: snow (darkening, cover and flakes)
constexpr int kOptionWindowPause = 39;    // flag: time stops while a window is open
constexpr int kOptionStopBeforeEvents = 40;   // flag: time stops before a pending economy event
constexpr int kOptionYearEndStop = 41;        // flag: time stops on the 1st of January
constexpr int kOptionFastSpeed = 42;          // flag: the fastest speed setting runs twice as fast
constexpr int kOptionPlatformTimetables = 52; // flag: a station timetable per platform
constexpr int kOptionPointBranchTimes = 53;   // flag: branch times at points by the minute
constexpr int kOptionStationPanels = 54;      // flag: the name panels over the stations
constexpr int kOptionTrainLabels = 55;        // flag: the labels over the trains
constexpr int kOptionTrainTimeLabels = 56;    // flag: the train labels show the time
constexpr int kOptionPointArrows = 57;        // flag: arrows over the point under the cursor (point windows)
constexpr int kOptionAllPointArrows = 58;     // flag: the arrows over every point instead
// flag: the diagram wizard saves the game at its start, so that its end may return to that time
constexpr int kOptionTimeReturn = 59;
constexpr int kOptionDiagramStopTable = 60;   // flag: the diagram window shows the stop table
constexpr int kOptionMinuteSteps = 61;        // flag: times are set by the minute
constexpr int kOptionLongTrainList = 62;      // flag: the train list holds 60 trains instead of 40
constexpr int kOptionStockCommentary = 65;    // flag: messages about the stocks
constexpr int kOptionTypeCommentary = 66;     // flag: a message naming the chosen train type
constexpr int kOptionPropertyColours = 67;    // flag: the company's property in its colour
constexpr int kOptionNearbySpiral = 68;       // flag: the nearby property list in spiral order
constexpr int kOptionReverseTrainList = 69;   // flag: the train purchase list in reverse order
constexpr int kOptionDigitGrouping = 70;      // value: 4 or 3
constexpr int kOptionLargeFont = 71;          // flag: the large font
constexpr int kOptionLanguage = 72;           // value: the language index
constexpr int kOptionRemoveByArea = 78;       // flag: removal by rectangles (the windows start the selector)
constexpr int kOptionBuildByArea = 79;        // flag: building over rectangles (map construction)
constexpr int kOptionAreaVaried = 80;         // flag: an area is built with varied directions (map construction)
constexpr int kOptionSound = 91;              // flag: sound at all
constexpr int kOptionMusic = 92;              // flag: the music (with sound on)
constexpr int kOptionClickSound = 93;         // flag: the interface's click sounds (with sound on)
constexpr int kOptionWideMargin = 94;         // flag: the panels keep a wide margin to the screen's edge
constexpr int kOptionDevelopInConstruction = 104; // flag: development and building sites run in map construction

extern GameOptionEntry g_OptionTable[kGameOptionCount];

// The game mode in which money is not limited; set with the game mode by the
// game set-up.
extern int32_t g_SandboxMode;

// The language column of the text tables (0..7, 0 Japanese): follows option
// 72's value whenever the system data or the text tables are loaded.
extern int32_t g_LanguageIndex;

// The current flag of option `option`, sign-extended (1 on, 0 off, -1 not in
// use). Options 79, 80 and 104 belong to map construction: they read as 0
// unless the interface is in map-construction mode (GameHooks.h); their
// stored flag is not changed. A number outside 0..116 reads as -1.
int GetOptionFlag(int option);

// Flips bit 0 of the option's current flag and returns the new flag
// (sign-extended; an unused option's -1 becomes -2). A number outside 0..116
// changes nothing and returns -1.
int ToggleOptionFlag(int option);

// Every option except the language (72): current flag := default flag,
// current value := default value.
void ResetOptionsToDefaults();
