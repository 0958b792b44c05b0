// Window 21, the help menu: its buttons before and after the trillion-yen
// milestone, the chosen entry's plate, where it registers its buttons and
// the version box under them.
#include "ui/windows/game/HelpMenu.h"

#include "sim/Accounts.h"
#include "ui/HelpCommands.h"
#include "ui/LanguageTexts.h"
#include "ui/UiPart.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Draws the help menu against a recorded device and checks the rows it lists, the hit areas it
// registers and the version box it fills. The menu is driven by two globals, the milestone flag
// and the chosen page, which each test sets before asking for the rows or drawing. Results come
// back through the window record, the UI parts and the fills read from the device. As those two
// globals outlive a test, the fixture saves them first and puts them back at the end.
class HelpMenuTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Milestone = g_MoneyTier.OneTrillion;
        m_Page = g_HelpPage;
        g_MoneyTier.OneTrillion = 0;
        // Page -1 means no entry is chosen, so no row is selected and no version box appears.
        g_HelpPage = -1;
        g_InGameUi = 1;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kHelpWindow);
        ClearHits();
    }
    void TearDown() override
    {
        g_MoneyTier.OneTrillion = m_Milestone;
        g_HelpPage = m_Page;
        WindowContentsFixture::TearDown();
    }
    // Resets the four button parts to a state that drawing must overwrite. A part that still holds
    // -1 after DrawHelpMenu was not registered by that draw, which is how the missing staff button
    // is detected.
    static void ClearHits()
    {
        for (int part = 356; part <= 359; ++part) {
            UiPart& p = g_UiParts[part];
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
    }
    // The version box's fill: its left and top, or none.
    std::vector<std::pair<float, float>> VersionBoxes() const
    {
        std::vector<std::pair<float, float>> out;
        for (const Fill& f : Fills())
            if ((f.Argb & 0xFFFFFF) == 0xFFFFEE)
                out.push_back({f.Left, f.Top});
        return out;
    }

private:
    int32_t m_Milestone = 0;
    int32_t m_Page = -1;
};

TEST_F(HelpMenuTest, StaffButtonOnlyAfterTheMilestoneAndTheChosenEntryIsSelected)
{
    struct Case {
        int Milestone;
        int Page;
        std::vector<int> Parts;
        std::vector<int> Labels;
        int Selected; // 0: none
    };
    const std::vector<int> before = {356, 357, 359};
    const std::vector<int> beforeLabels = {1, 2, 4};
    const std::vector<int> after = {356, 357, 358, 359};
    const std::vector<int> afterLabels = {1, 2, 3, 4};
    // Pages 0 to 3 stand for parts 356 to 359. Page 2 before the milestone selects nothing,
    // because its part 358 is not among the rows.
    const Case cases[] = {
        {0, -1, before, beforeLabels, 0},  {0, 0, before, beforeLabels, 356}, {0, 1, before, beforeLabels, 357},
        {0, 2, before, beforeLabels, 0},   {0, 3, before, beforeLabels, 359}, {1, -1, after, afterLabels, 0},
        {1, 2, after, afterLabels, 358},   {1, 3, after, afterLabels, 359},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Milestone * 10 + c.Page);
        g_MoneyTier.OneTrillion = c.Milestone;
        g_HelpPage = c.Page;
        const HelpMenuRows rows = GetHelpMenuRows();
        std::vector<int> parts, labels;
        int selected = 0;
        for (int r = 0; r < rows.Count; ++r) {
            parts.push_back(rows.Rows[r].Part);
            labels.push_back(rows.Rows[r].LabelItem);
            if (rows.Rows[r].Selected) {
                // Part numbers are never 0 here, so a nonzero value means an earlier row was
                // already selected.
                EXPECT_EQ(selected, 0) << "two rows selected";
                selected = rows.Rows[r].Part;
            }
        }
        EXPECT_EQ(parts, c.Parts);
        EXPECT_EQ(labels, c.Labels);
        EXPECT_EQ(selected, c.Selected);
    }
}

