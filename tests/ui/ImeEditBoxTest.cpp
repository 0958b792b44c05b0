// The edit box's editing: typed characters and keys, the text-input target,
// the input method's open status, the pointer, the context menu, the
// clipboard shortcuts and the multi-line layout.
#include "ui/ImeEditBox.h"

#include "ImeEditBoxFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 𠮷, a character outside the Basic Multilingual Plane: a surrogate pair.
constexpr int32_t kImeTestPairCode = 0x20BB7;
// The character takes two UTF-16 units, 0xD842 and 0xDFB7, so it counts as two in every size,
// limit and caret position below.
const std::u16string kImeTestPair = u"\U00020BB7";

// One input of a typing script: a character (OnChar or OnImeChar) or a key
// press, with Shift held or not.
struct ImeTestStep {
    // The kind picks the box's entry point, and with it the meaning of Code: a character code for
    // Char and Ime, a virtual key for Key.
    enum Kind { Char, Ime, Key } What;
    int32_t Code;
    bool Shift = false;
};

} // namespace

// Input reaches the box in two ways here. Run calls its character and key handlers directly with
// no frame in between, while KeyFrame sets the fake keyboard and lets a frame find the keys down.
class ImeEditBoxTest : public ImeEditBoxFixture {
protected:
    static ImeTestStep Ch(int32_t code) { return {ImeTestStep::Char, code}; }
    static ImeTestStep Ime(int32_t code) { return {ImeTestStep::Ime, code}; }
    static ImeTestStep Press(int32_t key, bool shift = false) { return {ImeTestStep::Key, key, shift}; }

    void Run(const std::vector<ImeTestStep>& steps)
    {
        for (const ImeTestStep& s : steps) {
            // Shift is set for this step alone and cleared after it, so a shifted step cannot turn
            // the next one into a selection.
            Fake.Keys[kVkShift] = s.Shift;
            if (s.What == ImeTestStep::Char)
                Box.OnChar(s.Code);
            else if (s.What == ImeTestStep::Ime)
                Box.OnImeChar(s.Code);
            else
                Box.OnKeyDown(s.Code);
            Fake.Keys[kVkShift] = false;
        }
    }
    // A point inside the box at unit boundary k of the text.
    int32_t InsideY() const { return kTop + 10; }
    // Holds the keys down for one frame with the pointer resting inside.
    void KeyFrame(std::initializer_list<int> keys)
    {
        // Keys from an earlier call are let go first, but the new ones stay down afterwards. Two
        // calls with the same keys are therefore one long hold, and a call with an empty list is
        // the release.
        for (bool& k : Fake.Keys)
            k = false;
        for (int k : keys)
            Fake.Keys[k] = true;
        // The pointer rests at (300, 210), inside the box and with no button, so that only the
        // keys can change anything.
        Frame(kLeft + 200, InsideY());
    }
};

