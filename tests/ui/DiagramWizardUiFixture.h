/*
 * Puts the tests into the middle of a running wizard, at its station step, without loading a game
 * or laying track. SetUp first copies the globals, then points the train and station globals at
 * objects owned by the fixture and fills the wizard state from them; a test then changes that
 * state, draws a window or sends a command. TearDown puts the copies back before the base class
 * cleans up, the reverse of SetUp's order, so the two must be kept in step when a global is added.
 */
#pragma once
// The diagram wizard's windows and commands on the recording device: a
// timetable record for the wizard's station, a station table with one named
// station, a train table whose train 4 is on the track, windows 13 and 34
// open and placed, and every wizard, request and option global the windows
// and commands touch put back after each test.
#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/SaveSections.h"
#include "ui/SessionCommands.h"
#include "core/SlotFiles.h"
#include "core/WorldPointers.h"
#include "ui/DiagramWizard.h"
#include "ui/StationDiagramView.h"
#include "trains/StationTimetable.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/WizardStopList.h"
#include "ui/DiagramWizardCommands.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiPart.h"
#include "ui/windows/game/StationWizardWindow.h"
#include "world/StationTable.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <array>
#include <cstring>
#include <memory>

class DiagramWizardUiFixture : public WindowContentsFixture {
protected:
    // The train on the track; SetUp makes it both the selected train and the wizard's.
    static constexpr int kTrain = 4;
    static constexpr int kStation = 7;

    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        // The values go into Saved by position, and many neighbours are plain integers, so a
        // global put in the wrong place could still compile and be restored into another one.
        // Their order has to follow the struct's.
        m_Saved = Saved{g_DiagramWizard,     g_DiagramWizardActive, g_DiagramWizardRequest, g_WizardStopList,
                        g_ConfirmRequest,    g_GuideList,           g_WarningRequest,       g_GameStartRequest,
                        g_RunWithFade,       g_CurrentSlot,         g_CurrentSlotKind,      g_WizardTimeReturn,
                        g_KeepWizardSchedules, g_SelectedTrain,     g_pTrainOperation,      g_pStationTable,
                        g_StopEntriesShared, g_MinuteStep,          g_ActiveWindow,         g_ActiveMenuWindow};
        for (int option : kOptions)
            m_Options[OptionSlot(option)] = g_OptionTable[option];
        m_View = std::make_unique<StationDiagramView>(g_StationTimetableView);

        Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Trains.get();
        Stations = std::make_unique<CStationTable>();
        g_pStationTable = Stations.get();
        Timetable = std::make_unique<StationTimetableRecord>();
        InitStationTimetable(*Timetable);
        // Train 4 is on the track, train 5 bought but not placed.
        Trains->slotType[kTrain] = 1;
        Trains->placed[kTrain] = 1;
        Trains->slotType[5] = 1;
        // The size of the literal counts its terminating zero, so the name ends properly in the
        // record.
        std::memcpy(Stations->Records[kStation].Name, u"中央駅", sizeof u"中央駅");

        g_InGameUi = 1;
        g_SelectedTrain = kTrain;
        g_StopEntriesShared = 0;
        g_MinuteStep = 1;
        g_DiagramWizardActive = 1;
        g_DiagramWizardRequest = 0;
        g_WizardStopList = WizardStopList{};
        g_GameStartRequest = 0;
        g_RunWithFade = 0;
        g_WizardTimeReturn = 0;
        g_KeepWizardSchedules = 0;
        for (int option : kOptions)
            g_OptionTable[option].flag = 0;
        std::fill(std::begin(g_TimeSpeed.PauseFlags), std::end(g_TimeSpeed.PauseFlags), 0);

        g_DiagramWizard = DiagramWizardState{};
        g_DiagramWizard.Train = kTrain;
        g_DiagramWizard.StationIndex = kStation;
        // Points into the fixture's own table, as the timetable pointer does into its own record;
        // both objects live as long as the fixture.
        g_DiagramWizard.Station = &Stations->Records[kStation];
        g_DiagramWizard.Timetable = Timetable.get();
        g_DiagramWizard.Action = kStopActionStay;

        OpenWindow(kMenuBarWindow);
        OpenWindow(kDiagramWindow);
        ShowGameWindow(kStationWizardWindow, 1);
        // The diagram window places both step windows under itself.
        for (int id : {33, kStationWizardWindow}) {
            g_GameWindows[id].x = 20;
            g_GameWindows[id].y = 200;
        }
    }
    void TearDown() override
    {
        const Saved& s = m_Saved;
        g_DiagramWizard = s.Wizard;
        g_DiagramWizardActive = s.Active;
        g_DiagramWizardRequest = s.Request;
        g_WizardStopList = s.Stops;
        g_ConfirmRequest = s.Confirm;
        g_GuideList = s.Guide;
        g_WarningRequest = s.Warning;
        g_GameStartRequest = s.StartRequest;
        g_RunWithFade = s.Fade;
        g_CurrentSlot = s.Slot;
        g_CurrentSlotKind = s.SlotKind;
        g_WizardTimeReturn = s.TimeReturn;
        g_KeepWizardSchedules = s.Keep;
        g_SelectedTrain = s.Selected;
        // The fixture's objects are freed when it is destroyed, after this, so the globals must
        // stop pointing at them here.
        g_pTrainOperation = s.Trains;
        g_pStationTable = s.Stations;
        g_StopEntriesShared = s.Shared;
        g_MinuteStep = s.MinuteStep;
        g_ActiveWindow = s.ActiveWindow;
        g_ActiveMenuWindow = s.ActiveMenu;
        for (int option : kOptions)
            g_OptionTable[option] = m_Options[OptionSlot(option)];
        g_StationTimetableView = *m_View;
        WindowContentsFixture::TearDown();
    }

    static void SetOption(int option, bool on) { g_OptionTable[option].flag = on ? 1 : 0; }
    // A top edge of -1 marks a part that has no hit area. ClearHits writes that mark, so calling
    // it before a draw makes Registered tell what this draw added.
    static bool Registered(int part) { return g_UiParts[part].HitTop != -1; }
    static void ClearHits()
    {
        for (UiPart& p : g_UiParts) {
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
    }

    std::unique_ptr<CTrainOperation> Trains;
    std::unique_ptr<CStationTable> Stations;
    std::unique_ptr<StationTimetableRecord> Timetable;

private:
    static constexpr std::array<int, 3> kOptions{52, 59, 60};
    // Maps an option number to its place in m_Options: 52 to 0, 59 to 1 and anything else to 2,
    // which is right for 60 alone. A new entry in kOptions needs a case here and a larger array,
    // or it would share place 2 with 60.
    static int OptionSlot(int option) { return option == 52 ? 0 : option == 59 ? 1 : 2; }

    struct Saved {
        DiagramWizardState Wizard;
        int32_t Active, Request;
        WizardStopList Stops;
        ConfirmRequest Confirm;
        GuideListRequest Guide;
        WarningRequest Warning;
        int StartRequest, Fade;
        int32_t Slot, SlotKind, TimeReturn, Keep, Selected;
        CTrainOperation* Trains;
        CStationTable* Stations;
        int32_t Shared, MinuteStep, ActiveWindow, ActiveMenu;
    };
    Saved m_Saved{};
    std::array<GameOptionEntry, 3> m_Options{};
    std::unique_ptr<StationDiagramView> m_View;
};
