#include "ui/DiagramWizard.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "ui/GameSetup.h"
#include "core/GameWindowIds.h"
#include "core/SlotFiles.h"
#include "core/WorldPointers.h"
#include "render/MapScene.h"
#include "ui/PointDiagramView.h"
#include "trains/PointSchedule.h"
#include "ui/StationDiagramView.h"
#include "trains/StationStops.h"
#include "trains/StationTimetable.h"
#include "trains/TrainOperation.h"
#include "ui/TrainSelection.h"
#include "ui/WizardStopList.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/windows/game/TargetPanel.h"
#include "world/CursorInfo.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/TrackOccupancy.h"

#include <algorithm>
#include <cmath>

DiagramWizardState g_DiagramWizard;

namespace {

// Window 13's record flags while the wizard runs and while it does not.
constexpr int32_t kDiagramFlagsRunning = 2;
constexpr int32_t kDiagramFlagsIdle = 1;

// "The device cannot be used": the time-return save did not reach the disk.
constexpr int kSaveFailedGroup = 2;
constexpr int kSaveFailedId = 57;

constexpr int kWizardAdvisorTopic = 7;
constexpr int32_t kWizardChoiceCount = 7;

// Whether an arrival of `train` is a step of the wizard: the wizard runs
// with the diagram window open, and the train is the selected one.
bool IsWizardStep(int train)
{
    return IsGameWindowOpen(kDiagramWindow) != 0 && g_DiagramWizardActive == 1 && train == g_SelectedTrain;
}

// The wizard's platform index of platform 1..5: its own with the
// per-platform timetables on, else 0 (a platform below 1 counts as 1).
int WizardPlatformIndex(int platform)
{
    if (GetOptionFlag(kOptionPlatformTimetables) != 1)
        return 0;
    return std::clamp(platform - 1, 0, kTimetablePlatformCount - 1);
}

// The platform count of a station: its owner cell's index + 1.
int StationPlatformCount(const StationRecord& station)
{
    const int x = station.OwnerX, y = station.OwnerY, level = station.OwnerLevel;
    if (!IsStructMapCell(x, y) || !IsStructLevel(level) || GetCellKind(level, x, y) != kKindStation)
        return std::clamp(station.TrackCount, 1, kTimetablePlatformCount);
    return std::clamp(GetCellIndex(level, x, y) + 1, 1, kTimetablePlatformCount);
}

// The timetable of the wizard's station, or null when the wizard has no
// station or no train within the table.
const StationTimetableRecord* WizardTimetable()
{
    const DiagramWizardState& w = g_DiagramWizard;
    if (w.Timetable == nullptr || w.Train < 0 || w.Train >= kTimetableTrainCount)
        return nullptr;
    return w.Timetable;
}

// Swaps one detail window for the other: `from` closed and `to` opened
// when `from` was open.
void SwapDetailWindow(int from, int to)
{
    if (IsGameWindowOpen(from) == 0)
        return;
    ShowGameWindow(from, 0);
    ShowGameWindow(to, 1);
}

void CopyStationName(const StationRecord& station)
{
    int n = 0;
    for (; n < kStationNameUnits - 1 && station.Name[n] != 0; ++n)
        g_StationNameBuffer[n] = station.Name[n];
    g_StationNameBuffer[n] = 0;
}

// The time-return save: the game as it stands goes to the temporary slot,
// which the end of the wizard may load again. The slot being played stays
// the current one. A save that does not reach the disk is told.
bool SaveTimeReturnSlot()
{
    PrepareSaveState();
    g_ScenarioId = RequiredScenarioId(kWizardSlot, kWizardSlotKind, g_MapConstructionMode != 0);
    const int32_t current = g_CurrentSlot;
    g_CurrentSlot = kWizardSlot;
    const bool saved = SaveSlotFile(kWizardSlotKind);
    g_CurrentSlot = current;
    if (!saved)
        PostGameMessageDefault(kSaveFailedGroup, kSaveFailedId);
    return saved;
}

// The selected train dwelling at a station: the station step at once.
void StepAtDwellingStation()
{
    const CTrainOperation* trains = g_pTrainOperation;
    const int train = g_SelectedTrain;
    if (trains == nullptr || g_pStationTable == nullptr || train < 0 || train >= kTrainCount ||
        !trains->IsTrainSlotUsed(train) || trains->placed[train] != 1 || trains->state[train] != kTrainDwelling)
        return;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    trains->GetTrainHeadPosition(train, &x, &y, &z);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return;
    const int cx = static_cast<int>(std::floor(x / 32.0f));
    const int cy = static_cast<int>(std::floor(y / 32.0f));
    const int cl = static_cast<int>(std::floor(z / 32.0f));
    if (!IsStructMapCell(cx, cy) || !IsStructLevel(cl))
        return;
    const int station = g_pStationTable->FindStationIndexAt(cx, cy, cl);
    if (station < 0 || station >= kStationCount)
        return;
    const int offset = g_pStationTable->GetStationTrackOffset(cx, cy, cl, nullptr);
    const int platform = offset >= 1 && offset <= kStationPlatforms ? offset : 0;
    OnWizardTrainAtStation(GameDate.Hour, GameDate.Minute, station, train, platform);
}

} // namespace

