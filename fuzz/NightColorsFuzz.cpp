// The night-light colours "Data\night.dat", read where the program reads
// them: the defaults of a fresh world (ui/GameSetup).
#include "fuzz/FuzzSupport.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "ui/GameSetup.h"
#include "core/NightColors.h"
#include "core/GameStateBlocks.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/UiFrame.h"
#include "ui/UiTextures.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// What SetNewGameDefaults changes besides the colours, put back after each
// input.
struct Saved {
    // Sized from the global itself, so the two memcpy calls that use sizeof(g_NightColors) stay
    // within this buffer if the table grows.
    uint8_t NightColors[sizeof(g_NightColors)];
    GameHooks Hooks;
    // Only this word of g_GameStateBlocks is kept. If the defaults come to change another member
    // of it, that member needs its own field here, or its value carries over into the next input.
    int32_t WindowFlagWord;
    GameClockState Clock;
    GameDateRecord Date;
    TimeSpeedState Speed;
    // The window table, the interface textures' entries and message queue,
    // the timetable stamps.
    GameWindowRecord Windows[kGameWindowCount];
    int32_t WindowStack[kGameWindowCount];
    int32_t ActiveWindow, ActiveMenuWindow;
    UiTextureEntry UiTextures[kUiTextureCount];
    AdvisorFaceEntry AdvisorFaces[kAdvisorFaceCount];
    GameMessageQueue Messages;
    TimetableStamp PointStamps[kTimetableStampCount], StationStamps[kTimetableStampCount];
};

} // namespace

DOVRIN_FUZZ_TARGET(NightColors)
{
    FuzzSetUp();
    // Being static, the snapshot is taken once, on the first input, after FuzzSetUp and before the
    // defaults first run. Later inputs skip the lambda and are put back to that same state, so
    // differences cannot build up from one input to the next.
    static const Saved original = [] {
        Saved s;
        std::memcpy(s.NightColors, g_NightColors, sizeof(g_NightColors));
        s.Hooks = g_GameHooks;
        s.WindowFlagWord = g_GameStateBlocks.WindowFlagWord;
        s.Clock = g_GameClock;
        s.Date = GameDate;
        s.Speed = g_TimeSpeed;
        std::memcpy(s.Windows, g_GameWindows, sizeof(s.Windows));
        std::memcpy(s.WindowStack, g_WindowStack, sizeof(s.WindowStack));
        s.ActiveWindow = g_ActiveWindow;
        s.ActiveMenuWindow = g_ActiveMenuWindow;
        std::memcpy(s.UiTextures, g_UiTextures, sizeof(s.UiTextures));
        std::memcpy(s.AdvisorFaces, g_AdvisorFaces, sizeof(s.AdvisorFaces));
        s.Messages = g_MessageQueue;
        // The length comes from the global here and from the saved array when copying back, so
        // both must hold kTimetableStampCount stamps.
        std::copy(std::begin(g_PointStamps), std::end(g_PointStamps), s.PointStamps);
        std::copy(std::begin(g_StationStamps), std::end(g_StationStamps), s.StationStamps);
        return s;
    }();
    // The file has to be in place before SetNewGameDefaults, which does the reading.
    FuzzWriteFile("Data/night.dat", data, size);
    {
        FuzzInWorkDir inWorkDir;
        // Default hooks replace the installed ones, so the defaults run without callbacks set
        // earlier in the process.
        g_GameHooks = GameHooks{};
        SetNewGameDefaults();
    }
    // Each field of Saved needs both a capture in the lambda and a line here; the order among
    // these lines does not matter, as they are plain copies.
    std::memcpy(g_NightColors, original.NightColors, sizeof(g_NightColors));
    g_GameHooks = original.Hooks;
    g_GameStateBlocks.WindowFlagWord = original.WindowFlagWord;
    g_GameClock = original.Clock;
    GameDate = original.Date;
    g_TimeSpeed = original.Speed;
    std::memcpy(g_GameWindows, original.Windows, sizeof(original.Windows));
    std::memcpy(g_WindowStack, original.WindowStack, sizeof(original.WindowStack));
    g_ActiveWindow = original.ActiveWindow;
    g_ActiveMenuWindow = original.ActiveMenuWindow;
    std::memcpy(g_UiTextures, original.UiTextures, sizeof(original.UiTextures));
    std::memcpy(g_AdvisorFaces, original.AdvisorFaces, sizeof(original.AdvisorFaces));
    g_MessageQueue = original.Messages;
    std::copy(std::begin(original.PointStamps), std::end(original.PointStamps), g_PointStamps);
    std::copy(std::begin(original.StationStamps), std::end(original.StationStamps), g_StationStamps);
    return 0;
}

DOVRIN_FUZZ_SEEDS(NightColors)
{
    AddRunFileSeed(context, "Data/night.dat", seeds);
}
