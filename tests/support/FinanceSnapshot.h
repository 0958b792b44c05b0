#pragma once
// The economy's records (accounts, stocks, loans, interest, climate and the
// clock they read) saved when made and put back when it goes: around the
// economy's tests and the fuzz targets of its save sections.
#include "core/GameClockState.h"
#include "sim/Accounts.h"
#include "sim/BusinessClimate.h"
#include "sim/InterestRate.h"
#include "sim/Loans.h"
#include "sim/Stocks.h"

#include <cstring>

struct FinanceSnapshot {
    FinanceBlock Finance = g_Finance;
    StockRecord Stocks[kStockCount];
    LoanRecord Loans[kLoanCount];
    InterestRateState Rate = g_InterestRate;
    MoneyTierState Tier = g_MoneyTier;
    GameDateRecord Date = GameDate;
    GameClockState Clock = g_GameClock;
    BusinessClimateState Climate = g_BusinessClimate;
    StockPageState StockPage = g_StockPage;
    LoanPageState LoanPage = g_LoanPage;
    int64_t Base = g_ConsumptionTaxBase;
    int64_t Daily[kFinanceDailyArrays][kFinanceDailyDays];
    FinanceSnapshot()
    {
        std::memcpy(Stocks, g_StockRecords, sizeof(Stocks));
        std::memcpy(Loans, g_LoanRecords, sizeof(Loans));
        std::memcpy(Daily, g_FinanceDaily, sizeof(Daily));
    }
    FinanceSnapshot(const FinanceSnapshot&) = delete;
    FinanceSnapshot& operator=(const FinanceSnapshot&) = delete;
    ~FinanceSnapshot()
    {
        g_Finance = Finance;
        std::memcpy(g_StockRecords, Stocks, sizeof(Stocks));
        std::memcpy(g_LoanRecords, Loans, sizeof(Loans));
        g_InterestRate = Rate;
        g_MoneyTier = Tier;
        GameDate = Date;
        g_GameClock = Clock;
        g_BusinessClimate = Climate;
        g_StockPage = StockPage;
        g_LoanPage = LoanPage;
        g_ConsumptionTaxBase = Base;
        std::memcpy(g_FinanceDaily, Daily, sizeof(Daily));
    }
};
