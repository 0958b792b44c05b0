#include "ui/UiText.h"

#include "core/GameOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class UiTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Language = g_LanguageIndex;
        m_LargeFont = g_OptionTable[kOptionLargeFont].flag;
    }
    void TearDown() override
    {
        g_LanguageIndex = m_Language;
        g_OptionTable[kOptionLargeFont].flag = m_LargeFont;
    }

    // The wrapped lines of `text` when `perLine` characters fit a line.
    static std::vector<std::u16string> Wrap(const std::u16string& text, bool limitLines, int perLine,
                                            std::vector<int>* marks = nullptr)
    {
        std::vector<WrappedTextLine> lines(text.size() + 1);
        int count = 0;
        LayoutWrappedTextLines(
            text.c_str(), limitLines, [perLine](const char16_t*, int) { return perLine; }, lines.data(), &count,
            static_cast<int>(lines.size()));
        std::vector<std::u16string> out;
        for (int i = 0; i < count; ++i) {
            out.push_back(text.substr(static_cast<size_t>(lines[static_cast<size_t>(i)].Start),
                                      static_cast<size_t>(lines[static_cast<size_t>(i)].Length)));
            if (marks)
                marks->push_back(lines[static_cast<size_t>(i)].Mark);
        }
        return out;
    }

private:
    int32_t m_Language = 0;
    int8_t m_LargeFont = 0;
};

TEST_F(UiTextTest, FontIndexAndNudgeBySizeAndLanguage)
{
    struct Case {
        int Language;
        int LargeFont;
        int Size;
        int Font;
        int Nudge;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0}, {0, 0, 2, 2, 0}, {0, 0, 3, 3, 0}, {0, 0, 4, 1, 0},  {0, 0, 7, 1, 0},
        {1, 0, 1, 5, 0}, {1, 0, 2, 2, 0}, {1, 0, 3, 3, 0}, {1, 0, 4, 6, -3}, {3, 0, 0, 1, 0},
        // Font 5 with the large-font option: -2.
        {2, 1, 1, 5, -2}, {0, 1, 1, 0, 0}, {2, 1, 4, 6, -3},
    };
    for (const Case& c : cases) {
        g_LanguageIndex = c.Language;
        g_OptionTable[kOptionLargeFont].flag = static_cast<int8_t>(c.LargeFont);
        EXPECT_EQ(GetFontIndexForSize(c.Size), c.Font) << c.Language << " " << c.Size;
        EXPECT_EQ(GetTextNudgeForSize(c.Size), c.Nudge) << c.Language << " " << c.Size;
    }
}

TEST_F(UiTextTest, MeasureTextLinesCountsFourteenPixelsPerCharacter)
{
    struct Case {
        std::u16string Text;
        int Width;
        int Lines;
    };
    const Case cases[] = {
        {u"abcde\nabcdefghijkl\nabcdefg", 168, 3},
        {u"", 0, 1},
        {u"abc\n", 42, 2},
        {std::u16string(12, u'\n'), 0, 10},
        {std::u16string(499, u'x'), 499 * 14, 1},
        {std::u16string(500, u'x'), 0, 0},
    };
    for (const Case& c : cases) {
        int width = -1;
        int lines = -1;
        MeasureTextLines(c.Text.c_str(), &width, &lines);
        EXPECT_EQ(width, c.Width) << c.Text.size();
        EXPECT_EQ(lines, c.Lines) << c.Text.size();
    }
}

