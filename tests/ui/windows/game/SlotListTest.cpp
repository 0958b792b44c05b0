#include "ui/windows/game/SlotList.h"

#include "ui/windows/game/SlotPagesFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

class SlotListTest : public SlotPagesFixture {};

TEST_F(SlotListTest, EachSlotNumberListsFromTheFirstSlotOfItsKind)
{
    struct Case {
        int Slot, Base, Last;
    };
    const Case cases[] = {
        {0, 0, 9},        {9, 0, 9},       {10, 10, 29},    {29, 10, 29},  {30, 30, 69},
        {69, 30, 69},     {70, 70, 109},   {109, 70, 109},  {110, 110, 111}, {111, 110, 111},
        {112, 112, 112},  {113, -1, -1},   {-1, -1, -1},    {100000, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlotListBase(c.Slot), c.Base) << c.Slot;
        EXPECT_EQ(SlotListLastSlot(c.Slot), c.Last) << c.Slot;
    }
}

// Each row's thumbnail stands 20 px right of the list's x, 68 px a row; a
// damaged slot fills it red. The damaged slot's row tells where the list
// of each kind begins.
TEST_F(SlotListTest, RowsShowTheSlotsOfTheCurrentKindFromTheFirstRow)
{
    struct Case {
        int Current, First, Damaged;
        int Row; // -1: not listed
    };
    const Case cases[] = {
        {3, 0, 2, 2},      {3, 0, 12, -1},    // kind 0 lists 0..9 only
        {15, 2, 14, 2},    {15, 0, 9, -1},    // kind 1 from 10
        {45, 10, 43, 3},   {45, 0, 70, -1},   // kind 2 from 30, not into kind 3
        {70, 35, 109, 4},  {70, 0, 70, 0},    // kind 3 from 70
        {111, 0, 110, 0},  {111, 0, 111, 1},  // kind 4: 110 and 111
        {110, 0, 112, -1},                    // the temporary slot is no extra map
        {112, 0, 112, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Current);
        for (int slot = 0; slot < kSlotCount; ++slot)
            ClearSlotPreview(slot);
        MakeDamaged(c.Damaged);
        g_CurrentSlot = c.Current;
        g_pD3DDevice->ClearCallLog();
        DrawSlotList(kFileOpenPage, kSlotListSaved, c.First, 40, 100, 200, 255);
        const auto red = FillsOf(0xCC4444);
        if (c.Row < 0) {
            EXPECT_TRUE(red.empty());
            continue;
        }
        ASSERT_EQ(red.size(), 1u);
        EXPECT_EQ(red[0].first, 120.0f);
        EXPECT_EQ(red[0].second, 200.0f + 68.0f * static_cast<float>(c.Row));
    }
}

// A list always draws its rows whatever the count, but a kind ends at its
// last slot: rows beyond it draw nothing and cannot be clicked.
TEST_F(SlotListTest, NoRowBeyondTheLastSlotOfTheKind)
{
    struct Case {
        int Current, First, Rows;
        int Registered;
    };
    const Case cases[] = {
        {30, 0, 5, 5},  {30, 35, 5, 5}, {30, 38, 5, 2}, {30, 0, 10, 10},  {0, 8, 5, 2},  {10, 18, 7, 2},
        {110, 0, 5, 2}, {111, 0, 10, 2}, {112, 0, 5, 1}, {30, -2, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Current << " first " << c.First);
        g_CurrentSlot = c.Current;
        g_FileListRows = c.Rows;
        ForgetHits(168, 177);
        g_pD3DDevice->ClearCallLog();
        DrawSlotList(kFileOpenPage, kSlotListSaved, c.First, 40, 100, 200, 255);
        int registered = 0;
        for (int r = 0; r < 10; ++r) {
            if (!Registered(168 + r))
                continue;
            ++registered;
            // The row's part covers the row, one pixel above the box.
            const int index = c.First + r;
            EXPECT_GE(index, 0);
            EXPECT_EQ(g_UiParts[168 + r].HitTop, 200 + 68 * r - 1);
        }
        EXPECT_EQ(registered, c.Registered);
        // Empty rows still show the grey-green thumbnail of an empty slot.
        EXPECT_EQ(FillsOf(0x8C9F86).size(), static_cast<size_t>(c.Registered));
    }
}

