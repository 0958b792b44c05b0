// The edit box's drawing on the recording device: frame, selection, caret,
// the input method's composition with its underlines and cursor, the
// multi-line text and the context menu.
#include "ui/ImeEditBox.h"

#include "ImeEditBoxFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Draws an edit box on a device that records its calls, then compares the recorded fills and
// glyphs with rectangles worked out from LineHeight, Width and TextX instead of fixed pixel
// numbers. A test opens a box, brings it into a state by keys, a selection or a composition in
// Fake, and draws it through DrawAlone; the context menu test draws through Frame, because it
// needs the pointer. Fills and glyphs share one recording order, which lets a test tell what
// covers what. State has to be set before the draw, as DrawAlone empties the log first.
class ImeEditBoxDrawTest : public ImeEditBoxFixture {
protected:
    // Draws the box alone, with the caret's blink timer at `blink`.
    void DrawAlone(int32_t blink = 0)
    {
        Box.SetBlinkTimer(blink);
        // Emptied after the setup, so that what is read back belongs to this one draw; earlier
        // drawing could otherwise add to the counts.
        g_pD3DDevice->ClearCallLog();
        Box.Draw();
    }
    // The ink fills one pixel high: the dashes and underlines.
    std::vector<BoxFill> Dashes() const
    {
        // Height alone tells these apart: the target clause's underline is 2 high, and the caret
        // and the composition's cursor are a full line high.
        std::vector<BoxFill> out;
        for (const BoxFill& f : BoxFillsIn(CImeEditBox::kColourInk))
            if (f.Height == 1)
                out.push_back(f);
        return out;
    }
};

TEST_F(ImeEditBoxDrawTest, TheBoxIsFilledAndTheTextSitsOnItsBottomLine)
{
    Open(u"Abc");
    DrawAlone();
    const int32_t h = LineHeight();
    EXPECT_EQ(Box.GetLineHeight(), h);
    EXPECT_EQ(Box.GetOriginX(), kLeft + 8);
    // The text's top is one line height above the box's bottom, but never above the box's top.
    EXPECT_EQ(Box.GetOriginY(), std::max(kBottom - h, kTop));
    const std::vector<BoxFill> fills = BoxFills();
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0], (BoxFill{kLeft, kTop, kRight - kLeft, kBottom - kTop, CImeEditBox::kColourBackground}));
    // The text in ink from the origin; the font stays current.
    const std::vector<DrawnGlyph> glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].X, Box.GetOriginX());
    EXPECT_EQ(glyphs[0].Y, Box.GetOriginY());
    // Width takes a text and a number of units and measures that prefix, so the second glyph
    // starts where the first one's width ends.
    EXPECT_EQ(glyphs[1].X, Box.GetOriginX() + Width(u"Abc", 1));
    EXPECT_EQ(CountGlyphsIn(CImeEditBox::kColourInk), 3u);
    EXPECT_EQ(Lib->GetCurrentBitmapFont(), Font());
    // The input method hears where the caret is.
    ASSERT_FALSE(Fake.CaretRects.empty());
    // The default blink of 0 hides the caret, yet its place after the third character is still
    // reported.
    EXPECT_EQ(Fake.CaretRects.back(), (FakeImeServices::Rect{TextX(3), Box.GetOriginY(), 1, h}));

    // A box lower than a line keeps its text at the top.
    Open(u"Abc");
    // With a box 5 high, bottom minus line height falls above the top for any line taller than 5,
    // so the limit at kTop decides.
    Box.SetRect(kLeft, kTop, kRight, kTop + 5);
    DrawAlone();
    EXPECT_EQ(Box.GetOriginY(), kTop);
}

TEST_F(ImeEditBoxDrawTest, TheSelectionIsFilledWithItsTextInWhite)
{
    // Caret 3 and anchor 1, and the other way round.
    for (bool caretAfter : {true, false}) {
        Open(u"abcdef");
        if (caretAfter) {
            Select(1, 3);
        } else {
            // Anchor and caret both start at 3 with nothing selected; the two Left presses then
            // carry the caret back to 1 while the anchor stays.
            Select(3, 3);
            Key(kVkLeft, true);
            Key(kVkLeft, true);
        }
        DrawAlone();
        const std::vector<BoxFill> selection = BoxFillsIn(CImeEditBox::kColourSelection);
        ASSERT_EQ(selection.size(), 1u) << caretAfter;
        EXPECT_EQ(selection[0], (BoxFill{TextX(1), Box.GetOriginY(), TextX(3) - TextX(1), LineHeight(),
                                         CImeEditBox::kColourSelection}))
            << caretAfter;
        // All six in ink, then b and c in white over the fill.
        std::vector<int32_t> white;
        for (const DrawnGlyph& g : Glyphs())
            if (g.Argb == CImeEditBox::kColourSelectedText)
                white.push_back(g.X);
        // The second white glyph is placed by the width within "bc" alone, since the selected run
        // is drawn as a text of its own.
        EXPECT_EQ(white, (std::vector<int32_t>{TextX(1), TextX(1) + Width(u"bc", 1)})) << caretAfter;
        EXPECT_EQ(CountGlyphsIn(CImeEditBox::kColourInk), 6u) << caretAfter;
        // The last glyph has to come after the fill, or the selection would cover its own white
        // text.
        EXPECT_GT(Glyphs().back().Order, FillOrder(selection[0])) << caretAfter;
    }
}