void StartDiagramWizard()
{
    // The time-return file holds the wizard running, so that a return which
    // keeps the wizard's timetables finds it so in the file it reloads.
    // Without that file there would be no time to return to: the wizard
    // does not start.
    const int32_t wasActive = g_DiagramWizardActive;
    g_DiagramWizardActive = 1;
    if (GetOptionFlag(kOptionTimeReturn) == 1 && !SaveTimeReturnSlot()) {
        g_DiagramWizardActive = wasActive;
        return;
    }
    g_GameWindows[kDiagramWindow].flags = kDiagramFlagsRunning;
    ClearWizardStopList();
    StepAtDwellingStation();
}

void EndDiagramWizard()
{
    DiagramWizardState& w = g_DiagramWizard;
    if (w.PendingDeparture != 0)
        HandleStationArrival(w.Train, 1);
    ClearHighlightedStructure();
    MarkMapSceneForRebuild();
    for (int id : {kPointWizardWindow, kStationWizardWindow, kPointDetailWindow, kTimetableDetailWindow})
        ShowGameWindow(id, 0);
    g_GameWindows[kDiagramWindow].flags = kDiagramFlagsIdle;
    g_DiagramWizardActive = 0;
    w.PendingDeparture = 0;
    w.Step = 0;
}

void ClearDiagramWizardState()
{
    g_DiagramWizardActive = 0;
    g_DiagramWizard = DiagramWizardState{};
    ClearWizardStopList();
}

void ClearDiagramWizardStep()
{
    g_DiagramWizard.Step = 0;
}

void OnWizardTrainAtPoint(int x, int y, int train, int hour, int minute, DiagramRecord* record, int level,
                          int ordinal)
{
    if (!IsWizardStep(train))
        return;
    DiagramWizardState& w = g_DiagramWizard;
    w.PointX = x;
    w.PointY = y;
    w.PointLevel = level;
    w.PointOrdinal = ordinal;
    w.PointRecord = record;
    w.PointIndex = FindDiagram(static_cast<uint32_t>(x), static_cast<uint32_t>(y), static_cast<uint32_t>(level),
                               ordinal);
    w.ArrivalHour = hour;
    w.ArrivalMinute = minute;
    w.Train = train;
    w.StationIndex = 0;
    w.Platform = 0;
    w.ChoiceCount = kWizardChoiceCount;
    w.AdvisorTopic = kWizardAdvisorTopic;
    // The point becomes the one the point windows show.
    g_SelectedTrackCell = SelectedTrackCell{x, y, level, ordinal};
    g_pSelectedDiagram = record;

    ShowGameWindow(kPointWizardWindow, 1);
    SwapDetailWindow(kTimetableDetailWindow, kPointDetailWindow);
    BuildPointDiagramView(w.Train);
}