// A hovered row gets a warm frame; the selected row (the current slot) a
// pulsing one, which a hovered selected row shows too.
TEST_F(SlotListTest, HoveredAndSelectedRowsAreFramed)
{
    struct Case {
        bool Hovered, Selected;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "hovered " << c.Hovered << " selected " << c.Selected);
        g_UiParts[169].Hovered = c.Hovered ? 1 : 0;
        // Rows 35 to 39 are shown; 36 is on the hovered row.
        g_CurrentSlot = c.Selected ? 36 : 31;
        g_pD3DDevice->ClearCallLog();
        DrawSlotList(kFileOpenPage, kSlotListSaved, 5, 40, 100, 200, 200);
        EXPECT_EQ(DrewColour(0x886622, 200 * 6 / 10), c.Hovered);
        EXPECT_EQ(DrewColour(0xDDBB66, 200 * 8 / 10), c.Hovered);
        EXPECT_EQ(DrewColour(0xDD9911), c.Selected);
        EXPECT_EQ(DrewColour(0xFFEE55), c.Selected);
    }
}

TEST_F(SlotListTest, TheNewMapPageHasNoList)
{
    ForgetHits(168, 177);
    g_pD3DDevice->ClearCallLog();
    DrawSlotList(kFileNewMapPage, kSlotListNewGame, 0, 10, 100, 200, 255);
    EXPECT_TRUE(Draws().empty());
    EXPECT_FALSE(Registered(168));
}

TEST_F(SlotListTest, OnTheTitleScreenTheListEndsLeftOfThePageOrigin)
{
    // W = 342 + 81 at language 0: the list starts W + 6 left of x.
    for (const int inGame : {1, 0}) {
        g_InGameUi = inGame;
        ForgetHits(168, 172);
        DrawSlotList(kFileNewGamePage, kSlotListNewGame, 0, 10, 700, 100, 255);
        EXPECT_EQ(g_UiParts[168].HitLeft, inGame ? 700 : 700 - 6 - 423) << inGame;
        EXPECT_EQ(g_UiParts[168].HitRight - g_UiParts[168].HitLeft + 1, 423 - 2);
    }
}

TEST_F(SlotListTest, MoneyLockedWinsOverTheTrillionForTheTint)
{
    struct Case {
        int Locked, Trillion;
        uint32_t Row, Panel;
    };
    const Case cases[] = {
        {0, 0, 0xFFFFFF, 0xFFFFFF},
        {0, 1, 0xFFFFCC, 0xFFFFEE},
        {1, 0, 0xFFD4D4, 0xFFEEEE},
        {1, 1, 0xFFD4D4, 0xFFEEEE},
    };
    for (const Case& c : cases) {
        SlotPreviewRecord& r = MakePresent(31);
        r.MilestoneWord = c.Locked;
        r.MilestoneDisplayWord = c.Trillion;
        EXPECT_EQ(SlotBoxTint(r, false), c.Row) << c.Locked << c.Trillion;
        EXPECT_EQ(SlotBoxTint(r, true), c.Panel) << c.Locked << c.Trillion;
    }
}

TEST_F(SlotListTest, StarsAreTheGradePlusOneToTheLeftOrAbove)
{
    ProvideStar();
    struct Case {
        int Grade, Vertical;
        std::vector<std::array<float, 2>> TopLeft;
    };
    const Case cases[] = {
        {-1, 0, {}},
        {0, 0, {{86, 50}}},
        {1, 0, {{86, 50}, {72, 50}}},
        {2, 0, {{86, 50}, {72, 50}, {58, 50}}},
        {2, 1, {{100, 36}, {100, 22}, {100, 8}}},
        // A grade from bad data shows no more than three.
        {7, 0, {{86, 50}, {72, 50}, {58, 50}}},
    };
    for (const Case& c : cases) {
        g_pD3DDevice->ClearCallLog();
        DrawDifficultyStars(100, 50, 255, c.Grade, c.Vertical);
        const auto stars = Stars();
        ASSERT_EQ(stars.size(), c.TopLeft.size()) << c.Grade;
        for (size_t i = 0; i < stars.size(); ++i) {
            EXPECT_EQ(stars[i][0], c.TopLeft[i][0]) << c.Grade << " star " << i;
            EXPECT_EQ(stars[i][1], c.TopLeft[i][1]) << c.Grade << " star " << i;
        }
    }
}

