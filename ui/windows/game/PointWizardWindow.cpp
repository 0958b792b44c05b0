/*
 * Draws the wizard's question at a point: the advisor's text and face on top, the shared route
 * controls below and the continue button last. DrawPointWizardWindow also writes the window's size
 * and tells g_DiagramWizard which advisor entry and expression are in use. The position is left
 * alone, and must already be in the window's record, since the route controls read it there.
 */
#include "ui/windows/game/PointWizardWindow.h"

#include "ui/DiagramWizard.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/PointScheduleEdits.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiIcons.h"
#include "ui/UiSizes.h"
#include "ui/windows/game/PointRouteControls.h"
#include "core/GameWindowIds.h"

namespace {

constexpr int kPwwTextWidth = 300;
constexpr int kPwwFaceWidth = 101;
constexpr int kPwwHeight = 250;
constexpr int kPwwTextX = 100;
constexpr int kPwwTextHeight = 65;
constexpr uint32_t kPwwTextFrame = 0xFFFFFF;
constexpr int kPwwFaceX = 3;
constexpr int kPwwBoxWidth = 80;
// The controls stand where window 31 has them, moved by this much.
constexpr int kPwwControlsDx = 33;
constexpr int kPwwControlsDy = 24;
constexpr int kPwwContinueX = 121;
constexpr int kPwwContinueY = 109;
constexpr int kPwwContinueWidth = 370;
constexpr int kPwwContinueItem = 3;

} // namespace

void DrawPointWizardWindow(int x, int y, int alpha)
{
    const int id = kPointWizardWindow;
    const int a = ScaleUiSize(kPwwTextWidth, id);
    GameWindowRecord& w = g_GameWindows[id];
    // Only the text's share scales; the face column stays 101 wide. Unscaled that makes 300 + 101
    // = 401.
    w.width = a + kPwwFaceWidth;
    w.height = kPwwHeight;

    // The question: the advisor's message of the wizard's topic, with the
    // face of its expression. A topic outside the table has no message.
    DiagramWizardState& wizard = g_DiagramWizard;
    wizard.AdvisorEntry = kPointWizardAdvisorEntry;
    const int topic = wizard.AdvisorTopic;
    // The table is flat, one block of kMessagesPerGroup entries per topic, so the topic has to be
    // checked before it is used as an index.
    const MessageTableEntry* message = topic >= 0 && topic < kMessageGroupCount
                                           ? &g_MessageTable[topic * kMessagesPerGroup + kPointWizardAdvisorEntry]
                                           : nullptr;
    DrawScrollingTextBox(id, kPwwTextX, 0, a, kPwwTextHeight, message ? message->text : nullptr, 0, alpha,
                         kPwwTextFrame);
    // Without a message the text box is still drawn, but no face, and the last expression stays in
    // the wizard's state.
    if (message) {
        wizard.AdvisorExpression = message->face;
        DrawAdvisorFace(topic, message->face, static_cast<float>(x + kPwwFaceX), static_cast<float>(y), alpha);
    }

    // The controls show the train in g_SelectedTrain, so that has to be the wizard's train at this
    // point.
    DrawPointRouteControls(id, kPointWizardRoutePart, kPwwControlsDx, kPwwControlsDy, ScaleUiSize(kPwwBoxWidth, id),
                           alpha);
    DrawOptionButtonText(id, kPointWizardContinuePart, kPwwContinueX, kPwwContinueY,
                         ScaleUiSize(kPwwContinueWidth, id), kPwwContinueItem, alpha);
}
