/*
 * Checks the business climate from its raw wave up to the hourly index step, all through the
 * shared g_BusinessClimate state. The wave reads the three periods from that state, the seeding
 * draws them from the real time counter, and the hourly update moves the index towards the wave
 * and may post a message to a shareholder. The random generator and the state are set by hand
 * where a result depends on them.
 */
#include "AccountsFixture.h"

#include "platform/PlatRand.h"
#include "core/GameOptions.h"

namespace {

TEST_F(AccountsTest, ClimateWaveStaysAtMostOneHundred)
{
    g_BusinessClimate = BusinessClimateState{0, 200, 1'600, 10'000, 0};
    int32_t highest = INT32_MIN, lowest = INT32_MAX;
    for (int64_t hour = 0; hour < 20'000; hour += 7) {
        const int32_t v = CalcBusinessClimateWave(hour * 3'600'000, 0, 90, 270);
        highest = std::max(highest, v);
        lowest = std::min(lowest, v);
    }
    EXPECT_LE(highest, 100);
    EXPECT_GE(lowest, -100);
    EXPECT_GT(highest, 30);
    EXPECT_LT(lowest, -30);
    // All three waves at their extremes: w2 = 50, w1 = -150, w3 = -100 at
    // hour 0 with phases 90, 90 and 90 (sines at a quarter turn): (50 + 150
    // + 100) / 3 = 100; the bonuses do not lift it further.
    g_ClimateBonusSource = [] { return int32_t{25}; };
    EXPECT_EQ(CalcBusinessClimateWave(0, 90, 90, 90), 100);
    g_ClimateBonusSource = nullptr;
    EXPECT_EQ(CalcBusinessClimateWave(0, 90, 90, 90), 100);
    EXPECT_EQ(CalcBusinessClimateWave(0, 270, 270, 270), -100);
    EXPECT_EQ(CalcBusinessClimateWave(0, 0, 0, 0), 0);
}

TEST_F(AccountsTest, ClimateSeedsFromTheRealTimeCounter)
{
    g_GameClock.RealTimeMs = 12'345;
    SeedBusinessClimate();
    const BusinessClimateState first = g_BusinessClimate;
    PlatSrand(12'345);
    // The draws must come in this order, phase first, because each one advances the same
    // generator.
    EXPECT_EQ(first.Phase, PlatRand() % 360);
    EXPECT_EQ(first.Period1, PlatRand() % 100 + 150);
    EXPECT_EQ(first.Period2, PlatRand() % 700 + 1'400);
    EXPECT_EQ(first.Period3, PlatRand() % 4'000 + 8'000);
    // A period of 0 draws new periods before the wave is taken.
    g_BusinessClimate = BusinessClimateState{};
    // RealTimeMs is still 12,345, so the redraw repeats the first Period1.
    CalcBusinessClimateWave(0, 0, 0, 0);
    EXPECT_EQ(g_BusinessClimate.Period1, first.Period1);
}

TEST_F(AccountsTest, HourlyClimateMovesAThirdAndNotifiesHolders)
{
    g_BusinessClimate = BusinessClimateState{90, 200, 1'600, 10'000, -50};
    g_GameClock.Time = 0;
    g_StockRecords[0].Group = 1;
    g_StockRecords[0].SharesHeld = 1;
    g_OptionTable[kOptionStockCommentary].flag = 1;
    PlatSrand(3);
    UpdateBusinessClimate();
    // Wave 100 at hour 0 with phase 90: (100 - 100) / 3 = 0.
    EXPECT_EQ(g_BusinessClimate.Index, 0);
    EXPECT_EQ(s_Posted, (std::vector<Posted>{{5, 4, 7000}}));
    s_Posted.clear();
    g_BusinessClimate.Index = 94;
    // The new index is (wave + 2 x old) / 3: (100 + 188) / 3 = 96.
    UpdateBusinessClimate();
    EXPECT_EQ(g_BusinessClimate.Index, 96);
    EXPECT_TRUE(s_Posted.empty());
    g_StockRecords[0].SharesHeld = 0;
    g_BusinessClimate.Index = -50;
    // The same rise from -50 as before, but without shares held nothing is posted.
    UpdateBusinessClimate();
    EXPECT_TRUE(s_Posted.empty());
}

} // namespace
