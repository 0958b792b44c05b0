#include "ui/windows/events/MessageWindow.h"

#include "render/GLib.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiFrame.h"
#include "ui/UiFrames.h"
#include "ui/UiIcons.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"
#include "core/GameWindowIds.h"

namespace {

constexpr int kMessageTextWidth = 300;
constexpr int kMessageFaceWidth = 101;
constexpr int kMessageBoxHeight = 114;
constexpr int kMessageBoxX = 97;
constexpr uint32_t kMessageFrameColour = 0xFFFFFF;
constexpr int kMessageTitleSize = 4;

} // namespace

void DrawMessageWindow(int /*x*/, int /*y*/, int alpha)
{
    const int topic = g_MessageDisplay.Group;
    const int entry = g_MessageDisplay.Id;
    const bool known = topic >= 0 && topic < kMessageGroupCount && entry >= 0 && entry < kMessagesPerGroup;
    const MessageTableEntry* message = known ? &g_MessageTable[topic * kMessagesPerGroup + entry] : nullptr;

    // An urgent message keeps its place while the windows slide.
    const int o = message && message->kind == kMessageUrgent ? g_UiDrawOffsetY : 0;
    const int w300 = ScaleUiSize(kMessageTextWidth, kMessageWindow);
    GameWindowRecord& w = g_GameWindows[kMessageWindow];
    w.x = g_UiScreenWidth - g_UiOriginX - (w300 + kMessageFaceWidth) + 22;
    w.y = g_UiScreenHeight - g_UiOriginY - 117;
    w.width = w300 + kMessageFaceWidth;
    w.height = kMessageBoxHeight;

    if (!IsGameWindowOpen(kMenuBarWindow) || !message)
        return;
    // The text starts one line down: the sender's title takes the first line
    // (drawn where the text would begin, it covered the text's first words).
    DrawScrollingTextBox(kMessageWindow, kMessageBoxX, -o, w300, kMessageBoxHeight, message->text, 1, alpha,
                         kMessageFrameColour);
    DrawWindowText(w.x + 117, w.y + 4 - o, kMessageTitleSize, alpha, kTextDarkColour, 0, g_AdvisorTitles[topic]);
    DrawAdvisorFace(topic, g_MessageDisplay.Face, static_cast<float>(w.x), static_cast<float>(w.y - o), alpha);
}
