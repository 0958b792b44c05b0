// The interface in English with the sample data's fonts: labels that share a
// row fit their places, and a name typed in Japanese (a game, city or station
// name) is drawn whole instead of as the Latin font's asterisks.
#include "ui/LanguageTexts.h"
#include "ui/UiText.h"

#include "render/GLib.h"
#include "ui/BitmapFont.h"

#include "support/UiGlPageFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kLabelSize = 4;          // the size the tab buttons' labels are drawn at
constexpr int kStationSettingsWindow = 32;
constexpr int kFirstTabItem = 16;      // the five platform tabs
constexpr int kTabStep = 76;           // one tab's left edge to the next one's
constexpr int kTabLabelRoom = kTabStep - 6;

using EnglishInterfaceTextsGLTest = UiGlPageTest;

TEST_P(EnglishInterfaceTextsGLTest, TheStationSettingsTabLabelsFitTheirTabs)
{
    for (const int language : {0, 1}) {
        SetLanguage(language);
        for (int j = 0; j < 5; ++j) {
            const char16_t* label = GetWindowText(kStationSettingsWindow, kFirstTabItem + j);
            ASSERT_NE(label, nullptr);
            const std::u16string text(label);
            EXPECT_FALSE(text.empty());
            EXPECT_LE(static_cast<int>(MeasureUiText(kLabelSize, label, 1.0f)), kTabLabelRoom)
                << "language " << language << " tab " << j;
        }
    }
}

TEST_P(EnglishInterfaceTextsGLTest, ANameInJapaneseKeepsItsCharactersInEnglish)
{
    struct Case {
        const char16_t* Text;
        int Size;
        bool Japanese; // drawn with the Japanese font while English is chosen
    };
    const Case cases[] = {
        {u"Tokyo Line", 4, false},
        {u"ゲーム名", 4, true},
        {u"みなと市 2", 4, true}, // mixed: the whole text in one font
        {u"東西鉄道", 1, true},
        {u"Riverside", 1, false},
    };
    for (const Case& c : cases) {
        SetLanguage(0);
        const int japaneseIndex = GetFontIndexForText(c.Size, c.Text);
        const float japaneseWidth = MeasureUiText(c.Size, c.Text, 1.0f);
        SetLanguage(1);
        const int index = GetFontIndexForText(c.Size, c.Text);
        SCOPED_TRACE(testing::Message() << "size " << c.Size << " font " << index);
        EXPECT_EQ(index, c.Japanese ? japaneseIndex : GetFontIndexForSize(c.Size));
        CBitmapFont* font = g_pGLib->GetBitmapFont(index);
        ASSERT_NE(font, nullptr);
        for (const char16_t* p = c.Text; *p != 0; ++p)
            EXPECT_TRUE(*p == u' ' || font->FindGlyph(*p) != nullptr) << "U+" << std::hex << static_cast<int>(*p);
        if (c.Japanese)
            EXPECT_EQ(MeasureUiText(c.Size, c.Text, 1.0f), japaneseWidth);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, EnglishInterfaceTextsGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
