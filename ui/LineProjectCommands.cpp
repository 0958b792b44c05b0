/*
 * Takes the player's commands for the shown line project and turns them into changes to its
 * record, then into construction. Placing or turning edits the record and raises
 * g_LinePlanChanged; UpdateShownLinePlan must run afterwards to refresh the budget and
 * g_LinePlanBuildable, which the approval reads. Asking for approval changes no record: it opens
 * the confirmation, and the yes answer taken by HandleLineProjectConfirmation starts the edge line
 * and books the cost.
 */
#include "ui/LineProjectCommands.h"

#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "sim/Prices.h"
#include "trains/EdgeLines.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/LineProjects.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "core/GameWindowIds.h"

#include <algorithm>

namespace {

constexpr int kLpcNoticeMs = 7000;
// Message group and id of the notices and of the question.
constexpr int kLpcNoticeGroup = 3;
constexpr int kLpcStartedFirstId = 29; // 29 high-speed, 30 maglev
constexpr int kLpcUnsuitableId = 31;
constexpr int kLpcAskGroup = 1;
constexpr int kLpcConstructionId = 34;
constexpr int kLpcNoMoneyId = 6;
constexpr int kLpcQuestionId = 8;
constexpr int kLpcAllPartBits = 15;

bool IsLocked(const LineProjectRecord& record)
{
    return record.State == kLineProjectComplete || record.Decided != 0;
}

// Writes both coordinates whatever the direction, so a later turn just switches which one counts
// as the position. One pixel of the map part is one cell: a pointer 250 pixels right of HitLeft
// gives P = 237 after the clamp.
void PlaceOnMap(LineProjectRecord& record)
{
    const UiPart& map = g_UiParts[kLineProjectMapPart];
    record.P = std::clamp(g_PointerX - map.HitLeft, kLinePlanLow, kLinePlanClickHigh);
    record.Q = std::clamp(g_PointerY - map.HitTop, kLinePlanLow, kLinePlanClickHigh);
}

void AskToApprove(const LineProjectRecord& record)
{
    if (g_MoneyTier.GameOver != 0) {
        ShowGameOverNotice();
        return;
    }
    if (g_LinePlanBuildable != 1) {
        // A decided project also evaluates to not buildable, so this test keeps the unsuitable
        // notice from appearing for a line already approved.
        if (record.State == 0 && record.Decided == 0)
            PostGameMessage(kLpcNoticeGroup, kLpcUnsuitableId, kLpcNoticeMs);
        return;
    }
    if (g_MapConstructionMode == 1) {
        PostGameMessage(kLpcAskGroup, kLpcConstructionId, kLpcNoticeMs);
        return;
    }
    if (record.Decided != 0)
        return;
    if (CanAfford(WrapNeg(record.Budget[kLineBudgetTotal]), kLpcAskGroup, kLpcNoMoneyId) == 0)
        return;
    g_ConfirmRequest = {kLineProjectConfirmKind, 0, kLpcAskGroup, kLpcQuestionId};
    ShowGameWindow(kConfirmWindow, 1);
}

} // namespace

bool HandleLineProjectCommand(int command)
{
    if (g_ActiveWindow != kLineProjectWindow)
        return false;
    if (command == kCmdLineHighSpeedTab || command == kCmdLineMaglevTab) {
        // Needs the two tab ids to be consecutive: 307 gives mode 0, 308 gives mode 1.
        g_LineProjectMode = command - kCmdLineHighSpeedTab;
        g_LinePlanChanged = 1;
        return false;
    }
    if (command == kPartClose) {
        ShowGameWindow(kLineProjectWindow, 0);
        return false;
    }
    LineProjectRecord& record = g_LineProjects[ShownLineProject()];
    const bool turn = command == kCmdLineDirection || command == kCmdTabKey;
    // While the map is held, a command that gets this far, the approval included, counts as a
    // placement unless it is a turn.
    const bool place = command == kLineProjectMapPart || g_HeldPart == kLineProjectMapPart;
    if (turn || place) {
        if (IsLocked(record))
            return true;
        if (turn)
            record.Direction ^= 1;
        else
            PlaceOnMap(record);
        g_LinePlanChanged = 1;
        return true;
    }
    if (command == kCmdLineApprove) {
        AskToApprove(record);
        return true;
    }
    return false;
}

bool HandleLineProjectConfirmation(int command)
{
    if (!IsGameWindowOpen(kConfirmWindow) || g_ConfirmRequest.kind != kLineProjectConfirmKind)
        return false;
    if (command == kPartCancel) {
        ShowGameWindow(kConfirmWindow, 0);
        return true;
    }
    if (command != kPartAction)
        return false;
    const int line = ShownLineProject();
    LineProjectRecord& record = g_LineProjects[line];
    const int orientation = record.Direction & 1;
    // Only a line that this answer starts is announced and paid for: a
    // decided project or a line already under way is not started again.
    if (record.Decided == 0 && g_pEdgeLines != nullptr && g_pEdgeLines->lines[line].growth == 0) {
        // Whether the line started is read from growth, which was 0 just before; a start that
        // leaves it at 0 is neither announced nor charged.
        SetEdgeLine(line, orientation == 1 ? record.Q : record.P, orientation);
        if (g_pEdgeLines->lines[line].growth != 0) {
            PostGameMessage(kLpcNoticeGroup, kLpcStartedFirstId + line, kLpcNoticeMs);
            record.Decided = 1;
            CalcEdgeLineCost(1, line, kLpcAllPartBits, orientation, record.P, record.Q);
        }
    }
    ShowGameWindow(kConfirmWindow, 0);
    return true;
}
