#pragma once
// The station time panel over the 3D view: a header with the station's name
// and one row per platform with the train standing there, its arrival time
// and what it does next by the station timetable.
#include <cstdint>

struct StationTimetableRecord;

// The station the station view shows (-1 none); its panel gets the yellow
// header while the station setting windows (30, 32) are open.
extern int32_t g_StationViewIndex;

struct TimePanelLayout {
    int NumberWidth = 22;  // n
    int TrainX = 29;
    int ArrivalX = 50;
    int NextX = 92;
    int PartA = 24;
    int ColumnWidth = 42;  // c
    int Width = 133;       // 2c + a + n + 3
};
// The layout for a language and the enlarged-font option.
TimePanelLayout GetTimePanelLayout(int languageIndex, bool largeFont);

// The next departure of `train` from `platform` after arriving at
// `arrivalMs`: searches from the arrival minute to the end of that day's
// window and one more day from 00:00 of the later of arrival + 1 day and
// `clockMs`. A minute is due by the same rule that releases a stopped train
// (IsTimetableMinuteDue): weekday d is bit d of the weekday mask. Returns
// false when no minute is due.
bool FindNextDeparture(const StationTimetableRecord& record, int train, int platform, int64_t arrivalMs,
                       int64_t clockMs, int* hour, int* minute);

// What a platform row shows in its last column for a train standing there.
struct TimePanelNextAction {
    bool IsTime = false;  // a departure time, else a stop-action text
    int Hour = 0;
    int Minute = 0;
    int TextIndex = 0;    // the stop-action short text (8: service suspended)
};
TimePanelNextAction GetTimePanelNextAction(const StationTimetableRecord& record, int train, int platform,
                                           int64_t arrivalMs, int64_t clockMs);

// Draws the panel of station `station` with its top-left corner at window
// position (x, y).
void DrawTimePanel(int x, int y, int station, int opacity);
