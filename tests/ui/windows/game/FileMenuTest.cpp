/*
 * Tests which rows the file menu offers and where it puts them. One group of checks calls
 * GetFileMenuRows and compares part numbers, label items and the selected row for each mode and
 * open page. The other draws the menu with DrawFileMenu and reads back the hit rectangles it left
 * in g_UiParts. Both depend on global state, so the fixture puts the mode and the new-game source
 * to 0 before each test and restores them afterwards. A drawing test has to clear the old
 * rectangles first, because a part counts as registered as soon as its HitTop is no longer -1.
 */
#include "core/GameOptions.h"
#include "ui/windows/game/FileMenu.h"

#include "ui/GameMessages.h"
#include "ui/LanguageTexts.h"
#include "ui/UiPart.h"
#include "ui/windows/game/FilePageState.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class FileMenuTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        // Saved after the base set-up has run and put back before the base tear-down, so the two
        // nest in reverse order.
        m_Mode = g_MapConstructionMode;
        m_Source = g_NewGameSource;
        g_MapConstructionMode = 0;
        g_NewGameSource = 0;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kFileMenuWindow);
    }
    void TearDown() override
    {
        g_MapConstructionMode = m_Mode;
        g_NewGameSource = m_Source;
        WindowContentsFixture::TearDown();
    }
    // Forgets every registered rectangle of the menu's parts.
    static void ClearHits()
    {
        for (int part = 157; part <= 167; ++part) {
            UiPart& p = g_UiParts[part];
            // -1 is the mark RegisteredParts looks for. Clearing HitEnabled as well means that a 1
            // found later was set by the draw.
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
    }
    // The parts of 157..167 that were registered, in part order.
    static std::vector<int> RegisteredParts()
    {
        // Looks at HitTop alone, so without a ClearHits before the draw, rectangles from an
        // earlier draw would be counted too.
        std::vector<int> out;
        for (int part = 157; part <= 167; ++part)
            if (g_UiParts[part].HitTop != -1)
                out.push_back(part);
        return out;
    }

private:
    int32_t m_Mode = 0;
    int32_t m_Source = 0;
};

