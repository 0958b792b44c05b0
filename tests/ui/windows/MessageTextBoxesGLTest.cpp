// Every text of the advisor message table, in Japanese and in English, laid
// out in the box that shows it, with the sample data's fonts at 1280 x 720
// and 1920 x 1080: the message window (the text starts under the sender's
// title), the confirmation and quit questions (50 px boxes) and the diagram
// wizards' boxes. Every line must lie inside its box and every character
// must be in the font (a missing one would show as an asterisk).
#include "ui/DiagramWizard.h"
#include "ui/GameMessages.h"
#include "core/GameOptions.h"
#include "ui/GameOptionsApply.h"
#include "ui/LanguageTexts.h"
#include "ui/GameUi.h"
#include "ui/UiCommands.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"
#include "ui/windows/events/MessageWindow.h"
#include "ui/windows/events/QuitWindow.h"
#include "ui/windows/game/ConfirmWindow.h"
#include "ui/windows/game/PointWizardWindow.h"
#include "ui/windows/game/StationWizardWindow.h"

#include "platform/PlatCodePage.h"
#include "render/GLib.h"
#include "render/BitmapFont.h"

#include "support/TextInk.h"
#include "support/UiGlPageFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// A box on the screen and the row (of 16 px) on which its text begins.
struct TextBox {
    std::string Name;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int FirstRow = 0;
    bool OnScreen = false; // the window places itself: the box must lie on the screen
};

constexpr int kTextInsetX = 20; // the text starts 20 px right of the box's left edge
constexpr int kTextInsetY = 4;  // and 4 px below its top
constexpr int kBandEndInset = 15; // the text band ends 15 px left of the box's right edge
constexpr int kCharsPerLine = 52;
constexpr int kQuitAdvisor = 2;
constexpr int kQuitEntries[] = {61, 62};

class MessageTextBoxesGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        m_Display = g_MessageDisplay;
        m_Confirm = g_ConfirmRequest;
        m_Wizard = g_DiagramWizard;
        m_InGame = g_InGameUi;
        m_OriginX = g_UiOriginX;
        m_OriginY = g_UiOriginY;
        m_Quit = {g_QuitState, g_QuitDim, g_QuitDimActive, g_QuitCancel};
        m_QuitClock = g_QuitClock;
        g_UiOriginX = 20;
        g_UiOriginY = 11;
        PlaceWindow(kMenuBarWindow, 0, 0);
    }
    void TearDown() override
    {
        g_MessageDisplay = m_Display;
        g_ConfirmRequest = m_Confirm;
        g_DiagramWizard = m_Wizard;
        g_InGameUi = m_InGame;
        g_UiOriginX = m_OriginX;
        g_UiOriginY = m_OriginY;
        g_QuitState = m_Quit[0];
        g_QuitDim = m_Quit[1];
        g_QuitDimActive = m_Quit[2];
        g_QuitCancel = m_Quit[3];
        g_QuitClock = m_QuitClock;
        UiGlPageTest::TearDown();
    }

    static TextBox BoxOfWindow(const char* name, int window, int boxX, int faceWidth, int firstRow, bool onScreen)
    {
        const GameWindowRecord& w = g_GameWindows[window];
        return TextBox{name, w.x + boxX, w.y, w.width - faceWidth, w.height, firstRow, onScreen};
    }

    // The message window showing message `index`, as it lays itself out.
    static TextBox MessageWindowBox(int index)
    {
        PlaceWindow(kMessageWindow, 0, 0);
        g_MessageDisplay.Group = index / kMessagesPerGroup;
        g_MessageDisplay.Id = index % kMessagesPerGroup;
        DrawMessageWindow(0, 0, 255);
        return BoxOfWindow("message window", 60, 97, 101, 1, true);
    }
    // The confirmation asking with message `index`, placed by a file page.
    static TextBox ConfirmBox(int index)
    {
        PlaceWindow(kConfirmWindow, 20, 340);
        g_ConfirmRequest = ConfirmRequest{41, 0, index / kMessagesPerGroup, index % kMessagesPerGroup};
        DrawConfirmWindow(20, 340, 255);
        return BoxOfWindow("confirmation", 48, 97, 101, 0, false);
    }
    // The quit question, in the benchmark (entry 61) or in a game (62).
    static TextBox QuitBox(int entry)
    {
        PlaceWindow(kQuitConfirmationWindow, 0, 0);
        g_InGameUi = entry == kQuitEntries[0] ? 0 : 1;
        g_QuitState = 2;
        g_QuitDim = 140;
        g_QuitCancel = 0;
        DrawQuitWindow(0, 0, 255);
        return BoxOfWindow("quit question", 64, 97, 101, 0, true);
    }
    // The point wizard's question box and the station wizard's, whose text
    // stands a row down under its heading.
    static std::vector<TextBox> WizardBoxes()
    {
        g_DiagramWizard.AdvisorTopic = 7;
        const StationWizardWindowView station = GetStationWizardWindowView();
        return {TextBox{"point wizard", 100, 0, ScaleUiSize(300, kPointWizardWindow), 65, 0, false},
                TextBox{"station wizard", 100, 0, station.TextBoxWidth, 65, 1, false}};
    }

    // Every line of `text` inside `box`, every character in the font.
    void ExpectWhole(const TextBox& box, const char16_t* text, int language, int index)
    {
        CBitmapFont* font = g_pGLib->GetBitmapFont(GetFontIndexForSize(4));
        ASSERT_NE(font, nullptr);
        const std::string where = box.Name + ", language " + std::to_string(language) + ", message " +
                                  std::to_string(index / kMessagesPerGroup) + "/" +
                                  std::to_string(index % kMessagesPerGroup);
        if (box.OnScreen) {
            EXPECT_GE(box.Left, 0) << where;
            EXPECT_GE(box.Top, 0) << where;
            EXPECT_LE(box.Left + box.Width, static_cast<int>(m_Width)) << where;
            EXPECT_LE(box.Top + box.Height, static_cast<int>(m_Height)) << where;
        }
        const std::vector<TextLinePlacement> lines = LayoutTextLines(text, kCharsPerLine);
        EXPECT_FALSE(lines.empty()) << where;
        for (const TextLinePlacement& line : lines) {
            const std::u16string part(text + line.Start, static_cast<size_t>(line.Length));
            const std::string shown = where + ": \"" + PlatUtf16ToUtf8(part) + "\"";
            float width = 0.0f, height = 0.0f;
            font->SetScale(1.0f, 1.0f);
            font->SetFontSlot(GetFontIndexForSize(4));
            font->MeasureText(part.c_str(), 1000.0f, &width, &height, 0);
            const int top = box.Top + kTextInsetY + kTextLineHeight * (box.FirstRow + line.Row) +
                            GetTextNudgeForSize(4);
            const int left = box.Left + kTextInsetX;
            EXPECT_GT(top, box.Top) << shown;
            EXPECT_LE(top + static_cast<int>(height), box.Top + box.Height) << shown;
            EXPECT_LE(left + static_cast<int>(MeasureUiText(4, part.c_str(), 1.0f)),
                      box.Left + box.Width - kBandEndInset)
                << shown;
            for (char16_t c : part)
                EXPECT_TRUE(c == u' ' || font->FindGlyph(c) != nullptr)
                    << shown << " has U+" << std::hex << static_cast<int>(c) << " outside the font";
        }
    }

private:
    UiMessageDisplay m_Display;
    ConfirmRequest m_Confirm{};
    DiagramWizardState m_Wizard{};
    int m_InGame = 0;
    int32_t m_OriginX = 0, m_OriginY = 0;
    std::array<int32_t, 4> m_Quit{};
    int64_t m_QuitClock = 0;
};

