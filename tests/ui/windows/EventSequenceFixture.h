#pragma once
// The game's event sequences (the picture windows 54 to 56 and the game
// start, window 58) driven frame by frame like the benchmark run: on top of
// what the run's fixture keeps, the pending event, the pictures' and the
// game start's own state, the start flags and the stock records are saved
// and put back around each test.
#include "BenchmarkRunFixture.h"

#include "core/GameSections.h"
#include "ui/SessionCommands.h"
#include "sim/Accounts.h"
#include "sim/Stocks.h"
#include "trains/StationTimetable.h"
#include "ui/windows/events/EventPictureSequence.h"
#include "ui/windows/events/GameStartSequence.h"

#include <cstring>
#include <memory>

class EventSequenceTest : public RunSequenceTest {
protected:
    void SetUp() override
    {
        RunSequenceTest::SetUp();
        m_Saved = std::make_unique<Saved>();
        Saved& s = *m_Saved;
        s.MoneyTier = g_MoneyTier;
        s.PictureStep = g_EventPictureStep;
        s.SavedSpeed = g_EventSavedSpeed;
        s.Wizard = g_GameStartWizard;
        s.KeepsMusic = g_StartKeepsMusic;
        s.StartKind = g_StartKindFlag;
        s.WizardRequest = g_DiagramWizardRequest;
        s.SlotKind = g_CurrentSlotKind;
        s.StopEntriesShared = g_StopEntriesShared;
        std::memcpy(s.Stocks, g_StockRecords, sizeof s.Stocks);
        std::memcpy(s.GameName, g_GameHeader.GameName, sizeof s.GameName);

        g_MoneyTier.PendingEvent = 0;
        g_EventPictureStep = 0;
        g_EventSavedSpeed = EventSavedSpeed{};
        g_GameStartWizard = 0;
        g_StartKeepsMusic = 0;
        g_StartKindFlag = 0;
        g_DiagramWizardRequest = 0;
        g_CurrentSlotKind = 2;
        g_CurrentSlot = 30;
        g_InGameUi = 1;
    }
    void TearDown() override
    {
        const Saved& s = *m_Saved;
        g_MoneyTier = s.MoneyTier;
        g_EventPictureStep = s.PictureStep;
        g_EventSavedSpeed = s.SavedSpeed;
        g_GameStartWizard = s.Wizard;
        g_StartKeepsMusic = s.KeepsMusic;
        g_StartKindFlag = s.StartKind;
        g_DiagramWizardRequest = s.WizardRequest;
        g_CurrentSlotKind = s.SlotKind;
        g_StopEntriesShared = s.StopEntriesShared;
        std::memcpy(g_StockRecords, s.Stocks, sizeof s.Stocks);
        std::memcpy(g_GameHeader.GameName, s.GameName, sizeof s.GameName);
        RunSequenceTest::TearDown();
    }

    // One frame of a picture window or of the game start after a frame of
    // `dt` ms.
    static int PictureFrame(int window, int32_t dt)
    {
        g_FrameDeltaMs = dt;
        switch (window) {
        case kNoFundsWindow:
            return DrawNoFundsSequence(0, 0, 255);
        case kTrillionWindow:
            return DrawTrillionSequence(0, 0, 255);
        default:
            return DrawAchievementSequence(0, 0, 255);
        }
    }
    static int StartFrame(int32_t dt)
    {
        g_FrameDeltaMs = dt;
        return DrawGameStartSequence(0, 0, 255);
    }

private:
    struct Saved {
        MoneyTierState MoneyTier;
        int32_t PictureStep;
        EventSavedSpeed SavedSpeed;
        int32_t Wizard, KeepsMusic, StartKind, WizardRequest, SlotKind, StopEntriesShared;
        StockRecord Stocks[kStockCount];
        char16_t GameName[kGameNameUnits];
    };
    std::unique_ptr<Saved> m_Saved;
};