// A row shows its stars in a column at its left edge once its date is set;
// a damaged row shows none, whatever its grade.
TEST_F(SlotListTest, RowStarsFollowTheDateAndDamage)
{
    ProvideStar();
    struct Case {
        int Layout, Construction;
        bool StartSet, StopSet, Damaged;
        size_t Stars;
    };
    const Case cases[] = {
        {kSlotListSaved, 0, true, true, false, 3},   {kSlotListSaved, 0, true, false, false, 0},
        {kSlotListSaved, 1, true, false, false, 3},  {kSlotListSaved, 1, false, true, false, 0},
        {kSlotListNewGame, 0, true, false, false, 3}, {kSlotListNewGame, 0, false, true, false, 0},
        {kSlotListSaved, 0, true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Layout << c.Construction << c.StartSet << c.StopSet << c.Damaged);
        g_MapConstructionMode = c.Construction;
        g_CurrentSlot = 30;
        g_FileListRows = 5;
        SlotPreviewRecord& r = MakePresent(30, 2);
        if (!c.StartSet)
            r.StartDate.Year = 0;
        if (!c.StopSet)
            r.SaveDate.Year = 0;
        if (c.Damaged) {
            r.Damaged = 1;
            r.GoalGrade = 2;
        }
        g_pD3DDevice->ClearCallLog();
        DrawSlotList(kFileOpenPage, c.Layout, 0, 40, 100, 200, 255);
        const auto stars = Stars();
        ASSERT_EQ(stars.size(), c.Stars);
        if (!stars.empty()) {
            EXPECT_EQ(stars[0][0], 102.0f);
            EXPECT_EQ(stars[0][1], 200.0f + 61.0f - 14.0f);
        }
    }
}

TEST_F(SlotListTest, ADamagedSlotIsShownAsDamagedInTheListAndThePanel)
{
    MakeDamaged(31);
    g_CurrentSlot = 31;
    ForgetHits(168, 172);
    g_pD3DDevice->ClearCallLog();
    DrawSlotList(kFileOpenPage, kSlotListSaved, 0, 40, 100, 200, 255);
    // Row 1 is red and stays clickable.
    EXPECT_EQ(FillsOf(0xCC4444), (std::vector<std::pair<float, float>>{{120.0f, 268.0f}}));
    EXPECT_TRUE(Registered(169));

    g_pD3DDevice->ClearCallLog();
    DrawSlotDetailPanel(kSlotPanelSavedSlot, 31, 500, 100, 255);
    // The 128 px preview is red, at 7/10 of the alpha.
    std::vector<uint32_t> red;
    for (const Fill& f : Fills())
        if ((f.Argb & 0xFFFFFF) == 0xCC4444)
            red.push_back(f.Argb >> 24);
    EXPECT_EQ(red, (std::vector<uint32_t>{255 * 7 / 10}));
}

TEST_F(SlotListTest, PanelStarsFollowTheModeAndTheDates)
{
    ProvideStar();
    // Language 0: Sd(342) is 342, so the stars end 14 px short of x + 447.
    struct Case {
        int Mode, Slot;
        bool Set;
        size_t Stars;
        float Top;
    };
    const Case cases[] = {
        {kSlotPanelSavedSlot, 31, true, 2, 165.0f},   {kSlotPanelSavedSlot, 31, false, 0, 0.0f},
        {kSlotPanelNewGameSlot, 1, true, 2, 149.0f},  {kSlotPanelNewGameSlot, 1, false, 0, 0.0f},
        {kSlotPanelGameInProgress, 0, true, 3, 165.0f}, {kSlotPanelGameInProgress, 0, false, 0, 0.0f},
        {kSlotPanelRegistering, 0, true, 3, 149.0f},  {kSlotPanelRegistering, 0, false, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " set " << c.Set);
        SlotPreviewRecord& r = MakePresent(c.Slot, 1);
        if (!c.Set)
            r.StartDate.Year = 0;
        g_GameHeader.GoalGrade = 2;
        g_GameHeader.StartDate = c.Set ? HeaderGameDate{2008, 4, 1, 7, 0} : HeaderGameDate{};
        GameDate.Year = c.Set ? 2009 : 0;
        g_pD3DDevice->ClearCallLog();
        DrawSlotDetailPanel(c.Mode, c.Slot, 500, 100, 255);
        const auto stars = Stars();
        ASSERT_EQ(stars.size(), c.Stars);
        if (!stars.empty()) {
            EXPECT_EQ(stars[0][0], 500.0f + 342.0f + 105.0f - 14.0f);
            EXPECT_EQ(stars[0][1], c.Top);
        }
    }
}