TEST_F(ImeEditBoxTest, CharactersAndKeysEditTheText)
{
    // Four units: a at 0, the pair at 1 and 2, b at 3. The caret may stand at 0, 1, 3 and 4, but
    // not at 2, which would split the pair.
    const std::u16string pairText = u"a" + kImeTestPair + u"b";
    struct Case {
        const char* Name;
        std::u16string Start;
        // The limit counts UTF-16 units, not characters: "abc" and a pair need a limit of 5.
        int32_t MaxChars;
        std::vector<ImeTestStep> Steps;
        std::u16string Text;
        int32_t Caret;
        // The end of the selection that stays put, with Caret as the end that moves; -1 means no
        // selection. Three Shift+Left from the end of "abcdef" give caret 3 and anchor 6.
        int32_t Anchor;
    };
    // Backspace and Ctrl+A arrive as the character codes 8 and 1, while Delete and the arrows
    // arrive as key presses. In "then Left" the caret goes from 3 to 2: a plain arrow moves on
    // from the caret and drops the selection, it does not stop at the selection's edge.
    const Case cases[] = {
        {"typing", u"", 14, {Ch('a'), Ch('b'), Ch('c')}, u"abc", 3, -1},
        {"typing Japanese", u"", 14, {Ime(0x6771), Ime(0x4EAC)}, u"東京", 2, -1},
        {"Backspace at the start", u"abc", 14, {Press(kVkHome), Ch(8)}, u"abc", 0, -1},
        {"Backspace", u"abc", 14, {Ch(8)}, u"ab", 2, -1},
        {"Backspace on a selection", u"abcdef", 14, {Press(kVkLeft, true), Press(kVkLeft, true), Ch(8)}, u"abcd", 4,
         -1},
        {"Delete", u"abc", 14, {Press(kVkHome), Press(kVkDelete)}, u"bc", 0, -1},
        {"Delete at the end", u"abc", 14, {Press(kVkDelete)}, u"abc", 3, -1},
        {"Home and End", u"abcdef", 14, {Press(kVkHome), Press(kVkRight), Press(kVkEnd)}, u"abcdef", 6, -1},
        {"Shift+Left three times", u"abcdef", 14,
         {Press(kVkLeft, true), Press(kVkLeft, true), Press(kVkLeft, true)}, u"abcdef", 3, 6},
        {"then Left", u"abcdef", 14,
         {Press(kVkLeft, true), Press(kVkLeft, true), Press(kVkLeft, true), Press(kVkLeft)}, u"abcdef", 2, -1},
        {"Shift+Left at the start selects nothing", u"abc", 14, {Press(kVkHome), Press(kVkLeft, true)}, u"abc", 0,
         -1},
        {"Shift+Home", u"abcdef", 14, {Press(kVkLeft), Press(kVkHome, true)}, u"abcdef", 0, 5},
        {"Ctrl+A", u"abcdef", 14, {Ch(1)}, u"abcdef", 6, 0},
        {"Ctrl+A then Backspace", u"abcdef", 14, {Ch(1), Ch(8)}, u"", 0, -1},
        {"typing replaces the selection", u"abcdef", 14, {Press(kVkHome, true), Ch('x')}, u"x", 1, -1},
        {"a full text drops what is typed", u"ab", 3, {Ch('c'), Ch('d'), Ime(0x3042)}, u"abc", 3, -1},
        {"control codes, DEL and Tab are no characters", u"ab", 14,
         {Ch(31), Ch(127), Ch(9), Ch(27), Ch(0), Ch(0x85), Ime(0x7F), Ime(0x9F), Ime(0x1F)}, u"ab", 2, -1},
        {"a lone surrogate code is refused", u"ab", 14, {Ime(0xD800), Ime(0xDC00), Ime(0x110000)}, u"ab", 2, -1},
        {"a pair goes in whole", u"abc", 5, {Ime(kImeTestPairCode)}, u"abc" + kImeTestPair, 5, -1},
        {"a pair with one unit free is dropped", u"abc", 4, {Ime(kImeTestPairCode)}, u"abc", 3, -1},
        {"Backspace over a pair", pairText, 14, {Ch(8), Ch(8)}, u"a", 1, -1},
        {"Left over a pair", pairText, 14, {Press(kVkLeft), Press(kVkLeft)}, pairText, 1, -1},
        {"Right and Delete over a pair", pairText, 14, {Press(kVkHome), Press(kVkRight), Press(kVkDelete)}, u"ab", 1,
         -1},
        {"Shift+Right over a pair", pairText, 14, {Press(kVkHome), Press(kVkRight), Press(kVkRight, true)}, pairText, 3,
         1},
        {"Up and Down do nothing on one line", u"abc", 14, {Press(kVkUp), Press(kVkDown)}, u"abc", 3, -1},
    };
    for (const Case& c : cases) {
        // Opening resets the box and leaves the caret after the loaded text, so the cases do not
        // depend on each other and a script that edits at the end needs no key to get there.
        Open(c.Start, c.MaxChars);
        Run(c.Steps);
        EXPECT_EQ(Box.GetText(), c.Text) << c.Name;
        EXPECT_EQ(Box.GetCaret(), c.Caret) << c.Name;
        EXPECT_EQ(Box.GetAnchor(), c.Anchor) << c.Name;
        EXPECT_TRUE(HasImeFocus()) << c.Name;
    }
}

TEST_F(ImeEditBoxTest, EnterAndLineFeedEndTheEdit)
{
    // Carriage return and line feed. The box is opened again for each, since the first one takes
    // the focus away.
    for (int32_t code : {13, 10}) {
        Open(u"abc");
        ASSERT_TRUE(Box.IsActive());
        Box.OnChar(code);
        EXPECT_FALSE(HasImeFocus()) << code;
        EXPECT_FALSE(Box.IsActive()) << code;
        // Gaining the focus had opened the input method, so a closed one shows that the edit ended
        // through the same path as losing the focus.
        EXPECT_FALSE(Fake.Open) << code;
        EXPECT_EQ(Box.GetText(), u"abc") << code;
    }
    // Escape does not.
    Open(u"abc");
    Box.OnChar(27);
    EXPECT_TRUE(HasImeFocus());
}