TEST_F(HelpMenuTest, HangsUnderTheMenuBarAndRegistersOneButtonEvery17Pixels)
{
    for (const int milestone : {0, 1}) {
        SCOPED_TRACE(milestone);
        g_MoneyTier.OneTrillion = milestone;
        ClearHits();
        // The window starts well away from its place, so the test shows that drawing itself moves
        // it to (20, 80).
        g_GameWindows[kHelpWindow].x = 700;
        g_GameWindows[kHelpWindow].y = 500;
        DrawHelpMenu(700, 500, 255);
        const GameWindowRecord& w = g_GameWindows[kHelpWindow];
        EXPECT_EQ(w.x, 20);
        EXPECT_EQ(w.y, 11 + 69);
        const std::vector<int> parts =
            milestone ? std::vector<int>{356, 357, 358, 359} : std::vector<int>{356, 357, 359};
        // Rows close up when the staff button is absent: part 359 starts at 80 + 20 + 34 = 134
        // before the milestone and at 151 after it.
        for (size_t r = 0; r < parts.size(); ++r) {
            const UiPart& p = g_UiParts[parts[r]];
            EXPECT_EQ(p.HitLeft, w.x + 4) << parts[r];
            EXPECT_EQ(p.HitTop, w.y + 20 + 17 * static_cast<int>(r)) << parts[r];
            // Hit edges are inclusive, hence the + 1: a button from 24 to 243 is 220 pixels wide.
            EXPECT_EQ(p.HitRight - p.HitLeft + 1, 220) << parts[r];
            EXPECT_EQ(p.HitBottom - p.HitTop + 1, 17) << parts[r];
            EXPECT_EQ(p.HitEnabled, 1) << parts[r];
        }
        if (!milestone) {
            EXPECT_EQ(g_UiParts[358].HitTop, -1);
        }
    }
}

TEST_F(HelpMenuTest, VersionBoxOnlyForTheVersionEntryAndOneRowHigherBeforeTheMilestone)
{
    struct Case {
        int Milestone;
        int Page;
        bool Box;
        int Rows;
    };
    const Case cases[] = {
        {0, -1, false, 3}, {0, 0, false, 3}, {0, 1, false, 3}, {0, 3, true, 3},
        {1, 2, false, 4},  {1, 3, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Milestone * 10 + c.Page);
        g_MoneyTier.OneTrillion = c.Milestone;
        g_HelpPage = c.Page;
        // Without this, the box drawn for an earlier case would still be counted in the next one.
        g_pD3DDevice->ClearCallLog();
        DrawHelpMenu(0, 0, 200);
        const std::vector<std::pair<float, float>> boxes = VersionBoxes();
        if (!c.Box) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].first, 20.0f + 4);
        // The box follows the last row: its top is 161 with three rows and 178 with four.
        EXPECT_EQ(boxes[0].second, 80.0f + 17 * c.Rows + 30);
        for (const Fill& f : Fills()) {
            if ((f.Argb & 0xFFFFFF) != 0xFFFFEE)
                continue;
            // The box is drawn at eight tenths of the window's opacity, so 200 gives 160.
            EXPECT_EQ(f.Argb >> 24, 200u * 8 / 10);
            EXPECT_EQ(f.Right - f.Left, 276.0f - 4 + 1);
            EXPECT_EQ(f.Bottom - f.Top, 17.0f);
        }
    }
}

TEST_F(HelpMenuTest, VersionTextNamesTheProgramAndItsBuildVersion)
{
    EXPECT_EQ(FormatVersionText("Dovrin", "1.0.0.0"), u"Dovrin   Version 1.0.0.0");
    EXPECT_EQ(FormatVersionText("Dovrin", "2.3"), u"Dovrin   Version 2.3");
    // An empty or null version yields no text at all, not the program name with a blank number.
    EXPECT_EQ(FormatVersionText("Dovrin", ""), u"");
    EXPECT_EQ(FormatVersionText("Dovrin", nullptr), u"");
    // This build names itself and a version.
    const std::u16string text = GetProgramVersionText();
    const std::u16string head = u"Dovrin   Version ";
    // Strictly greater, so at least one character must follow the prefix; the version itself is
    // left open and may change between builds.
    ASSERT_GT(text.size(), head.size());
    EXPECT_EQ(text.substr(0, head.size()), head);
}

TEST_F(HelpMenuTest, ButtonLabelsHaveBuiltInDefaults)
{
    // The index is the text item. Items 1 to 4 are the labels that the rows for parts 356 to 359
    // refer to.
    const std::u16string expected[] = {u"ヘルプ", u"マニュアル", u"ホームページ", u"スタッフ", u"バージョン情報"};
    for (int item = 0; item < 5; ++item)
        EXPECT_EQ(std::u16string(GetWindowText(kHelpWindow, item)), expected[item]) << item;
}
