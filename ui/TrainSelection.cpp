#include "ui/GameWindows.h"
#include "ui/TrainSelection.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/GameWindowIds.h"
#include "ui/GameMessages.h"
#include "ui/PointDiagramView.h"
#include "trains/TrainOperation.h"
#include "ui/WizardStopList.h"
#include "ui/TrainTypeListScroll.h"
#include "world/CursorInfo.h"

#include <algorithm>
#include <cstring>

uint8_t g_TrainPlatformMarks[60][kSelectionPlatforms] = {};
int32_t g_SelectedPlatform = 0;
int32_t g_SelectedTrainPlatform = 0;

namespace {

// "ウィザード中は列車の変更ができません。"
constexpr int kWizardRefusalGroup = 2;
constexpr int kWizardRefusalId = 15;
constexpr int kWizardRefusalMs = 7000;

// Refuses a change of the selection while the diagram wizard runs: it works
// on the train it started with.
bool RefusedByWizard()
{
    if (g_DiagramWizardActive == 0)
        return false;
    PostGameMessage(kWizardRefusalGroup, kWizardRefusalId, kWizardRefusalMs);
    return true;
}

void ClearTrainMarks()
{
    std::memset(g_TrainMarks, 0, sizeof(g_TrainMarks));
}

void ClearPlatformMarks()
{
    std::memset(g_TrainPlatformMarks, 0, sizeof(g_TrainPlatformMarks));
}

// What every change of the selected train ends with: the purchase list
// shows its type, and the open point and station windows show the train.
void FollowSelectedTrain()
{
    ShowSelectedTrainTypeInList();
    RebuildOpenDiagramViews();
}

} // namespace

void SelectTrain(int train)
{
    if (RefusedByWizard())
        return;
    if (train < 0 || train >= kTrainCount)
        return;

    // The wizard's stops belong to the train they were recorded for.
    if (train != g_SelectedTrain)
        ClearWizardStopList();
    ClearTrainMarks();
    g_SelectedTrain = train;
    g_TrainMarks[train] = 1;
    ClearPlatformMarks();
    if (GetOptionFlag(kOptionPlatformTimetables) == 1)
        std::fill(std::begin(g_TrainPlatformMarks[train]), std::end(g_TrainPlatformMarks[train]), 1);

    // The diagram window edits one train at a time.
    if (IsGameWindowOpen(kDiagramWindow)) {
        ClearTrainMarks();
        g_TrainMarks[train] = 1;
    }
    FollowSelectedTrain();
}

void SelectTrainPlatform(int combined)
{
    if (RefusedByWizard())
        return;
    const int platforms = g_SelectedStationPart;
    if (platforms <= 0 || platforms > kSelectionPlatforms || combined < 0)
        return;
    const int train = combined / platforms;
    const int platform = combined % platforms;
    if (train >= kTrainCount)
        return;

    ClearPlatformMarks();
    g_SelectedTrainPlatform = combined;
    g_TrainPlatformMarks[train][platform] = 1;
    g_SelectedTrain = train;

    for (int t = 0; t < kTrainCount; ++t) {
        const uint8_t* marks = g_TrainPlatformMarks[t];
        g_TrainMarks[t] = std::any_of(marks, marks + platforms, [](uint8_t m) { return m != 0; }) ? 1 : 0;
    }

    if (IsGameWindowOpen(kDiagramWindow)) {
        ClearPlatformMarks();
        g_TrainPlatformMarks[train][platform] = 1;
    }
    g_SelectedPlatform = platform;
    FollowSelectedTrain();
}

void SyncTrainPlatformSelection()
{
    for (int t = 0; t < kTrainCount; ++t)
        std::fill(std::begin(g_TrainPlatformMarks[t]), std::end(g_TrainPlatformMarks[t]), g_TrainMarks[t]);
}
