/*
 * Draws the game's comment text in a scrolling box beside the face of its advisor, reading both
 * from g_MessageDisplay and resizing the window's record first.
 */
#include "ui/windows/game/CommentWindow.h"

#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiFrames.h"
#include "ui/UiIcons.h"
#include "ui/UiSizes.h"
#include "core/GameWindowIds.h"

namespace {

constexpr int kCommentTextWidth = 370;
constexpr int kCommentFaceWidth = 101;
constexpr int kCommentBoxX = 97;
constexpr int kCommentHeight = 114;
constexpr uint32_t kCommentFrameColour = 0xFFFFFF;

} // namespace

void DrawCommentWindow(int x, int y, int alpha)
{
    const int width = ScaleUiSizeForFont(kCommentTextWidth);
    GameWindowRecord& w = g_GameWindows[kCommentWindow];
    // The record is resized every frame, so it follows the scaled text width; an unscaled 370
    // gives 370 + 101 = 471.
    w.width = width + kCommentFaceWidth;
    w.height = kCommentHeight;
    DrawScrollingTextBox(kCommentWindow, kCommentBoxX, 0, width, kCommentHeight, g_MessageDisplay.CommentText, 0, alpha,
                         kCommentFrameColour);
    // The text came with its advisor and that advisor's expression.
    DrawAdvisorFace(g_MessageDisplay.LastCommentKey, g_MessageDisplay.CommentValue, static_cast<float>(x),
                    static_cast<float>(y), alpha);
}