TEST_F(UiTextTest, WrappedLinesStopAtFourWithAnEllipsisOutsideJapanese)
{
    const std::u16string text = u"aaaa bbbb cccc dddd eeee ffff "; // six lines of five
    std::vector<int> marks;
    EXPECT_EQ(Wrap(text, true, 5, &marks), (std::vector<std::u16string>{u"aaaa ", u"bbbb ", u"cccc ", u"dddd"}));
    EXPECT_EQ(marks, (std::vector<int>{0, 0, 0, 2}));
    EXPECT_EQ(Wrap(text, false, 5).size(), 6u);

    // A word cut at the line end gets a hyphen.
    marks.clear();
    EXPECT_EQ(Wrap(u"abcdefgh", true, 5, &marks), (std::vector<std::u16string>{u"abcde", u"fgh"}));
    EXPECT_EQ(marks, (std::vector<int>{1, 0}));

    // The backslash-n marker: skipped at a line start, a break inside.
    EXPECT_EQ(Wrap(u"\\nab\\ncd", false, 10), (std::vector<std::u16string>{u"ab", u"cd"}));
}

TEST_F(UiTextTest, WrappedTextEndsWhateverTheFontAnswers)
{
    // A font that fits nothing (a width of 1 pixel), or answers a negative
    // count or one past the end, still gives one character per line.
    for (int answer : {0, -3, 1000}) {
        const std::vector<std::u16string> lines = Wrap(u"abc", false, answer);
        ASSERT_FALSE(lines.empty()) << answer;
        std::u16string joined;
        for (const auto& line : lines)
            joined += line;
        EXPECT_EQ(joined, u"abc") << answer;
    }
    EXPECT_EQ(Wrap(u"abc", false, 0).size(), 3u);
    // Lines of 512 characters or more end the text.
    EXPECT_TRUE(Wrap(std::u16string(600, u'x'), false, 600).empty());
}

TEST_F(UiTextTest, LimitedLineTakesAClosingMarkPastTheLimit)
{
    struct Case {
        std::u16string Text;
        int Limit;
        int Next;
    };
    const Case cases[] = {
        {u"一二三四五六七八九十。次", 10, 11},
        {u"一二三四五六七八九十、次", 10, 11},
        {u"abcdefghij.", 10, 11},
        {u"abcdefghij.k", 10, 10},
        {u"abcdefghijk", 10, 10},
        {u"abc", 10, 3},
        {u"abc", -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawTextLineLimited(c.Text.c_str(), 0, 0, 0, 4, 255, 0, c.Limit), c.Next) << c.Limit;
    // Paragraphs of zero-width lines still end.
    DrawTextLines(0, 0, u"abc\ndef", 0, 4, 255, 0, 0);
}

TEST_F(UiTextTest, TextLinesStartEachPieceOnTheNextRow)
{
    struct Line {
        std::u16string Text;
        int Row;
        bool operator==(const Line&) const = default;
    };
    auto layout = [](const std::u16string& text, int perLine) {
        std::vector<Line> out;
        for (const TextLinePlacement& line : LayoutTextLines(text.c_str(), perLine))
            out.push_back({text.substr(static_cast<size_t>(line.Start), static_cast<size_t>(line.Length)), line.Row});
        return out;
    };
    struct Case {
        std::u16string Text;
        int PerLine;
        std::vector<Line> Lines;
    };
    const Case cases[] = {
        // A question of three pieces takes three rows, one under the other.
        {u"終了します。\nゲームは消去されますが、\nよろしいですか？", 52,
         {{u"終了します。", 0}, {u"ゲームは消去されますが、", 1}, {u"よろしいですか？", 2}}},
        // A long piece wraps onto further rows; the next piece follows them.
        {u"abcdefgh\nij", 3, {{u"abc", 0}, {u"def", 1}, {u"gh", 2}, {u"ij", 3}}},
        // An empty piece leaves its row blank; a closing line feed adds nothing.
        {u"a\n\nb\n", 52, {{u"a", 0}, {u"b", 2}}},
        // A closing mark at the limit stays on its line.
        {u"一二三。四", 3, {{u"一二三。", 0}, {u"四", 1}}},
        {u"", 52, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout(c.Text, c.PerLine), c.Lines) << c.Text.size();
    // A text of 500 characters or more is not drawn at all.
    EXPECT_TRUE(LayoutTextLines(std::u16string(500, u'x').c_str(), 52).empty());
}
