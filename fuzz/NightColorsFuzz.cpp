// The night-light colours "Data\night.dat", read where the program reads
// them: the defaults of a fresh world (ui/GameSetup).
#include "fuzz/FuzzSupport.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "ui/GameSetup.h"
#include "core/NightColors.h"
#include "core/GameStateBlocks.h"

#include <cstring>

namespace {

// What SetNewGameDefaults changes besides the colours, put back after each
// input.
struct Saved {
    uint8_t NightColors[sizeof(g_NightColors)];
    GameHooks Hooks;
    int32_t WindowFlagWord;
    GameClockState Clock;
    GameDateRecord Date;
    TimeSpeedState Speed;
};

} // namespace

DOVRIN_FUZZ_TARGET(NightColors)
{
    FuzzSetUp();
    static const Saved original = [] {
        Saved s;
        std::memcpy(s.NightColors, g_NightColors, sizeof(g_NightColors));
        s.Hooks = g_GameHooks;
        s.WindowFlagWord = g_GameStateBlocks.WindowFlagWord;
        s.Clock = g_GameClock;
        s.Date = GameDate;
        s.Speed = g_TimeSpeed;
        return s;
    }();
    FuzzWriteFile("Data/night.dat", data, size);
    {
        FuzzInWorkDir inWorkDir;
        g_GameHooks = GameHooks{};
        SetNewGameDefaults();
    }
    std::memcpy(g_NightColors, original.NightColors, sizeof(g_NightColors));
    g_GameHooks = original.Hooks;
    g_GameStateBlocks.WindowFlagWord = original.WindowFlagWord;
    g_GameClock = original.Clock;
    GameDate = original.Date;
    g_TimeSpeed = original.Speed;
    return 0;
}

DOVRIN_FUZZ_SEEDS(NightColors)
{
    AddRunFileSeed(context, "Data/night.dat", seeds);
}
