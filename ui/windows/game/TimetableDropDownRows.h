#pragma once
// The drop-down lists of the timetable windows: the time boxes of the point
// settings window (31) and the point wizard (33), and the setting boxes of
// the station settings window (32) and the station wizard (34). Their rows
// and current row follow the setting at once: the point lists read the
// selected train's first and last branch minute in g_PointScheduleView,
// the station lists the selected entry of g_StationTimetableView (the
// selected train at the selected platform, platform 0 while game option 52
// is off). Minutes go in steps of g_MinuteStep.
#include "ui/windows/game/DropDownList.h"

// Owner windows of these lists.
constexpr int kPointSettingsListOwner = 31;
constexpr int kStationSettingsListOwner = 32;
constexpr int kPointWizardListOwner = 33;
constexpr int kStationWizardListOwner = 34;

// The boxes of the lists. The point boxes: first hour, first minute, last
// hour, last minute (31: 400..403, 33: 427..430). The station boxes (32:
// 414..420 and 422; 34: 433..439 and 441).
enum class TimetableListKind {
    None,
    FirstHour,      // 24 hours, 4 columns of 6
    FirstMinute,    // 60 / step minutes from 0, columns of 10
    LastHour,
    LastMinute,     // the last minute of each step
    StopAction,     // 7 stop actions
    DepartureHour,  // first departure: hour
    DepartureMinute,
    IntervalHour,
    IntervalMinute,
    DayType,        // 3 day choices
    Month,          // 13 month choices: every month, then 2 columns of 6
    LoadMode,       // 4 work choices
};

// Which list the box of the owner drops down; None for any other pair.
TimetableListKind GetTimetableListKind(int owner, int box);

// The minute step the lists use (g_MinuteStep, kept within 1..60).
int GetTimetableMinuteStep();

// The list's row count and current row as the setting stands; false for a
// pair that is no timetable list.
bool GetTimetableListState(int owner, int box, int* rowCount, int* current);

// The rows of the list hung at left `left`, box width `width`, first row
// top `top` (screen pixels). False, and `out` untouched, for a pair that is
// no timetable list.
bool LayoutTimetableDropDownList(int owner, int box, int left, int width, int top, DropDownLayout& out);
