#include "ui/CabView.h"

#include "core/GameClockState.h"
#include "core/GameWindowIds.h"
#include "core/WorldPointers.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/GameWindows.h"
#include "ui/TrainCamera.h"

namespace {

// The windows that keep the cab view running whatever the camera does: the
// title window, the full-screen sequences of windows 54 to 59, and the
// diagram window under the confirmation window.
constexpr int kCabKeepWindows[] = {kTitleWindow,   kNoFundsWindow,   kAchievementWindow, kTrillionWindow,
                                   kAttractWindow, kGameStartWindow, kRunWindow};
constexpr int kCabCameraMode = 2;

bool IsSelectedTrainPlaced()
{
    const int train = g_SelectedTrain;
    return g_pTrainOperation != nullptr && g_pTrainOperation->IsTrainSlotUsed(train) &&
           g_pTrainOperation->placed[train] != 0;
}

} // namespace

int CanUseCabView()
{
    if (IsGameWindowOpen(kConfirmWindow) && IsGameWindowOpen(kDiagramWindow))
        return 1;
    for (int window : kCabKeepWindows)
        if (IsGameWindowOpen(window))
            return 1;
    if (g_TimeSpeed.PauseFlags[kPauseFlagMessage] != 0)
        return 1;
    const int mode = GetTrainCameraMode();
    const bool toolsClosed = AreToolWindowsClosed();
    return mode == kCabCameraMode && IsSelectedTrainPlaced() && toolsClosed ? 1 : 0;
}
