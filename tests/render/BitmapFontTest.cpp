#include "render/BitmapFont.h"

#include "BitmapFontTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Fonts of 16 x 20 cells on 64 x 64 pages (4 x 3 cells a page), written to a
// temporary folder and loaded with a recording sink.
class BitmapFontTest : public ::testing::Test {
protected:
    BitmapFontTest() { File.Header = BitmapFontHeader{0, 64, 1, 16, 20, 4, 3}; }

    bool Load(const std::string& bytes)
    {
        Dir.Write("font.bin", bytes);
        return Font.LoadFont(Dir.File("font.bin").c_str(), &Sink);
    }
    bool Load() { return Load(File.Bytes()); }

    // x of every drawn glyph, and y.
    std::vector<float> DrawnX() const
    {
        std::vector<float> xs;
        for (const auto& g : Sink.Drawn)
            xs.push_back(g.Quad.X[0]);
        return xs;
    }
    std::vector<float> DrawnY() const
    {
        std::vector<float> ys;
        for (const auto& g : Sink.Drawn)
            ys.push_back(g.Quad.Y[0]);
        return ys;
    }

    TempDir Dir;
    TestFontFile File;
    RecordingBitmapFontSink Sink;
    CBitmapFont Font;
};

TEST_F(BitmapFontTest, LoadsRecordsPagesAndEdges)
{
    File.AddText(u"ABCDEFGHIJKLM"); // 13 glyphs: two pages
    File.Pages.assign(2, std::vector<uint8_t>(64 * 64, 0));
    File.Pages[1][5] = 200;
    ASSERT_TRUE(Load());
    EXPECT_EQ(Font.GetGlyphCount(), 13);
    EXPECT_EQ(Font.GetGlyphsPerPage(), 12);
    EXPECT_EQ(Font.GetPageCount(), 2);
    ASSERT_EQ(Sink.Pages.size(), 2u);
    EXPECT_EQ(Sink.Pages[1]->Size, 64);
    EXPECT_EQ(Sink.Pages[1]->Coverage[5], 200);
    EXPECT_EQ(Font.GetFullAdvance(), 16.0f);
    EXPECT_EQ(Font.GetHalfAdvance(), 8.0f);
    EXPECT_EQ(Font.GetColumnEdge(1), 0.25f);
    EXPECT_EQ(Font.GetColumnEdge(4), 1.0f);
    EXPECT_EQ(Font.GetRowEdge(3), 60.0f / 64.0f);
    const BitmapGlyphRecord* m = Font.FindGlyph(u'M');
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Page, 1);
    EXPECT_EQ(Font.FindGlyph(u'Z'), nullptr);
}

