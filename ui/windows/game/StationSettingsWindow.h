#pragma once
// Window 32, station settings: a panel at the bottom left, opened by a
// click on a station on the map. It shows the train list, the station's
// name field, with game option 52 (per-platform timetables) five platform
// tabs, and seven boxes with the stop entry of the selected train (at the
// selected platform) at that station: stop action, first departure,
// departure interval, day type, months, turn-back and work; then the
// buttons that copy the entry to every platform or every train, and the
// confirm button. The time, day and month boxes only take clicks for the
// stop action "leave at set minutes". The window keeps no state of its
// own; it closes itself when the station is gone.
#include <cstdint>

struct StationRecord;

// Interface parts of the window.
constexpr int kStationSettingsAreaPart = 405;
constexpr int kStationSettingsNamePart = 407;
constexpr int kStationSettingsFirstTabPart = 409; // + platform 0..4
constexpr int kStationSettingsActionBox = 414;
constexpr int kStationSettingsFirstHourBox = 415;
constexpr int kStationSettingsFirstMinuteBox = 416;
constexpr int kStationSettingsIntervalHourBox = 417;
constexpr int kStationSettingsIntervalMinuteBox = 418;
constexpr int kStationSettingsDayTypeBox = 419;
constexpr int kStationSettingsMonthBox = 420;
constexpr int kStationSettingsTurnBox = 421;
constexpr int kStationSettingsWorkBox = 422;
constexpr int kStationSettingsCopyTrainsPart = 423;
constexpr int kStationSettingsCopyPlatformsPart = 424;

// The shown station: g_SelectedStationCell moved to its owner cell (in
// place), and the station whose owner cell that is (null when none or
// without a station table).
StationRecord* LookUpShownStation();

// Text of entry `index` of a text table of `count` entries; an empty text
// for an index outside it (a damaged save can hold any byte).
const char16_t* TimetableTableText(const char16_t* first, int count, int units, int index);

// What the window shows this frame, in window-relative pixels.
struct StationSettingsView {
    bool Hidden = false;       // the camera follows a train: nothing drawn
    bool HasStation = false;   // false: the window closes itself
    int X = 0, Y = 0;          // the window's place
    bool Tabs = false;         // option 52: the platform tabs
    int SettingsTop = 56;      // r, the first settings row
    int Entry = 0;             // the view entry shown (train x 5 + platform)
    int Action = 0;
    int FirstDeparture = 0;
    int Interval = 0;
    bool TimeBoxesEnabled = false; // boxes 415..420
    bool NameShown = false;        // the name fits the field
    int ButtonsTop = 0;            // the first button's top (r + 150)
    bool ButtonsShown = true;      // false while the confirmation is open
    int ConfirmX = 0, ConfirmY = 0; // where window 48 stands
};

// The view of the current state; looks the station up (and writes
// g_pSelectedStation and the view's record as the window does).
StationSettingsView GetStationSettingsView();

// One frame of window 32.
void DrawStationSettingsWindow(int x, int y, int alpha);
