#include "ui/UiSizes.h"

#include "core/GameOptions.h"
#include "core/GameWindowIds.h"

namespace {

// Width factors by window id and language. Most windows share one row;
// windows 0 and 1 (title and menu bar) are wider in language 4, windows 12
// and 35 are wider in language 0 too, and the full-screen and message windows
// 49..59 and 62 keep their size.
const float kUiWidthRowTitle[kUiWidthTableLanguages] = {1.0f, 1.1f, 1.2f, 1.2f, 1.28f, 1.2f, 1.0f, 1.0f, 1.0f};
const float kUiWidthRowCommon[kUiWidthTableLanguages] = {1.0f, 1.1f, 1.2f, 1.2f, 1.26f, 1.2f, 1.0f, 1.0f, 1.0f};
const float kUiWidthRowWide[kUiWidthTableLanguages] = {1.1f, 1.1f, 1.2f, 1.2f, 1.26f, 1.2f, 1.0f, 1.0f, 1.0f};

const float* UiWidthRow(int windowId)
{
    if (windowId <= kMenuBarWindow)
        return kUiWidthRowTitle;
    if (windowId == kTrainWindow || windowId == kTrainPurchaseWindow)
        return kUiWidthRowWide;
    if ((windowId >= kTestCommandWindow && windowId <= kRunWindow) || windowId == kStatusWindow)
        return nullptr; // all 1.0
    return kUiWidthRowCommon;
}

// The product of an integer length and a single-precision factor, taken in
// double precision and truncated toward zero: 100 x 1.26f is 125.99999...,
// which a float product would round up to 126.
int TruncatedProduct(int length, float factor)
{
    return static_cast<int>(static_cast<double>(length) * static_cast<double>(factor));
}

} // namespace

float GetUiWidthFactor(int windowId, int language)
{
    if (windowId < 0 || windowId >= kGameWindowCount || language < 0 || language >= kUiWidthTableLanguages)
        return 1.0f;
    const float* row = UiWidthRow(windowId);
    return row ? row[language] : 1.0f;
}

float GetLargeFontFactor()
{
    if (g_OptionTable[kOptionLargeFont].flag <= 0)
        return 1.0f;
    return g_LanguageIndex == 0 ? 1.18f : 1.143f;
}

int ScaleUiSizeForFont(int length)
{
    if (g_OptionTable[kOptionLargeFont].flag <= 0)
        return length;
    return TruncatedProduct(length, GetLargeFontFactor());
}

int ScaleUiSize(int length, int windowId)
{
    return TruncatedProduct(ScaleUiSizeForFont(length), GetUiWidthFactor(windowId, g_LanguageIndex));
}

int ScaleUiSizeDamped(int length)
{
    const double factor =
        1.0 + 0.35 * (static_cast<double>(GetUiWidthFactor(kWaitMessageWindow, g_LanguageIndex)) - 1.0);
    return static_cast<int>(static_cast<double>(ScaleUiSizeForFont(length)) * factor);
}