TEST_F(ImeEditBoxTest, TheTargetIsLoadedAndCommittedWithinItsLimitAndPairsWhole)
{
    // Six units with the pair at 2 and 3, so a limit of 3 falls inside the pair and a limit of 4
    // just behind it.
    const std::u16string withPair = u"ab" + kImeTestPair + u"cd";
    struct Case {
        const char* Name;
        std::u16string Target;
        int32_t MaxChars;
        std::u16string Loaded;
        // Put in place after loading, so the limit at commit can be smaller than the one the text
        // was loaded with.
        int32_t CommitLimit;
        std::u16string Committed;
    };
    const Case cases[] = {
        {"fits", u"Tokyo", 14, u"Tokyo", 14, u"Tokyo"},
        {"cut at the limit", u"abcdefgh", 5, u"abcde", 5, u"abcde"},
        {"a pair across the limit is left out", withPair, 3, u"ab", 3, u"ab"},
        {"a pair inside the limit stays", withPair, 4, u"ab" + kImeTestPair, 4, u"ab" + kImeTestPair},
        {"a smaller limit at commit", u"abcdef", 14, u"abcdef", 4, u"abcd"},
        {"a smaller limit at commit cutting a pair", withPair, 14, withPair, 3, u"ab"},
        {"nothing", u"", 14, u"", 14, u""},
    };
    for (const Case& c : cases) {
        Open(c.Target, c.MaxChars);
        EXPECT_EQ(Box.GetText(), c.Loaded) << c.Name;
        EXPECT_EQ(Box.GetCaret(), static_cast<int32_t>(c.Loaded.size())) << c.Name;
        EXPECT_EQ(Box.GetMaxChars(), c.MaxChars) << c.Name;
        EXPECT_EQ(Box.GetAnchor(), -1) << c.Name;
        // The target still holds the loaded text, which could pass for a committed one. Filling it
        // with marks proves that what is read back was written by the commit.
        std::fill(Target.begin(), Target.end(), u'#');
        g_TextInputMaxChars = c.CommitLimit;
        Box.Commit();
        EXPECT_EQ(std::u16string(Target.data()), c.Committed) << c.Name;
        EXPECT_EQ(Target[c.Committed.size()], u'\0') << c.Name;
        // The unit behind the terminator must keep its mark, so nothing is written past the end.
        // The buffer is one unit longer than the larger of Target and MaxChars, so a new case must
        // commit less than that larger length or this index leaves the buffer.
        EXPECT_EQ(Target[c.Committed.size() + 1], u'#') << c.Name;
    }

    // A null target: an empty text, and nothing is written.
    Open(u"abc");
    // With no target the box still works as an editor: loading empties it, typing goes in, and a
    // commit leaves its text alone.
    g_TextInputTarget = nullptr;
    Box.SetText();
    EXPECT_EQ(Box.GetText(), u"");
    EXPECT_EQ(Box.GetCaret(), 0);
    Box.OnChar('x');
    Box.Commit();
    EXPECT_EQ(Box.GetText(), u"x");
}

TEST_F(ImeEditBoxTest, ResetBringsBackTheStartValues)
{
    // The limit, the line mode, the selection, the blink timer and the menu are all moved off
    // their start values, so that the reset has something to undo.
    Open(u"abcdef", 30, true);
    Box.OnChar(1);
    Box.SetBlinkTimer(700);
    Frame(kLeft + 20, kTop + 5, kInputRight, kInputRight);
    ASSERT_TRUE(Box.IsMenuOpen());
    Box.Reset();
    EXPECT_EQ(Box.GetText(), u"");
    EXPECT_EQ(Box.GetCaret(), 0);
    EXPECT_EQ(Box.GetAnchor(), -1);
    EXPECT_EQ(Box.GetMaxChars(), 14);
    EXPECT_FALSE(Box.IsMenuOpen());
    EXPECT_EQ(Box.GetBlinkTimer(), 0);
    EXPECT_FALSE(Box.IsMultiLine());
    EXPECT_EQ(Box.GetFontIndex(), 0);
    EXPECT_EQ(Box.GetLineHeight(), 20);
    EXPECT_EQ(Box.GetLineCount(), 0);
    EXPECT_EQ(Box.GetOriginX(), 10);
    // The focus is the window's business, not the reset's.
    EXPECT_TRUE(Box.IsActive());
}

TEST_F(ImeEditBoxTest, TheFocusOpensTheInputMethodAndLosingItClosesIt)
{
    // Starting closed makes the saved status below distinguishable: it must be 0, the state found
    // before the focus opened the input method.
    Fake.Open = false;
    Fake.Composition.Text = u"かな";
    Open(u"abc");
    EXPECT_EQ(Fake.Cancels, 1);
    EXPECT_TRUE(Fake.Composition.Text.empty());
    EXPECT_TRUE(Fake.Open);
    EXPECT_EQ(GetImeFocus().SavedOpenStatus, 0);
    // The input method is told where the caret stands.
    ASSERT_FALSE(Fake.CaretRects.empty());
    const int32_t h = LineHeight();
    // No frame has run yet, so the rectangle comes from opening alone. The caret is one pixel wide
    // and stands 8 pixels in from the left edge plus the width of the text; the line sits on the
    // bottom edge, but its top does not go above the box.
    EXPECT_EQ(Fake.CaretRects.back(),
              (FakeImeServices::Rect{kLeft + 8 + Width(u"abc", 3), std::max(kBottom - h, kTop), 1, h}));

    Box.KillFocus();
    EXPECT_FALSE(Fake.Open);
    // The status is saved again on the way out, this time as open, before the input method is
    // closed.
    EXPECT_EQ(GetImeFocus().SavedOpenStatus, 1);
    EXPECT_FALSE(HasImeFocus());
}