TEST_P(MessageTextBoxesGLTest, EveryMessageShowsWholeInTheBoxThatShowsIt)
{
    for (const int language : {0, 1}) {
        SetLanguage(language);
        ASSERT_EQ(g_LanguageIndex, language);
        EXPECT_EQ(std::u16string(g_MessageTable[2 * kMessagesPerGroup + 32].text).substr(0, 4),
                  language == 0 ? u"終了しま" : u"End ");
        int checked = 0;
        for (int index = 0; index < kMessageTableSize; ++index) {
            const MessageTableEntry& m = g_MessageTable[static_cast<size_t>(index)];
            if (m.text == nullptr || m.text[0] == 0)
                continue;
            ++checked;
            // The mode bytes tell where a message shows: 2 marks a question,
            // 3 the wizards' guidance, any other a message of the queue.
            const int mode = std::max(m.constructionMode, m.gameMode);
            std::vector<TextBox> boxes;
            if (mode == 2) {
                boxes.push_back(ConfirmBox(index));
                for (int entry : kQuitEntries)
                    if (index == kQuitAdvisor * kMessagesPerGroup + entry)
                        boxes.push_back(QuitBox(entry));
            } else if (mode == 3) {
                boxes = WizardBoxes();
            } else {
                boxes.push_back(MessageWindowBox(index));
            }
            for (const TextBox& box : boxes)
                ExpectWhole(box, m.text, language, index);
        }
        // Both languages carry every built-in message.
        EXPECT_EQ(checked, 196) << language;
    }
}

// The questions' boxes are 50 px high in every language: the pixels their
// lines light keep 2 px clear of the box's top and bottom edges, where its
// frame runs (a third line of a taller font would touch the frame).
TEST_P(MessageTextBoxesGLTest, EveryQuestionKeepsClearOfItsBoxEdges)
{
    constexpr int kClear = 2;
    for (const int language : {0, 1}) {
        SetLanguage(language);
        struct Line {
            std::string Where;
            std::u16string Text;
            int X, Y;
            TextBox Box;
        };
        std::vector<Line> lines;
        TextInkMeter meter;
        for (int index = 0; index < kMessageTableSize; ++index) {
            const MessageTableEntry& m = g_MessageTable[static_cast<size_t>(index)];
            if (m.text == nullptr || m.text[0] == 0 || std::max(m.constructionMode, m.gameMode) != 2)
                continue;
            std::vector<TextBox> boxes{ConfirmBox(index)};
            for (int entry : kQuitEntries)
                if (index == kQuitAdvisor * kMessagesPerGroup + entry)
                    boxes.push_back(QuitBox(entry));
            for (const TextBox& box : boxes)
                for (const TextLinePlacement& line : LayoutTextLines(m.text, kCharsPerLine)) {
                    const std::u16string part(m.text + line.Start, static_cast<size_t>(line.Length));
                    lines.push_back({box.Name + ", language " + std::to_string(language) + ", message " +
                                         std::to_string(index / kMessagesPerGroup) + "/" +
                                         std::to_string(index % kMessagesPerGroup),
                                     part, box.Left + kTextInsetX,
                                     box.Top + kTextInsetY + kTextLineHeight * (box.FirstRow + line.Row), box});
                    meter.Ask(TextInkKey{part, 4, 0, 1.0f, 1.0f});
                }
        }
        ASSERT_TRUE(meter.Measure());
        EXPECT_GT(lines.size(), 60u);
        for (const Line& l : lines) {
            const InkRect ink = meter.Ink(TextInkKey{l.Text, 4, 0, 1.0f, 1.0f});
            const std::string shown = l.Where + ": \"" + PlatUtf16ToUtf8(l.Text) + "\"";
            if (ink.Empty())
                continue; // a blank line (the sale question leaves one for the amount)
            EXPECT_GE(l.Y + ink.Top, l.Box.Top + kClear) << shown;
            EXPECT_LE(l.Y + ink.Bottom, l.Box.Top + l.Box.Height - kClear) << shown;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, MessageTextBoxesGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
