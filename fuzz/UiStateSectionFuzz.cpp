// Save section 3, the interface state (app/GameSections): the window records,
// the two topmost-window ids and the message repeat guards read into the
// window table and the message queue, then windows opened and closed on the
// loaded table and the guards counted down.
#include "fuzz/FuzzSupport.h"

#include "core/GameClockState.h"
#include "app/GameSections.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "core/GameWindowIds.h"

#include <cstring>
#include <vector>

namespace {

// Copies the window table, the window stack, the active-window ids, the message queue and the
// clock values out of the globals and back, so the fuzz target and the seed writer can change them
// freely. Take comes before the first change and Restore after the last one. In between, the
// target loads a section and works on it, while the seed writer fills the globals and has the
// section's own writer turn them into bytes.
struct UiStateFuzzSaved {
    GameWindowRecord Windows[kGameWindowCount];
    int32_t Stack[kGameWindowCount];
    int32_t Active;
    int32_t ActiveMenu;
    GameMessageQueue Queue;
    TimeSpeedState Speed;
    int32_t FrameDelta;

    void Take()
    {
        std::memcpy(Windows, g_GameWindows, sizeof(Windows));
        std::memcpy(Stack, g_WindowStack, sizeof(Stack));
        Active = g_ActiveWindow;
        ActiveMenu = g_ActiveMenuWindow;
        Queue = g_MessageQueue;
        Speed = g_TimeSpeed;
        FrameDelta = g_FrameDeltaMs;
    }
    void Restore() const
    {
        std::memcpy(g_GameWindows, Windows, sizeof(Windows));
        std::memcpy(g_WindowStack, Stack, sizeof(Stack));
        g_ActiveWindow = Active;
        g_ActiveMenuWindow = ActiveMenu;
        g_MessageQueue = Queue;
        g_TimeSpeed = Speed;
        g_FrameDeltaMs = FrameDelta;
    }
};

} // namespace

DOVRIN_FUZZ_TARGET(UiStateSection)
{
    FuzzSetUp();
    // Static storage keeps the tables off the stack; Take refills the record on each run.
    static UiStateFuzzSaved saved;
    saved.Take();
    if (LoadUiStateSection(data, size)) {
        for (int id : {12, 22, 9, 48, 61, 60}) {
            ShowGameWindow(id, 1);
            ToggleGameWindow(id);
        }
        UpdateWindowStack(g_ActiveWindow);
        g_FrameDeltaMs = 500;
        UpdateMessageGuards();
        // The writer gets a bare pointer, so the buffer must already have the full section size.
        std::vector<uint8_t> again(kUiStateSectionSize);
        SaveUiStateSection(again.data());
    }
    saved.Restore();
    return 0;
}

DOVRIN_FUZZ_SEEDS(UiStateSection)
{
    (void)context;
    UiStateFuzzSaved saved;
    saved.Take();
    std::vector<uint8_t> bytes(kUiStateSectionSize);

    CopyWindowDefaults();
    ClearMessageGuards();
    SaveUiStateSection(bytes.data());
    AddSeed("defaults.bin", bytes, seeds);

    ShowGameWindow(kTrainWindow, 1);
    ShowGameWindow(kStockExchangeWindow, 1);
    ShowGameWindow(kCommentWindow, 1);
    g_GameWindows[kStockExchangeWindow].x = 300;
    // These are entries 131 and 327. The values lie on either side of the 500 that the target puts
    // in g_FrameDeltaMs.
    g_MessageQueue.guards[2 * 64 + 3] = 1;
    g_MessageQueue.guards[5 * 64 + 7] = 9000;
    SaveUiStateSection(bytes.data());
    AddSeed("open-windows.bin", bytes, seeds);
    saved.Restore();
}