TEST_F(ImeEditBoxTest, ClickPlacesTheCaretShiftClickAndDragSelect)
{
    Open(u"abcdef");
    Frame(kLeft + 200, InsideY());
    // One pixel past the boundary lies on the character that follows it, and a hit near a
    // character's left side gives the boundary before it.
    Click(TextX(2) + 1, InsideY());
    EXPECT_EQ(Box.GetCaret(), 2);
    EXPECT_EQ(Box.GetAnchor(), -1);

    // Shift stays down through both frames of the click. The caret's old place, 2, becomes the
    // anchor.
    Fake.Keys[kVkShift] = true;
    Click(TextX(5) + 1, InsideY());
    Fake.Keys[kVkShift] = false;
    EXPECT_EQ(Box.GetCaret(), 5);
    EXPECT_EQ(Box.GetAnchor(), 2);

    // A plain click drops the selection; a drag makes one.
    Frame(TextX(1) + 1, InsideY(), kInputLeft, kInputLeft);
    // The press itself moves the caret and drops the selection; the anchor appears once the drag
    // has moved away from the pressed boundary.
    EXPECT_EQ(Box.GetCaret(), 1);
    EXPECT_EQ(Box.GetAnchor(), -1);
    EXPECT_EQ(g_ImeDragging, 1);
    // Held but not newly pressed, which is what makes this frame a drag rather than another click.
    Frame(TextX(4) + 1, InsideY(), 0, kInputLeft);
    EXPECT_EQ(Box.GetCaret(), 4);
    EXPECT_EQ(Box.GetAnchor(), 1);
    // Back onto the start: no selection.
    Frame(TextX(1) + 1, InsideY(), 0, kInputLeft);
    // A selection of no length is not kept: the anchor goes back to -1 when the caret returns to
    // it.
    EXPECT_EQ(Box.GetCaret(), 1);
    EXPECT_EQ(Box.GetAnchor(), -1);
    // The button is already up in this frame, so the pointer at boundary 3 ends the drag without
    // moving the caret from 1.
    Frame(TextX(3) + 1, InsideY(), 0, 0, kInputLeft);
    EXPECT_EQ(g_ImeDragging, 0);
    EXPECT_EQ(Box.GetCaret(), 1);

    // Left of the text, and past its end.
    Click(kLeft + 2, InsideY());
    EXPECT_EQ(Box.GetCaret(), 0);
    Click(kRight - 2, InsideY());
    EXPECT_EQ(Box.GetCaret(), 6);
    EXPECT_TRUE(HasImeFocus());
}

TEST_F(ImeEditBoxTest, HitTestingKeepsPairsWhole)
{
    // Six pairs are 12 units, within the limit of 14, so none is dropped on loading.
    std::u16string pairs;
    for (int i = 0; i < 6; ++i)
        pairs += kImeTestPair;
    Open(pairs, 14);
    Frame(kLeft + 200, InsideY());
    const int32_t end = TextX(static_cast<int32_t>(pairs.size()));
    // Steps of 3 pixels put clicks at many places within the glyphs, on both halves. An odd caret
    // would stand between the two units of a pair.
    for (int32_t x = Box.GetOriginX(); x <= end; x += 3) {
        Click(x, InsideY());
        EXPECT_EQ(Box.GetCaret() % 2, 0) << x;
    }
}

TEST_F(ImeEditBoxTest, RightClickOpensTheMenuWhoseRowsFollowSelectionAndClipboard)
{
    struct Case {
        bool Selection;
        bool Clipboard;
        int Row; // -1: the point where the menu opened
        // 0 when no item is hovered, otherwise the row plus one. Rows 0 and 1, cut and copy, need
        // a selection; row 2, paste, needs text on the clipboard.
        uint8_t Hover;
    };
    const Case cases[] = {
        {true, true, -1, 0}, {true, true, 0, 1},  {true, true, 1, 2},   {true, true, 2, 3},
        {false, true, 0, 0}, {false, true, 1, 0}, {false, true, 2, 3},  {true, false, 2, 0},
        {true, false, 0, 1}, {false, false, 2, 0},
    };
    for (const Case& c : cases) {
        // This also closes the menu that the case before may have left open.
        Open(u"abcdef");
        if (c.Selection)
            Select(1, 3);
        Fake.Clipboard = c.Clipboard ? u"xyz" : u"";
        const int32_t px = kLeft + 120;
        const int32_t py = kTop + 5;
        Frame(px, py, kInputRight, kInputRight);
        ASSERT_TRUE(Box.IsMenuOpen());
        EXPECT_EQ(Box.GetMenuX(), px);
        EXPECT_EQ(Box.GetMenuY(), py);
        EXPECT_EQ(Box.GetMenuHover(), 0);
        // Letting go of the right button is a frame of its own and chooses nothing.
        Frame(px, py, 0, 0, kInputRight);
        const int32_t h = Box.GetLineHeight();
        // The middle of the row, counted down from the point where the menu opened. With a line
        // height of 20, row 2 is aimed at 205 + 40 + 10 = 255.
        if (c.Row >= 0)
            Frame(px + 5, py + c.Row * h + h / 2);
        else
            Frame(px, py);
        EXPECT_EQ(Box.GetMenuHover(), c.Hover) << c.Selection << c.Clipboard << c.Row;
        // A release on a disabled row or on the opening point chooses nothing.
        if (c.Hover == 0) {
            Frame(c.Row >= 0 ? px + 5 : px, c.Row >= 0 ? py + c.Row * h + h / 2 : py, 0, 0, kInputLeft);
            EXPECT_TRUE(Box.IsMenuOpen());
            EXPECT_EQ(Box.GetText(), u"abcdef");
        }
    }
}

