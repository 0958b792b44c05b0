#pragma once
// The timetable edits of the station windows: each writes one setting into
// every marked stop entry of the shown station's timetable (the station of
// g_StationTimetableView) and into the view's arrays. The marked entries
// are, for every marked train t (g_TrainMarks): with game option 52
// (per-platform timetables) on, each platform p that t's platform marks
// mark; with it off, platform 0 only. The selected entry is that of
// g_SelectedTrain at the selected platform (platform 0 with option 52 off).
//
// Flag bits go through the timetable accessors (platform p + 1, so that
// shared entries address platform 0); where an edit writes an entry's
// flag word or calendar directly, it writes entry (t, p) and, while the
// entries are shared (g_StopEntriesShared), entries 0..p of train t.
//
// Nothing is edited while no station is shown.

// The selected entry's index in the view (train x 5 + platform), or -1 when
// the selected train or platform lies outside the view.
int GetSelectedStopEntry();

// The stop action (0 one-hour stop .. 6 plain stop; 7 or more counts as 0):
// the action's flag set and the others cleared, a locked entry unlocked and
// opened to every day and month; every action but 5 (leave at set minutes)
// forgets the departure minutes. Then RewriteStopMinutes (action).
void SetStopActionForSelection(int action);
// The hour (0..23, else 0) or the minute (0..59, else 0) of the first
// departure; the other half is the selected entry's. Then
// RewriteStopMinutes (5).
void SetStopFirstHour(int hour);
void SetStopFirstMinute(int minute);
// Minutes between departures (0..1439, else 0; 0 leaves once). Then
// RewriteStopMinutes (5).
void SetStopInterval(int minutes);
// 0 every day, 1 working days only, 2 days off only (else 0).
void SetStopDayType(int type);
// 0 every month, 1..12 that month only (else 0).
void SetStopMonth(int month);
// Turn back on departure (non-zero) or go straight on.
void SetStopFlag1(int value);
// 0 no work, 1 load, 2 unload, 3 both (else 0).
void SetStopLoadMode(int mode);
// The minute maps of the marked entries: with mode 5 the departures from
// each entry's first departure every n minutes, n being the selected
// entry's interval (only the first when n is below 1); with any other mode
// no departure. The trains standing at the station restart their stop, and
// both station views are rebuilt.
void RewriteStopMinutes(int mode);

// The selected entry's setting copied to every platform of the shown
// station (for the selected train), or to the selected platform of every
// train. The caller has closed the question that asked for it.
void CopyStopSettingToAllPlatforms();
void CopyStopSettingToAllTrains();