TEST_F(BitmapFontTest, BuiltInBlanksAndTheDefaultGlyph)
{
    File.AddText(u"AB/-");
    ASSERT_TRUE(Load());
    // The file lacks both spaces: the built-in blanks stand in.
    const BitmapGlyphRecord* space = Font.FindGlyph(u' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->Flags, kGlyphHalfWidth | kGlyphBlank);
    EXPECT_EQ(Font.FindGlyph(u'　')->Flags, kGlyphBlank);
    // "-" comes before "/" among the stand-ins.
    EXPECT_EQ(Font.GetDefaultGlyph()->Code, u'-');
}

TEST_F(BitmapFontTest, TheFilesOwnSpacesWinAndTheFirstRecordOfACode)
{
    File.Add(u' ', 0);
    File.Add(u'A', 0);
    File.Add(u'A', kGlyphHalfWidth);
    File.Add(u'・');
    File.Add(u'*');
    ASSERT_TRUE(Load());
    EXPECT_EQ(Font.FindGlyph(u' ')->Flags, 0);
    EXPECT_EQ(Font.FindGlyph(u'A')->Column, 1);
    EXPECT_EQ(Font.GetDefaultGlyph()->Code, u'・');
    // The file's space is drawn.
    Font.DrawText(0, 0, u" ");
    EXPECT_EQ(Sink.Drawn.size(), 1u);
}

TEST_F(BitmapFontTest, LineEndCharactersMayHang)
{
    File.AddText(u"A.,。、」");
    ASSERT_TRUE(Load());
    for (char16_t c : std::u16string(u".,。、」"))
        EXPECT_TRUE(Font.FindGlyph(c)->Flags & kGlyphLineEnd);
    EXPECT_FALSE(Font.FindGlyph(u'A')->Flags & kGlyphLineEnd);
}

TEST_F(BitmapFontTest, GothicSlotAdvances)
{
    File.AddText(u"A.");
    File.Add(u'駅');
    File.Add(0x2E, 0); // a second, full-width record of "." is never found
    ASSERT_TRUE(Load());
    const BitmapGlyphRecord* a = Font.FindGlyph(u'A');
    const BitmapGlyphRecord* stop = Font.FindGlyph(u'.');
    const BitmapGlyphRecord* kanji = Font.FindGlyph(u'駅');
    EXPECT_EQ(Font.GetGlyphAdvance(a, u'A'), 8.0f);
    EXPECT_EQ(Font.GetGlyphAdvance(kanji, 0), 16.0f);
    // A half-width full stop of a 16-pixel cell: (8 / 2 + 1.5) truncated.
    EXPECT_EQ(Font.GetGlyphAdvance(stop, 0), 5.0f);
    // A missing code advances as the default glyph, here the ideographic
    // space: a full cell, drawing nothing.
    EXPECT_EQ(Font.GetDefaultGlyph()->Code, u'　');
    EXPECT_EQ(Font.MeasureString(u"〒", 0), 16.0f);
    Font.DrawText(0, 0, u"〒");
    EXPECT_TRUE(Sink.Drawn.empty());

    Font.SetScale(1.5f, 1.0f);
    EXPECT_EQ(Font.GetGlyphAdvance(kanji, 0), 24.0f);
    EXPECT_EQ(Font.GetGlyphAdvance(a, 0), 12.0f);
    EXPECT_EQ(Font.GetGlyphAdvance(stop, 0), 7.0f); // (12 / 2 + 1.5) truncated
}

TEST_F(BitmapFontTest, TableSlotAdvancesAndPairs)
{
    File.AddText(u"ATI");
    File.Add(u'é');
    ASSERT_TRUE(Load());
    const BitmapGlyphRecord* a = Font.FindGlyph(u'A');
    const BitmapGlyphRecord* t = Font.FindGlyph(u'T');
    const BitmapGlyphRecord* i = Font.FindGlyph(u'I');
    const BitmapGlyphRecord* e = Font.FindGlyph(u'é');

    Font.SetFontSlot(6);
    EXPECT_EQ(Font.GetGlyphAdvance(t, u'A'), 9.0f);  // 9 + 1, classes 2 and 2: -1
    EXPECT_EQ(Font.GetGlyphAdvance(a, u'T'), 10.0f); // 10 + 1, classes 3 and 3: -1
    EXPECT_EQ(Font.GetGlyphAdvance(i, u'T'), 6.0f);  // 4 + 1, right class 0 before "T": +1
    EXPECT_EQ(Font.GetGlyphAdvance(a, 0), 11.0f);
    EXPECT_EQ(Font.GetGlyphAdvance(i, u'I'), 6.0f);  // classes 0 and 0: +1
    EXPECT_EQ(Font.GetGlyphAdvance(a, u'a'), 11.0f); // classes 3 and 1: nothing
    EXPECT_EQ(Font.GetGlyphAdvance(a, u'あ'), 11.0f); // no pair with other codes
    // Further characters: their own width, no +1, no pairs either way.
    EXPECT_EQ(Font.GetGlyphAdvance(e, u'T'), 9.0f);
    EXPECT_EQ(Font.GetGlyphAdvance(a, u'é'), 11.0f);

    Font.SetFontSlot(5);
    EXPECT_EQ(Font.GetGlyphAdvance(e, 0), 10.0f);
    EXPECT_EQ(Font.GetGlyphAdvance(a, 0), 11.0f);
    Font.SetFontSlot(3);
    EXPECT_EQ(Font.GetGlyphAdvance(a, 0), 30.0f);
    Font.SetFontSlot(4);
    EXPECT_EQ(Font.GetGlyphAdvance(a, 0), 14.0f);

    // Scaled: the table width is scaled and rounded, then the +1.
    Font.SetFontSlot(6);
    Font.SetScale(1.25f, 1.0f);
    EXPECT_EQ(Font.GetGlyphAdvance(a, 0), 14.0f); // 12.5 + 0.5 truncated, + 1
    EXPECT_EQ(Font.GetGlyphAdvance(e, 0), 11.0f); // 11.25 + 0.5 truncated

    // The "T A" case over a whole string: 9 + 11.
    Font.SetScale(1.0f, 1.0f);
    EXPECT_EQ(Font.MeasureString(u"TA", 0), 20.0f);
}

TEST_F(BitmapFontTest, SetScale)
{
    File.AddText(u"AB");
    ASSERT_TRUE(Load());
    Font.SetScale(0.5f, -1.0f);
    EXPECT_EQ(Font.GetScaleX(), 0.5f);
    EXPECT_EQ(Font.GetScaleY(), 0.0f);
    EXPECT_EQ(Font.GetFullAdvance(), 8.0f);
    EXPECT_EQ(Font.GetHalfAdvance(), 4.0f);
    // No height: glyphs are flat and lines do not advance.
    Font.DrawText(3, 4, u"A\nB");
    ASSERT_EQ(Sink.Drawn.size(), 2u);
    EXPECT_EQ(Sink.Drawn[0].Quad.Y[2], 4.0f);
    EXPECT_EQ(Sink.Drawn[1].Quad.Y[0], 4.0f);
    EXPECT_EQ(Sink.Drawn[1].Quad.X[0], 3.0f);
}

TEST_F(BitmapFontTest, DrawTextBatchesAndRebindsOnlyOnPageChanges)
{
    File.AddText(u"ABCDEFGHIJKLM"); // M is on page 1
    ASSERT_TRUE(Load());
    Font.DrawText(10, 20, u"AB\r\nMA");
    EXPECT_EQ(Sink.Calls, (std::vector<std::string>{"begin", "push", "texture 0", "quad", "quad", "texture 1",
                                                    "quad", "texture 0", "quad", "pop", "end"}));
    ASSERT_EQ(Sink.Drawn.size(), 4u);
    EXPECT_EQ(DrawnX(), (std::vector<float>{10, 18, 10, 18}));
    EXPECT_EQ(DrawnY(), (std::vector<float>{20, 20, 40, 40}));
    const BitmapGlyphQuad& b = Sink.Drawn[1].Quad;
    EXPECT_EQ(b.X[1], 34.0f);
    EXPECT_EQ(b.Y[2], 40.0f);
    EXPECT_EQ(b.U[0], 0.25f); // column 1
    EXPECT_EQ(b.U[1], 0.5f);
    EXPECT_EQ(b.V[0], 0.0f);
    EXPECT_EQ(b.V[2], 20.0f / 64.0f);

    // Nested batches begin and end the effect once.
    Sink.Calls.clear();
    Font.BeginBatch();
    Font.DrawText(0, 0, u"A");
    Font.DrawText(0, 0, u"B");
    EXPECT_EQ(Font.GetBatchDepth(), 1);
    Font.EndBatch();
    EXPECT_EQ(Sink.Calls.front(), "begin");
    EXPECT_EQ(Sink.Calls.back(), "end");
    EXPECT_EQ(std::count(Sink.Calls.begin(), Sink.Calls.end(), "begin"), 1);
    // The current page is forgotten at every draw call.
    EXPECT_EQ(std::count(Sink.Calls.begin(), Sink.Calls.end(), "texture 0"), 2);

    Sink.Calls.clear();
    Font.DrawText(0, 0, nullptr);
    EXPECT_TRUE(Sink.Calls.empty());
}

TEST_F(BitmapFontTest, DrawTextTruncatesThePen)
{
    File.AddText(u"AB");
    ASSERT_TRUE(Load());
    Font.SetScale(1.25f, 1.0f); // half advance 10
    Font.SetFontSlot(0);
    Font.DrawText(0, 0, u"ABAB");
    EXPECT_EQ(DrawnX(), (std::vector<float>{0, 10, 20, 30}));
    Sink.Drawn.clear();
    Font.SetScale(0.8125f, 1.0f); // half advance 6.5
    Font.DrawText(1, 0, u"ABA");
    EXPECT_EQ(DrawnX(), (std::vector<float>{1, 7, 14}));
}

TEST_F(BitmapFontTest, DrawTextAlignedWraps)
{
    File.AddText(u"ABCD");
    ASSERT_TRUE(Load());
    // Four glyphs of 8 in a box of 20: two a line.
    Font.DrawTextAligned(TextRect{100, 50, 120, 200}, u"ABCD", kTextAlignLeft);
    EXPECT_EQ(DrawnX(), (std::vector<float>{100, 108, 100, 108}));
    EXPECT_EQ(DrawnY(), (std::vector<float>{50, 50, 70, 70}));
    EXPECT_EQ(Sink.Calls.front(), "push");
    EXPECT_EQ(Sink.Calls.back(), "pop");

    Sink.Drawn.clear();
    Font.DrawTextAligned(TextRect{100, 50, 121, 200}, u"ABC", kTextAlignCentre);
    EXPECT_EQ(DrawnX(), (std::vector<float>{102, 110, 106})); // 102.5, 110.5 and 106.5 truncated

    Sink.Drawn.clear();
    Font.DrawTextAligned(TextRect{100, 50, 121, 200}, u"ABC", kTextAlignRight);
    EXPECT_EQ(DrawnX(), (std::vector<float>{105, 113, 113}));

    // An exact fit stays on the line.
    Sink.Drawn.clear();
    Font.DrawTextAligned(TextRect{0, 0, 16, 100}, u"ABC", kTextAlignLeft);
    EXPECT_EQ(DrawnY(), (std::vector<float>{0, 0, 20}));
}

TEST_F(BitmapFontTest, DrawTextAlignedLineFeeds)
{
    File.AddText(u"ABCD");
    ASSERT_TRUE(Load());
    Font.DrawTextAligned(TextRect{0, 0, 100, 100}, u"AB\nCD", kTextAlignLeft);
    EXPECT_EQ(DrawnY(), (std::vector<float>{0, 0, 20, 20}));
    // Two line feeds leave one empty line.
    Sink.Drawn.clear();
    Font.DrawTextAligned(TextRect{0, 0, 100, 100}, u"AB\r\n\r\nCD", kTextAlignLeft);
    EXPECT_EQ(DrawnY(), (std::vector<float>{0, 0, 40, 40}));
    EXPECT_EQ(DrawnX(), (std::vector<float>{0, 8, 0, 8}));

    Sink.Calls.clear();
    Font.DrawTextAligned(TextRect{0, 0, 100, 100}, u"", kTextAlignLeft);
    Font.DrawTextAligned(TextRect{0, 0, 100, 100}, nullptr, kTextAlignLeft);
    EXPECT_TRUE(Sink.Calls.empty());
}

TEST_F(BitmapFontTest, LineEndCharactersHangByLessThanHalf)
{
    File.AddText(u"AB");
    File.Add(u'。');
    ASSERT_TRUE(Load());
    // "AB" takes 16; the full-width "。" (16) overflows a box of 24 by 8,
    // exactly half its advance: it hangs.
    Font.DrawTextAligned(TextRect{0, 0, 24, 100}, u"AB。", kTextAlignLeft);
    EXPECT_EQ(DrawnY(), (std::vector<float>{0, 0, 0}));
    // In a box of 23 it overflows by 9: the next line.
    Sink.Drawn.clear();
    Font.DrawTextAligned(TextRect{0, 0, 23, 100}, u"AB。", kTextAlignLeft);
    EXPECT_EQ(DrawnY(), (std::vector<float>{0, 0, 20}));
    // Other characters never hang.
    Sink.Drawn.clear();
    Font.DrawTextAligned(TextRect{0, 0, 20, 100}, u"ABA", kTextAlignLeft);
    EXPECT_EQ(DrawnY(), (std::vector<float>{0, 0, 20}));
}

TEST_F(BitmapFontTest, ABoxNarrowerThanAGlyphTakesOneGlyphALine)
{
    File.AddText(u"ABC");
    File.Add(u'駅');
    ASSERT_TRUE(Load());
    Font.DrawTextAligned(TextRect{10, 0, 12, 1000}, u"AB駅C", kTextAlignLeft);
    EXPECT_EQ(DrawnX(), (std::vector<float>{10, 10, 10, 10}));
    EXPECT_EQ(DrawnY(), (std::vector<float>{0, 20, 40, 60}));
    // Even a box of no width.
    Sink.Drawn.clear();
    Font.DrawTextAligned(TextRect{10, 0, 10, 1000}, u"ABC", kTextAlignCentre);
    EXPECT_EQ(Sink.Drawn.size(), 3u);
    Sink.Drawn.clear();
    Font.DrawTextAligned(TextRect{10, 0, 5, 1000}, u"AB", kTextAlignRight);
    EXPECT_EQ(Sink.Drawn.size(), 2u);
}

TEST_F(BitmapFontTest, MeasureText)
{
    File.AddText(u"AB");
    File.Add(u'駅');
    File.Add(u'。');
    ASSERT_TRUE(Load());
    float w = -1, h = -1;
    Font.MeasureText(u"", 1000.0f, &w, &h, 0);
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(h, 0.0f);
    w = h = -1;
    Font.MeasureText(nullptr, 1000.0f, &w, &h, 0);
    EXPECT_EQ(w, -1.0f);

    Font.MeasureText(u"AB駅\nA", 1000.0f, &w, &h, 0);
    EXPECT_EQ(w, 32.0f);
    EXPECT_EQ(h, 40.0f);
    Font.MeasureText(u"AB駅\nA", 1000.0f, &w, &h, 1);
    EXPECT_EQ(w, 32.0f);
    EXPECT_EQ(h, 20.0f);
    // Wrapped at 20: "AB" | "駅" | "A".
    Font.MeasureText(u"AB駅A", 20.0f, &w, &h, 0);
    EXPECT_EQ(w, 16.0f);
    EXPECT_EQ(h, 60.0f);
    // A line-end character hangs by up to half.
    Font.MeasureText(u"AB。", 24.0f, &w, &h, 0);
    EXPECT_EQ(w, 32.0f);
    EXPECT_EQ(h, 20.0f);
    Font.SetScale(1.0f, 0.5f);
    Font.MeasureText(u"A\nB", 1000.0f, &w, &h, 0);
    EXPECT_EQ(h, 20.0f);
}

TEST_F(BitmapFontTest, MeasureStringCountsThePairAfterTheLastCharacter)
{
    File.AddText(u"AT");
    ASSERT_TRUE(Load());
    EXPECT_EQ(Font.MeasureString(u"ATA", 0), 24.0f);
    EXPECT_EQ(Font.MeasureString(u"ATA", -3), 24.0f);
    EXPECT_EQ(Font.MeasureString(u"ATA", 3), 24.0f);
    EXPECT_EQ(Font.MeasureString(u"ATA", 2), 16.0f);
    EXPECT_EQ(Font.MeasureString(u"", 2), 0.0f);
    EXPECT_EQ(Font.MeasureString(nullptr, 2), 0.0f);
    Font.SetFontSlot(6);
    // "A" before "T": 10 + 1 - 1, though "T" is not counted.
    EXPECT_EQ(Font.MeasureString(u"AT", 1), 10.0f);
    EXPECT_EQ(Font.MeasureString(u"A", 1), 11.0f);
}

TEST_F(BitmapFontTest, FitCharsCaretMode)
{
    File.AddText(u"A");
    ASSERT_TRUE(Load());
    // Glyphs of 8: the boundary nearest to x.
    struct Case {
        float X;
        int32_t Expected;
    };
    const Case cases[] = {{0, 0}, {3, 0}, {4, 0}, {5, 1}, {8, 1}, {12, 1}, {13, 2}, {16, 2}, {31, 4}, {100, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(Font.FitChars(u"AAAA", -1, c.X), c.Expected) << "x " << c.X;
    EXPECT_EQ(Font.FitChars(u"", -1, 10), 0);
    EXPECT_EQ(Font.FitChars(nullptr, -1, 10), 0);
}

TEST_F(BitmapFontTest, FitCharsLineMode)
{
    File.AddText(u"abcdef");
    ASSERT_TRUE(Load());
    struct Case {
        const char16_t* Text;
        int32_t Start;
        float Width;
        int32_t Expected;
    };
    const Case cases[] = {
        {u"ab", 0, 100, 3},       // the end of the text: the rest and one more
        {u"abc def", 4, 100, 4},  // from a start inside the text
        {u"ab cd", 0, 16, 3},     // stops on a space: the line takes it
        {u"abc def", 0, 40, 4},   // inside the second word: back to after the space
        {u"abcdef", 0, 24, 3},    // one long word: cut where it stops
        {u"ab cd ef", 0, 32, 6},  // the next character is a space: taken too
        {u"abc", 5, 100, 0},      // a start past the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(Font.FitChars(c.Text, c.Start, c.Width), c.Expected)
            << std::string(c.Text, c.Text + std::char_traits<char16_t>::length(c.Text)) << " from " << c.Start;
}

TEST_F(BitmapFontTest, WithoutAnEffectTheFontMeasuresButDrawsNothing)
{
    File.AddText(u"AB");
    Dir.Write("font.bin", File.Bytes());
    CBitmapFont font;
    ASSERT_TRUE(font.LoadFont(Dir.File("font.bin").c_str(), nullptr));
    EXPECT_EQ(font.MeasureString(u"AB", 0), 16.0f);
    font.DrawText(0, 0, u"AB");
    font.DrawTextAligned(TextRect{0, 0, 5, 100}, u"AB", 0);
    EXPECT_EQ(font.GetBatchDepth(), 0);
}

TEST_F(BitmapFontTest, ReleaseEmptiesAndReloadReplaces)
{
    File.AddText(u"AB");
    ASSERT_TRUE(Load());
    Font.Release();
    EXPECT_EQ(Font.GetGlyphCount(), 0);
    EXPECT_EQ(Font.FindGlyph(u'A'), nullptr);
    EXPECT_EQ(Font.MeasureString(u"AB", 0), 0.0f);
    File.Records.clear();
    File.AddText(u"XY");
    ASSERT_TRUE(Load());
    EXPECT_EQ(Font.FindGlyph(u'A'), nullptr);
    EXPECT_NE(Font.FindGlyph(u'Y'), nullptr);
}

// Damaged files: every one is refused, leaves the font empty and reads or
// writes nothing outside the file and the page (the sanitizers watch).
TEST_F(BitmapFontTest, DamagedFilesAreRefused)
{
    File.AddText(u"ABCDE");
    const std::string good = File.Bytes();
    ASSERT_TRUE(Load(good));

    auto with = [&](size_t offset, std::initializer_list<uint8_t> bytes) {
        std::string s = good;
        size_t i = offset;
        for (uint8_t b : bytes)
            s[i++] = static_cast<char>(b);
        return s;
    };
    const size_t records = kBitmapFontHeaderSize;
    const size_t pages = records + 5 * kBitmapGlyphRecordSize;
    struct Case {
        const char* What;
        std::string Bytes;
    };
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"header cut short", good.substr(0, 10)},
        {"records cut short", good.substr(0, records + 7)},
        {"pages missing", good.substr(0, pages)},
        {"page cut short", good.substr(0, good.size() - 1)},
        {"glyph count past the file", with(0, {0xFF, 0xFF, 0xFF, 0x0F})},
        {"page size 0", with(4, {0, 0})},
        {"page size beyond the largest", with(4, {0x01, 0x20})},
        {"cell width 0", with(8, {0, 0})},
        {"no columns", with(12, {0, 0})},
        {"no rows", with(14, {0, 0})},
        {"more cells a page than a 32-bit count holds", with(12, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"glyph on a page that does not exist", with(records + 2, {1})},
        {"glyph column outside", with(records + 3, {4})},
        {"glyph row outside", with(records + 4, {3})},
        {"page length other than the page's", with(pages, {0x00, 0x20, 0x00, 0x00})},
        {"page length huge", with(pages, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"run past the page", good.substr(0, good.size() - 3) + std::string("\xFE\x00\xFF", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Load(c.Bytes)) << c.What;
        EXPECT_EQ(Font.GetGlyphCount(), 0) << c.What;
        EXPECT_EQ(Font.FindGlyph(u'A'), nullptr) << c.What;
    }
    EXPECT_FALSE(Font.LoadFont(Dir.File("missing.bin").c_str(), &Sink));
}

// Cells that overhang the page (columns x cell width or rows x cell height
// past the page size) load; the texture edges past the page are clamped to 1.
TEST_F(BitmapFontTest, CellsOverhangingThePageLoadWithClampedEdges)
{
    struct Case {
        const char* What;
        BitmapFontHeader Header;
    };
    const Case cases[] = {
        {"columns past the page", {0, 64, 1, 16, 20, 5, 3}},
        {"rows past the page", {0, 64, 1, 16, 20, 4, 4}},
        {"cells wider than the page", {0, 64, 1, 100, 20, 2, 3}},
        {"both ways", {0, 64, 1, 17, 30, 6, 5}},
    };
    for (const Case& c : cases) {
        File = TestFontFile();
        File.Header = c.Header;
        const int cells = c.Header.Columns * c.Header.Rows;
        for (int i = 0; i < cells; ++i)
            File.Add(static_cast<char16_t>(u'A' + i), 0);
        ASSERT_TRUE(Load()) << c.What;
        EXPECT_EQ(Font.GetGlyphsPerPage(), cells) << c.What;
        EXPECT_EQ(Font.GetPageCount(), 1) << c.What;
        const float w = c.Header.CellWidth, h = c.Header.CellHeight;
        for (int i = 0; i <= c.Header.Columns; ++i)
            EXPECT_EQ(Font.GetColumnEdge(i), std::min(static_cast<float>(i) * w / 64.0f, 1.0f)) << c.What << i;
        for (int j = 0; j <= c.Header.Rows; ++j)
            EXPECT_EQ(Font.GetRowEdge(j), std::min(static_cast<float>(j) * h / 64.0f, 1.0f)) << c.What << j;
        EXPECT_EQ(Font.GetColumnEdge(c.Header.Columns), 1.0f) << c.What;

        // The glyph of the last cell draws from inside the page.
        Sink.Drawn.clear();
        const char16_t last[] = {static_cast<char16_t>(u'A' + cells - 1), 0};
        Font.DrawText(0, 0, last);
        ASSERT_EQ(Sink.Drawn.size(), 1u) << c.What;
        const BitmapGlyphQuad& quad = Sink.Drawn[0].Quad;
        EXPECT_EQ(quad.U[0], Font.GetColumnEdge(c.Header.Columns - 1)) << c.What;
        EXPECT_EQ(quad.U[1], 1.0f) << c.What;
        EXPECT_EQ(quad.V[0], Font.GetRowEdge(c.Header.Rows - 1)) << c.What;
        EXPECT_EQ(quad.V[3], Font.GetRowEdge(c.Header.Rows)) << c.What;
        EXPECT_EQ(quad.X[1], w) << c.What << ": the glyph keeps its cell's size on the screen";
    }
}

TEST_F(BitmapFontTest, APageTextureThatCannotBeMadeFailsTheLoad)
{
    File.AddText(u"ABCDEFGHIJKLM");
    Sink.FailPage = 1;
    EXPECT_FALSE(Load());
    EXPECT_EQ(Font.GetPageCount(), 0);
    EXPECT_EQ(Font.FindGlyph(u'A'), nullptr);
}

} // namespace
