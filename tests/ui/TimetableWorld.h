/*
 * Lends the tests a small, known state of the timetable globals for the lifetime of one object.
 * The constructor saves the globals, replaces them and builds the views; the destructor writes the
 * saved values back. Tests change the record directly through SetEntry or its public arrays, then
 * call Select or Rebuild so that the views match it, and read the result with MinuteSet and
 * MinuteCount. As the state is global, two of these objects must be destroyed in reverse order of
 * their creation.
 */
#pragma once
// A station with its timetable for the timetable windows' tests: a
// structure world with one station of `tracks` platforms (slot 0, owner
// cell (80, 50) on level 2), one initialised timetable record as the block
// of g_pStationTimetables, the station shown (g_SelectedStationCell and its
// platform count) and the views built. No train table. Everything the
// windows, the commands and the edits read or write is put back afterwards.
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/WorldPointers.h"
#include "ui/StationDiagramView.h"
#include "trains/StationTimetable.h"
#include "ui/TrainSelection.h"
#include "ui/GameOptionsApply.h"
#include "ui/windows/game/TargetPanel.h"
#include "world/CursorInfo.h"
#include "world/StructureFixture.h"

#include <cstring>
#include <memory>

constexpr int kTimetableWorldX = 80;
constexpr int kTimetableWorldY = 50;
constexpr int kTimetableWorldLevel = 2;

class TimetableWorld {
public:
    // The views are copied in the initialiser list, before the body changes a global; the
    // remaining saves must likewise stay above the first assignment to a global.
    explicit TimetableWorld(int tracks = 2)
        : m_View(std::make_unique<StationDiagramView>(g_StationTimetableView)),
          m_Detail(std::make_unique<StopDiagramDetail>(g_StopDetailView))
    {
        std::memcpy(m_Marks, g_TrainMarks, sizeof m_Marks);
        std::memcpy(m_PlatformMarks, g_TrainPlatformMarks, sizeof m_PlatformMarks);
        std::memcpy(m_Name, g_StationNameBuffer, sizeof m_Name);
        m_Selected = g_SelectedTrain;
        m_Platform = g_SelectedPlatform;
        m_TrainPlatform = g_SelectedTrainPlatform;
        m_StationPart = g_SelectedStationPart;
        m_StationCell = g_SelectedStationCell;
        m_Station = g_pSelectedStation;
        m_Option = g_OptionTable[kOptionPlatformTimetables];
        m_Shared = g_StopEntriesShared;
        m_Block = g_pStationTimetables;
        m_Trains = g_pTrainOperation;
        m_Step = g_MinuteStep;
        m_Wizard = g_DiagramWizardActive;

        // Code under test runs without trains unless a test installs its own table after this
        // constructor.
        g_pTrainOperation = nullptr;
        g_DiagramWizardActive = 0;
        g_MinuteStep = 1;
        g_StopEntriesShared = 1;
        g_OptionTable[kOptionPlatformTimetables].flag = 0;
        Record = std::make_unique<StationTimetableRecord>();
        InitStationTimetable(*Record);
        // The block is a single record, so only station index 0 may be used with it.
        g_pStationTimetables = Record.get();
        Station = &Structures.PlaceStation(0, kStationGround, tracks, 5, 0, kTimetableWorldX, kTimetableWorldY,
                                           kTimetableWorldLevel);
        // Brings the map columns up to date with the new station before the views are built from
        // the picked cell.
        Structures.UpdateAllColumns();
        g_SelectedStationCell = SelectedStationCell{kTimetableWorldX, kTimetableWorldY, kTimetableWorldLevel, 5, 0, 0};
        g_SelectedStationPart = tracks;
        g_pSelectedStation = Station;
        std::memset(g_TrainMarks, 0, sizeof g_TrainMarks);
        std::memset(g_TrainPlatformMarks, 0, sizeof g_TrainPlatformMarks);
        g_SelectedTrain = 0;
        g_SelectedPlatform = 0;
        g_SelectedTrainPlatform = 0;
        // Comes last, because the views are built from the record, the shown station and the
        // selection set above.
        Rebuild();
    }
    // The body runs before the members are destroyed, so the saved copies are still valid, and the
    // globals have let go of Record and Station by the time those are freed.
    ~TimetableWorld()
    {
        g_StationTimetableView = *m_View;
        g_StopDetailView = *m_Detail;
        std::memcpy(g_TrainMarks, m_Marks, sizeof m_Marks);
        std::memcpy(g_TrainPlatformMarks, m_PlatformMarks, sizeof m_PlatformMarks);
        std::memcpy(g_StationNameBuffer, m_Name, sizeof m_Name);
        g_SelectedTrain = m_Selected;
        g_SelectedPlatform = m_Platform;
        g_SelectedTrainPlatform = m_TrainPlatform;
        g_SelectedStationPart = m_StationPart;
        g_SelectedStationCell = m_StationCell;
        g_pSelectedStation = m_Station;
        g_OptionTable[kOptionPlatformTimetables] = m_Option;
        g_StopEntriesShared = m_Shared;
        g_pStationTimetables = m_Block;
        g_pTrainOperation = m_Trains;
        g_MinuteStep = m_Step;
        g_DiagramWizardActive = m_Wizard;
    }
    // A copy would have a destructor of its own and put the globals back a second time.
    TimetableWorld(const TimetableWorld&) = delete;
    TimetableWorld& operator=(const TimetableWorld&) = delete;