// The panel of the map being registered shows the game in progress: an
// unrelated slot 0 neither dims it nor marks it damaged.
TEST_F(SlotListTest, TheRegisteringPanelDoesNotDependOnSlotZero)
{
    for (const bool damaged : {false, true}) {
        if (damaged)
            MakeDamaged(0);
        else
            ClearSlotPreview(0);
        g_pD3DDevice->ClearCallLog();
        DrawSlotDetailPanel(kSlotPanelRegistering, 0, 500, 100, 255);
        EXPECT_TRUE(FillsOf(0xCC4444).empty()) << damaged;
        EXPECT_TRUE(FillsOf(0x8C9F86).empty()) << damaged;
    }
}

TEST_F(SlotListTest, AnEmptySlotPanelIsDimmed)
{
    struct Case {
        bool Present;
        uint32_t Alpha;
    };
    for (const Case c : {Case{false, 255 * 8 / 10}, Case{true, 255}}) {
        ClearSlotPreview(40);
        if (c.Present)
            MakePresent(40);
        g_pD3DDevice->ClearCallLog();
        DrawSlotDetailPanel(kSlotPanelSavedSlot, 40, 500, 100, 255);
        // The preview frame is drawn with the panel's alpha in either case.
        bool found = false;
        for (const Fill& f : Fills())
            if ((f.Argb & 0xFFFFFF) == 0x8C9F86) {
                EXPECT_EQ(f.Argb >> 24, c.Alpha);
                found = true;
            }
        EXPECT_EQ(found, !c.Present);
    }
}

TEST_F(SlotListTest, SavingNoticeOnlyOverAVisibleSelectedRow)
{
    struct Case {
        int Selected, First;
        bool Shown;
        int Row;
    };
    const Case cases[] = {
        {0, 0, true, 0}, {3, 0, true, 3}, {7, 3, true, 4}, {4, 0, true, 4},
        {5, 0, false, 0}, {2, 3, false, 0}, {8, 3, false, 0}, {-1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Selected << " from " << c.First);
        g_GameWindows[kStatusWindow] = GameWindowRecord{};
        g_StatusTextIndex = 0;
        g_StatusWindowState = UiNoticeWindowState{};
        ShowSavingStatusAtRow(20, 200, c.Selected, c.First);
        EXPECT_EQ(g_GameWindows[kStatusWindow].open, c.Shown ? 1 : 0);
        if (!c.Shown)
            continue;
        EXPECT_EQ(g_GameWindows[kStatusWindow].x, 24);
        EXPECT_EQ(g_GameWindows[kStatusWindow].y, 200 + 22 + 68 * c.Row);
        EXPECT_EQ(g_StatusTextIndex, 5);
        EXPECT_EQ(g_StatusWindowState.MinDisplayMs, 1500);
        EXPECT_EQ(g_StatusWindowState.CloseRequest, 0);
    }
}

TEST_F(SlotListTest, SavingNoticeKeepsItsFullTimeWhileTheSaveIsPending)
{
    ShowSavingStatusAtRow(20, 200, 1, 0);
    ASSERT_EQ(g_GameWindows[kStatusWindow].open, 1);
    // Time passes and the driver asks to close; the next pending frame
    // restarts the time and withdraws the request.
    g_StatusWindowState.MinDisplayMs = 300;
    g_StatusWindowState.CloseRequest = 1;
    ShowSavingStatusAtRow(20, 200, 1, 0);
    EXPECT_EQ(g_StatusWindowState.MinDisplayMs, 1500);
    EXPECT_EQ(g_StatusWindowState.CloseRequest, 0);
}

TEST_F(SlotListTest, FirstRowIsKeptInsideTheList)
{
    struct Case {
        int First, Count, Rows, Expected;
    };
    const Case cases[] = {
        {0, 40, 5, 0},   {35, 40, 5, 35}, {36, 40, 5, 35}, {1000, 40, 10, 30},
        {-3, 40, 5, 0},  {5, 2, 5, 0},    {9, 10, 10, 0},  {19, 20, 7, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampListFirstRow(c.First, c.Count, c.Rows), c.Expected)
            << c.First << " of " << c.Count << " by " << c.Rows;
}
