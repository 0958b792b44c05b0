/*
 * Gives a test a game clock whose inputs it controls. SetUp copies the live globals, then
 * overwrites many of them with a fixed start: 9:00 on 1 April 2008, a counter at 0, and freshly
 * initialised hooks and step slots. A test then moves s_Now and may call InstallRecorder, after
 * which the installed steps append their names to s_Log for it to compare. TearDown writes the
 * copies back.
 */
#pragma once
#include "support/OpenWindowSet.h"
#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/Calendar.h"
#include "sim/GameClock.h"
#include "sim/SimTicks.h"
#include "core/Weather.h"
#include "support/SimClockSnapshot.h"
#include "ui/WindowTableServices.h"
#include "support/KeptSavedState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

// The clock, the calendar records, the periodic step slots and the windows
// under a test's control: a fake millisecond counter, a set of open
// windows, and a log the installed slots write to. Everything is put back
// afterwards.
class GameClockTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    // Static because FakeNow is handed over as a plain function and the recorder's lambdas capture
    // nothing, so neither has a fixture object to read. Static data outlives a test, which is why
    // SetUp clears these three.
    static inline uint32_t s_Now = 0;
    static inline OpenWindowSet s_OpenWindows;
    static inline std::vector<std::string> s_Log;

    static uint32_t FakeNow() { return s_Now; }
    static void Log(const std::string& entry) { s_Log.push_back(entry); }

    void SetUp() override
    {
        // The copies must come before the resets below; taken later, they would hold the test's
        // start state and TearDown would restore that.
        m_Saved.Take();
        m_Slots = g_SimTickSlots;
        m_Hooks = g_GameHooks;
        // The options are copied but not reset here, so a test must set the ones it depends on.
        std::memcpy(m_Options, g_OptionTable, sizeof(m_Options));
        m_Language = g_LanguageIndex;
        m_Sandbox = g_SandboxMode;

        s_Now = 0;
        s_OpenWindows.clear();
        s_Log.clear();
        SetGameClockTimeSource(FakeNow);
        g_GameHooks = GameHooks{};
        InstallWindowTableServices();
        g_SimTickSlots = SimTickSlots{};
        g_GameClock = GameClockState{0, 0, 0};
        GameDate = GameDateRecord{2008, 4, 1, 9, 0, 0, 2, 0};
        g_TimeSpeed = TimeSpeedState{kDefaultSpeedFactor, kDefaultSpeedSetting, 0, {}};
        g_FrameDeltaMs = 0;
        g_ClockFreeze = 0;
        g_CalendarView = CalendarView{2008, 4, 1};
        g_CalendarViewFollow = 0;
        ClearCalendarMarks();
        std::memset(g_YearlyValue, 0, sizeof(g_YearlyValue));
        g_LanguageIndex = 0;
        g_CraneWorking = 0;
        g_SandboxMode = 0;
        g_DiagramWizardActive = 0;
    }

    void TearDown() override
    {
        SetGameClockTimeSource(nullptr);
        m_Saved.Restore();
        g_SimTickSlots = m_Slots;
        g_GameHooks = m_Hooks;
        std::memcpy(g_OptionTable, m_Options, sizeof(m_Options));
        g_LanguageIndex = m_Language;
        g_SandboxMode = m_Sandbox;
    }

    // Every slot logs its name (with its argument, where it has one); the
    // money tier answers `s_MoneyTierResult`.
    static inline int32_t s_MoneyTierResult = 0;
    // Call it from the test, after SetUp has replaced the slots. Set s_MoneyTierResult afterwards,
    // since it goes back to 0 here; the lambda reads it when called, so the answer may change
    // between steps.
    static void InstallRecorder()
    {
        s_MoneyTierResult = 0;
        SimTickSlots& s = g_SimTickSlots;
        s.TakeFinanceSnapshot = [] { Log("snapshot"); };
        s.ChargeTrainRunningCosts = [](int midnight) { Log(midnight ? "trains midnight" : "trains"); };
        s.RecomputeAreaStats = [] { Log("area"); };
        s.SmoothAreaPools = [] { Log("pools"); };
        s.UpdateBusinessClimate = [] { Log("climate"); };
        s.UpdatePropertyStats = [] { Log("property"); };
        s.ScanNearbyProperties = [] { Log("nearby"); };
        s.UpdateLandPriceRow = [] { Log("land"); };
        s.UpdateConstructionAnimations = [] { Log("animations"); };
        s.ChargeStationUpkeep = [](int midnight) { Log(midnight ? "stations midnight" : "stations"); };
        s.UpdateFactoryProduction = [] { Log("factories"); };
        s.RunConstructionProgress = [] { Log("construction"); };
        s.GrowEdgeLines = [] { Log("edge lines"); };
        s.ChargePortUpkeep = [] { Log("ports"); };
        s.UpdateMoneyTier = [] {
            Log("money tier");
            return s_MoneyTierResult;
        };
        s.UpdateDailyAccounts = [] { Log("accounts"); };
        s.UpdateStockPrices = [] { Log("stocks"); };
        s.ProcessLoansDueToday = [] { Log("loans due"); };
        s.CheckLoanDueDates = [] { Log("loan dates"); };
        s.UpdateInterestRate = [] { Log("interest"); };
        s.SetEventDailyRoll = [](int slot, int roll) { Log("dice " + std::to_string(slot) + " " + std::to_string(roll)); };
        s.PayStockDividends = [] { Log("dividends"); };
        // This goes into the hooks, not the slots, and leaves again when TearDown restores
        // m_Hooks. Group 0, id 2 and 7000 ms log "message 0/2 7000".
        g_GameHooks.PostGameMessage = [](int group, int id, int ms) {
            Log("message " + std::to_string(group) + "/" + std::to_string(id) + " " + std::to_string(ms));
        };
    }

    // Adds each comparison as 0 or 1. The whole entry must match, so counting "trains" leaves out
    // "trains midnight".
    static int Count(const std::string& entry)
    {
        int n = 0;
        for (const std::string& e : s_Log)
            n += e == entry;
        return n;
    }

private:
    SimClockSnapshot m_Saved;
    SimTickSlots m_Slots;
    GameHooks m_Hooks;
    GameOptionEntry m_Options[kGameOptionCount];
    int32_t m_Language = 0;
    int32_t m_Sandbox = 0;
};
