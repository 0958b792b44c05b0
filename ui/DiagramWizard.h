#pragma once
// The diagram wizard: the player rides along with the selected train, and
// each time it reaches a point or a station the wizard loads the setting
// there and opens the point wizard (window 33) or the station wizard
// (window 34), where the player decides what the train does. The running
// flag is g_DiagramWizardActive (core/GameSections.h: it is saved with the
// game); the stop list is g_WizardStopList (WizardStopList.h).
#include <cstdint>

struct StationRecord;
struct StationTimetableRecord;
struct DiagramRecord;

struct DiagramWizardState {
    // Set by the wizard windows; when the wizard ends while it is set the
    // wizard train is sent off (HandleStationArrival).
    int32_t PendingDeparture = 0;
    // The step word: cleared when the wizard starts.
    int32_t Step = 0;
    int32_t Train = 0;        // the selected train at the last event
    int32_t StationIndex = 0; // station of the last station event (else 0)
    int32_t PointIndex = 0;   // pool index of the last point event (else 0)
    int32_t Platform = 0;     // platform index: platform - 1 with option 52, else 0
    int32_t ArrivalHour = 0;
    int32_t ArrivalMinute = 0;
    int32_t PlatformCount = 1; // platforms of the wizard's station
    StationRecord* Station = nullptr;
    StationTimetableRecord* Timetable = nullptr;
    // The last point event.
    int32_t PointX = 0;
    int32_t PointY = 0;
    int32_t PointLevel = 0;
    int32_t PointOrdinal = 0;
    DiagramRecord* PointRecord = nullptr;
    // The edit fields of the station wizard.
    int32_t Action = 0; // StopAction 0..6
    int32_t FirstHour = 0;
    int32_t FirstMinute = 0;
    int32_t IntervalHours = 0;
    int32_t IntervalMinutes = 0;
    int32_t WeekdayMode = 0; // 0 every day, 1 working days, 2 days off, 3 some weekdays
    int32_t MonthMode = 0;   // 0 every month, 1..12, 13 several
    int32_t Reverse = 0;
    int32_t LoadMode = 0; // 0..3
    // Flags of the last calendar load.
    int32_t NotOnStep = 0;
    int32_t Irregular = 0;
    int32_t ChoiceCount = 0; // 7 after every event
    int32_t LastStopTrain = 0;
    // The advisor of the wizard windows (topic 7; entry 15 point, 16 station).
    int32_t AdvisorTopic = 7;
    int32_t AdvisorExpression = 0;
    int32_t AdvisorEntry = 0;
};

extern DiagramWizardState g_DiagramWizard;

void StartDiagramWizard();
void EndDiagramWizard();
// The wizard idle and its state and stop list cleared (after a load).
void ClearDiagramWizardState();
void ClearDiagramWizardStep();
void OnWizardTrainAtPoint(int x, int y, int train, int hour, int minute, DiagramRecord* record, int level,
                          int ordinal);
void OnWizardTrainAtStation(int hour, int minute, int station, int train, int platform);
void LoadStopEntryToWizard(int platform);
void LoadStopOptionsToWizard(int platform);
int LoadStopCalendarToWizard(int platform, int train);
// The stop list (WizardStopList.h): the action code of the newest entry
// becomes the wizard's action; a stop of the selected train at station s,
// platform 1..5, goes to the end of the list (the oldest entry dropped when
// it is full) and the table follows it.
void SetWizardStopAction();
void RecordWizardStop(int train, int station, int platform, int hour, int minute);

// Puts the wizard's services into g_GameHooks (the train world's creation)
// and takes out those that are still these.
void InstallDiagramWizard();
void RemoveDiagramWizard();