TEST_F(ImeEditBoxDrawTest, TheCaretShowsInTheSecondHalfOfItsBlink)
{
    struct Case {
        int32_t Blink;
        bool Shown;
    };
    // The limit is strict: at 500 the caret is still hidden, at 501 it shows.
    const Case cases[] = {{0, false}, {500, false}, {501, true}, {1000, true}};
    for (const Case& c : cases) {
        Open(u"abcdef");
        // Moves the caret from 6 to 5, so the position checked is not simply the end of the text.
        Key(kVkLeft);
        DrawAlone(c.Blink);
        const BoxFill caret{TextX(5), Box.GetOriginY(), 1, LineHeight(), CImeEditBox::kColourInk};
        const std::vector<BoxFill> ink = BoxFillsIn(CImeEditBox::kColourInk);
        EXPECT_EQ(std::count(ink.begin(), ink.end(), caret), c.Shown ? 1 : 0) << c.Blink;
        // No other fill may be in ink; the letters are recorded as glyphs and do not count here.
        EXPECT_EQ(ink.size(), c.Shown ? 1u : 0u) << c.Blink;
    }
}

TEST_F(ImeEditBoxDrawTest, AnInputCompositionCoversTheTextAfterTheCaretWithDottedUnderlines)
{
    Open(u"abcd");
    // Two steps back from the end put the caret at 2, between b and c, which is where the
    // composition has to start.
    Key(kVkLeft);
    Key(kVkLeft);
    const std::u16string composition = u"あい";
    // The cursor is at 2, the end of the text, and the target clause has length 0, so both
    // characters get dashes and no solid underline.
    Fake.Composition = ImeComposition{composition, 2, 0, 0};
    DrawAlone(700);
    const int32_t h = LineHeight();
    const int32_t bx = TextX(2);
    const int32_t by = Box.GetOriginY();
    const int32_t w = Width(composition, 2);

    // The background over the box's text, drawn after it.
    const BoxFill background{bx, by, w, h, CImeEditBox::kColourBackground};
    const std::vector<BoxFill> backgrounds = BoxFillsIn(CImeEditBox::kColourBackground);
    // The first background fill is the whole box, the second the strip under the composition.
    ASSERT_EQ(backgrounds.size(), 2u);
    EXPECT_EQ(backgrounds[1], background);
    // c and d of the box's text were drawn before it.
    const size_t backgroundOrder = FillOrder(background);
    size_t behind = 0;
    // The comparison adds 1 for each glyph at or right of the caret that was drawn before the
    // strip.
    for (const DrawnGlyph& g : Glyphs())
        behind += g.X >= bx && g.Order < backgroundOrder;
    EXPECT_EQ(behind, 2u);

    // Two dashes a half line height: four under each full-width character.
    std::vector<BoxFill> want;
    for (int32_t i = 0; i < 2; ++i) {
        const int32_t xi = bx + Width(composition, i);
        // Four dashes are expected only of a character wider than three quarters of the line
        // height, over 18 pixels when h is 24; the check stops the test if the font gives less.
        ASSERT_GT(4 * (Width(composition, i + 1) - Width(composition, i)), 3 * h);
        // With h at 24 the dashes start at 2, 8, 14 and 20 and are 4 wide: a pair in each half
        // line height.
        for (int32_t offset : {h / 12, h / 3, h / 2 + h / 12, h / 2 + h / 3})
            want.push_back({xi + offset, by + h - 1, h / 6, 1, CImeEditBox::kColourInk});
    }
    EXPECT_EQ(Dashes(), want);

    // The composition's cursor, 2 pixels wide at its end; no 1-pixel caret.
    const std::vector<BoxFill> ink = BoxFillsIn(CImeEditBox::kColourInk);
    const std::vector<BoxFill> cursor = {{bx + w, by, 2, h, CImeEditBox::kColourInk}};
    std::vector<BoxFill> tall;
    for (const BoxFill& f : ink)
        if (f.Height == h)
            tall.push_back(f);
    EXPECT_EQ(tall, cursor);
    // The composition's text in ink from the caret.
    const std::vector<DrawnGlyph> glyphs = Glyphs();
    EXPECT_TRUE(std::any_of(glyphs.begin(), glyphs.end(), [&](const DrawnGlyph& g) {
        // The order matters here, because the box's own c also starts at bx in ink, but was drawn
        // before the strip.
        return g.X == bx && g.Argb == CImeEditBox::kColourInk && g.Order > backgroundOrder;
    }));

    // Hidden blink: no cursor at all.
    DrawAlone(100);
    // The list still holds the cursor of the draw before, so it is emptied first. The dashes may
    // remain, and the height filter leaves them out.
    tall.clear();
    for (const BoxFill& f : BoxFillsIn(CImeEditBox::kColourInk))
        if (f.Height == h)
            tall.push_back(f);
    EXPECT_TRUE(tall.empty());
}

