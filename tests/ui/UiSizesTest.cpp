// Interface lengths for the large-font option and the languages.
#include "core/GameOptions.h"
#include "ui/UiSizes.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

namespace {

class UiSizesTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_SavedFlag = g_OptionTable[kOptionLargeFont].flag;
        m_SavedLanguage = g_LanguageIndex;
    }
    void TearDown() override
    {
        g_OptionTable[kOptionLargeFont].flag = m_SavedFlag;
        g_LanguageIndex = m_SavedLanguage;
    }
    static void Set(int language, bool largeFont)
    {
        g_LanguageIndex = language;
        g_OptionTable[kOptionLargeFont].flag = largeFont ? 1 : 0;
    }

private:
    int8_t m_SavedFlag = 0;
    int32_t m_SavedLanguage = 0;
};

TEST_F(UiSizesTest, ScaleUiSizeTruncatesTheSinglePrecisionProducts)
{
    struct Case {
        int Language;
        bool LargeFont;
        int Window;
        int Length;
        int Expected;
    };
    const Case cases[] = {
        // 1.26f lies just below 1.26: 125.99999 truncates to 125.
        {4, false, kOptionsWindow, 100, 125},
        // 100 x 1.143 -> 114, then 114 x 1.26 -> 143.
        {4, true, kOptionsWindow, 100, 143},
        {0, true, kOptionsWindow, 100, 117}, // 1.18f lies below 1.18 too
        {0, false, kOptionsWindow, 100, 100},
        {0, false, kTrainWindow, 100, 110}, // windows 12 and 35 are wider in language 0
        {0, false, kTrainPurchaseWindow, 100, 110},
        {4, false, 0, 100, 127}, // title and menu bar row: 1.28f
        {4, false, kMenuBarWindow, 100, 127},
        {4, false, kAchievementWindow, 100, 100}, // full-screen windows keep their size
        {4, false, kStatusWindow, 100, 100},
        {4, false, kWarningWindow, 100, 125},
        {2, false, kConfirmWindow, 50, 60},
        {4, false, 70, 100, 100},               // no such window: factor 1
        {9, false, kOptionsWindow, 100, 100},   // no such language: factor 1
        {4, false, kOptionsWindow, -100, -125}, // truncated toward zero
    };
    for (const Case& c : cases) {
        Set(c.Language, c.LargeFont);
        EXPECT_EQ(ScaleUiSize(c.Length, c.Window), c.Expected)
            << "language " << c.Language << " large " << c.LargeFont << " window " << c.Window;
    }
}

TEST_F(UiSizesTest, DampedAndFontOnlyScaling)
{
    struct Case {
        int Language;
        bool LargeFont;
        int Damped;
        int FontOnly;
    };
    const Case cases[] = {
        {4, false, 109, 100}, // row 0 holds 1.28: factor 1.098
        {0, false, 100, 100},
        {1, false, 103, 100}, // 1 + 0.35 x 0.1
        {4, true, 125, 114},  // 114 x 1.098
        {0, true, 117, 117},
    };
    for (const Case& c : cases) {
        Set(c.Language, c.LargeFont);
        EXPECT_EQ(ScaleUiSizeDamped(100), c.Damped) << "language " << c.Language << " large " << c.LargeFont;
        EXPECT_EQ(ScaleUiSizeForFont(100), c.FontOnly) << "language " << c.Language << " large " << c.LargeFont;
    }
    // An option that is not in use (-1) is not on.
    g_OptionTable[kOptionLargeFont].flag = -1;
    EXPECT_EQ(ScaleUiSizeForFont(100), 100);
}

} // namespace
