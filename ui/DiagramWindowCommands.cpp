/*
 * Routes a command of the open diagram window to the wizard's buttons, the stop table or the train
 * list. The buttons are tried first; after that g_DiagramWizardActive decides which of the two
 * lists is live. Both lists let ComputeScrollBar work before they test the command as a row.
 */
#include "ui/DiagramWindowCommands.h"

#include "core/GameSections.h"
#include "trains/TrainPoses.h"
#include "ui/TrainSelection.h"
#include "ui/UiCommands.h"
#include "ui/WizardStopList.h"
#include "ui/DiagramWizardCommands.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/TrainRows.h"
#include "ui/UiInput.h"
#include "ui/windows/game/DiagramWindow.h"
#include "core/GameWindowIds.h"

#include <algorithm>

namespace {

bool DwcStopTable(int command)
{
    WizardStopList& list = g_WizardStopList;
    const int count = std::clamp(list.Count, 0, kWizardStopCount);
    if (count == 0)
        return false;
    const int rows = std::max(g_WizardStopRows, 1);
    int current = list.Current;
    int first = list.FirstRow;
    // Clamped so that a stale first row brought back into range does not pass for a scroll: 12
    // stops in 5 rows allow 0..7.
    const int oldFirst = std::clamp(first, 0, std::max(0, count - rows));
    const bool moved = ComputeScrollBar(kPartScrollTrack, &current, &first, count, rows, 1);
    list.FirstRow = first;
    if (moved || first != oldFirst) {
        list.Current = current;
        return true;
    }
    const int r = command - kPartFirstRow;
    if (r < 0 || r >= rows)
        return false;
    // With FirstRow 4, a click on row 2 chooses stop 6.
    list.Current = std::clamp(list.FirstRow + r, 0, count - 1);
    // The first row follows so that the current stop stays in view.
    list.FirstRow = std::clamp(list.FirstRow, std::max(0, list.Current - rows + 1), list.Current);
    return true;
}

bool DwcTrainList(int command)
{
    // A copy, so that a changed selection goes through SelectTrain. The top row is passed
    // directly, hence the comparison with oldTop below.
    int selected = g_SelectedTrain;
    const int oldTop = std::clamp(g_TrainListTop, 0, std::max(0, g_TrainListLength - g_TrainListRows));
    if (ComputeScrollBar(kPartScrollTrack, &selected, &g_TrainListTop, g_TrainListLength, g_TrainListRows, 0)) {
        SelectTrain(selected);
        return true;
    }
    if (g_TrainListTop != oldTop)
        return true;
    const int r = command - kTrainListCellPart;
    if (r < 0 || r >= std::min(g_TrainListRows, kTrainListMaxRows))
        return false;
    const int train = TrainListRowTrain(r);
    SelectTrain(train);
    return true;
}

} // namespace

bool HandleDiagramWindowCommand(int command)
{
    if (!IsGameWindowOpen(kDiagramWindow))
        return false;
    if (HandleDiagramWizardButton(command))
        return true;
    // Returns either way, so kPartClose does not close the window while the wizard runs.
    if (g_DiagramWizardActive != 0)
        return DwcStopTable(command);
    if (DwcTrainList(command))
        return true;
    if (command == kPartClose) {
        CloseGameWindowIfOpen(kDiagramWindow);
        return true;
    }
    return false;
}