TEST_F(ImeEditBoxDrawTest, TheTargetClauseIsUnderlinedTwoPixelsHighWithAGapWhereItBegins)
{
    // A character outside the basic plane, stored as two UTF-16 units, so that units and
    // characters differ in count.
    const std::u16string pair = u"\U00020BB7";
    struct Case {
        const char* Name;
        std::u16string Text;
        // These three are in UTF-16 units, as the input method hands them over, while Target below
        // has one entry per character: the pair takes two units but one entry.
        int32_t Cursor, TargetStart, TargetLength;
        // Per character: in the target clause or not.
        std::vector<bool> Target;
        // Where the cursor is expected to be drawn, in units. A cursor of 2 inside the pair at
        // units 1 and 2 goes back to 1, and a cursor of 9 in a text of two units becomes 2.
        int32_t CursorUnits;
    };
    const Case cases[] = {
        {"middle and end", u"かんじ", 1, 1, 2, {false, true, true}, 1},
        {"from the start", u"かんじ", 0, 0, 1, {true, false, false}, 0},
        {"a pair in the clause, the cursor inside it", u"a" + pair + u"b", 2, 1, 2, {false, true, false}, 1},
        {"a cursor out of range stands at the end", u"かな", 9, 0, 0, {false, false}, 2},
    };
    for (const Case& c : cases) {
        Open(u"ab");
        Fake.Composition = ImeComposition{c.Text, c.Cursor, c.TargetStart, c.TargetLength};
        DrawAlone(700);
        const int32_t h = LineHeight();
        const int32_t bx = TextX(2);
        const int32_t by = Box.GetOriginY();

        std::vector<BoxFill> underlines;
        std::vector<BoxFill> dashes;
        int32_t targetX = -1;
        bool previous = false;
        int32_t unit = 0;
        for (bool inTarget : c.Target) {
            // A high surrogate, D800 to DBFF, begins a pair, so the step is two units and the pair
            // is measured whole.
            const int32_t units = c.Text[unit] >= 0xD800 && c.Text[unit] <= 0xDBFF ? 2 : 1;
            const int32_t xi = bx + Width(c.Text, unit);
            const int32_t r = bx + Width(c.Text, unit + units) - xi;
            // The gap is one pixel wherever a character's state differs from the one before. In
            // "middle and end" the second character's underline starts at xi + 1 and is r - 1
            // wide, while the third's runs its full width. As previous starts out false, a clause
            // at the very start gets the gap too.
            const int32_t d = inTarget != previous ? 1 : 0;
            if (inTarget) {
                underlines.push_back({xi + d, by + h - 2, r - d, 2, CImeEditBox::kColourInk});
                // Only the first character of the clause sets this; it stays -1 when there is no
                // clause.
                if (targetX < 0)
                    targetX = xi;
            } else {
                // How many dashes fit depends on the character's width, so just the first one is
                // expected of each.
                dashes.push_back({xi + h / 12, by + h - 1, h / 6, 1, CImeEditBox::kColourInk});
            }
            previous = inTarget;
            unit += units;
        }
        std::vector<BoxFill> twoHigh;
        for (const BoxFill& f : BoxFillsIn(CImeEditBox::kColourInk))
            if (f.Height == 2)
                twoHigh.push_back(f);
        EXPECT_EQ(twoHigh, underlines) << c.Name;
        // The first dash of each character outside the clause.
        std::vector<BoxFill> firstDashes;
        // Keeps the drawn dashes that are expected, in drawing order. Further dashes are passed
        // over, but a missing one leaves the list short and the comparison fails.
        for (const BoxFill& f : Dashes())
            for (const BoxFill& want : dashes)
                if (f == want)
                    firstDashes.push_back(f);
        EXPECT_EQ(firstDashes, dashes) << c.Name;
        // The cursor, and the input method's candidate window under the
        // clause.
        const int32_t cursorX = Width(c.Text, c.CursorUnits);
        const std::vector<BoxFill> ink = BoxFillsIn(CImeEditBox::kColourInk);
        EXPECT_EQ(std::count(ink.begin(), ink.end(), BoxFill{bx + cursorX, by, 2, h, CImeEditBox::kColourInk}), 1)
            << c.Name;
        ASSERT_FALSE(Fake.CaretRects.empty());
        // Without a target clause the rectangle falls back to the start of the composition.
        EXPECT_EQ(Fake.CaretRects.back().X, targetX >= 0 ? targetX : bx) << c.Name;
    }
}

