#include "core/GameOptions.h"
#include "ui/windows/game/FilePages.h"

#include "ui/windows/game/CommentWindow.h"
#include "ui/windows/game/SlotList.h"
#include "ui/windows/game/SlotPagesFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

namespace {

using FilePageFn = void (*)(int, int, int);

struct FilePageRow {
    int Id;
    FilePageFn Draw;
};
constexpr FilePageRow kFilePageRows[] = {
    {kFileNewMapPage, DrawNewMapPage},   {kFileModifyGamePage, DrawModifyRegisteredPage},
    {kFileNewGamePage, DrawNewGamePage}, {kFileOpenPage, DrawOpenPage},
    {kFileSavePage, DrawSavePage},       {kFileEndPage, DrawQuitPage},
};

FilePageFn FilePageOf(int id)
{
    for (const FilePageRow& p : kFilePageRows)
        if (p.Id == id)
            return p.Draw;
    return nullptr;
}

} // namespace

class FilePagesTest : public SlotPagesFixture {
protected:
    void Draw(int id)
    {
        g_pD3DDevice->ClearCallLog();
        FilePageOf(id)(0, 0, 255);
    }
};

// In a game the pages sit under the file menu (five rows, six in map
// construction); the panel stands W' + 26 right of the list, W' = 342 + 84.
TEST_F(FilePagesTest, PagesPlaceThemselvesUnderTheFileMenu)
{
    struct Case {
        int Id;
        int InGame, Construction;
        int X, Y, RowOffset, PanelOffset;
    };
    const Case cases[] = {
        {kFileModifyGamePage, 1, 1, 20, 80, 137, 452},
        {kFileNewGamePage, 1, 0, 20, 80, 120, 452},
        {kFileOpenPage, 1, 0, 20, 80, 120, 452},
        {kFileSavePage, 1, 1, 20, 80, 137, 452},
        {kFileNewMapPage, 1, 1, 20, 80, 137, 0},
        {kFileEndPage, 1, 0, 20, 80, 120, 0},
        // On the title screen pages 36 to 39 stand in the middle of the
        // screen's upper half; 40 and 41 keep their place.
        {kFileNewGamePage, 0, 0, 640, 180, 0, 20},
        {kFileNewMapPage, 0, 1, 640, 180, 0, 0},
        {kFileSavePage, 0, 0, 20, 80, 120, 0},
        {kFileEndPage, 0, 0, 20, 80, 120, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Id << " in game " << c.InGame);
        g_InGameUi = c.InGame;
        g_MapConstructionMode = c.Construction;
        const FilePageLayout l = ComputeFilePageLayout(c.Id);
        EXPECT_EQ(l.X, c.X);
        EXPECT_EQ(l.Y, c.Y);
        EXPECT_EQ(l.RowOffset, c.RowOffset);
        EXPECT_EQ(l.PanelOffset, c.PanelOffset);
        g_GameWindows[c.Id].x = g_GameWindows[c.Id].y = 0;
        Draw(c.Id);
        EXPECT_EQ(g_GameWindows[c.Id].x, c.X);
        EXPECT_EQ(g_GameWindows[c.Id].y, c.Y);
    }
}

TEST_F(FilePagesTest, EachPageKeepsItsListsFirstRowInsideTheList)
{
    struct Case {
        int Id, Choice;
        int32_t* First;
        int Stored, Rows, Expected;
    };
    const Case cases[] = {
        {39, 0, &g_SaveListFirstRow, 100, 5, 35},      {40, 0, &g_SaveListFirstRow, -4, 5, 0},
        {40, 0, &g_SaveListFirstRow, 36, 10, 30},      {37, 0, &g_RegisteredListFirstRow, 19, 5, 15},
        {38, 0, &g_NewGameListFirstRow, 12, 5, 5},     {38, 1, &g_RegisteredListFirstRow, 17, 7, 13},
        {38, 0, &g_NewGameListFirstRow, 3, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Id << " stored " << c.Stored);
        g_NewGameSource = c.Choice;
        g_FileListRows = c.Rows;
        *c.First = c.Stored;
        Draw(c.Id);
        EXPECT_EQ(*c.First, c.Expected);
    }
}

