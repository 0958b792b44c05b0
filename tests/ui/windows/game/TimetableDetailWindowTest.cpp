// Window 30, the timetable detail: its opacities by stop action and day
// kind, which buttons are lit (the seasons only with all three of their
// months), the waiting actions dimmed at a one-platform station, the
// platform number of the heading, and the window closing itself when its
// station is gone.
#include "ui/windows/game/TimetableDetailWindow.h"

#include "ui/DiagramWizard.h"
#include "ui/StationDiagramView.h"
#include "ui/GameWindows.h"
#include "ui/TimetableWorld.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

// Gives each test an empty g_StopDetailView and puts the former record back afterwards. Tests that
// need a station build a TimetableWorld of their own; the others work from the record alone.
class TimetableDetailWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Detail = g_StopDetailView;
        g_StopDetailView = StopDiagramDetail{};
    }
    void TearDown() override
    {
        g_StopDetailView = m_Detail;
        WindowContentsFixture::TearDown();
    }
    // Keyed by part number, so a button missing from the list makes at() throw and the test fail,
    // whatever the order of the list.
    static std::map<int, TimetableDetailButton> ButtonsByPart(int alpha)
    {
        std::map<int, TimetableDetailButton> out;
        for (const TimetableDetailButton& b : GetTimetableDetailButtons(alpha))
            out[b.Part] = b;
        return out;
    }

private:
    StopDiagramDetail m_Detail{};
};

TEST_F(TimetableDetailWindowTest, TheOpacitiesFollowTheStopActionAndTheDayKind)
{
    struct Case {
        int Action, DayKind;
        int A1, A2, D;
        bool Veil;
    };
    // Action 5 keeps full opacity, and there day kinds 1 and 2 halve A2 (255 / 2 = 127) and set
    // the veil. The other actions listed bring both values to a third (255 / 3 = 85) with D at 3,
    // and the day kind then has no effect: action 1 with kind 1 has no veil.
    const Case cases[] = {
        {5, 0, 255, 255, 1, false}, {5, 1, 255, 127, 1, true},  {5, 2, 255, 127, 1, true},
        {5, 3, 255, 255, 1, false}, {0, 0, 85, 85, 3, false},   {1, 1, 85, 85, 3, false},
        {6, 2, 85, 85, 3, false},   {4, 0, 85, 85, 3, false},
    };
    for (const Case& c : cases) {
        // The trace joins both inputs in one number: 52 is action 5 with day kind 2.
        SCOPED_TRACE(c.Action * 10 + c.DayKind);
        const TimetableDetailAlphas a = GetTimetableDetailAlphas(c.Action, c.DayKind, 255);
        EXPECT_EQ(a.A1, c.A1);
        EXPECT_EQ(a.A2, c.A2);
        EXPECT_EQ(a.D, c.D);
        EXPECT_EQ(a.Veil, c.Veil);
    }
    // Integer divisions: 100 / 3 and 100 / 2.
    EXPECT_EQ(GetTimetableDetailAlphas(0, 0, 100).A1, 33);
    EXPECT_EQ(GetTimetableDetailAlphas(5, 1, 101).A2, 50);
}

TEST_F(TimetableDetailWindowTest, ASeasonIsLitOnlyWithAllThreeOfItsMonths)
{
    struct Case {
        std::vector<int> Months; // 0 January
        std::vector<int> LitSeasons;
        bool Every;
    };
    // Parts 375 to 378 stand for months 2-4, 5-7, 8-10 and 11-1, so the last season runs over the
    // end of the year. The last case spans two whole seasons and must light both.
    const Case cases[] = {
        {{2, 3, 4}, {375}, false},
        {{2, 3}, {}, false},
        {{11, 0, 1}, {378}, false},
        {{11, 0}, {}, false},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {375, 376, 377, 378}, true},
        {{5, 6, 7, 8, 9, 10}, {376, 377}, false},
    };
    for (const Case& c : cases) {
        // Number of months times 100 plus the first month, so {11, 0, 1} reads 311; this differs
        // for every case.
        SCOPED_TRACE(c.Months.size() * 100 + c.Months[0]);
        // A fresh record per case, or months set by an earlier case would stay on and light
        // seasons wrongly.
        g_StopDetailView = StopDiagramDetail{};
        g_StopDetailView.Action = kStopActionDepartures;
        for (int m : c.Months)
            g_StopDetailView.Months[m] = 1;
        const auto buttons = ButtonsByPart(255);
        for (int part = 375; part <= 378; ++part) {
            const bool lit = std::find(c.LitSeasons.begin(), c.LitSeasons.end(), part) != c.LitSeasons.end();
            EXPECT_EQ(buttons.at(part).Lit, lit) << part;
        }
        // Part 379 needs all twelve months; six months that fill two seasons are not enough.
        EXPECT_EQ(buttons.at(379).Lit, c.Every);
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(buttons.at(363 + m).Lit, g_StopDetailView.Months[m] != 0) << m;
    }
}