TEST_F(ImeEditBoxDrawTest, MultiLineTextStepsByLanguage)
{
    struct Case {
        int32_t Language;
        int32_t Top, Step;
    };
    const int32_t h = LineHeight();
    // For a line height of 24, language 0 starts 3 pixels down and steps by 27; language 1 starts
    // at the top and steps by 18, less than a line height.
    const Case cases[] = {{0, 3, h + 3}, {1, 0, h - 6}};
    std::u16string text;
    while (text.size() < 60)
        text += u"words in lines ";
    for (const Case& c : cases) {
        g_LanguageIndex = c.Language;
        Open(text, 80, true, kTop + 100);
        Frame(kLeft + 200, kTop + 5);
        ASSERT_GE(Box.GetLineCount(), 2) << c.Language;
        DrawAlone();
        EXPECT_EQ(Box.GetOriginX(), kLeft + 5);
        EXPECT_EQ(Box.GetOriginY(), kTop + c.Top);
        const int32_t second = Box.GetLineLength(0);
        std::vector<int32_t> rows;
        // Only the first glyph of a line stands at the origin's X, so this collects one Y per
        // line, from the top down.
        for (const DrawnGlyph& g : Glyphs())
            if (g.X == Box.GetOriginX())
                rows.push_back(g.Y);
        ASSERT_GE(rows.size(), 2u) << c.Language;
        EXPECT_EQ(rows[0], kTop + c.Top);
        EXPECT_EQ(rows[1], kTop + c.Top + c.Step) << c.Language;

        // The caret on the second line.
        Key(kVkHome);
        // From the start of the text, this many steps right leave the caret two units into the
        // second line.
        for (int32_t i = 0; i < second + 2; ++i)
            Key(kVkRight);
        DrawAlone(700);
        const BoxFill caret{Box.GetOriginX() + Width(text.substr(static_cast<size_t>(second)), 2),
                            Box.GetOriginY() + c.Step, 1, h, CImeEditBox::kColourInk};
        const std::vector<BoxFill> wantCaret = {caret};
        // The caret has to be the only ink fill, and it keeps the full line height even where the
        // step is smaller.
        EXPECT_EQ(BoxFillsIn(CImeEditBox::kColourInk), wantCaret) << c.Language;
    }
}

TEST_F(ImeEditBoxDrawTest, AMultiLineSelectionRunsToTheLineEndsItCrosses)
{
    std::u16string text;
    while (text.size() < 100)
        text += u"words in lines ";
    Open(text, 120, true, kTop + 100);
    Frame(kLeft + 200, kTop + 5);
    ASSERT_GE(Box.GetLineCount(), 3);
    // Line lengths come from the box's own wrapping, so the expected fills follow whatever font is
    // in use.
    const int32_t l0 = Box.GetLineLength(0);
    const int32_t l1 = Box.GetLineLength(1);
    // From the third character of line 0 to the second of line 2.
    Select(2, l0 + l1 + 2);
    DrawAlone();
    const int32_t h = LineHeight();
    // This is the step the test above expects for language 0, so the rectangles below hold only
    // while that language is current.
    const int32_t s = h + 3;
    const int32_t x = Box.GetOriginX();
    const int32_t y = Box.GetOriginY();
    const std::u16string line0 = text.substr(0, static_cast<size_t>(l0));
    const std::u16string line1 = text.substr(static_cast<size_t>(l0), static_cast<size_t>(l1));
    // This runs on to the end of the text, which does no harm, as only the width of its first two
    // units is used.
    const std::u16string line2 = text.substr(static_cast<size_t>(l0 + l1));
    const std::vector<BoxFill> want = {
        {x + Width(line0, 2), y, Width(line0, l0) - Width(line0, 2), h, CImeEditBox::kColourSelection},
        {x, y + s, Width(line1, l1), h, CImeEditBox::kColourSelection},
        {x, y + 2 * s, Width(line2, 2), h, CImeEditBox::kColourSelection},
    };
    const std::vector<BoxFill> got = BoxFillsIn(CImeEditBox::kColourSelection);
    // Stops the test here on a wrong count, because the loop below indexes got by the size of
    // want.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        // Widths of a run measured on its own may differ by a pixel from
        // the difference of the prefixes.
        EXPECT_EQ(got[i].X, want[i].X) << i;
        EXPECT_EQ(got[i].Y, want[i].Y) << i;
        EXPECT_NEAR(got[i].Width, want[i].Width, 1) << i;
    }
}