TEST_F(ImeEditBoxTest, MenuItemsCutCopyAndPaste)
{
    struct Case {
        int Row;
        std::u16string Text;
        std::u16string Clipboard;
        int32_t Caret;
    };
    const Case cases[] = {
        {0, u"cdef", u"ab", 0},
        {1, u"abcdef", u"ab", 2},
        {2, u"XYcdef", u"XY", 2},
    };
    for (const Case& c : cases) {
        Open(u"abcdef");
        // Selects "ab" with the caret at 2, and with text on the clipboard all three rows can be
        // chosen. A cut brings the caret back to 0, a copy leaves it at 2, and a paste ends behind
        // the two new characters, also at 2.
        Select(0, 2);
        Fake.Clipboard = u"XY";
        const int32_t px = kLeft + 120;
        const int32_t py = kTop + 5;
        Frame(px, py, kInputRight, kInputRight);
        Frame(px, py, 0, 0, kInputRight);
        const int32_t h = Box.GetLineHeight();
        const int32_t y = py + c.Row * h + h / 2;
        // An item acts on the release, not on the press, so the menu must still be open after this
        // frame.
        Frame(px + 10, y, kInputLeft, kInputLeft);
        EXPECT_TRUE(Box.IsMenuOpen()) << c.Row;
        Frame(px + 10, y, 0, 0, kInputLeft);
        EXPECT_FALSE(Box.IsMenuOpen()) << c.Row;
        EXPECT_EQ(Box.GetMenuHover(), 0) << c.Row;
        EXPECT_EQ(Box.GetText(), c.Text) << c.Row;
        EXPECT_EQ(Fake.Clipboard, c.Clipboard) << c.Row;
        EXPECT_EQ(Box.GetCaret(), c.Caret) << c.Row;
        // Row 2 lies below the box's bottom edge for a line height of 8 or more, so keeping the
        // focus shows that a press on the menu does not count as one outside the box.
        EXPECT_TRUE(HasImeFocus()) << c.Row;
    }
}

TEST_F(ImeEditBoxTest, APressOutsideClosesTheOpenMenuFirstAndThenEndsTheEdit)
{
    Open(u"abc");
    Frame(kLeft + 50, kTop + 5, kInputRight, kInputRight);
    ASSERT_TRUE(Box.IsMenuOpen());
    Frame(kLeft + 50, kTop + 5, 0, 0, kInputRight);
    // The first press outside is used up by closing the menu. The release in between makes the
    // next one a new press, and that one ends the edit.
    Frame(700, 600, kInputLeft, kInputLeft);
    EXPECT_FALSE(Box.IsMenuOpen());
    EXPECT_TRUE(HasImeFocus());
    Frame(700, 600, 0, 0, kInputLeft);
    Frame(700, 600, kInputLeft, kInputLeft);
    EXPECT_FALSE(HasImeFocus());
    EXPECT_FALSE(Box.IsActive());

    // Any button ends it; the rectangle's edges belong to the box.
    for (uint8_t button : {kInputLeft, kInputRight, kInputMiddle, kInputExtra1, kInputExtra2}) {
        Open(u"abc");
        Frame(kRight, kBottom, 0, 0, 0);
        // x = 380 and y = 224 still belong to the box, so one pixel further right is the nearest
        // point outside.
        Frame(kRight + 1, kBottom, button, button);
        EXPECT_FALSE(HasImeFocus()) << int(button);
    }
    Open(u"abc");
    Frame(kLeft, kTop, kInputLeft, kInputLeft);
    EXPECT_TRUE(HasImeFocus());
}