TEST_F(TimetableDetailWindowTest, WeekdaysDayKindsAndTheStopActionLightTheirButtons)
{
    // One platform, which is what dims the waiting actions checked further down.
    TimetableWorld world(1);
    g_StopDetailView = StopDiagramDetail{};
    g_StopDetailView.Action = kStopActionDepartures;
    g_StopDetailView.DayType = 1;
    // Days 1 to 5 are on while 0 and 6 stay off, so of parts 387 to 389 only 387 may light.
    for (int d = 1; d <= 5; ++d)
        g_StopDetailView.Weekdays[d] = 1;
    auto buttons = ButtonsByPart(255);
    EXPECT_FALSE(buttons.at(380).Lit);
    EXPECT_TRUE(buttons.at(381).Lit);
    EXPECT_FALSE(buttons.at(386).Lit);
    // Day kind 1 halves the opacity here: 255 / 2 = 127.
    EXPECT_EQ(buttons.at(381).Alpha, 127);
    EXPECT_FALSE(buttons.at(389).Lit);
    EXPECT_TRUE(buttons.at(387).Lit);
    EXPECT_FALSE(buttons.at(388).Lit);
    // Parts 390 to 396 stand for actions 0 to 6 in order, and exactly one of them is lit.
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(buttons.at(390 + c).Lit, c == kStopActionDepartures) << c;
    // One platform: the waiting actions at a third.
    for (int part : {392, 393, 394})
        EXPECT_EQ(buttons.at(part).Alpha, 85) << part;
    for (int part : {390, 391, 395, 396})
        EXPECT_EQ(buttons.at(part).Alpha, 255) << part;
    EXPECT_EQ(buttons.at(396).X, 218);
    EXPECT_EQ(buttons.at(395).Y, 106);

    // With this value the waiting action is back at full opacity, although the station still has a
    // single platform.
    g_SelectedStationPart = 3;
    buttons = ButtonsByPart(255);
    EXPECT_EQ(buttons.at(393).Alpha, 255);
}

TEST_F(TimetableDetailWindowTest, TheHeadingShowsTheWizardsPlatformWhileItRuns)
{
    TimetableWorld world(3);
    // The value 23 leaves 2 when divided by 3. That is a platform counted from 0, so the heading
    // shows 3.
    g_SelectedTrainPlatform = 3 * 7 + 2;
    EXPECT_EQ(GetTimetableDetailPlatformNumber(), 3);
    const int platform = g_DiagramWizard.Platform;
    // The wizard's platform is counted from 0 too, so 1 is shown as 2. It differs from the train's
    // platform, which proves that the number changes its source.
    g_DiagramWizard.Platform = 1;
    g_DiagramWizardActive = 1;
    EXPECT_EQ(GetTimetableDetailPlatformNumber(), 2);
    g_DiagramWizard.Platform = platform;
}

TEST_F(TimetableDetailWindowTest, TheWindowSitsAtTheBottomRightAndClosesWithoutItsStation)
{
    g_InGameUi = 1;
    TimetableWorld world;
    ShowGameWindow(kMenuBarWindow, 1);
    ShowGameWindow(kTimetableDetailWindow, 1);
    // The draw is given (0, 0) but places the window itself: with margins of 20 and 11 and a size
    // of 522 x 533 on a 1280 x 720 page, that is (738, 176).
    DrawTimetableDetailWindow(0, 0, 255);
    const GameWindowRecord& w = g_GameWindows[kTimetableDetailWindow];
    EXPECT_EQ(w.x, 1280 - 20 - 522);
    EXPECT_EQ(w.y, 720 - 11 - 533);
    EXPECT_TRUE(IsGameWindowOpen(kTimetableDetailWindow));
    EXPECT_EQ(g_UiParts[363].OwnerWindow, kTimetableDetailWindow);

    // Clearing the flags makes the station count as gone. Only the next draw notices this, closes
    // the window and drops the selected station.
    world.Station->Flags = 0;
    DrawTimetableDetailWindow(0, 0, 255);
    EXPECT_FALSE(IsGameWindowOpen(kTimetableDetailWindow));
    EXPECT_EQ(g_pSelectedStation, nullptr);
}