TEST_F(ImeEditBoxDrawTest, TheContextMenuShowsItsRowsEnabledDisabledAndHovered)
{
    struct Case {
        bool Selection;
        bool Clipboard;
        int Row; // hovered row, -1 none
        // The expected colours from the top row down: the first two rows are enabled by a
        // selection, the third by text on the clipboard, and a hovered enabled row turns white.
        uint32_t Labels[3];
    };
    constexpr uint32_t ink = CImeEditBox::kColourInk;
    constexpr uint32_t grey = CImeEditBox::kColourDisabled;
    constexpr uint32_t white = CImeEditBox::kColourSelectedText;
    const Case cases[] = {
        {false, false, -1, {grey, grey, grey}},
        {true, false, -1, {ink, ink, grey}},
        {false, true, -1, {grey, grey, ink}},
        {true, true, 1, {ink, white, ink}},
        {false, true, 2, {grey, grey, white}},
    };
    for (const Case& c : cases) {
        Open(u"abcdef");
        if (c.Selection)
            Select(0, 2);
        Fake.Clipboard = c.Clipboard ? u"x" : u"";
        const int32_t mx = kLeft + 150;
        const int32_t my = kTop + 4;
        // The right button opens the menu with its corner at the pointer; the log is emptied
        // afterwards, so only the next frame's drawing is checked.
        Frame(mx, my, kInputRight, kInputRight);
        const int32_t h = Box.GetLineHeight();
        g_pD3DDevice->ClearCallLog();
        // Points 8 pixels in and halfway down the row. Otherwise the pointer stays on the menu's
        // corner, where no bar is expected.
        if (c.Row >= 0)
            Frame(mx + 8, my + c.Row * h + h / 2);
        else
            Frame(mx, my);
        const std::vector<BoxFill> fills = BoxFills();
        // With h at 24 the rows take 96 by 72. The background reaches 2 pixels beyond them on each
        // side, 100 by 76, and the shadow ends another 2 pixels further right and down.
        const BoxFill shadow{mx + 2, my + 2, 4 * h + 2, 3 * h + 2, CImeEditBox::kColourMenuShadow};
        const BoxFill back{mx - 2, my - 2, 4 * h + 4, 3 * h + 4, CImeEditBox::kColourMenuBackground};
        EXPECT_EQ(std::count(fills.begin(), fills.end(), shadow), 1);
        EXPECT_EQ(std::count(fills.begin(), fills.end(), back), 1);
        const std::vector<BoxFill> bars = BoxFillsIn(CImeEditBox::kColourMenuBar);
        std::vector<BoxFill> wantBars;
        if (c.Row >= 0)
            wantBars.push_back({mx, my + c.Row * h, 4 * h, h, CImeEditBox::kColourMenuBar});
        EXPECT_EQ(bars, wantBars);
        // The labels' glyphs by row.
        for (int k = 0; k < 3; ++k) {
            size_t count = 0;
            // A row's glyphs share its top as their Y; the limit on X leaves out the box's own
            // text, which starts far left of the menu.
            for (const DrawnGlyph& g : Glyphs())
                if (g.Y == my + k * h && g.X >= mx) {
                    ++count;
                    EXPECT_EQ(g.Argb, c.Labels[k]) << c.Selection << c.Clipboard << c.Row << " row " << k;
                }
            // Without this, a row that drew no label at all would pass, as there would be no
            // colour to compare.
            EXPECT_GT(count, 0u) << k;
        }
    }
}
