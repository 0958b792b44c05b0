// The interface in English with the sample data's fonts: labels that share a
// row fit their places, and a name typed in Japanese (a game, city or station
// name) is drawn whole instead of as the Latin font's asterisks.
#include "ui/LanguageTexts.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"

#include "render/GLib.h"
#include "render/BitmapFont.h"

#include "support/UiGlPageFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kLabelSize = 4;          // the size the tab buttons' labels are drawn at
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

// The station settings window's rows: a label ends before the box that
// follows it on its row, and each choice shows whole in its box (the boxes
// grow with the language's width factor; the labels stay where they are).
TEST_P(EnglishInterfaceTextsGLTest, TheStationSettingsRowsFitTheirBoxes)
{
    constexpr int kWideLabelLeft = 108, kNarrowLabelLeft = 146, kGap = 4, kBoxInset = 8;
    for (const int language : {0, 1}) {
        SetLanguage(language);
        const int a = ScaleUiSize(85, kStationSettingsWindow);
        const int b = ScaleUiSize(130, kStationSettingsWindow);
        const int w = ScaleUiSize(80, kStationSettingsWindow);
        const int q = ScaleUiSize(82, kStationSettingsWindow);
        struct Label {
            int Window, Item, Room;
        };
        const Label labels[] = {
            {kStationWizardWindow, 14, a + 102 - kWideLabelLeft - kGap},      // action
            {kStationWizardWindow, 15, w + 154 - kNarrowLabelLeft - kGap},    // first departure
            {kStationWizardWindow, 16, w + 154 - kNarrowLabelLeft - kGap},    // interval
            {kStationWizardWindow, 8, w + 214 - q - kNarrowLabelLeft - kGap}, // days
            {kStationWizardWindow, 9, w + 214 - q - kNarrowLabelLeft - kGap}, // months
            {kStationSettingsWindow, 14, a + 102 - kWideLabelLeft - kGap},    // direction
            {kStationSettingsWindow, 15, a + 102 - kWideLabelLeft - kGap},    // materials
        };
        for (const Label& l : labels) {
            const char16_t* text = GetWindowText(l.Window, l.Item);
            ASSERT_NE(text, nullptr);
            EXPECT_LE(static_cast<int>(MeasureUiText(kLabelSize, text, 1.0f)), l.Room)
                << "language " << language << " window " << l.Window << " item " << l.Item;
        }
        const auto expectInBox = [&](const char16_t* first, int count, int units, int room, const char* what) {
            for (int i = 0; i < count; ++i) {
                const std::u16string text(first + i * units,
                                          std::find(first + i * units, first + (i + 1) * units, u'\0'));
                EXPECT_LE(static_cast<int>(MeasureUiText(kLabelSize, text.c_str(), 1.0f)), room)
                    << "language " << language << " " << what << " " << i;
            }
        };
        expectInBox(&g_StopActionNames[0][0], 8, 31, b - kBoxInset, "action");
        expectInBox(&g_TurnChoiceNames[0][0], 2, 11, b - kBoxInset, "direction");
        expectInBox(&g_CargoWorkNames[0][0], 4, 31, b - kBoxInset, "materials");
        expectInBox(&g_DayChoiceNames[0][0], 4, 13, q - kBoxInset, "days");
        expectInBox(&g_MonthChoiceNames[0][0], 14, 11, q - kBoxInset, "months");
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
        if (c.Japanese) {
            EXPECT_EQ(MeasureUiText(c.Size, c.Text, 1.0f), japaneseWidth);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, EnglishInterfaceTextsGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