// With the confirmation open a page shows no buttons and the confirmation
// sits on its button row; the save page gives it the panel's place.
TEST_F(FilePagesTest, ConfirmationTakesTheButtonRow)
{
    struct Case {
        int Id, X, Y;
    };
    // Game mode: origin (20, 80), row offset 120, panel offset 452.
    const Case cases[] = {
        {36, 20, 340}, {37, 472, 340}, {38, 472, 340}, {39, 472, 340}, {40, 472, 200}, {41, 20, 340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        for (const bool confirm : {false, true}) {
            g_GameWindows[kConfirmWindow] = GameWindowRecord{};
            g_GameWindows[kConfirmWindow].open = confirm ? 1 : 0;
            ForgetHits(461, 464);
            Draw(c.Id);
            EXPECT_EQ(Registered(461), !confirm);
            EXPECT_EQ(Registered(462), !confirm && c.Id == kFileSavePage);
            EXPECT_EQ(Registered(464), !confirm);
            if (confirm) {
                EXPECT_EQ(g_GameWindows[kConfirmWindow].x, c.X);
                EXPECT_EQ(g_GameWindows[kConfirmWindow].y, c.Y);
            } else {
                EXPECT_EQ(g_GameWindows[kConfirmWindow].x, 0);
            }
        }
    }
}

// Under the quit question (window 64, centred on the screen) a page shows
// no action or back button, as under the confirmation, so that the
// question's yes and cancel do not stand between the page's dimmed
// buttons; the confirmation stays where it was and the save page keeps its
// panel.
TEST_F(FilePagesTest, QuitQuestionStandsAloneOverAPage)
{
    MakePresent(30);
    for (const FilePageRow& page : kFilePageRows) {
        SCOPED_TRACE(page.Id);
        for (const bool asking : {false, true}) {
            g_GameWindows[kConfirmWindow] = GameWindowRecord{};
            g_GameWindows[kQuitConfirmationWindow].open = asking ? 1 : 0;
            ForgetHits(461, 464);
            Draw(page.Id);
            EXPECT_EQ(Registered(461), !asking);
            EXPECT_EQ(Registered(462), !asking && page.Id == 40);
            EXPECT_EQ(Registered(464), !asking);
            EXPECT_EQ(g_GameWindows[kConfirmWindow].x, 0);
            EXPECT_EQ(g_GameWindows[kConfirmWindow].y, 0);
            if (page.Id != 40)
                continue;
            bool panel = false;
            for (const GfxDrawRecord& d : Draws()) {
                const std::array<float, 4> b = BoundsOf(d);
                if (b[0] == 472.0f && b[1] == 200.0f && b[2] - b[0] >= 128.0f && b[2] - b[0] <= 129.0f)
                    panel = true;
            }
            EXPECT_TRUE(panel);
        }
    }
    g_GameWindows[kQuitConfirmationWindow].open = 0;
}

TEST_F(FilePagesTest, SavePageShowsNeitherPanelNorButtonsUnderTheConfirmation)
{
    MakePresent(30);
    for (const bool confirm : {false, true}) {
        g_GameWindows[kConfirmWindow].open = confirm ? 1 : 0;
        Draw(40);
        // The panel's live preview frame is the only 128 px frame.
        bool panel = false;
        for (const GfxDrawRecord& d : Draws()) {
            const std::array<float, 4> b = BoundsOf(d);
            if (b[0] == 472.0f && b[1] == 200.0f && b[2] - b[0] >= 128.0f && b[2] - b[0] <= 129.0f)
                panel = true;
        }
        EXPECT_EQ(panel, !confirm) << confirm;
    }
}

TEST_F(FilePagesTest, SavePageShowsTheSavingNoticeOnlyWhileASaveIsPending)
{
    struct Case {
        int Pending, Selected, First;
        bool Shown;
        int Y;
    };
    // The list's rows start at y 80 + 120.
    const Case cases[] = {
        {0, 2, 0, false, 0}, {1, 2, 0, true, 200 + 22 + 136}, {1, 9, 0, false, 0}, {1, 9, 7, true, 200 + 22 + 136},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Pending << " row " << c.Selected);
        g_GameWindows[kStatusWindow] = GameWindowRecord{};
        g_SlotSaveRequest = c.Pending;
        g_SaveListSelectedRow = c.Selected;
        g_SaveListFirstRow = c.First;
        Draw(40);
        EXPECT_EQ(g_GameWindows[kStatusWindow].open, c.Shown ? 1 : 0);
        if (c.Shown) {
            EXPECT_EQ(g_GameWindows[kStatusWindow].x, 24);
            EXPECT_EQ(g_GameWindows[kStatusWindow].y, c.Y);
        }
    }
}

