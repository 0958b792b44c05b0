/*
 * Draws a plate at the given position and, centred on it, the text that g_StatusTextIndex selects;
 * the window's size is written back in each frame.
 */
#include "ui/windows/events/StatusWindow.h"

#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiSizes.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "core/GameWindowIds.h"

int32_t g_StatusTextIndex = 0;

namespace {

constexpr int kStatusPlateWidth = 390;
constexpr int kStatusPlateHeight = 114;
constexpr float kStatusPlatePictureWidth = 128.0f;
constexpr int kStatusTextSize = 1;

} // namespace

void DrawStatusWindow(int x, int y, int alpha)
{
    const int w390 = ScaleUiSize(kStatusPlateWidth, kStatusWindow);
    GameWindowRecord& w = g_GameWindows[kStatusWindow];
    w.width = w390;
    w.height = kStatusPlateHeight;
    DrawCommandPlate(x, y, alpha, static_cast<float>(w390) / kStatusPlatePictureWidth, 1.0f);

    const int index = g_StatusTextIndex;
    // The plate is already drawn, so a bad index leaves it empty. With 150 items a window, index
    // 305 is item 5 of window 2.
    if (index < 0 || index >= kGameWindowCount * kWindowTextItems)
        return;
    DrawWindowTextScaled(x + w390 / 2, y + 4, kStatusTextSize, alpha, 1.0f, 1.0f, kTextLightColour, 1,
                         GetWindowText(index / kWindowTextItems, index % kWindowTextItems));
}