    // Option 52 on: one entry per platform (the entries no longer shared).
    static void SetPerPlatform(bool on)
    {
        g_OptionTable[kOptionPlatformTimetables].flag = on ? 1 : 0;
        g_StopEntriesShared = on ? 0 : 1;
    }
    // Selects train t (and marks it only), at platform p with option 52.
    static void Select(int train, int platform = 0)
    {
        std::memset(g_TrainMarks, 0, sizeof g_TrainMarks);
        std::memset(g_TrainPlatformMarks, 0, sizeof g_TrainPlatformMarks);
        g_SelectedTrain = train;
        g_SelectedPlatform = platform;
        // The train and its platform are marked both ways, so the same call serves tests with
        // option 52 on and off.
        g_TrainMarks[train] = 1;
        g_TrainPlatformMarks[train][platform] = 1;
        Rebuild();
    }
    static void Rebuild()
    {
        BuildStationDiagramView();
        // Built after the station view and for the current selection, so the globals must be set
        // before Rebuild is called.
        BuildStopDiagramDetail(g_SelectedTrain, g_SelectedPlatform);
    }

    // Entry (t, platform index p) written straight: flags, and departures
    // from `first` every `interval` minutes (none when first is negative).
    void SetEntry(int t, int p, uint16_t flags, int first = -1, int interval = 0)
    {
        Record->Flags[t][p] = flags;
        // Old departures are cleared first, so a negative `first` leaves the entry empty. The map
        // is indexed [platform][train], the reverse of Flags. Weekdays and months are left as they
        // are.
        std::memset(Record->MinuteMaps[p][t], 0, kMinuteMapBytes);
        for (int m = first; m >= 0 && m < kMinutesPerDay; m += interval) {
            // The earliest minute of a byte is its highest bit: minute 435 is byte 54, remainder
            // 3, so 0x80 >> 3 = 0x10.
            Record->MinuteMaps[p][t][m / 8] |= static_cast<uint8_t>(0x80 >> (m % 8));
            // Interval 0 means one departure; without this break the loop would stay on the same
            // minute for ever.
            if (interval <= 0)
                break;
        }
    }
    // There is no range check: `minute` must lie from 0 to kMinutesPerDay - 1.
    bool MinuteSet(int t, int p, int minute) const
    {
        return (Record->MinuteMaps[p][t][minute / 8] & (0x80 >> (minute % 8))) != 0;
    }
    int MinuteCount(int t, int p) const
    {
        int n = 0;
        for (int m = 0; m < kMinutesPerDay; ++m)
            n += MinuteSet(t, p, m) ? 1 : 0;
        return n;
    }

    StructureWorld Structures;
    std::unique_ptr<StationTimetableRecord> Record;
    // Points into Structures, and is valid as long as this object lives.
    StationRecord* Station = nullptr;

private:
    std::unique_ptr<StationDiagramView> m_View;
    std::unique_ptr<StopDiagramDetail> m_Detail;
    uint8_t m_Marks[60]{};
    uint8_t m_PlatformMarks[60][kSelectionPlatforms]{};
    char16_t m_Name[kStationNameUnits]{};
    int32_t m_Selected = 0, m_Platform = 0, m_TrainPlatform = 0, m_StationPart = 0;
    SelectedStationCell m_StationCell{};
    StationRecord* m_Station = nullptr;
    GameOptionEntry m_Option{};
    int32_t m_Shared = 1;
    StationTimetableRecord* m_Block = nullptr;
    CTrainOperation* m_Trains = nullptr;
    int32_t m_Step = 1;
    int32_t m_Wizard = 0;
};
