/*
 * Keeps a slowly moving economic index that follows the mean of three sine waves plus an optional
 * bonus. UpdateBusinessClimate moves the stored index a third of the way to the wave, may post a
 * message about the change and now and then redraws a period. All functions share
 * g_BusinessClimate, whose zeroed periods make the first wave calculation seed it.
 */
#include "math/ScalarMath.h"
#include "sim/BusinessClimate.h"

#include <algorithm>
#include <cmath>

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "platform/PlatRand.h"
#include "sim/Accounts.h"
#include "sim/Stocks.h"

BusinessClimateState g_BusinessClimate = {};
int32_t (*g_ClimateBonusSource)() = nullptr;

namespace {

constexpr int kClimateGroup = 5;

int32_t ClimateSine(float amplitude, int64_t hours, int32_t period, int32_t phase)
{
    // Taking the remainder first keeps the float small and exact in long games. The period must be
    // above 0.
    const float angle = kTwoPi * static_cast<float>(hours % period) / static_cast<float>(period) +
                        kTwoPi * static_cast<float>(phase) / 360.0f;
    return static_cast<int32_t>(amplitude * std::sin(angle));
}

bool ClimatePeriodsSet()
{
    const BusinessClimateState& c = g_BusinessClimate;
    return c.Period1 > 0 && c.Period2 > 0 && c.Period3 > 0;
}

} // namespace

int32_t SeedBusinessClimate()
{
    BusinessClimateState& c = g_BusinessClimate;
    PlatSrand(static_cast<uint32_t>(g_GameClock.RealTimeMs));
    c.Phase = PlatRand() % 360;
    c.Period1 = PlatRand() % 100 + 150;
    c.Period2 = PlatRand() % 700 + 1400;
    c.Period3 = PlatRand() % 4000 + 8000;
    // The periods must be set before this call, because the wave function calls back here while
    // one of them is not positive.
    c.Index = CalcBusinessClimateWave(g_GameClock.Time, c.Phase, c.Phase, c.Phase);
    return c.Index;
}

int32_t CalcBusinessClimateWave(int64_t timeMs, int32_t phaseA, int32_t phaseB, int32_t phaseC)
{
    // A period of 0 (or, from damaged data, below it) draws new ones.
    if (!ClimatePeriodsSet())
        SeedBusinessClimate();
    const BusinessClimateState& c = g_BusinessClimate;
    const int64_t h = timeMs / 3'600'000;
    const int32_t w1 = ClimateSine(-150.0f, h, c.Period2, phaseB);
    const int32_t w2 = ClimateSine(50.0f, h, c.Period1, phaseA);
    const int32_t w3 = ClimateSine(-100.0f, h, c.Period3, phaseC);
    // Subtracting the two negative amplitudes adds them: the peak is (50 + 150 + 100) / 3 = 100
    // before the bonus.
    int32_t v = (w2 - w1 - w3) / 3;
    if (g_ClimateBonusSource)
        v += g_ClimateBonusSource();
    return std::min(v, 100);
}

void UpdateBusinessClimate()
{
    BusinessClimateState& c = g_BusinessClimate;
    // Read before the wave, which may reseed and overwrite Index.
    const int32_t old = c.Index;
    const int32_t wave = CalcBusinessClimateWave(g_GameClock.Time, c.Phase, c.Phase, c.Phase);
    // With old 30 and wave 60 this gives 40; the rise of 10 selects kind 4.
    const int32_t now = (wave + 2 * old) / 3;
    c.Index = now;
    if (GetOptionFlag(kOptionStockCommentary) == 1 && TotalSharesHeld() != 0) {
        int kind = 0;
        if (now > old + 8)
            kind = 4;
        else if (now > old + 4)
            kind = 3;
        if (now < old - 8)
            kind = 7;
        else if (now < old - 4)
            kind = 6;
        if (kind != 0)
            PostEconomyMessage(kClimateGroup, kind);
    }
    if (PlatRand() % 240 == 0)
        c.Period1 = PlatRand() % 100 + 150;
    if (PlatRand() % 720 == 0)
        c.Period2 = PlatRand() % 700 + 1400;
    if (PlatRand() % 2400 == 0)
        c.Period3 = PlatRand() % 4000 + 8000;
}

int32_t GetBusinessClimate() { return g_BusinessClimate.Index; }
