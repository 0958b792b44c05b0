#pragma once
// The station time panel over the 3D view: a header with the station's name
// and one row per platform with the train standing there, its arrival time
// and what it does next by the station timetable.
#include <cstdint>

struct StationTimetableRecord;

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
// `clockMs`. Returns false when no minute is due.
bool FindNextDeparture(const StationTimetableRecord& record, int train, int platform, int64_t arrivalMs,
                       int64_t clockMs, int* hour, int* minute);

// Draws the panel of station `station` with its top-left corner at window
// position (x, y).
void DrawTimePanel(int x, int y, int station, int opacity);
