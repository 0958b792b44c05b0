#pragma once
// The station views: what the station windows (32, 30 and the station
// wizard 34) show of the timetable of the station picked on the map
// (g_SelectedStationCell, world/CursorInfo.h). The overview holds one
// decoded entry per train and platform; the detail holds one entry with its
// weekday, month and minute checks.
#include "trains/StationTimetable.h"

#include <cstdint>

struct StationRecord;

constexpr int kStationViewEntries = kTimetableTrainCount * kTimetablePlatformCount; // e = train x 5 + platform

// Stop actions as the views and the wizard show them.
enum StopAction : int {
    kStopActionOneHour = 0,
    kStopActionPass = 1,
    kStopActionWaitOpposing = 2,
    kStopActionWaitOvertake = 3,
    kStopActionWaitArrival = 4,
    kStopActionDepartures = 5, // leave at the set minutes
    kStopActionStay = 6,
    kStopActionLocked = 7, // only in the wizard's stop list
};

struct StationDiagramView {
    // The station shown: its cell, record (null when none), name, index
    // (-1 when none) and timetable record.
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Level = 0;
    StationRecord* Station = nullptr;
    char16_t Name[128] = {};
    int32_t StationIndex = -1;
    StationTimetableRecord* Record = nullptr;
    // Per entry e = train x 5 + platform index.
    int8_t Action[kStationViewEntries] = {};   // StopAction 0..6
    int8_t Reverse[kStationViewEntries] = {};  // flag bit 1
    int8_t LoadMode[kStationViewEntries] = {}; // 2 x unload + load: 0 none, 1 load, 2 unload, 3 both
    int8_t DayType[kStationViewEntries] = {};  // 0 every day, 1 working days, 2 days off, 3 some weekdays
    int8_t Month[kStationViewEntries] = {};    // 0 every month, 1..12 that month, 13 several
    int32_t FirstDeparture[kStationViewEntries] = {}; // minute of the day
    int32_t Interval[kStationViewEntries] = {};       // minutes; 0 = one departure
    int32_t NoDeparture[kStationViewEntries] = {};    // action 5 with no minute set
    int32_t Irregular[kStationViewEntries] = {};      // action 5, minutes not first + k x interval
};

struct StopDiagramDetail {
    int8_t Action = 0;
    int8_t DayType = 0; // 0 by weekday, 1 working days only, 2 days off only
    uint8_t Weekdays[7] = {}; // Sunday first
    uint8_t Months[12] = {};  // January first
    uint8_t Minutes[kMinutesPerDay] = {};
};

// How the views and the wizard read one stop entry.
// The overview's action: the first of one-hour stop, pass, wait for the
// opposing train, wait to be overtaken, wait for an arrival and plain stop
// whose bit is set; none of them: leave at the set minutes.
int StopActionFirstMatch(uint16_t flags);
// The detail's and the wizard's action: leave at the set minutes, then each
// set bit in the order one-hour stop, pass, wait for the opposing train,
// wait to be overtaken, wait for an arrival, plain stop overrides what came
// before (the last set bit wins).
int StopActionLastMatch(uint16_t flags);
// 2 days off only, else 1 working days only, else 0 every day (all seven
// weekday bits), else 3 some weekdays.
int StopDayType(uint16_t flags, uint8_t weekdays);
// 0 every month, 1..12 that month only, 13 several months (or none).
int StopMonthMode(uint16_t months);

// The departure minutes of a minute map: the first set minute and the step
// to the second; Irregular when the later minutes are not exactly first +
// k x step up to the end of the day (then Interval is 0); NoMinute when no
// minute is set.
struct DepartureScan {
    int32_t First = 0;
    int32_t Interval = 0;
    bool NoMinute = false;
    bool Irregular = false;
};
DepartureScan ScanDepartureMinutes(const uint8_t* map);

extern StationDiagramView g_StationTimetableView;
extern StopDiagramDetail g_StopDetailView;

// Rebuilds the overview of the station at g_SelectedStationCell (resolved to
// its owner cell). No station there: Station becomes null and nothing else
// changes.
void BuildStationDiagramView();
// First departure, interval and the two flags of view entry (train,
// platform index) from the minute map; 1 when a flag was set.
int DeriveDepartureInterval(int platform, int train);
// Rebuilds the detail of entry (train, platform index) of the shown station
// (platform 0 while game option 52 is off; a platform past the station's
// last counts as its last).
void BuildStopDiagramDetail(int train, int platform);
// Platform index `platform` within the shown station's platforms
// (g_SelectedStationPart, 1..5): 0 .. count - 1. The station windows read
// no entry past the station's last platform, whatever the selection holds.
int PlatformOnShownStation(int platform);