TEST_F(ImeEditBoxTest, AHeldShortcutActsOnceAKeyPress)
{
    Open(u"abcdef");
    Select(0, 2);
    // Cuts "ab". Both keys stay down in the fake keyboard after the call, and selecting again
    // touches Shift alone, so the frames that follow see one continued hold.
    KeyFrame({kVkControl, 'X'});
    EXPECT_EQ(Box.GetText(), u"cdef");
    EXPECT_EQ(Fake.Clipboard, u"ab");
    // Still held with a new selection: no second cut.
    Select(0, 2);
    KeyFrame({kVkControl, 'X'});
    KeyFrame({kVkControl, 'X'});
    EXPECT_EQ(Box.GetText(), u"cdef");
    // The count tells a repeated cut apart even where the clipboard text would look the same.
    EXPECT_EQ(Fake.ClipboardWrites, 1);
    // Up and down again: it cuts.
    KeyFrame({kVkControl});
    // X was up for one frame while Ctrl stayed down. That is enough for a new press.
    KeyFrame({kVkControl, 'X'});
    EXPECT_EQ(Box.GetText(), u"ef");
    EXPECT_EQ(Fake.Clipboard, u"cd");

    // Ctrl+C copies, Ctrl+V held pastes once.
    Select(0, 1);
    KeyFrame({kVkControl, 'C'});
    EXPECT_EQ(Fake.Clipboard, u"e");
    // End drops the selection, so the paste adds "e" after "ef" instead of replacing something.
    // Three frames of holding give "efe", one paste.
    Key(kVkEnd);
    KeyFrame({kVkControl, 'V'});
    KeyFrame({kVkControl, 'V'});
    KeyFrame({kVkControl, 'V'});
    EXPECT_EQ(Box.GetText(), u"efe");
    // Without Ctrl the letters do nothing here.
    KeyFrame({});
    KeyFrame({'V'});
    EXPECT_EQ(Box.GetText(), u"efe");
}

TEST_F(ImeEditBoxTest, ShiftInsertPastesAndShiftDeleteCuts)
{
    Open(u"abcdef");
    Fake.Clipboard = u"XY";
    Key(kVkHome);
    KeyFrame({kVkShift, kVkInsert});
    EXPECT_EQ(Box.GetText(), u"XYabcdef");
    EXPECT_EQ(Box.GetCaret(), 2);
    // Lets go of Shift and Insert before the next shortcut.
    KeyFrame({});

    // Shift+Delete as the keyboard delivers it: the key press, then the
    // frame with both keys down. The selection is cut, not lost.
    Select(2, 4);
    // The text is now "XYabcdef" and the selection is its "ab". The key handler must leave a
    // shifted Delete to the frame: if it deleted the selection itself, the text would come out the
    // same, but the clipboard would still hold "XY".
    Fake.Keys[kVkShift] = true;
    Box.OnKeyDown(kVkDelete);
    KeyFrame({kVkShift, kVkDelete});
    EXPECT_EQ(Box.GetText(), u"XYcdef");
    EXPECT_EQ(Fake.Clipboard, u"ab");
    EXPECT_EQ(Fake.ClipboardWrites, 1);
}

TEST_F(ImeEditBoxTest, AClipboardThatRefusesLeavesTextAndClipboardAsTheyWere)
{
    Open(u"abcdef");
    Fake.Clipboard = u"old";
    // A cut may remove the selection only once the clipboard has taken it; otherwise the text
    // would be lost from both places. Both ways to cut are tried.
    Fake.RefuseClipboard = true;
    Select(1, 3);
    KeyFrame({kVkControl, 'X'});
    // Released in between, so the second attempt is a fresh key press.
    KeyFrame({});
    Fake.Keys[kVkShift] = true;
    Box.OnKeyDown(kVkDelete);
    KeyFrame({kVkShift, kVkDelete});
    EXPECT_EQ(Box.GetText(), u"abcdef");
    EXPECT_EQ(Box.GetCaret(), 3);
    EXPECT_EQ(Box.GetAnchor(), 1);
    EXPECT_EQ(Fake.Clipboard, u"old");
}