// Every page has a way back under its action buttons, also where it stands
// on the title screen with no file menu (and so no close button) above it.
TEST_F(FilePagesTest, EveryPageHasItsBackButtonUnderItsActionButtons)
{
    struct Case {
        int Id, InGame;
        int Left, Top; // the back button's hit rectangle
    };
    const Case cases[] = {
        // In a game: origin (20, 80), row offset 120; the back button one
        // row under the action button (two under the save page's).
        {36, 1, 20, 80 + 120 + 158}, {37, 1, 472, 80 + 120 + 158}, {38, 1, 472, 80 + 120 + 158},
        {39, 1, 472, 80 + 120 + 158}, {40, 1, 472, 80 + 120 + 176}, {41, 1, 20, 80 + 120 + 158},
        // On the title screen: origin (640, 180), no row offset.
        {38, 0, 660, 180 + 158}, {39, 0, 660, 180 + 158}, {36, 0, 640, 180 + 158},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Id << " in game " << c.InGame);
        g_InGameUi = c.InGame;
        ForgetHits(461, 464);
        Draw(c.Id);
        ASSERT_TRUE(Registered(464));
        ASSERT_TRUE(Registered(461));
        EXPECT_EQ(g_UiParts[464].HitLeft, c.Left + 1);
        EXPECT_EQ(g_UiParts[464].HitTop, c.Top + 1);
        EXPECT_GE(g_UiParts[464].HitTop, g_UiParts[461].HitBottom);
    }
}

TEST_F(FilePagesTest, QuitPageHasOnlyThePanelAndItsButtons)
{
    ForgetHits(168, 177);
    ForgetHits(461, 469);
    Draw(41);
    for (int part = 168; part <= 177; ++part)
        EXPECT_FALSE(Registered(part)) << part;
    EXPECT_FALSE(Registered(467));
    EXPECT_FALSE(Registered(462));
    EXPECT_TRUE(Registered(464));
    ASSERT_TRUE(Registered(461));
    // The button at (0, R + 140) of the page, S(342) wide.
    EXPECT_EQ(g_UiParts[461].HitTop, 80 + 120 + 140 + 1);
}

TEST_F(FilePagesTest, NewGamePageListsTheChosenKind)
{
    // The command handler keeps the current slot in the chosen list; the
    // list shows that kind.
    struct Case {
        int Choice, Current;
        int Damaged;
        float RedTop; // 0: not shown
    };
    const Case cases[] = {{0, 0, 3, 200 + 3 * 68}, {0, 0, 12, 0}, {1, 10, 12, 200 + 2 * 68}, {1, 10, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Choice << " " << c.Damaged);
        for (int slot = 0; slot < 30; ++slot)
            ClearSlotPreview(slot);
        MakeDamaged(c.Damaged);
        g_NewGameSource = c.Choice;
        g_CurrentSlot = c.Current;
        Draw(38);
        bool found = false;
        for (const auto& [left, top] : FillsOf(0xCC4444))
            if (left == 40.0f && top == c.RedTop)
                found = true;
        EXPECT_EQ(found, c.RedTop != 0.0f);
    }
}

class CommentWindowTest : public SlotPagesFixture {};

TEST_F(CommentWindowTest, SizesItselfAndShowsTheCommentingAdvisor)
{
    ProvideFaces();
    struct Case {
        bool LargeFont;
        int Advisor, Expression;
        int Width;
    };
    const Case cases[] = {{false, 5, 1, 471}, {true, 7, 2, 436 + 101}};
    for (const Case& c : cases) {
        g_OptionTable[kOptionLargeFont].flag = c.LargeFont ? 1 : 0;
        g_MessageDisplay.LastCommentKey = c.Advisor;
        g_MessageDisplay.CommentValue = c.Expression;
        ClearLookups();
        OpenWindow(kCommentWindow);
        DrawCommentWindow(300, 400, 255);
        EXPECT_EQ(g_GameWindows[kCommentWindow].width, c.Width);
        EXPECT_EQ(g_GameWindows[kCommentWindow].height, 114);
        EXPECT_EQ(FacesLookedUp(), (std::vector<int>{c.Advisor * 4 + c.Expression}));
        const std::array<float, 4> face = BoundsOf(Draws().back());
        EXPECT_EQ(face[0], 300.0f);
        EXPECT_EQ(face[1], 400.0f);
    }
}