void OnWizardTrainAtStation(int hour, int minute, int station, int train, int platform)
{
    if (!IsWizardStep(train) || g_pStationTable == nullptr || station < 0 || station >= kStationCount)
        return;
    StationRecord& record = g_pStationTable->Records[station];
    if (!record.InUse())
        return;
    DiagramWizardState& w = g_DiagramWizard;
    w.ArrivalHour = hour;
    w.ArrivalMinute = minute;
    w.Station = &record;
    w.Train = train;
    w.StationIndex = station;
    w.PointIndex = 0;
    w.Platform = WizardPlatformIndex(platform);
    w.Timetable = g_pStationTimetables != nullptr ? &g_pStationTimetables[station] : nullptr;
    w.AdvisorTopic = kWizardAdvisorTopic;
    // The station becomes the one the station windows show.
    g_SelectedStationCell.X = record.OwnerX;
    g_SelectedStationCell.Y = record.OwnerY;
    g_SelectedStationCell.Level = record.OwnerLevel;
    g_SelectedStationCell.Kind = kKindStation;
    g_SelectedStationCell.StationKind = record.Kind;
    g_pSelectedStation = &record;
    CopyStationName(record);

    LoadStopEntryToWizard(w.Platform);
    LoadStopOptionsToWizard(w.Platform);
    g_SelectedStationPart = w.PlatformCount;

    ShowGameWindow(kStationWizardWindow, 1);
    SwapDetailWindow(kPointDetailWindow, kTimetableDetailWindow);
    BuildStationDiagramView();
    BuildStopDiagramDetail(w.Train, w.Platform);
}

void LoadStopEntryToWizard(int platform)
{
    DiagramWizardState& w = g_DiagramWizard;
    if (w.Station != nullptr)
        w.PlatformCount = StationPlatformCount(*w.Station);
    w.ChoiceCount = kWizardChoiceCount;
    const StationTimetableRecord* record = WizardTimetable();
    if (record == nullptr)
        return;
    w.Action = StopActionLastMatch(GetStopFlags(platform + 1, *record, w.Train));
    LoadStopCalendarToWizard(platform, w.Train);
}

void LoadStopOptionsToWizard(int platform)
{
    DiagramWizardState& w = g_DiagramWizard;
    const StationTimetableRecord* record = WizardTimetable();
    if (record == nullptr)
        return;
    w.Reverse = TestStopFlagBit1(platform + 1, *record, w.Train);
    w.LoadMode = TestStopFlagBit3(platform + 1, *record, w.Train) + 2 * TestStopFlagBit2(platform + 1, *record, w.Train);
}

int LoadStopCalendarToWizard(int platform, int train)
{
    DiagramWizardState& w = g_DiagramWizard;
    w.FirstHour = 0;
    w.FirstMinute = 0;
    w.IntervalHours = 0;
    w.IntervalMinutes = 0;
    w.NotOnStep = 0;
    w.Irregular = 0;
    const StationTimetableRecord* record = w.Timetable;
    if (record == nullptr || train < 0 || train >= kTimetableTrainCount)
        return 0;
    const int accessor = platform + 1;
    const int stored = StopPlatformIndex(accessor);
    const uint16_t flags = GetStopFlags(accessor, *record, train);
    w.WeekdayMode = StopDayType(flags, record->Weekdays[train][stored]);
    w.MonthMode = StopMonthMode(record->Months[train][stored]);
    const bool calendar = w.WeekdayMode == 3 || w.MonthMode == 13;
    if (w.Action != kStopActionDepartures)
        return calendar ? 1 : 0;

    // The wizard offers first departures on the ten-minute step and regular
    // intervals only; anything else is flagged.
    const DepartureScan scan = ScanDepartureMinutes(record->MinuteMaps[stored][train]);
    int interval = scan.Interval;
    if (scan.NoMinute)
        w.NotOnStep = 1;
    if (!scan.NoMinute && scan.First % 10 != 0) {
        w.NotOnStep = 1;
        interval = 0;
    }
    if (scan.Irregular) {
        w.Irregular = 1;
        interval = 0;
    }
    if (w.NotOnStep == 0 && w.Irregular == 0) {
        w.FirstHour = scan.First / 60;
        w.FirstMinute = scan.First % 60;
        w.IntervalHours = interval / 60;
        w.IntervalMinutes = interval % 60;
    }
    return w.NotOnStep != 0 || w.Irregular != 0 || calendar ? 1 : 0;
}

void InstallDiagramWizard()
{
    g_GameHooks.RecordWizardStop = RecordWizardStop;
    g_GameHooks.OnWizardTrainAtStation = OnWizardTrainAtStation;
}

void RemoveDiagramWizard()
{
    ReleaseHook(g_GameHooks.RecordWizardStop, RecordWizardStop);
    ReleaseHook(g_GameHooks.OnWizardTrainAtStation, OnWizardTrainAtStation);
}