TEST_F(FileMenuTest, RowsAndSelectionFollowTheModeAndTheOpenPage)
{
    // 0 can stand for "none" in SelectedPart because the menu's parts start at 157.
    struct Case {
        const char* Name;
        int Mode;
        int OpenPage; // 0: none
        int Source;
        std::vector<int> Parts;
        std::vector<int> Labels;
        int SelectedPart; // 0: none
    };
    const std::vector<int> game = {157, 158, 159, 160, 161};
    const std::vector<int> gameLabels = {1, 2, 3, 4, 5};
    const std::vector<int> construction = {162, 163, 164, 165, 166, 167};
    // The third row of map construction is the registration, window text 11.
    const std::vector<int> constructionLabels = {6, 7, 11, 8, 9, 10};
    // The source only decides between rows 157 and 158 while the new-game page is open: with the
    // open page, source 1 still selects 159. A page that has no row in the current mode selects
    // nothing.
    const Case cases[] = {
        {"game, nothing open", 0, 0, 0, game, gameLabels, 0},
        {"game, built-in new games", 0, kFileNewGamePage, 0, game, gameLabels, 157},
        {"game, registered games", 0, kFileNewGamePage, 1, game, gameLabels, 158},
        {"game, open", 0, kFileOpenPage, 1, game, gameLabels, 159},
        {"game, save", 0, kFileSavePage, 0, game, gameLabels, 160},
        {"game, end", 0, kFileEndPage, 0, game, gameLabels, 161},
        {"game, a construction page", 0, kFileRegisterPage, 0, game, gameLabels, 0},
        {"construction, nothing open", 1, 0, 0, construction, constructionLabels, 0},
        {"construction, new map", 1, kFileNewMapPage, 0, construction, constructionLabels, 162},
        {"construction, modify", 1, kFileModifyGamePage, 0, construction, constructionLabels, 163},
        {"construction, register", 1, kFileRegisterPage, 0, construction, constructionLabels, 164},
        {"construction, open", 1, kFileOpenPage, 0, construction, constructionLabels, 165},
        {"construction, save", 1, kFileSavePage, 0, construction, constructionLabels, 166},
        {"construction, end", 1, kFileEndPage, 0, construction, constructionLabels, 167},
        {"construction, the new-game page", 1, kFileNewGamePage, 0, construction, constructionLabels, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Closes the page left open by the previous case, which could otherwise select a second
        // row. This relies on the two ids being the ends of the range of page windows.
        for (int id = kFileNewMapPage; id <= kFileRegisterPage; ++id)
            g_GameWindows[id].open = 0;
        if (c.OpenPage)
            OpenWindow(c.OpenPage);
        g_MapConstructionMode = c.Mode;
        g_NewGameSource = c.Source;
        const FileMenuRows rows = GetFileMenuRows();
        std::vector<int> parts, labels;
        int selected = 0;
        for (int r = 0; r < rows.Count; ++r) {
            parts.push_back(rows.Rows[r].Part);
            labels.push_back(rows.Rows[r].LabelItem);
            if (rows.Rows[r].Selected) {
                // A second selected row finds the part number of the first here instead of 0 and
                // fails.
                EXPECT_EQ(selected, 0) << "two rows selected";
                selected = rows.Rows[r].Part;
            }
        }
        EXPECT_EQ(parts, c.Parts);
        EXPECT_EQ(labels, c.Labels);
        EXPECT_EQ(selected, c.SelectedPart);
    }
}

TEST_F(FileMenuTest, HangsUnderTheMenuBarAndRegistersOneRowEvery17Pixels)
{
    struct Case {
        int Mode;
        bool WideMargins;
        std::vector<int> Parts;
    };
    const Case cases[] = {
        {0, false, {157, 158, 159, 160, 161}},
        {1, false, {162, 163, 164, 165, 166, 167}},
        {0, true, {157, 158, 159, 160, 161}},
    };
    for (const Case& c : cases) {
        // Gives each case its own number: 0 and 1 are the game with narrow and wide margins, 10 is
        // map construction.
        SCOPED_TRACE(c.Mode * 10 + c.WideMargins);
        g_MapConstructionMode = c.Mode;
        g_UiOriginX = c.WideMargins ? 64 : 20;
        g_UiOriginY = c.WideMargins ? 36 : 11;
        // The record is placed whatever position the frame hands in.
        g_GameWindows[kFileMenuWindow].x = 500;
        g_GameWindows[kFileMenuWindow].y = 400;
        ClearHits();
        DrawFileMenu(500, 400, 255);
        const GameWindowRecord& w = g_GameWindows[kFileMenuWindow];
        EXPECT_EQ(w.x, g_UiOriginX);
        // Narrow margins give y = 11 + 69 = 80, wide ones 36 + 69 = 105.
        EXPECT_EQ(w.y, g_UiOriginY + 69);
        // An assertion rather than an expectation, since the loop below measures rectangles that
        // only exist if these parts were registered.
        ASSERT_EQ(RegisteredParts(), c.Parts);
        for (size_t r = 0; r < c.Parts.size(); ++r) {
            const UiPart& p = g_UiParts[c.Parts[r]];
            EXPECT_EQ(p.HitLeft, w.x);
            // With the window at y 80 the rows start at 100, 117, 134 and so on. Right and bottom
            // edges are inclusive, so the first row ends at 116 and the next follows without a
            // gap.
            EXPECT_EQ(p.HitTop, w.y + 20 + 17 * static_cast<int>(r));
            EXPECT_EQ(p.HitBottom - p.HitTop + 1, 17);
            EXPECT_EQ(p.HitRight - p.HitLeft + 1, 220);
            EXPECT_EQ(p.HitEnabled, 1);
        }
    }
}

TEST_F(FileMenuTest, WidthGrowsWithTheLargeFont)
{
    g_OptionTable[kOptionLargeFont].flag = 1;
    ClearHits();
    DrawFileMenu(0, 0, 255);
    // 220 x 1.18, truncated.
    EXPECT_EQ(g_UiParts[157].HitRight - g_UiParts[157].HitLeft + 1, 259);
}

TEST_F(FileMenuTest, ButtonsAreDrawnButNotRegisteredWhileAConfirmationIsOpen)
{
    for (const int modal : {48, 64}) {
        SCOPED_TRACE(modal);
        // Closes both windows first, so that each pass tests one of them alone.
        g_GameWindows[kConfirmWindow].open = g_GameWindows[kQuitConfirmationWindow].open = 0;
        OpenWindow(modal);
        ClearHits();
        DrawFileMenu(0, 0, 255);
        EXPECT_TRUE(RegisteredParts().empty());
    }
}

TEST_F(FileMenuTest, LabelsHaveBuiltInTexts)
{
    // Item 0 is no row label; 1, 8 and 11 are items the row test expects for parts 157, 165 and
    // 164. Building strings compares the characters, not pointers.
    EXPECT_EQ(std::u16string(GetWindowText(kFileMenuWindow, 0)), u"ファイル");
    EXPECT_EQ(std::u16string(GetWindowText(kFileMenuWindow, 1)), u"ニューゲーム");
    EXPECT_EQ(std::u16string(GetWindowText(kFileMenuWindow, 8)), u"作成中マップ読込");
    EXPECT_EQ(std::u16string(GetWindowText(kFileMenuWindow, 11)), u"ニューゲーム登録");
}