TEST_F(ImeEditBoxTest, PasteSkipsControlCodesKeepsPairsWholeAndStopsAtTheLimit)
{
    // The limit of its case is 600 as well, so it is the paste buffer that cuts the text, with one
    // unit less than its size going in.
    const std::u16string longText(600, u'a');
    struct Case {
        const char* Name;
        std::u16string Start;
        int32_t MaxChars;
        int32_t SelectFrom, SelectTo; // -1: no selection
        std::u16string Clipboard;
        std::u16string Text;
        int32_t Caret;
    };
    // Codes that are skipped use no room, but a pair that does not fit ends the paste. With a
    // limit of 5, "abc" takes d as its fourth unit, the pair would need a sixth, and the e behind
    // it is left out although it would fit.
    const Case cases[] = {
        {"a tab and DEL are skipped", u"", 14, -1, -1, u"AB\tC\x7F", u"ABC", 3},
        {"Japanese and Latin", u"", 14, -1, -1, u"東京Station駅", u"東京Station駅", 10},
        {"stops at the limit", u"", 6, -1, -1, u"東京Station駅", u"東京Stat", 6},
        {"replaces the selection", u"abcdef", 14, 2, 4, u"XY", u"abXYef", 4},
        {"a pair that does not fit stops it", u"abc", 5, -1, -1, u"d" + kImeTestPair + u"e", u"abcd", 4},
        {"a pair that fits", u"ab", 5, -1, -1, u"\x01\x1F" + kImeTestPair + u"\n", u"ab" + kImeTestPair, 4},
        {"a lone surrogate is skipped", u"", 14, -1, -1, u"a\xD800" u"b", u"ab", 2},
        {"a long text is cut to the paste buffer", u"", 600, -1, -1, longText,
         longText.substr(0, CImeEditBox::kPasteBufferUnits - 1), CImeEditBox::kPasteBufferUnits - 1},
    };
    for (const Case& c : cases) {
        Open(c.Start, c.MaxChars);
        if (c.SelectFrom >= 0)
            Select(c.SelectFrom, c.SelectTo);
        Fake.Clipboard = c.Clipboard;
        KeyFrame({kVkControl, 'V'});
        // The next case needs its Ctrl+V to be a new press, not the continuation of this one.
        KeyFrame({});
        EXPECT_EQ(Box.GetText(), c.Text) << c.Name;
        EXPECT_EQ(Box.GetCaret(), c.Caret) << c.Name;
        EXPECT_EQ(Box.GetAnchor(), -1) << c.Name;
    }
}

TEST_F(ImeEditBoxTest, AnInactiveApplicationOnlyStopsTheBlink)
{
    Open(u"abc");
    Box.SetBlinkTimer(700);
    Fake.AppActive = false;
    // In an active application the held Ctrl+V would paste and the press outside would end the
    // edit; here neither may happen.
    Fake.Keys[kVkControl] = Fake.Keys['V'] = true;
    Fake.Clipboard = u"x";
    Frame(700, 600, kInputLeft, kInputLeft);
    EXPECT_TRUE(HasImeFocus());
    // The timer is set back to zero, not merely stopped at 700.
    EXPECT_EQ(Box.GetBlinkTimer(), 0);
    EXPECT_EQ(Box.GetText(), u"abc");
}

TEST_F(ImeEditBoxTest, TheBlinkTimerRunsOnTheFrameTimeAndWrapsPastASecond)
{
    Open(u"abc");
    // No need to restore this, since the fixture sets the frame time again before each test.
    g_FrameDeltaMs = 250;
    std::vector<int32_t> seen;
    for (int i = 0; i < 6; ++i) {
        Frame(kLeft + 200, InsideY());
        seen.push_back(Box.GetBlinkTimer());
    }
    // Exactly 1000 is still kept. The next step would make 1250, and the timer restarts at 0
    // without carrying the extra 250 over.
    EXPECT_EQ(seen, (std::vector<int32_t>{250, 500, 750, 1000, 0, 250}));
}

// The multi-line box of the comment: four lines in a box 100 pixels high.
class ImeEditBoxMultiLineTest : public ImeEditBoxTest {
protected:
    static constexpr int32_t kMultiBottom = kTop + 100;

    void OpenLines(const std::u16string& text)
    {
        // The limit of 250 leaves room for the 240 units of the long text.
        Open(text, 250, true, kMultiBottom);
        // The frame lays out the lines, which the line counts and lengths read afterwards need.
        Frame(kLeft + 200, kTop + 5);
    }
    int32_t LineStart(int line) const
    {
        // Adds up the lengths of the lines before it, counted from 0. One past the last line gives
        // the end of the laid-out text.
        int32_t start = 0;
        for (int k = 0; k < line; ++k)
            start += Box.GetLineLength(k);
        return start;
    }
    static std::u16string LongText()
    {
        std::u16string text;
        // The sentence is 45 units long, so six of them make 270, which is then cut to 240.
        while (text.size() < 240)
            text += u"The quick brown fox jumps over the lazy dog. ";
        return text.substr(0, 240);
    }
};

