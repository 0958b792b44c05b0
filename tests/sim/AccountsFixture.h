/*
 * Lets tests of the economy work on the real global records without leaking into one another.
 * SetUp first copies the globals into m_Saved, then clears the records and puts in a message
 * recorder and empty services; TearDown destroys the copy, whose destructor writes the values
 * back. A second fixture adds a one-type train catalogue and a train in slot 0, and has to run the
 * base SetUp first, since that one clears the train pointers.
 */
#pragma once
#include "core/GameClockState.h"
#include "support/OpenWindowSet.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/BusinessClimate.h"
#include "sim/InterestRate.h"
#include "sim/Loans.h"
#include "sim/Prices.h"
#include "sim/SimTicks.h"
#include "sim/Stocks.h"
#include "support/FinanceSnapshot.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainCatalogueFixture.h"
#include "trains/TrainOperation.h"
#include "ui/WindowTableServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The economy's records under a test's control: every record cleared,
// posted messages and the calls of the services recorded, open windows
// chosen by the test; everything put back afterwards.
class AccountsTest : public ::testing::Test {
protected:
    struct Posted {
        int Group, Id, Ms;
        bool operator==(const Posted&) const = default;
    };
    // Static because RecordMessage, a static member, has no fixture object to write to. The lists
    // outlive a test, so SetUp empties them.
    static inline std::vector<Posted> s_Posted;
    static inline std::vector<std::string> s_Calls;
    static inline OpenWindowSet s_OpenWindows;

    static void RecordMessage(int group, int id, int ms) { s_Posted.push_back({group, id, ms}); }

    void SetUp() override
    {
        // The copy comes before the first change below; taken later, it would hold cleared values
        // and TearDown would write those back.
        m_Saved = std::make_unique<SavedEconomy>();
        s_Posted.clear();
        s_Calls.clear();
        s_OpenWindows.clear();
        // This replaces the whole table, so the window services and the recorder can only go in
        // after it.
        g_GameHooks = GameHooks{};
        InstallWindowTableServices();
        g_GameHooks.PostGameMessage = RecordMessage;
        g_AccountsServices = AccountsServices{};
        g_PriceServices = PriceServices{};
        g_ClimateBonusSource = nullptr;
        std::memset(&g_Finance, 0, sizeof(g_Finance));
        std::memset(g_FinanceDaily, 0, sizeof(g_FinanceDaily));
        g_ConsumptionTaxBase = 0;
        g_MoneyTier = MoneyTierState{};
        std::memset(g_StockRecords, 0, sizeof(g_StockRecords));
        g_StockPage = StockPageState{};
        std::memset(g_LoanRecords, 0, sizeof(g_LoanRecords));
        g_LoanPage = LoanPageState{};
        g_InterestRate = InterestRateState{};
        g_BusinessClimate = BusinessClimateState{};
        std::memset(g_YearlyValue, 0, sizeof(g_YearlyValue));
        g_SandboxMode = 0;
        g_pTrainOperation = nullptr;
        g_pTrainDataManager = nullptr;
        g_pStationTable = nullptr;
        // The year's close takes a census of the map: the port list empty, so
        // that it stops no freighter.
        g_PortList = PortListState{};
        GameDate = GameDateRecord{2008, 4, 1, 9, 0, 0, 2, 0};
        g_GameClock = GameClockState{0, 0, 0};
    }

    void TearDown() override { m_Saved.reset(); }

    static FinanceRecord& Year0() { return g_Finance.Years[0]; }
    static void SetDate(int year, int month, int day) { GameDate = GameDateRecord{year, month, day, 0, 0, 0, 0, 0}; }
    // Setting Cash alone would leave the totals derived from it stale, hence the UpdateTotals.
    static void SetCash(int64_t cash)
    {
        Year0().Cash = cash;
        UpdateTotals();
    }

private:
    // Copies of everything the tests change.
    struct SavedEconomy {
        FinanceSnapshot Records;
        // These initialisers copy while the object is built; plain arrays cannot be copied that
        // way and are filled in the constructor.
        int32_t (*Bonus)() = g_ClimateBonusSource;
        GameHooks Hooks = g_GameHooks;
        SimTickSlots Slots = g_SimTickSlots;
        AccountsServices Services = g_AccountsServices;
        PriceServices Prices = g_PriceServices;
        int32_t Sandbox = g_SandboxMode;
        GameOptionEntry Options[kGameOptionCount];
        int64_t Yearly[kYearlyValueCount];
        CTrainOperation* Trains = g_pTrainOperation;
        CTrainDataManager* Catalogue = g_pTrainDataManager;
        CStationTable* Stations = g_pStationTable;
        // The one header field copied here. A test that changes another, as GoalsFlagShortfalls
        // does with GoalState, has to save the header itself.
        int64_t StartingFunds = g_GameHeader.StartingFunds;
        std::unique_ptr<AreaStatsState> Area = std::make_unique<AreaStatsState>(g_AreaStats);
        CityStatsState City = g_CityStats;
        PortListState Ports = g_PortList;
        AirportCellState Airport = g_AirportCell;

        SavedEconomy()
        {
            std::memcpy(Options, g_OptionTable, sizeof(Options));
            std::memcpy(Yearly, g_YearlyValue, sizeof(Yearly));
        }
        // Runs when TearDown resets m_Saved. Members are destroyed after this body, so Area still
        // holds its copy here.
        ~SavedEconomy()
        {
            g_ClimateBonusSource = Bonus;
            g_GameHooks = Hooks;
            g_SimTickSlots = Slots;
            g_AccountsServices = Services;
            g_PriceServices = Prices;
            g_SandboxMode = Sandbox;
            std::memcpy(g_OptionTable, Options, sizeof(Options));
            std::memcpy(g_YearlyValue, Yearly, sizeof(Yearly));
            g_pTrainOperation = Trains;
            g_pTrainDataManager = Catalogue;
            g_pStationTable = Stations;
            g_GameHeader.StartingFunds = StartingFunds;
            g_AreaStats = *Area;
            g_CityStats = City;
            g_PortList = Ports;
            g_AirportCell = Airport;
        }
    };
    std::unique_ptr<SavedEconomy> m_Saved;
};

// With a catalogue holding type 0 (1..4 cars, base fare 150) and a train
// table whose slot 0 runs it with two cars.
class AccountsTrainTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        const TrainFileRecordBytes record;
        m_Catalogue.ParseTrainRecords(reinterpret_cast<const uint8_t*>(record.Bytes().data()), 0, 1);
        g_pTrainDataManager = &m_Catalogue;
        Type = FindTrainType(0);
        // A null ends SetUp before Type is used, and gtest then skips the test body.
        ASSERT_NE(Type, nullptr);
        Type->baseFare = 150;
        m_Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = m_Trains.get();
        UseTrain(0, 0, 2);
    }

    // The type goes into two arrays; slotType gets just its low 8 bits, so type 300 would be
    // stored there as 44. formation takes the number of cars, not an index: the running costs of a
    // 2 are those of formations[1].
    void UseTrain(int slot, uint16_t typeId, int cars)
    {
        m_Trains->slotType[slot] = static_cast<uint8_t>(typeId);
        m_Trains->typeId[slot] = typeId;
        m_Trains->formation[slot] = static_cast<uint8_t>(cars);
        m_Trains->placed[slot] = 1;
    }

    TrainTypeRecord* Type = nullptr;
    // Freed with the fixture, after TearDown has put g_pTrainOperation back, so the global never
    // points at a freed table.
    std::unique_ptr<CTrainOperation> m_Trains;

private:
    CTrainDataManager m_Catalogue;
};
