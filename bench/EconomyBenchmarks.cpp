// A game day of the periodic steps on the generated city: 1,440 minute
// steps through the clock (with the hour and day steps they bring), the
// economy installed in their slots, an empty train table and the map's
// stations. The day runs from 31 May 23:59 so that it carries the June
// dividend, the month's consumption tax and the daily stock, loan and
// interest steps.

#include "core/GameClockState.h"
#include "core/GameSections.h"
#include "core/WorldPointers.h"
#include "platform/PlatRand.h"
#include "sim/Accounts.h"
#include "sim/AccountsHooks.h"
#include "sim/GameClock.h"
#include "sim/InterestRate.h"
#include "sim/Loans.h"
#include "sim/SimTicks.h"
#include "sim/Stocks.h"
#include "tests/support/GeneratedMapWorld.h"
#include "trains/TrainOperation.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMinutesPerDay = 1'440;

void StartEconomyDay()
{
    GameDate = GameDateRecord{2009, 5, 31, 23, 59, 0, 0, 0};
    SetGameClock();
}

void BM_EconomyGameDay(benchmark::State& state)
{
    GeneratedMapWorld world;
    if (!world.Load()) {
        state.SkipWithError("the generated map does not load");
        return;
    }
    const SimTickSlots slots = g_SimTickSlots;
    auto trains = std::make_unique<CTrainOperation>();
    CTrainOperation* previousTrains = g_pTrainOperation;
    g_pTrainOperation = trains.get();
    InstallEconomy();
    g_GameHeader.StartingFunds = 5'000'000'000;
    InitAccounts();
    ResetStockRecords();
    for (int i = 0; i < kStockCount; i += 5)
        g_StockRecords[i].SharesHeld = 100'000;
    FillInterestHistory();
    for (int i = 0; i < 10; ++i)
        g_LoanRecords[i] = LoanRecord{1, 0, 100'000'000, 5'000'000, 2010 + i, 6, 1, i};
    g_TimeSpeed.PauseFlags[kPauseFlagStart] = 0;
    for (auto _ : state) {
        PlatSrand(1);
        StartEconomyDay();
        g_StockRecords[0].History[0] = -7;
        for (int m = 0; m < kMinutesPerDay; ++m)
            AdvanceGameMinute();
        benchmark::DoNotOptimize(g_Finance.Years[0].Cash);
        // Exactly one day step moved the prices on.
        if (g_StockRecords[0].History[1] != -7) {
            state.SkipWithError("the economy's day step did not run once");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kMinutesPerDay);
    g_SimTickSlots = slots;
    g_pTrainOperation = previousTrains;
}
BENCHMARK(BM_EconomyGameDay)->Unit(benchmark::kMillisecond);

} // namespace