TEST_F(ImeEditBoxMultiLineTest, TheTextIsLaidOutInUpToFourLinesOfTheBoxWidth)
{
    // Each line is what the font fits into the box's width less 29 pixels,
    // from where the line before ended.
    const std::u16string text = LongText();
    OpenLines(text);
    ASSERT_EQ(Box.GetLineCount(), 4);
    // 380 - 100 - 29 = 251 pixels.
    const float width = static_cast<float>(kRight - kLeft - 29);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Box.GetLineLength(k), Font()->FitChars(text.c_str() + LineStart(k), 0, width)) << k;
    // Text behind the fourth line stays in the box but belongs to no line.
    EXPECT_LT(LineStart(4), static_cast<int32_t>(text.size()));

    // The lines follow the box's width.
    Box.SetRect(kLeft, kTop, kRight + 100, kMultiBottom);
    // The new rectangle takes effect in the layout with the next frame; the width to fill is then
    // 351.
    Frame(kLeft + 200, kTop + 5);
    EXPECT_EQ(Box.GetLineLength(0), Font()->FitChars(text.c_str(), 0, width + 100));

    // A short text is one line, cut at its end; an empty one none.
    OpenLines(u"short");
    EXPECT_EQ(Box.GetLineCount(), 1);
    EXPECT_EQ(Box.GetLineLength(0), 5);
    OpenLines(u"");
    EXPECT_EQ(Box.GetLineCount(), 0);
}

TEST_F(ImeEditBoxMultiLineTest, LinesOfPairsAreCutBetweenPairs)
{
    std::u16string text;
    // 40 pairs are 80 units, enough for a second line. A line of odd length would end in the
    // middle of a pair.
    for (int i = 0; i < 40; ++i)
        text += kImeTestPair;
    OpenLines(text);
    ASSERT_GE(Box.GetLineCount(), 2);
    for (int k = 0; k < Box.GetLineCount(); ++k)
        EXPECT_EQ(Box.GetLineLength(k) % 2, 0) << k;
}

TEST_F(ImeEditBoxMultiLineTest, UpAndDownMoveBetweenLinesAndStopAtTheFirstAndTheFourth)
{
    OpenLines(LongText());
    ASSERT_EQ(Box.GetLineCount(), 4);
    // Up on the first line: to the start, the selection kept as it was.
    Key(kVkHome);
    Key(kVkRight);
    Key(kVkRight);
    Key(kVkRight);
    // From caret 3 there is no line above, so the caret goes to 0 and Shift keeps 3 as the anchor.
    Key(kVkUp, true);
    EXPECT_EQ(Box.GetCaret(), 0);
    EXPECT_EQ(Box.GetAnchor(), 3);
    Key(kVkUp);
    EXPECT_EQ(Box.GetCaret(), 0);
    EXPECT_EQ(Box.GetAnchor(), -1);

    // Down, line by line, near the same x.
    Key(kVkRight);
    Key(kVkRight);
    Key(kVkRight);
    for (int line = 1; line < 4; ++line) {
        Key(kVkDown);
        // The start of a line is also the end of the one before, so a caret in a line is taken to
        // lie after its start and up to and including its end.
        EXPECT_GT(Box.GetCaret(), LineStart(line)) << line;
        EXPECT_LE(Box.GetCaret(), LineStart(line + 1)) << line;
    }
    // Down on the fourth line: to the end.
    Key(kVkDown);
    // This is beyond the fourth line's end, as the long text is longer than four lines hold.
    EXPECT_EQ(Box.GetCaret(), static_cast<int32_t>(Box.GetText().size()));
    // Up from the middle of line 2 lands in line 1.
    Key(kVkHome);
    for (int32_t i = 0; i < LineStart(2) + 4; ++i)
        Key(kVkRight);
    Key(kVkUp, true);
    EXPECT_GT(Box.GetCaret(), LineStart(1));
    EXPECT_LE(Box.GetCaret(), LineStart(2));
    EXPECT_EQ(Box.GetAnchor(), LineStart(2) + 4);
}

TEST_F(ImeEditBoxMultiLineTest, ClicksFindTheirLineAndBelowTheLastGoToTheEnd)
{
    OpenLines(u"one line");
    ASSERT_EQ(Box.GetLineCount(), 1);
    // Each of the four lines has a quarter of the height, 25 pixels, whether or not it holds text.
    const int32_t band = (kMultiBottom - kTop) / 4;
    // 52 pixels down is the third band, where a single line of text has nothing. The caret goes to
    // the end, 8, even though the pointer is at the left edge.
    Click(Box.GetOriginX() + 1, Box.GetOriginY() + 2 * band + 2);
    EXPECT_EQ(Box.GetCaret(), 8);
    Click(Box.GetOriginX() + Width(u"one line", 3) + 1, Box.GetOriginY() + 2);
    EXPECT_EQ(Box.GetCaret(), 3);

    const std::u16string text = LongText();
    OpenLines(text);
    ASSERT_EQ(Box.GetLineCount(), 4);
    // The start of line 2, and two characters into it.
    Click(Box.GetOriginX(), Box.GetOriginY() + 2 * band + 2);
    EXPECT_EQ(Box.GetCaret(), LineStart(2));
    Click(Box.GetOriginX() + Width(text.substr(LineStart(2)), 2) + 1, Box.GetOriginY() + 2 * band + 2);
    EXPECT_EQ(Box.GetCaret(), LineStart(2) + 2);
}
