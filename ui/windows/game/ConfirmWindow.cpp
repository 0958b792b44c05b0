#include "ui/windows/game/ConfirmWindow.h"

#include "core/GameWindowIds.h"
#include "core/GameOptions.h"
#include "sim/Prices.h"
#include "trains/TrainPoses.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/UiButtons.h"
#include "ui/UiCommands.h"
#include "ui/UiFrames.h"
#include "ui/UiIcons.h"
#include "ui/UiNumbers.h"
#include "ui/UiSizes.h"
#include "ui/windows/benchmark/TitleScreen.h"

int32_t g_ConfirmFace = -1;

namespace {

constexpr int kConfirmTextWidth = 300;
constexpr int kConfirmNarrowRequester = 44;
constexpr int kConfirmNarrowBy = 36;
constexpr int kConfirmFaceWidth = 101;
constexpr int kConfirmBoxHeight = 50;
constexpr int kConfirmBoxX = 97;
constexpr int kConfirmButtonWidth = 270;
constexpr int kConfirmButtonX = 105;
constexpr int kConfirmSaleValueX = 117;
constexpr int kConfirmSaleValueY = 20;
constexpr uint32_t kConfirmFrameColour = 0xFFFFFF;

// Yes over cancel.
constexpr ConfirmButton kConfirmYes = {kPartAction, 1, 78};
constexpr ConfirmButton kConfirmCancel = {kPartCancel, 3, 96};

ConfirmButtons YesCancel(bool saleValue = false)
{
    return ConfirmButtons{{kConfirmYes, kConfirmCancel, {}}, 2, saleValue};
}

// The windows whose every question is a plain yes or cancel: terrain
// editing, the high-speed project, the options, the train purchase, the
// file pages and the online pages.
bool AsksYesOrCancel(int requester)
{
    switch (requester) {
    case 17: case 18: case 20: case 35: case 46:
        return true;
    default:
        return requester >= 36 && requester <= 44;
    }
}

} // namespace

ConfirmButtons GetConfirmButtons(int requester, int kind, bool timeReturn)
{
    if (requester == kTrainWindow) {
        if (kind == 1)
            return YesCancel(true);
        if (kind == 2 || kind == 3)
            return YesCancel();
        return {};
    }
    if (requester == kDiagramWindow) {
        // Ending the wizard with the time return on: let the time run on,
        // set it back to the wizard's start, or cancel.
        if (kind == 0 && timeReturn)
            return ConfirmButtons{{{kPartSecondAction, 5, 60}, {kPartAction, 4, 78}, {kPartCancel, 6, 96}}, 3,
                                  false};
        if (kind >= 0 && kind <= 4)
            return YesCancel();
        return {};
    }
    if (AsksYesOrCancel(requester))
        return YesCancel();
    return {};
}

void DrawConfirmWindow(int x, int y, int alpha)
{
    if (IsGameWindowOpen(kTitleWindow))
        alpha = static_cast<int>(static_cast<float>(alpha) * g_TitleFade);

    const ConfirmRequest& request = g_ConfirmRequest;
    int textWidth = ScaleUiSize(kConfirmTextWidth, kConfirmWindow);
    if (request.kind == kConfirmNarrowRequester)
        textWidth -= kConfirmNarrowBy;
    GameWindowRecord& w = g_GameWindows[kConfirmWindow];
    w.width = textWidth + kConfirmFaceWidth;
    w.height = kConfirmBoxHeight;

    // A question that names no message of the table shows an empty box and
    // no face.
    const int group = request.messageGroup;
    const int id = request.messageId;
    const bool known = group >= 0 && group < kMessageGroupCount && id >= 0 && id < kMessagesPerGroup;
    const MessageTableEntry* message = known ? &g_MessageTable[group * kMessagesPerGroup + id] : nullptr;

    DrawScrollingTextBox(kConfirmWindow, kConfirmBoxX, 0, textWidth, kConfirmBoxHeight,
                         message ? message->text : nullptr, 0, alpha, kConfirmFrameColour);
    g_ConfirmFace = message ? message->face : -1;
    if (message)
        DrawAdvisorFace(group, g_ConfirmFace, static_cast<float>(x), static_cast<float>(y), alpha);

    const ConfirmButtons buttons =
        GetConfirmButtons(request.kind, request.variant, GetOptionFlag(kOptionTimeReturn) == 1);
    if (buttons.ShowsSaleValue) {
        // Shown only: the sale is booked when the player confirms it.
        DrawMoneyLeftAligned(x + kConfirmSaleValueX, y + kConfirmSaleValueY, CalcTrainSaleValue(g_SelectedTrain, 0),
                             alpha);
    }
    const int buttonWidth = ScaleUiSize(kConfirmButtonWidth, kConfirmWindow);
    for (int i = 0; i < buttons.Count; ++i) {
        const ConfirmButton& b = buttons.Buttons[i];
        DrawOptionButtonText(kConfirmWindow, b.Part, kConfirmButtonX, b.OffsetY, buttonWidth, b.LabelItem, alpha);
    }
}
